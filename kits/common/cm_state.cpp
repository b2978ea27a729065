/*
 * Defines the shared state declared in cm_state.h, with its start-up values.
 */
#include "cm_state.h"

FILE *g_error_log = nullptr;
char g_text_buffer[CM_TEXT_BUFFER_SIZE] = "";
int16_t g_help_context = 0;
int32_t g_last_key = 0;
int16_t g_mouse_present = 0;
