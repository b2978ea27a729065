// Apart from backend_window.cpp: Xlib's headers, which SDL's system window
// information brings in, name types and macros (Window, None, Bool) that
// would clash there.
#include "window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

int pl_window_x11_fd(SDL_Window *window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}
