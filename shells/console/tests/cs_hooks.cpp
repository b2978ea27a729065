// The task of the shell's tests: its hooks read and write plain bytes and
// report what the test asks them to.
#include <cstdio>

#include "cs_fixture.h"

FakeTask g_fake;

const char *const g_program_title = "METODA PODZIAŁU I OGRANICZEŃ"_mz;

int prog_read_task() {
    g_fake.read_text.clear();
    for (int c; (c = std::fgetc(g_task_stream)) != EOF;) g_fake.read_text += static_cast<char>(c);
    return cs_close_task_stream(g_fake.read_result);
}

void prog_commit_task() {
    ++g_fake.commits;
    g_task_solved = 0;
}

void prog_show_task(int code) {
    ++g_fake.shows;
    prog_title_bar(code);
}

int prog_write_task() {
    ++g_fake.writes;
    std::fputs(g_fake.to_write.c_str(), g_task_stream);
    return cs_close_task_stream(g_fake.write_result);
}
