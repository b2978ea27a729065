/*
 * Adds one to cm_value when SDL's major version is positive.
 */
#include <SDL2/SDL.h>

#include "gk.h"
#include "cm.h"

int gk_value() { return cm_value() + (SDL_MAJOR_VERSION > 0); }
