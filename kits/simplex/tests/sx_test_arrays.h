// What the simplex kit's tests share: a programme's arrays, R rows and C
// columns counted from 0 as the kit counts them, and a run bound to them.
#pragma once

#include <cstdint>

#include "sx_simplex.h"

template <int R, int C>
struct SxTestArrays {
    double t[R][C] = {};      // the tableau, column 0 the right-hand side
    double spare[R][C] = {};  // the scratch rows a pivot swaps in
    double *tp[R], *sp[R];
    double f[C] = {}, g[C] = {}, d[C] = {}, da[C] = {};
    int16_t basis[R] = {};
    SxLp lp;

    SxTestArrays() {
        for (int i = 0; i < R; ++i) {
            tp[i] = t[i];
            sp[i] = spare[i];
        }
    }
    SxTestArrays(const SxTestArrays &) = delete;
    SxTestArrays &operator=(const SxTestArrays &) = delete;

    // The run over rows 1..m and columns 1..n of the arrays.
    void bind(int m, int n) {
        lp.in.rows = static_cast<int16_t>(m);
        lp.in.cols = static_cast<int16_t>(n);
        lp.in.tableau = tp;
        lp.work.spare = sp;
        lp.in.cost = f;
        lp.in.art_cost = g;
        lp.out.reduced = d;
        lp.out.art_reduced = da;
        lp.in.basis = basis;
    }
};
