// The two-cost-row simplex method that the games program solves the
// players' programmes with and the integer-programming program every
// linear relaxation. It minimises one objective while an auxiliary one,
// the sum of the artificial variables, is driven down first; both are cost
// rows beside a tableau in canonical form.
//
// A run in doubles makes the method's choices of pivots; what a program
// reports is then certified in exact rational arithmetic: the run's final
// basis is solved exactly and its point and reduced costs are checked
// exactly, and when they do not stand, the exact simplex method goes on
// from that basis until it proves the programme optimal, infeasible or
// unbounded. The tolerances below therefore steer the double run only;
// none of them decides a result.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// ---- Tolerances and limits of the double run ----

// The least magnitude told apart from zero, however small the terms that
// made it: the optimality bound of the method.
inline constexpr double SX_EPS_ZERO = 2.2250738585072016e-250;
// A reduced cost within this fraction of the products summed into it is
// zero: the rounding that a sum of a few hundred products can leave.
inline constexpr double SX_EPS_COST = 1e-9;
// A tableau entry is a pivot element above this fraction of its column's
// largest entry: less is what the elimination leaves of a cancelled entry.
inline constexpr double SX_EPS_PIVOT = 1e-11;
// Two ratios (or two least reduced costs) are a tie within this fraction of
// the larger: ties broken by rounding would make the choice arbitrary.
inline constexpr double SX_EPS_RATIO = 1e-9;
// Pivots in a row that leave the point where it was before the choice turns
// to Bland's rule (which never cycles) until the point moves again: well
// above the few degenerate steps of a sound run.
inline constexpr int SX_IN_PLACE_LIMIT = 50;
// A double run ends after this many pivots per row and column of its
// tableau: sound runs take fewer than one, and a run that takes more is
// stalled by its roundings, which the exact method then resolves.
inline constexpr int SX_PIVOTS_PER_SIZE = 2;

// ---- The state of a run ----

// The programme of a run: the tableau and its cost rows are the caller's
// arrays, row pointers for rows 1..rows with columns 0..cols (column 0 the
// right-hand side) and vectors of columns 1..cols. A run pivots the
// tableau and the basis in place.
struct SxProgramme {
    int16_t rows = 0;
    int16_t cols = 0;
    double **tableau = nullptr;
    double *cost = nullptr;      // f, the objective minimised
    double *art_cost = nullptr;  // g, 1 for artificial columns, else 0
    int16_t *basis = nullptr;    // basis[1..rows], the basic column of each row
    // An artificial that leaves the basis has its column cleared, so that
    // it never enters again (the integer-programming pivot).
    bool drop_artificials = false;
};

// What the last reduced costs and pivot search found: the reduced costs
// (the caller's vectors of columns 1..cols) and their minima, and the
// pivot chosen.
struct SxChoice {
    double *reduced = nullptr;      // d
    double *art_reduced = nullptr;  // d'
    double min_reduced = 0.0;       // the least d over the columns whose d' is 0
    double min_art_reduced = 0.0;   // the least d'
    bool found = false;             // the last search found a pivot
    int16_t enter = 0;              // its column
    int16_t leave = 0;              // its row
};

// What a step works with and does not keep.
struct SxScratch {
    // A tableau of the same shape as the programme's: a pivot builds the
    // pivot row here and swaps it in.
    double **spare = nullptr;
    // The lowest column whose reduced cost is negative enters and ties of
    // the least ratio go to the row of the lowest basic column.
    bool bland = false;
};

struct SxLp {
    SxProgramme in;
    SxChoice out;
    SxScratch work;
};

// The tableau must be canonical in the basis (unit columns) with a
// non-negative right-hand side.
//
// Optimal: the least d and d' are not negative (sx_optimal), the
// reduced costs within their rounding of zero having been set to 0.
// Choice: while the auxiliary costs can still fall, the least d' enters;
// afterwards the least d among the columns whose d' is zero. Ties of the
// least reduced cost go to the highest column that has a positive entry;
// ties of the least ratio go to the lowest row.

// d, d' and their two minima.
void sx_reduced_costs(SxLp &lp);
// Sets out.found and, when a pivot exists, out.enter and out.leave.
void sx_entering_column(SxLp &lp);
// Whether the reduced costs last computed show an optimum.
bool sx_optimal(const SxLp &lp);
// Whether the pivot chosen moves the point: its row's right-hand side is
// above the rounding of the right-hand sides.
bool sx_pivot_moves(const SxLp &lp);
// Pivots on (leave, enter): row `leave` divided by the pivot, every other
// row less T[leave][j] * T[i][enter] / pivot (the product, then the
// division, then the subtraction), the basic columns made exact unit
// columns.
void sx_pivot(SxLp &lp);

// How a double run ended.
enum SxRunEnd : int { SX_RUN_OPTIMAL = 0, SX_RUN_NO_PIVOT = 1, SX_RUN_PIVOT_LIMIT = 2 };
// Reduced costs, optimality, the pivot search and the pivot, until an
// optimum, no pivot, or SX_PIVOTS_PER_SIZE pivots per row and column.
SxRunEnd sx_run(SxLp &lp);

// ---- Certification in exact arithmetic ----

// The exact value of a number of a task: the decimal it was typed or
// written as, which is the shortest decimal that reads back as the double
// (cm_shortest_decimal; a number of at most 15 significant digits always
// is).
mpq_class sx_exact_decimal(double x);

