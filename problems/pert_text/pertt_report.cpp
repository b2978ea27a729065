// The short report of a solve, written into the open "trace.!!!".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "cm_report.h"
#include "pertt_solve.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"

namespace {

// Space between the two corner characters, so each rule drawn by table_line is 78 characters wide.
constexpr int TABLE_INNER = 76;

// Builds one rule of the report's table and writes it followed by after. Only the first char of
// left, middle and right is used, so each must fit in one char in the report's encoding.
void table_line(FILE *f, const char *left, const char *middle, const char *right, const char *after) {
    char line[TABLE_INNER + 3];
    line[0] = left[0];
    std::memset(line + 1, middle[0], TABLE_INNER);
    line[TABLE_INNER + 1] = right[0];
    line[TABLE_INNER + 2] = 0;
    std::fprintf(f, "%s%s", line, after);
}

}  // namespace

// Writes the heading and the task as entered, as a table, and does nothing when no report stream
// is open. Option 1 asks for the probability of a given deadline, so it takes the probability
// title.
void pertt_report_header() {
    FILE *f = g_main_stream;
    if (!f) return;
    const char *question = g_pertt_option == 1 ? CM_TITLE_PROBABILITY : CM_TITLE_DEADLINE;
    cm_report_heading(f, cm_local_time(),
                      {.task_name = g_task_name, .centre = 37, .titles = {CM_TITLE_PROJECTS, CM_TITLE_PERT, question}});
    std::fputs("DANE WEJŚCIOWE\n\n"_mz, f);
    // The task as it was entered: the solve has renumbered and sorted the
    // working copy, the committed copy is untouched.
    const PertTextTask &t = g_pertt_committed;
    MZ_FPRINTF(f, "Liczba zdarzeń :   %2d\n", t.event_count);
    MZ_FPRINTF(f, "Liczba czynności : %2d\n\n", t.activity_count);
    table_line(f, "┌"_mz, "─"_mz, "┐"_mz, "\n");
    std::fputs("│  Numer        Zdarzenie                 Czas realizacji czynności          │\n"_mz, f);
    std::fputs("│  czyn-     począt-    koń-        optymis-     najbardziej      pesymis-   │\n"_mz, f);
    std::fputs("│  ności     kowe       cowe        tyczny      prawdopodobny     tyczny     │\n"_mz, f);
    table_line(f, "│"_mz, "─"_mz, "│"_mz, "\n");
    // Times use the task's decimals but a fixed width of 13, so the columns stay aligned whatever
    // g_real_width is.
    const int d = g_real_decimals;
    // The clamp keeps the loop inside the activities array even if the count is out of range.
    for (int k = 0; k < std::clamp<int>(t.activity_count, 0, PERTT_MAX_ACTIVITIES); ++k) {
        const PertTextActivity &a = t.activities[k];
        MZ_FPRINTF(f, "│   %2d         %2d        %2d    %13.*f  %13.*f  %13.*f   │\n", k + 1, a.start, a.end, d,
                   a.optimistic, d, a.most_likely, d, a.pessimistic);
    }
    table_line(f, "└"_mz, "─"_mz, "┘"_mz, "\n\n\n");
}

// Writes the answers in the order they were asked. Option 1 gave a deadline and got a probability,
// so the deadline comes first. The probability always has two decimals.
void pertt_report_results() {
    FILE *f = g_main_stream;
    if (!f) return;
    // The width w + 2 is the one the answer box on screen uses.
    const int w = g_real_width, d = g_real_decimals;
    std::fputs("WYNIKI KOŃCOWE\n\n"_mz, f);
    if (g_pertt_option == 1) {
        std::fprintf(f, "Czas realizacji projektu %*.*f\n", w + 2, d, g_pertt_deadline);
        MZ_FPRINTF(f, "Prawdopodobieństwo       %*.2f\n\n\n", w + 2, g_pertt_probability);
    } else {
        MZ_FPRINTF(f, "Prawdopodobieństwo       %*.2f\n", w + 2, g_pertt_probability);
        std::fprintf(f, "Czas realizacji projektu %*.*f\n\n\n", w + 2, d, g_pertt_deadline);
    }
}
