/*
 * pw_value adds one to pf_value when SDL's major version is positive.
 */
#include <SDL2/SDL.h>

#include "pf.h"

int pw_value() { return pf_value() + (SDL_MAJOR_VERSION > 0); }
