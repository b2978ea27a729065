// Drives a graphic program's window on a real X server the way a student
// does: types keys into it, then presses its close button (the window
// manager's WM_DELETE_WINDOW message, which is what a close button sends).
//
//   x_close PID [-p MS] [KEY...]
//
// The window is the top-level one whose _NET_WM_PID is PID. A KEY is a
// keysym name as Xlib knows it ("q", "Return", "Escape", "Down"); -p pauses
// that many milliseconds (at most 10 s) before the next key or the close
// request. Exits 0
// once the close request is sent, 2 when no display can be opened, 3 when
// no such window shows within 30 seconds (or the process is gone).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 30000;
constexpr int kStepMs = 10;

void pause_ms(int ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

// A window destroyed between the listing and a look at it is no error here.
int ignore_errors(Display *, XErrorEvent *) { return 0; }

bool is_program_window(Display *d, Window w, long pid, Atom pid_atom) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && n == 1)
        found = *reinterpret_cast<unsigned long *>(data) == static_cast<unsigned long>(pid);
    if (data) XFree(data);
    return found;
}

Window find_window(Display *d, long pid) {
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    for (int waited = 0; waited < kWaitMs; waited += kStepMs) {
        if (kill(static_cast<pid_t>(pid), 0) != 0) return None;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        Window found = None;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && found == None; ++i)
                if (is_program_window(d, children[i], pid, pid_atom)) found = children[i];
            if (children) XFree(children);
        }
        if (found != None) return found;
        pause_ms(kStepMs);
    }
    return None;
}

void send_key(Display *d, Window w, KeySym sym) {
    XKeyEvent e{};
    e.display = d;
    e.window = w;
    e.root = DefaultRootWindow(d);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(d, sym);
    e.type = KeyPress;
    XSendEvent(d, w, True, KeyPressMask, reinterpret_cast<XEvent *>(&e));
    e.type = KeyRelease;
    XSendEvent(d, w, True, KeyReleaseMask, reinterpret_cast<XEvent *>(&e));
    XSync(d, False);
}

void send_close(Display *d, Window w) {
    XClientMessageEvent e{};
    e.type = ClientMessage;
    e.display = d;
    e.window = w;
    e.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.format = 32;
    e.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, reinterpret_cast<XEvent *>(&e));
    XSync(d, False);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x_close PID [-p MS] [KEY...]\n");
        return 64;
    }
    const long pid = std::strtol(argv[1], nullptr, 10);
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_close: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window w = find_window(d, pid);
    if (w == None) {
        std::fprintf(stderr, "x_close: no window of process %ld\n", pid);
        XCloseDisplay(d);
        return 3;
    }
    // Keys go where the focus is; without a window manager nobody else
    // gives it to the window.
    XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] == 'p' && argv[i][2] == 0 && i + 1 < argc) {
            const long ms = std::strtol(argv[++i], nullptr, 10);
            pause_ms(ms < 0 ? 0 : ms > 10000 ? 10000 : static_cast<int>(ms));
            continue;
        }
        const KeySym sym = XStringToKeysym(argv[i]);
        if (sym == NoSymbol) {
            std::fprintf(stderr, "x_close: no key %s\n", argv[i]);
            XCloseDisplay(d);
            return 64;
        }
        send_key(d, w, sym);
    }
    send_close(d, w);
    XCloseDisplay(d);
    return 0;
}
