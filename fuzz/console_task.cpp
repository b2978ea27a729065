// The load command of the games or the integer-programming program
// ("Wczytanie zadania z pliku") on a task file: the input is the one file
// the chooser offers, and every question after it is answered with Enter.
// The program starts once through its own main, which leaves its main menu
// on Esc.
#include <cstdint>
#include <cstdlib>

#include "consoleshell.h"
#include "fuzz_support.h"
#include "keyboard.h"

// The program's main (gm_main, bb_main), named by the target.
int FUZZ_PROGRAM_MAIN(int argc, char **argv);

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_scratch_folder();
    fuzz_platform(pl_key::ESC);
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (FUZZ_PROGRAM_MAIN(1, argv) != 0) std::abort();
    fuzz_answer_with(pl_key::ENTER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input_begins();
    // No task, as at start.
    g_task_entered = 0;
    g_task_solved = 0;
    g_task_source_file[0] = 0;
    cs_new_task_name();
    char file[16] = "FUZZ";
    for (int i = 0; g_task_ext[i] && i < 4; ++i) file[4 + i] = g_task_ext[i];
    fuzz_put_file(file, data, size);
    cs_load_task();
    return 0;
}
