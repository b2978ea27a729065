/*
 * Declares tk_value for the files that include tk.h.
 */
#pragma once
int tk_value();
