// A text program's load command ("Wczytanie zadania z pliku") on a task
// file: the input is the one file the picker offers, and every question
// after it is answered with Enter. The program starts once, as its main
// starts it, and leaves its main menu with Esc.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "keyboard.h"
#include "textshell.h"

// What a program's main sets before the shell starts, where it sets
// anything; the program's target supplies it.
__attribute__((weak)) void fuzz_text_program_main() {}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    fuzz_platform(pl_key::ESC);
    fuzz_text_program_main();
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (ts_main(1, argv) != 0) std::abort();
    fuzz_answer_with(pl_key::ENTER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input_begins();
    // No task, as at start.
    prog_clear_task();
    prog_copy_task(0);
    ts_task_reset();
    char file[16] = "FUZZ";
    for (int i = 0; g_config.task_ext[i] && i < 4; ++i) file[4 + i] = g_config.task_ext[i];
    fuzz_put_file(file, data, size);
    ts_load_task();
    return 0;
}
