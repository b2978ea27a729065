// The headless backend's hooks for tests and for the screen file: load a key
// script from a string, and what the run recorded instead of showing it.
#pragma once
#include <string>
#include <vector>

struct PlBeepRecord {
    unsigned hz;
    unsigned ms;
};

// Starts the headless backend afresh on a script held in memory: the virtual
// clock back to 0, recordings emptied, the environment (VESTRAL_SCREEN,
// VESTRAL_NOMOUSE, VESTRAL_MONO) read again. A bad script ends the process
// with code 96, as a bad VESTRAL_KEYS file does.
void pl_headless_load_script(const char *text);

// Beeps sounded so far, in order.
const std::vector<PlBeepRecord> &pl_headless_beeps();
// Bytes the program wrote on the plain console, as written.
const std::string &pl_headless_console();
