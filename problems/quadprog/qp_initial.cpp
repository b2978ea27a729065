// F2 during the steps: the task as it was entered, over the step screen,
// which comes back afterwards.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "qp_screen.h"
#include "quadprog.h"
#include "textshell.h"
#include "tk_help.h"

using namespace qp_screen;

namespace {

// The initial task's matrix columns start at column 14, and the last one
// must end before the blank ahead of the "≤" at column 59.
constexpr int INITIAL_FIRST = 14, INITIAL_LAST = 57;

struct InitialLayout {
    int width, decimals, pitch;
};

bool initial_fits(int n, int width, int pitch) { return INITIAL_FIRST + pitch * (n - 1) + width - 1 <= INITIAL_LAST; }

// The values stand 8 columns apart while the common format is that narrow,
// else as far apart as the format is wide (the place the solve added for a
// sign keeps a blank before each of the task's values). When typing in the
// substitute table has widened the format beyond what n columns leave room
// for, the values are shown with the decimals the task's own numbers have
// (trailing zeros dropped) in 8 places, or more with a blank before the
// widest: every value stays whole.
InitialLayout initial_layout(const QpTask &t, int n) {
    InitialLayout l{g_real_width, g_real_decimals, std::max<int>(8, g_real_width)};
    if (n <= 0 || initial_fits(n, l.width, l.pitch)) return l;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) values.push_back(t.quadratic[i][j]);
        values.push_back(t.linear[i]);
    }
    for (int i = 0; i < t.constraint_count && i < QP_STEP_MAX; ++i) {
        for (int j = 0; j < n; ++j) values.push_back(t.constraints[i][j]);
        values.push_back(t.rhs[i]);
    }
    int decimals = 0;
    for (double v : values) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", l.decimals, v);
        const char *point = std::strchr(text, '.');
        if (!point) continue;
        int k = static_cast<int>(std::strlen(point + 1));
        while (k > 0 && point[k] == '0') --k;
        decimals = std::max(decimals, k);
    }
    int width = 8;
    for (double v : values) width = std::max(width, std::snprintf(nullptr, 0, "%.*f", decimals, v) + 1);
    return {width, decimals, width};
}

}  // namespace

void qp_show_initial_task() {
    tk_hotkey_clear(tk_key::F2);
    PlCell saved[PL_ROWS * PL_COLS];
    pl_save_rect(0, 0, PL_ROWS - 1, PL_COLS - 1, saved);
    int cursor_row, cursor_col;
    pl_cursor_get(&cursor_row, &cursor_col);
    const uint16_t shape = pl_cursor_shape();
    const unsigned char current = pl_attr();
    const int16_t help = g_help_context;
    const int16_t mouse = g_mouse_active;
    tk_cursor_set_shape(g_hidden_cursor);

    const QpTask &t = *g_qp_committed;
    const int m = t.constraint_count, n = std::min<int>(t.variable_count, QP_STEP_MAX);
    const InitialLayout l = initial_layout(t, n);
    const int w = l.width, d = l.decimals;
    ts_header("Rozwiązywanie zadania"_mz);
    text(2, 0, PAL_TITLE, "  Zadanie początkowe  "_mz);
    const int bottom = std::min(PL_ROWS - 1, 3 + n + std::min(m, QP_STEP_MAX) + 4);
    box(3, 4, bottom, 76, PAL_TABLE);
    text(4, 6, PAL_TABLE, "Macierz formy kwadratowej");
    text(4, 58, PAL_TABLE, "Wektor f.liniowej");
    int row = 5;
    for (int i = 0; i < n && row < bottom; ++i, ++row) {
        textf(row, 6, PAL_TABLE, "%2d.", i + 1);
        for (int j = 0; j < n; ++j) textf(row, INITIAL_FIRST + l.pitch * j, PAL_TABLE, "%*.*f", w, d, t.quadratic[i][j]);
        textf(row, 62, PAL_TABLE, "%*.*f", w, d, t.linear[i]);
    }
    rule(row++, 4, 76, TEE_RIGHT, TEE_LEFT, PAL_TABLE);
    text(row++, 6, PAL_TABLE, "Ograniczenia");
    for (int i = 0; i < m && row < bottom; ++i, ++row) {
        textf(row, 6, PAL_TABLE, "%2d.", i + 1);
        for (int j = 0; j < n; ++j)
            textf(row, INITIAL_FIRST + l.pitch * j, PAL_TABLE, "%*.*f", w, d, t.constraints[i][j]);
        text(row, 59, PAL_TABLE, "≤"_mz);
        textf(row, 62, PAL_TABLE, "%*.*f", w, d, t.rhs[i]);
    }
    g_help_context = TK_HELP_NONE;
    tk_wait_confirm();

    pl_restore_rect(0, 0, PL_ROWS - 1, PL_COLS - 1, saved);
    pl_cursor_set(cursor_row, cursor_col);
    tk_cursor_set_shape(shape);
    pl_set_attr(current);
    g_help_context = help;
    g_mouse_active = mouse;
    tk_hotkey_set(tk_key::F2, qp_show_initial_task);
}

