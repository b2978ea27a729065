#include "sx_crash.h"

#include <algorithm>
#include <vector>

#include "sx_simplex.h"

namespace {

using Q = mpq_class;
using Z = mpz_class;

// The kit takes the programme's numbers as doubles: whole numbers below
// this are exact in one.
const Z EXACT_WHOLE_LIMIT = Z(1) << 53;

// The programme handed to the kit: rows 1 .. R of the tableau as built
// (every reduction that starts at its bound moved to the right-hand side,
// every reduction measured in units of its bound, so that its column holds
// the bound where the tableau has 1) and one row per activity, that
// measure plus its slack = 1. Each row, and the objective, scaled to whole
// numbers. Columns: 1 .. m the reductions, m + 1 .. 2m the idle times,
// 2m + 1 the limit's slack, 2m + 2 .. 3m + 1 the slacks of the bounds.
struct KitProgramme {
    int rows = 0, cols = 0;
    std::vector<std::vector<double>> cells;  // rows 1..rows, columns 0..cols
    std::vector<double> cost;                // columns 1..cols
};

// Each entry of `row` times the least common denominator, as doubles; false
// when a whole number does not fit into one exactly.
bool whole_row(const std::vector<Q> &row, std::vector<double> &out) {
    Z scale = 1;
    for (const Q &v : row)
        if (sgn(v) != 0) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), v.get_den_mpz_t());
    out.assign(row.size(), 0.0);
    for (size_t j = 0; j < row.size(); ++j) {
        if (sgn(row[j]) == 0) continue;
        Z whole;
        mpz_divexact(whole.get_mpz_t(), scale.get_mpz_t(), row[j].get_den_mpz_t());
        whole *= row[j].get_num();
        if (abs(whole) >= EXACT_WHOLE_LIMIT) return false;
        out[j] = whole.get_d();
    }
    return true;
}

bool kit_programme(const CmCrashLp<Q> &ex, KitProgramme &kit) {
    const int m = ex.activities, R = ex.last_row;
    kit.rows = R + m;
    kit.cols = 3 * m + 1;
    kit.cells.assign(kit.rows + 1, {});
    std::vector<Q> row(kit.cols + 1);
    for (int i = 1; i <= kit.rows; ++i) {
        std::fill(row.begin(), row.end(), Q(0));
        if (i <= R) {
            row[0] = ex.at(i, 0);
            for (int a = 0; a < m; ++a) {
                const Q measure = ex.at(i, 1 + a) * ex.upper[a];
                if (ex.state[1 + a] == CM_CRASH_AT_BOUND) row[0] += measure;
                row[1 + a] = measure;
            }
            for (int j = m + 1; j <= 2 * m + 1; ++j) row[j] = ex.at(i, j);
        } else {
            const int a = i - R - 1;
            row[0] = 1;
            row[1 + a] = 1;
            row[2 * m + 2 + a] = 1;
        }
        if (!whole_row(row, kit.cells[i])) return false;
    }
    // Row 0 holds the rate at which the objective falls.
    std::fill(row.begin(), row.end(), Q(0));
    for (int a = 0; a < m; ++a) row[1 + a] = -ex.at(0, 1 + a) * ex.upper[a];
    for (int j = m + 1; j <= 2 * m + 1; ++j) row[j] = -ex.at(0, j);
    return whole_row(row, kit.cost);
}

}  // namespace

bool sx_crash_certify(const CmCrashLp<Q> &ex, const int16_t *run_state, const int16_t *run_basis, Q *reduction) {
    const int m = ex.activities, R = ex.last_row;
    if (m < 1) return false;
    KitProgramme kit;
    if (!kit_programme(ex, kit)) return false;

    // The run's basis in the kit's columns, the start basis beside it: a
    // reduction at its bound is basic in its bound's row.
    std::vector<int16_t> found(kit.rows + 1, 0), start(kit.rows + 1, 0);
    for (int i = 1; i <= R; ++i) {
        found[i] = run_basis[i];
        start[i] = ex.basis[i];
    }
    for (int a = 0; a < m; ++a) {
        const auto slack = static_cast<int16_t>(2 * m + 2 + a);
        found[R + 1 + a] = run_state[1 + a] == CM_CRASH_AT_BOUND ? static_cast<int16_t>(1 + a) : slack;
        start[R + 1 + a] = slack;
    }

    std::vector<double *> start_rows(kit.rows + 1, nullptr);
    for (int i = 1; i <= kit.rows; ++i) start_rows[i] = kit.cells[i].data();
    std::vector<double> artificial(kit.cols + 1, 0.0);
    SxProgramme programme;
    programme.rows = static_cast<int16_t>(kit.rows);
    programme.cols = static_cast<int16_t>(kit.cols);
    programme.cost = kit.cost.data();
    programme.art_cost = artificial.data();
    programme.basis = found.data();
    SxExact out;
    if (sx_certify(programme, start_rows.data(), start.data(), out) != SX_EXACT_OPTIMAL) return false;
    for (int a = 0; a < m; ++a) reduction[a] = out.value[1 + a] * ex.upper[a];
    return true;
}
