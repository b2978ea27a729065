// The task: its two copies, the checks of the quadratic-form matrix, the
// print width of its numbers and the ".Z60" file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "quadprog.h"
#include "sx_simplex.h"
#include "textkit.h"
#include "textshell.h"

// The task files carry the ".Z60" extension and are at most QP_TASK_FILE_MAX bytes, the bound that
// qp_read_file also hands to CmTaskText.
ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z60",
    .title = "PROGRAMOWANIE KWADRATOWE",
    .report_kinds = 2,
    .task_file_max = QP_TASK_FILE_MAX,
});

QpTask *g_qp_task = nullptr;
QpTask *g_qp_committed = nullptr;
QpSubstitute *g_qp_sub = nullptr;

namespace {

// calloc zeroes every byte, so both counts of a fresh QpTask are 0 and it is an empty task; the
// result is null when the allocation fails.
template <typename T>
T *zeroed() {
    return static_cast<T *>(std::calloc(1, sizeof(T)));
}

// Calls f on every number of the task, in file order.
template <typename F>
void each_number(const QpTask &t, F &&f) {
    const int m = t.constraint_count, n = t.variable_count;
    for (int j = 0; j < n; ++j) f(t.linear[j]);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) f(t.quadratic[i][j]);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) f(t.constraints[i][j]);
    for (int i = 0; i < m; ++i) f(t.rhs[i]);
}

int width_of(int places, int decimals) { return decimals > 0 ? places + decimals + 1 : places; }

}  // namespace

// Returns 0 at the first allocation that fails; the blocks already allocated stay in their
// globals.
int prog_init() {
    g_qp_task = zeroed<QpTask>();
    if (!g_qp_task) return 0;
    g_qp_committed = zeroed<QpTask>();
    if (!g_qp_committed) return 0;
    g_qp_sub = zeroed<QpSubstitute>();
    return g_qp_sub ? 1 : 0;
}

// Besides emptying the working copy, the print format goes back to the least width with one
// decimal.
void prog_clear_task() {
    *g_qp_task = QpTask{};
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

// A non-zero to_working brings the committed copy back into the working one; 0 commits the working
// copy.
void prog_copy_task(int to_working) {
    const QpTask &from = to_working ? *g_qp_committed : *g_qp_task;
    QpTask &to = to_working ? *g_qp_task : *g_qp_committed;
    // Clamping keeps a count outside 0..20 from indexing past the fixed arrays.
    const int m = std::clamp<int>(from.constraint_count, 0, QP_MAX_CONSTRAINTS);
    const int n = std::clamp<int>(from.variable_count, 0, QP_MAX_VARIABLES);
    to.constraint_count = static_cast<int16_t>(m);
    to.variable_count = static_cast<int16_t>(n);
    // Only the task's own part: what lies beyond the sizes in the working
    // copy comes back when an edit makes the task larger again.
    for (int j = 0; j < n; ++j) {
        to.linear[j] = from.linear[j];
        for (int k = 0; k < n; ++k) to.quadratic[j][k] = from.quadratic[j][k];
    }
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) to.constraints[i][j] = from.constraints[i][j];
        to.rhs[i] = from.rhs[i];
    }
}

namespace {

// A number of an elimination is 0 when it lies within the rounding of the
// terms it was computed from: `size` is the sum of their magnitudes.
bool within_rounding(double value, double size) { return std::fabs(value) <= QP_ELIMINATION_ROUNDING * size; }

// A matrix under elimination with, beside every entry, the size of the
// terms that made it (the entry of C and every product subtracted since).
struct Elimination {
    double a[QP_MAX_VARIABLES][QP_MAX_VARIABLES];
    double size[QP_MAX_VARIABLES][QP_MAX_VARIABLES];
    // Only the leading k x k block is filled, and qp_leading_minor reads nothing beyond it.
    Elimination(const QpTask &task, int k) {
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) {
                a[i][j] = task.quadratic[i][j];
                size[i][j] = std::fabs(a[i][j]);
            }
    }
    // Row r minus f times row c, from column `from` on.
    void subtract(int r, int c, double f, int from, int to) {
        for (int j = from; j < to; ++j) {
            a[r][j] -= f * a[c][j];
            // The size grows by |f| times the pivot row's size, so it bounds the sum of magnitudes
            // of every term that went into the entry.
            size[r][j] += std::fabs(f) * size[c][j];
        }
    }
};

