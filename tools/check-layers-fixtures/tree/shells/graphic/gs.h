#pragma once
int gs_value();
