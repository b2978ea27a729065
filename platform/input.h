// Shared by the keyboard and the mouse: asks the backend for input without
// spinning. A caller that keeps finding nothing is made to wait briefly.
#pragma once

// Shows what changed on screen and pumps the backend once. `idle` tells that
// the caller found nothing new; after a few idle polls in a row each one
// waits up to 10 ms for input.
void pl_input_poll(bool idle, const char *what);
// Something arrived: the next idle poll starts without waiting.
void pl_input_activity();
// What the program has not taken yet: keys in the buffer, mouse presses no
// query has seen.
int pl_input_keys_waiting();
int pl_input_mouse_unseen();
// Forgets presses nobody asked for (a click on a screen that takes none).
void pl_input_mouse_forget();

// The graphic mouse module's queue, fed by the driver while the graphics
// mode is on (button 0 left, 1 right, 2 middle; driver pixels, y downwards).
void pl_gmouse_on_press(int button, int x, int y);
int pl_gmouse_queued();