// Factors the symmetric part (C + Cᵀ)/2 of C, which alone makes xᵀCx, in
// the exact values of the typed numbers, with the largest remaining
// diagonal as pivot: a negative pivot, or a zero diagonal beside a
// non-zero entry, shows an x with xᵀCx < 0.
int factors_semidefinite(const QpTask &task, int n) {
    // The entries are exact rationals of the typed decimals, and they are symmetrised because xᵀCx
    // equals xᵀ((C+Cᵀ)/2)x.
    mpq_class a[QP_MAX_VARIABLES][QP_MAX_VARIABLES];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = (sx_exact_decimal(task.quadratic[i][j]) + sx_exact_decimal(task.quadratic[j][i])) / 2;
    bool done[QP_MAX_VARIABLES] = {};
    for (int step = 0; step < n; ++step) {
        int pivot = -1;
        for (int i = 0; i < n; ++i) {
            if (done[i]) continue;
            if (sgn(a[i][i]) < 0) return 0;
            // The largest diagonal left is the pivot; on a tie the lowest row is kept.
            if (pivot < 0 || a[i][i] > a[pivot][pivot]) pivot = i;
        }
        if (sgn(a[pivot][pivot]) == 0) {
            // Every remaining diagonal is 0: the rest of the matrix must be
            // 0 too, or some x gives xᵀCx < 0 (x_i = 1, x_j = -t a_ij).
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (!done[i] && !done[j] && sgn(a[i][j]) != 0) return 0;
            return 1;
        }
        done[pivot] = true;
        // Each remaining row loses f times the pivot row, but only in columns not yet done, so the
        // block left over is the Schur complement. Example [[2,1],[1,1]]: pivot 2, f = 1/2,
        // a[1][1] = 1 - 1/2 = 1/2 >= 0, and the result is 1.
        for (int i = 0; i < n; ++i) {
            // A row whose entry in the pivot column is already 0 has nothing to subtract.
            if (done[i] || sgn(a[i][pivot]) == 0) continue;
            const mpq_class f = a[i][pivot] / a[pivot][pivot];
            for (int j = 0; j < n; ++j)
                if (!done[j]) a[i][j] -= f * a[pivot][j];
        }
    }
    // Every pivot was positive, so the symmetric part factors with a non-negative diagonal.
    return 1;
}

}  // namespace

double qp_leading_minor(const QpTask &task, int k) {
    k = std::clamp(k, 0, QP_MAX_VARIABLES);
    Elimination e(task, k);
    // The determinant is the product of the pivots, and its sign flips on every row swap.
    double minor = 1.0;
    for (int c = 0; c < k; ++c) {
        int p = c;
        for (int r = c + 1; r < k; ++r)
            if (std::fabs(e.a[r][c]) > std::fabs(e.a[p][c])) p = r;
        // A singular block stops here. Example [[1,1],[1,1]]: after one step a[1][1] = 0 with size
        // 2, which lies within rounding, so the result is 0.0.
        if (within_rounding(e.a[p][c], e.size[p][c])) return 0.0;
        if (p != c) {
            std::swap(e.a[p], e.a[c]);
            std::swap(e.size[p], e.size[c]);
            minor = -minor;
        }
        // Only columns c+1..k-1 are updated; column c below the diagonal is never read again.
        for (int r = c + 1; r < k; ++r) e.subtract(r, c, e.a[r][c] / e.a[c][c], c + 1, k);
        minor *= e.a[c][c];
    }
    return minor;
}

int qp_semidefinite(const QpTask &task) {
    return factors_semidefinite(task, std::clamp<int>(task.variable_count, 0, QP_MAX_VARIABLES));
}

QpMatrixVerdict qp_matrix_verdict(const QpTask &task) {
    const int n = std::clamp<int>(task.variable_count, 0, QP_MAX_VARIABLES);
    // Symmetry is tested first, so an asymmetric C is never factored.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (std::fabs(task.quadratic[i][j] - task.quadratic[j][i]) > QP_EPS) return QP_MATRIX_ASYMMETRIC;
    return qp_semidefinite(task) ? QP_MATRIX_OK : QP_MATRIX_INDEFINITE;
}

int qp_check_matrix() {
    switch (qp_matrix_verdict(*g_qp_task)) {
    case QP_MATRIX_ASYMMETRIC: tk_message("Macierz formy kwadratowej nie jest macierzą symetryczną !"_mz); return 0;
    case QP_MATRIX_INDEFINITE:
        tk_message("Macierz formy kwadratowej nie jest macierzą nieujemnie określoną !"_mz);
        return 1;
    case QP_MATRIX_OK: break;
    }
    return 1;
}

// This only narrows a width above the least one. Places come from inverting width_of: width 8 with
// 3 decimals gives 4 places.
void qp_shrink_widths() {
    if (g_real_width <= TK_REAL_WIDTH_MIN) return;
    const int places = g_real_decimals > 0 ? g_real_width - g_real_decimals - 1 : g_real_width;
    const int decimals = g_real_decimals;
    int most_places = 0, most_decimals = 0;
    each_number(*g_qp_task, [&](double v) {
        // tk_real_size starts from the current places and decimals of each number.
        int p = places, d = decimals;
        tk_real_size(v, &p, &d);
        most_places = std::max(most_places, p);
        most_decimals = std::max(most_decimals, d);
    });
    // When no number allows fewer places or fewer decimals, the format is left as it is.
    if (most_places >= places && most_decimals >= decimals) return;
    g_real_width = static_cast<int16_t>(std::max(width_of(most_places, most_decimals), TK_REAL_WIDTH_MIN));
    g_real_decimals = static_cast<int16_t>(most_decimals);
}