// The double to show an exact value with: printed with "%.*f" and each
// count of decimals given, in the order of their importance, it gives the
// exact value rounded to that many decimals, as far as one double can do
// that for all of them; the double nearest the value otherwise.
double sx_exact_printable(const mpq_class &x, std::initializer_list<int> decimals);
// The exact value as "%.*f" writes a number, with `decimals` decimals:
// rounded half away from zero, a minus sign only before a value that does
// not round to zero. What a program shows of an exact value is this text:
// a double holds no more than about 16 digits.
std::string sx_exact_text(const mpq_class &x, int decimals);
// The exact value's decimal cut off (toward zero, not rounded) after
// `decimals` decimals, with a minus sign whenever x is below zero: the
// text from which the value is rounded to any fewer decimals, since the
// first decimal dropped decides a rounding half away from zero.
std::string sx_exact_digits(const mpq_class &x, int decimals);

// ---- Exact solves of a basis matrix ----
//
// A square matrix of whole numbers is solved in integers: a solution is a
// vector of whole numerators over one common denominator, and no fraction
// is reduced on the way.

// A non-zero entry of a column: its row (1..m) and its value, which the
// caller keeps for as long as the factors are used.
struct SxEntry {
    int row;
    const mpz_class *value;
};
// Columns 1..m of a square matrix (element 0 not used), each its non-zero
// entries.
using SxColumns = std::vector<std::vector<SxEntry>>;
// The same matrix transposed: the rows of `columns` as columns.
void sx_transpose(int m, const SxColumns &columns, SxColumns &out);

// z = num / den, elements 1..m (element 0 not used); den > 0.
struct SxWhole {
    std::vector<mpz_class> num;
    mpz_class den;
};

// A square matrix made ready for solving: the singletons (a column or a
// row with one entry left: slacks, surpluses, artificials, bound rows) are
// taken off in turn, and the dense kernel left is eliminated fraction-free
// (Bareiss: each step a product, a difference and an exact division), its
// multipliers kept, so that any right-hand side is solved by replaying the
// same integer steps.
class SxBasisFactor {
public:
    // false when the matrix is singular (decided exactly). `columns` is
    // read again by solve and must stay as it is.
    bool build(int m, const SxColumns &columns);
    // rhs by rows 1..m (element 0 not used); the solution by columns 1..m.
    void solve(const std::vector<mpz_class> &rhs, SxWhole &out) const;

private:
    struct Taken {
        bool column;  // a column singleton, solved last; else a row singleton, solved first
        int row, col;
        const mpz_class *v;
    };
    int m_ = 0;
    const SxColumns *cols_ = nullptr;
    std::vector<Taken> taken_;
    std::vector<int> kernel_rows_, kernel_cols_;
    // The eliminated kernel: the upper triangle and, below it, the
    // multiplier of each step; the row brought up at each step.
    std::vector<std::vector<mpz_class>> a_;
    std::vector<int> swapped_;
};

// How the exact method ended: a proven result, or a failure of the method
// itself, which is none of the results (a program says so as a failure of
// the solve): a starting basis that is no basis (a column out of range or
// taken twice), a basis whose matrix is singular, or the step limit.
enum SxExactEnd : int {
    SX_EXACT_UNBOUNDED = 0,
    SX_EXACT_OPTIMAL = 1,
    SX_EXACT_INFEASIBLE = 2,
    SX_EXACT_BAD_START = 3,
    SX_EXACT_SINGULAR = 4,
    SX_EXACT_STEP_LIMIT = 5
};
// A sanity bound on exact steps: the method always ends (Bland's rule on
// every stretch in place), far sooner than this.
inline constexpr long SX_EXACT_STEP_LIMIT_DEFAULT = 1000000;

struct SxExact {
    SxExactEnd end = SX_EXACT_UNBOUNDED;
    // The value of every column 1..cols at the final basis (element 0 is
    // not used), the objective there, and the basis.
    std::vector<mpq_class> value;
    mpq_class objective;
    std::vector<int16_t> basis;
    // Exact pivots made after the double run's basis (0: certified as the
    // double run left it).
    long pivots = 0;
};

// The programme whose starting tableau is `start` (rows 1..rows, columns
// 0..cols, every number a number of the task, exactly as sx_exact_decimal
// takes it), with the costs and artificial columns of `programme`, is
// solved from the basis programme.basis where the double run ended (from
// `resume`, else from start_basis, when that one is no basis or its matrix
// is singular; a start_basis that is neither is a failure). That basis is
// certified when its point keeps every row and bound and no reduced cost of a column other than an
// artificial is negative, all exactly; otherwise the exact method goes on:
// first it drives the infeasibility of the point (negative values and
// artificials above zero) to zero, then the objective down. Artificials
// never enter; one left in the basis stays at zero. The most negative
// reduced cost enters, and after a pivot that left the point in place the
// lowest column with a negative reduced cost (Bland's rule) until the point
// moves, so the method always ends. Infeasible is said only when the
// infeasibility cannot fall (the exact reduced costs prove it), unbounded
// when a column with a negative reduced cost meets no bound.
// When the double run's basis does not stand and `resume` is given (a basis
// of the same programme known to be near its optimum, such as the optimal
// basis of a programme that differs only in its right-hand side), the exact
// method starts from that one instead.
// More than `step_limit` exact pivots is a failure. The programme's
// tableau and basis are left as the double run left them.
SxExactEnd sx_certify(const SxProgramme &programme, double *const *start, const int16_t *start_basis, SxExact &out,
                      const int16_t *resume = nullptr, long step_limit = SX_EXACT_STEP_LIMIT_DEFAULT);
