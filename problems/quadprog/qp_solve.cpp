// The solve hook: the mode by the task's size, the refusal of a matrix
// that is not semidefinite, the substitute problem and the method.
#include "platform.h"
#include "quadprog.h"
#include "textkit.h"
#include "textshell.h"

namespace {

int too_large(const QpTask &t) {
    return t.constraint_count > QP_STEP_MAX || t.variable_count > QP_STEP_MAX || g_real_width > TK_REAL_WIDTH_MIN;
}

// The shell opens the short report only while the program says it writes
// two kinds, and a large task's solve says one. Both reports are written
// in every solve, so the short one is opened here when the shell did not.
int open_short_report() {
    if (g_short_stream) return 1;
    g_short_stream = pl_fopen_text(g_config.trace1_name, "w");
    if (g_short_stream) return 1;
    tk_message("Błąd zapisu zbioru transakcyjnego"_mz);
    return 0;
}

int solve() {
    const QpTask &task = *g_qp_committed;
    g_config.report_kinds = 2;
    if (!g_main_stream || !open_short_report()) return 0;
    const int large = too_large(task);
    if (large) g_solve_mode = QP_MODE_LARGE;
    else ++g_real_width;  // room for a sign in the step screens; the shell narrows it again
    qp_report_input();
    ts_header("Rozwiązywanie zadania"_mz);
    if (!qp_semidefinite(task)) {
        tk_message("Macierz formy kwadratowej nie jest macierzą nieujemnie określoną !"_mz);
        return 0;
    }
    if (large) {
        g_config.report_kinds = 1;
        if (!ts_ask_final_only()) return 0;
        tk_status("Proszę czekać - trwa wyznaczanie rozwiązania końcowego zadania"_mz);
    }
    qp_build_substitute(task, large);
    if (!qp_enter_substitute()) return 0;
    qp_report_substitute();
    return qp_simplex();
}

}  // namespace

int prog_solve() {
    const int solved = solve();
    tk_hotkey_clear(tk_key::F2);
    tk_status("");
    return solved;
}
