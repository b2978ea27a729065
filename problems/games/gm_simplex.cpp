#include <algorithm>
#include <iterator>

#include "gm.h"

SxLp gm_lp;

namespace {

double cost[GM_TABLEAU_COLS];
double art_cost[GM_TABLEAU_COLS];
double reduced[GM_TABLEAU_COLS];
double art_reduced[GM_TABLEAU_COLS];
int16_t basis[GM_TABLEAU_ROWS];

}  // namespace

void gm_lp_bind() {
    gm_lp.in.tableau = gm_tableau_c;
    gm_lp.work.spare = gm_tableau_a;
    gm_lp.in.cost = cost;
    gm_lp.in.art_cost = art_cost;
    gm_lp.out.reduced = reduced;
    gm_lp.out.art_reduced = art_reduced;
    gm_lp.in.basis = basis;
    gm_lp.in.drop_artificials = false;
}

// The model is built in tableau b; tableau c may hold the student's
// programme, which the check compares with it.
void gm_lp_clear() {
    gm_lp_bind();
    std::fill(std::begin(cost), std::end(cost), 0.0);
    std::fill(std::begin(art_cost), std::end(art_cost), 0.0);
    for (int i = 1; i < GM_TABLEAU_ROWS; ++i) std::fill(gm_tableau_b[i], gm_tableau_b[i] + GM_TABLEAU_COLS, 0.0);
    std::fill(std::begin(basis), std::end(basis), int16_t{0});
}
