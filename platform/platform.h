// The machine the programs run on: text screen, character generator,
// keyboard, mouse, clock and sound, DOS services and the printer. Above this
// layer nothing knows which terminal library or backend is underneath.
#pragma once
#include "chargen.h"
#include "clock.h"
#include "dos.h"
#include "keyboard.h"
#include "mazovia.h"
#include "mouse.h"
#include "printer.h"
#include "screen.h"
#include "textfile.h"

// Starts the machine: expands "@NAME" arguments in place (argc/argv then
// point at storage that lives until the end), picks the backend (headless
// when VESTRAL_KEYS is set, else the terminal) and arranges that the
// terminal is restored on every way out of the process.
void pl_start(int *argc, char ***argv);
// 1 under the headless backend.
int pl_headless();

// The exit code of a program that cannot run where it was started (a
// terminal it cannot handle): 1 unless the program names another. The
// platform ends the program with it after saying why on stderr.
void pl_set_cannot_run_exit(int code);
int pl_cannot_run_exit();

// The student asks the program to end from outside its own screens: the
// close button of a graphic program's window ("close" in a key script), or
// Ctrl+C under the notice that the terminal is too small, when the program
// took the key and went on (it gives Ctrl+C no end of its own). The
// backend records the request with pl_close_request where it arrives, in
// the middle of whatever the program waits for, and returns from its event
// loop; the wait acts on it once the backend's pump is over, away from the
// window system's own code. It runs the handler the program set, which
// ends the program as its own way out does. Without one, or should the
// handler return, the program ends through exit with code 0 (exit flushes
// and closes its streams). nullptr sets the default again.
void pl_set_close_request_handler(void (*handler)());
void pl_close_request();
