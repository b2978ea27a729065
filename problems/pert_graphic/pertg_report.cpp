// The report of a solve: the header and the input data and the final
// results in both trace files, the course of the calculation in the full
// one only.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "cm_report.h"
#include "pertg_task.h"
#include "platform.h"

namespace {

// The rules drawn with cm_report_rule span this many columns between their end pieces, so they
// line up with the fixed heading rows only while those rows keep this inner width.
constexpr int TABLE_INNER = 76;

// Writes the heading and the input-data table to one stream; `full` goes into the heading and is
// true for the main stream and false for the short one.
void header(FILE *f, bool full) {
    // The third title follows the chosen question: option 1 gives the probability title and any
    // other value the deadline title, so g_pertg_option must be set before this runs.
    const CmReportHeading heading = {.task_name = g_task_name,
                                     .centre = 37,
                                     .full = full,
                                     .titles = {CM_TITLE_PROJECTS, CM_TITLE_PERT,
                                                g_pertg_option == 1 ? CM_TITLE_PROBABILITY : CM_TITLE_DEADLINE}};
    cm_report_heading(f, cm_local_time(), heading);
    const PertTask &t = g_pertg_task;
    std::fputs("DANE WEJŚCIOWE\n\n"_mz, f);
    MZ_FPRINTF(f, "Liczba zdarzeń :   %2d\n", t.vertex_count);
    MZ_FPRINTF(f, "Liczba czynności : %2d\n\n", t.activity_count);
    cm_report_rule(f, "┌"_mz, TABLE_INNER, "┐\n"_mz);
    std::fputs("│Czyn-   Zdarzenie        Czas realizacji czynności     Oczekiwany Wariancja │\n"_mz, f);
    std::fputs("│ność   począt- koń-   optymis- najbardziej    pesymis-  czas re-  czasu     │\n"_mz, f);
    std::fputs("│       kowe    cowe   tyczny   prawdopodobny  tyczny    alizacji  realizacji│\n"_mz, f);
    cm_report_rule(f, "│"_mz, TABLE_INNER, "│\n"_mz);
    for (int k = 0; k < t.activity_count; ++k) {
        const PertActivity &a = t.activities[k];
        const PertArcResult &r = g_pertg_results[k];
        // Rows read g_pertg_results at the same index as the activity, so the results must already
        // be computed; te and variance use the same decimal counts as the screen.
        MZ_FPRINTF(f, "│  %s     %1d       %1d      %5.1f       %5.1f       %5.1f      %5.*f     %5.*f   │\n",
                   a.name, a.start, a.end, a.optimistic, a.most_likely, a.pessimistic, g_te_decimals, r.te,
                   g_variance_decimals, r.variance);
    }
    cm_report_rule(f, "└"_mz, TABLE_INNER, "┘\n\n\n"_mz);
}

// A sum over the chosen path: "  a + b + c = total".
void path_sum(FILE *f, bool variances, int decimals, float total) {
    // Each term is the te or variance of the path activity named by g_pertg_path[i]; only the
    // first term has no plus sign. With te values 3, 4 and 5 and one decimal, the output is "  3.0
    // + 4.0 + 5.0 = 12.0". The total is printed as passed in and is not summed here.
    for (int i = 0; i < g_pertg_path_length; ++i) {
        const PertArcResult &r = g_pertg_results[g_pertg_path[i]];
        std::fprintf(f, i == 0 ? "  %3.*f" : " + %3.*f", decimals, variances ? r.variance : r.te);
    }
    std::fprintf(f, " = %3.*f\n\n", decimals, total);
}

// The path, T and V: what both calculations begin with.
void path_and_sums(FILE *f) {
    // Called only for the main stream, so the short file never holds the course of the
    // calculation.
    std::fputs("PRZEBIEG OBLICZEŃ\n\n"_mz, f);
    std::fputs("Czynności krytyczne: \n"_mz, f);
    for (int i = 0; i < g_pertg_path_length; ++i)
        std::fprintf(f, i == 0 ? "  %s" : ", %s", g_pertg_task.activities[g_pertg_path[i]].name);
    std::fputs("\n\n", f);
    std::fputs("Oczekiwany czas realizacji przedsięwzięcia:\n"_mz, f);
    path_sum(f, false, g_te_decimals, g_pertg_project_time);
    std::fputs("Wariancja czasu realizacji przedsięwzięcia:\n"_mz, f);
    path_sum(f, true, g_variance_decimals, g_pertg_variance);
}

}  // namespace

void pertg_report_header() {
    // Either stream may be null, and a null stream is skipped.
    if (g_main_stream) header(g_main_stream, true);
    if (g_short_stream) header(g_short_stream, false);
}

void pertg_report_probability_trace() {
    FILE *f = g_main_stream;
    // The trace goes only to the full file.
    if (!f) return;
    path_and_sums(f);
    std::fprintf(f, "Wybrany czas realizacji projektu: %3.*f\n\n", g_te_decimals, g_pertg_deadline);
    std::fputs("Czas standaryzowany:\n", f);
    // With sigma zero the division has no value, so text takes its place and the formula is not
    // printed.
    if (pertg_sigma_is_zero()) {
        std::fputs("  nieokreślony (σ = 0)\n\n"_mz, f);
    } else {
        // Prints (deadline - T) / sigma = z; for example, a deadline of 14.0, T of 12.0 and sigma
        // of 1.0 print z as 2.00.
        std::fprintf(f, "  ( %3.*f - %3.*f ) / %3.*f = %4.2f\n\n", g_te_decimals, g_pertg_deadline, g_te_decimals,
                     g_pertg_project_time, g_sigma_decimals, g_pertg_sigma, g_pertg_z);
    }
    MZ_FPRINTF(f, "Prawdopodobieństwo: %6.4f\n\n\n", g_pertg_probability);
}

void pertg_report_deadline_trace() {
    FILE *f = g_main_stream;
    if (!f) return;
    path_and_sums(f);
    MZ_FPRINTF(f, "Wybrane prawdopodobieństwo: %4.2f\n\n", g_pertg_probability);
    std::fprintf(f, "Czas standaryzowany: %5.3f\n\n", g_pertg_z);
    std::fputs("Czas realizacji projektu:\n", f);
    // The deadline is printed as T + z * sigma, with z shown to three decimals.
    std::fprintf(f, "  %3.*f + %5.3f * %3.*f = %3.*f\n\n", g_te_decimals, g_pertg_project_time, g_pertg_z,
                 g_sigma_decimals, g_pertg_sigma, g_te_decimals, g_pertg_deadline);
}

void pertg_report_results() {
    FILE *files[2] = {g_main_stream, g_short_stream};
    for (FILE *f : files) {
        if (!f) continue;
        std::fputs("WYNIKI KOŃCOWE\n\n"_mz, f);
        // The given value comes first: the deadline for question 1 and the probability for
        // question 2.
        if (g_pertg_option == 1) {
            std::fprintf(f, "Czas realizacji projektu %6.*f\n", g_te_decimals, g_pertg_deadline);
            MZ_FPRINTF(f, "Prawdopodobieństwo       %6.2f\n\n\n", g_pertg_probability);
        } else {
            MZ_FPRINTF(f, "Prawdopodobieństwo       %6.2f\n", g_pertg_probability);
            std::fprintf(f, "Czas realizacji projektu %6.*f\n\n\n", g_te_decimals, g_pertg_deadline);
        }
    }
}
