/*
 * Defines the games program's shared state: the task, its working copy, the game's value and three
 * tableaux. gm_alloc_tableaux allocates a, then b, then c, each only when it is missing and the
 * one before it exists. It returns 1 once all three exist.
 */
#include <new>

#include "gm.h"

GameTask gm_work = {};
GameTask gm_task = {};

double **gm_tableau_a = nullptr;
double **gm_tableau_b = nullptr;
double **gm_tableau_c = nullptr;

int16_t gm_displayable = 0;
double gm_game_value = 0.0;
mpq_class gm_exact_game_value;

namespace {

double **alloc_tableau() {
    double **rows = new (std::nothrow) double *[GM_TABLEAU_ROWS];
    if (!rows) return nullptr;
    for (int i = 0; i < GM_TABLEAU_ROWS; ++i) {
        // The trailing () zero-fills every entry.
        rows[i] = new (std::nothrow) double[GM_TABLEAU_COLS]();
        if (!rows[i]) return nullptr;  // the process ends at once: nothing to give back
    }
    return rows;
}

}  // namespace

int gm_alloc_tableaux() {
    if (!gm_tableau_a) gm_tableau_a = alloc_tableau();
    if (gm_tableau_a && !gm_tableau_b) gm_tableau_b = alloc_tableau();
    if (gm_tableau_b && !gm_tableau_c) gm_tableau_c = alloc_tableau();
    return gm_tableau_a && gm_tableau_b && gm_tableau_c ? 1 : 0;
}
