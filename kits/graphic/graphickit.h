// The graphic screen kit of the graphic programs.
#pragma once
#include "gk_boxes.h"
#include "gk_field.h"
#include "gk_help.h"
#include "gk_keypad.h"
#include "gk_menu.h"
#include "gk_picker.h"
#include "gk_screen.h"
#include "gk_state.h"
#include "gk_wait.h"
