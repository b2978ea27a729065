/*
 * Supplies a platform backend without a screen for the fuzz targets. Each blocking input wait is
 * answered by queuing one configured key, and a virtual clock advances only by the requested
 * timeouts and sleeps, so timed waits end at once. The shared state is the answer key, the
 * per-input wait count and the clock. fuzz_scratch_folder comes first, then fuzz_platform installs
 * the backend; fuzz_answer_with switches the key after start-up, and fuzz_input_begins resets the
 * wait count before each input.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "backend.h"
#include "keyboard.h"
#include "platform.h"

namespace {

// The key queued on each wait; it is set by fuzz_platform and fuzz_answer_with.
uint16_t answer = 0;
// Counts the waits since fuzz_input_begins; the 1001st wait aborts, since with FUZZ_MAX_WAITS at
// 1000 it counts as a dialogue that never ends.
int waits = 0;
// Virtual milliseconds, which real time never moves.
uint64_t clock_now = 0;

void nothing() {}

int pump(int timeout_ms, const char *what) {
    clock_now += static_cast<uint64_t>(timeout_ms);
    // A poll that does not wait is the program looking whether a key is
    // there while it works: nothing arrives then.
    if (timeout_ms <= 0) return 0;
    if (++waits > FUZZ_MAX_WAITS) {
        std::fprintf(stderr, "the program still waits for %s after %d answers: a dialogue that never ends\n",
                     what ? what : "input", FUZZ_MAX_WAITS);
        std::abort();
    }
    // Queues the answer and returns 1 to report that input arrived.
    pl_input_key(answer);
    return 1;
}

uint64_t clock_ms() { return clock_now; }
void sleep_ms(unsigned ms) { clock_now += ms; }
void beep(unsigned, unsigned) {}
int has_colour() { return 1; }
void console_write(const char *, std::size_t) {}

const PlBackend backend = {.name = "fuzz",
                           .open = nothing,
                           .close = nothing,
                           .present = nothing,
                           .pump = pump,
                           .clock_ms = clock_ms,
                           .sleep_ms = sleep_ms,
                           .beep = beep,
                           .has_colour = has_colour,
                           .console_write = console_write};

std::string scratch;

// Runs at exit; scratch is empty if no folder was made.
void remove_scratch() {
    if (scratch.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

void fuzz_platform(uint16_t key) {
    answer = key;
    pl_use_backend(&backend);
    pl_screen_reset(0);
    pl_input_clear();
}

void fuzz_answer_with(uint16_t key) { answer = key; }

void fuzz_input_begins() {
    waits = 0;
    // Dropping keys left from the previous input makes each input start from the same empty queue.
    pl_input_clear();
}

void fuzz_scratch_folder() {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "vestral-fuzz-XXXXXX").string();
    if (ec) {
        std::fprintf(stderr, "scratch folder: %s\n", ec.message().c_str());
        std::abort();
    }
    // The new folder becomes the current one, so the files the readers open by bare name land
    // there.
    if (!mkdtemp(tmpl.data()) || chdir(tmpl.c_str()) != 0) {
        std::perror("scratch folder");
        std::abort();
    }
    scratch = tmpl;
    std::atexit(remove_scratch);
}

void fuzz_put_file(const char *name, const uint8_t *data, size_t size) {
    FILE *f = std::fopen(name, "wb");
    // A size of 0 skips fwrite and leaves an empty file; any failure aborts, because the target
    // cannot run without the file.
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(name);
        std::abort();
    }
}
