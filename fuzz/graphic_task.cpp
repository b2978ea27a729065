// A graphic program's load command ("Wczytanie zadania z pliku") on a task
// file: the input is the one file the picker offers, and every question
// after it is answered with Enter. The program starts once through the
// shell's start, which leaves its main menu on Esc; the frame stays in
// memory.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "graphicshell.h"
#include "keyboard.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    fuzz_platform(pl_key::ESC);
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (gs_main(1, argv) != 0) std::abort();
    fuzz_answer_with(pl_key::ENTER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input_begins();
    // No task, as at start.
    prog_clear_task();
    prog_copy_task(0);
    g_task_entered = 0;
    g_task_solved = 0;
    g_task_file[0] = 0;
    char file[16] = "FUZZ";
    for (int i = 0; g_config.task_ext[i] && i < 4; ++i) file[4 + i] = g_config.task_ext[i];
    fuzz_put_file(file, data, size);
    gs_load_task();
    return 0;
}
