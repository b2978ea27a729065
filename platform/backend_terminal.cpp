// placeholder until the terminal backend lands
#include "backend.h"
#include <chrono>
#include <thread>
static void nothing() {}
static int pump(int t, const char *) { if (t) std::this_thread::sleep_for(std::chrono::milliseconds(t)); return 0; }
static uint64_t clk() { return (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
static void slp(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
static int colour() { return 1; }
const PlBackend pl_terminal_backend = {"terminal", nothing, nothing, nothing, pump, clk, slp, nullptr, colour, nullptr};
