// The console kit of the launcher, the games program and the
// integer-programming program, with the parts of the text kit it links.
#pragma once
#include "ck_form.h"
#include "ck_grid.h"
#include "ck_help.h"
#include "ck_keys.h"
#include "ck_menu.h"
#include "ck_output.h"
#include "ck_report.h"
#include "ck_screen.h"
#include "tk_output.h"
#include "tk_state.h"