int qp_task_decimals(const QpTask &task, const double *except) {
    int most = 0;
    // The skipped number is matched by address, not by value, so another cell with an equal value
    // still counts.
    each_number(task, [&](const double &v) {
        if (&v != except) most = std::max(most, tk_real_decimals(v));
    });
    return most;
}

QpReadStatus qp_read_file(FILE *file, QpTask *task) {
    // A null stream from CmTaskText is a read error.
    const CmTaskText text(file, QP_TASK_FILE_MAX);
    FILE *stream = text.stream();
    if (!stream) return QP_READ_ERROR;
    int16_t sizes[2];  // n, then m
    // n is read first, then m, and both are checked against the one range that the static_assert
    // below pins down.
    for (int16_t &size : sizes) {
        if (!tk_read_int_token(stream, &size)) return QP_READ_ERROR;
        if (size < 1 || size > QP_MAX_VARIABLES) return QP_READ_BAD_SIZE;
    }
    static_assert(QP_MAX_VARIABLES == QP_MAX_CONSTRAINTS, "one range for both sizes");
    task->variable_count = sizes[0];
    task->constraint_count = sizes[1];
    const int n = sizes[0], m = sizes[1];

    int most_places = 0, most_decimals = 0;
    auto read = [&](double *value) {
        int places = 0, decimals = 0;
        if (!tk_read_real_token(stream, value, &places, &decimals)) return false;
        // ".5" is shown "0.5": the places it is printed with count.
        most_places = std::max({most_places, places, tk_real_places(*value, decimals)});
        most_decimals = std::max(most_decimals, decimals);
        return true;
    };
    for (int j = 0; j < n; ++j)
        if (!read(&task->linear[j])) return QP_READ_ERROR;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (!read(&task->quadratic[i][j])) return QP_READ_ERROR;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            if (!read(&task->constraints[i][j])) return QP_READ_ERROR;
    for (int i = 0; i < m; ++i)
        if (!read(&task->rhs[i])) return QP_READ_ERROR;

    // The largest places and the largest decimals may come from different numbers. Example: 123.5
    // and 0.25 give 3 places and 2 decimals, so the width is 6.
    const int width = width_of(most_places, most_decimals);
    if (width > TK_REAL_WIDTH_MAX) return QP_READ_TOO_WIDE;
    // Reading only ever widens g_real_width; the decimals are set to the file's largest.
    if (width > g_real_width) g_real_width = static_cast<int16_t>(width);
    g_real_decimals = static_cast<int16_t>(most_decimals);
    return QP_READ_OK;
}

// The numbers go out in the order qp_read_file reads them, each printed with the current width and
// decimals.
int qp_write_file(FILE *stream, const QpTask &task) {
    const int m = task.constraint_count, n = task.variable_count;
    const int w = g_real_width, d = g_real_decimals;
    std::fprintf(stream, "%d %d\n", n, m);
    for (int j = 0; j < n; ++j) std::fprintf(stream, " %*.*f", w, d, task.linear[j]);
    std::fputc('\n', stream);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) std::fprintf(stream, " %*.*f", w, d, task.quadratic[i][j]);
        std::fputc('\n', stream);
    }
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) std::fprintf(stream, " %*.*f", w, d, task.constraints[i][j]);
        std::fputc('\n', stream);
    }
    for (int i = 0; i < m; ++i) std::fprintf(stream, " %*.*f", w, d, task.rhs[i]);
    std::fputc('\n', stream);
    // A single ferror at the end covers every write, because the error flag stays set once raised.
    return std::ferror(stream) ? 0 : 1;
}

int prog_read_task() {
    char name[TS_TASK_NAME_SIZE];
    // The name is captured before the read, but it becomes g_task_name only after the task is read
    // and its matrix accepted.
    std::snprintf(name, sizeof name, "%.12s", g_text_buffer);
    switch (qp_read_file(g_main_stream, g_qp_task)) {
    case QP_READ_ERROR: tk_message("Błąd odczytu pliku"_mz); return 0;
    case QP_READ_BAD_SIZE: tk_message(" Błędne dane w pliku ! "_mz); return 0;
    case QP_READ_TOO_WIDE: tk_message("Błędne dane w pliku"_mz); return 0;
    case QP_READ_OK: break;
    }
    // Only an asymmetric C refuses the task here; an indefinite one passes after the warning.
    if (!qp_check_matrix()) return 0;
    // Narrowing comes after the read, because the read may have widened the format.
    qp_shrink_widths();
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%.12s", name);
    qp_draw_frame(1, "Wczytanie zadania z pliku");
    qp_size_fields(0);
    qp_quadratic_grid(0);
    // The task-table help applies only while the confirmation is awaited.
    g_help_context = TK_HELP_TASK_TABLE;
    tk_wait_confirm();
    g_help_context = TK_HELP_NONE;
    return 1;
}

int prog_write_task() { return qp_write_file(g_main_stream, *g_qp_task) ? 1 : 0; }
