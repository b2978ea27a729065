// The text screen kit of the text programs.
#pragma once
#include "tk_arc_table.h"
#include "tk_dialogs.h"
#include "tk_field.h"
#include "tk_grid.h"
#include "tk_help.h"
#include "tk_keys.h"
#include "tk_numtext.h"
#include "tk_output.h"
#include "tk_picker.h"
#include "tk_state.h"
