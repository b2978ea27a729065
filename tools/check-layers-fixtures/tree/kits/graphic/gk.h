/*
 * Declares gk_value, the only function this header names.
 */
#pragma once
int gk_value();
