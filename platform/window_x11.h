// What the window backend asks of the window system underneath SDL.
#pragma once

struct SDL_Window;

// The descriptor of the X server connection the window is shown through;
// -1 when SDL shows it by another window system (or none).
int pl_window_x11_fd(SDL_Window *window);
