// The branch-and-bound tree: the subproblem records, the incumbent, the
// choice, split and pruning of subproblems, the alternative optima, and the
// solve driver that runs the student's steps in the three modes.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "consolekit.h"
#include "consoleshell.h"
#include "intprog.h"
#include "platform.h"

// Record k lives at bb_nodes[k]; only indexes 0..bb_node_count are in use during a solve.
BbNode **bb_nodes = nullptr;
// The index of the last record in use, not a count: the root alone gives 0, and each split adds 2,
// so after the first split the children are records 1 and 2.
int16_t bb_node_count = 0;
BbNode *bb_current = nullptr;
// -1 until an integral record has been solved.
int16_t bb_incumbent = -1;
double bb_incumbent_value = 0.0;
mpq_class bb_exact_objective[BB_NODES];
mpq_class bb_exact_x[BB_NODES][BB_MAX_VARS + 1];
int16_t bb_alternatives[BB_NODES];
// -1 until bb_find_alternatives has run for this tree; afterwards, the number of tied optima
// beside the incumbent.
int16_t bb_alt_count = -1;
int16_t bb_outcome = -1;

namespace {

constexpr double LIMIT_WAIT = 5;
// A short wait in final mode between iterations, so that Esc can still reach the mode menu.
constexpr double FINAL_CHECK = 0.1;
constexpr int PROGRESS_ROW = 15;

void clear_from(int row) {
    ck_use_colour(CK_NORMAL);
    ck_clear_from(row, 0);
}

// Both reports, one file after the other through the full stream. The task
// counts as solved only when both reached the disk whole.
void write_reports(int best) {
    ck_message(23, "Proszę czekać - trwa zapis obliczeń do pliku"_mz, 0);
    bool written = false;
    // The full report goes first, and cs_after_solve follows it on the same stream; the short
    // report is opened only when the full one was written and closed without error.
    g_full_stream = pl_fopen_text(CS_TRACE_FULL, "w");
    if (g_full_stream) {
        bb_write_report(1, best);
        cs_after_solve();
        written = std::ferror(g_full_stream) == 0;
        // The stream is closed even after a write error, and the flag keeps both results.
        written = std::fclose(g_full_stream) == 0 && written;
    }
    g_full_stream = written ? pl_fopen_text(CS_TRACE_SHORT, "w") : nullptr;
    if (g_full_stream) {
        bb_write_report(0, best);
        written = std::ferror(g_full_stream) == 0;
        written = std::fclose(g_full_stream) == 0 && written;
    } else {
        written = false;
    }
    g_full_stream = nullptr;
    if (written) {
        cs_mark_solved();
        return;
    }
    clear_from(22);
    ck_message(23, "Błąd zapisu zbioru transakcyjnego"_mz, 0);
    ck_wait_timed(LIMIT_WAIT);
}

// The student's choice of the subproblem to split, in the mode in force.
// -1 when the solve was given up.
int choose_subproblem(int best) {
    // Each manual pick starts from the record picked before, so a refused pick does not send the
    // cursor back to the start.
    int picked_before = 0;
    for (;;) {
        // The mode is checked on every pass, because cs_solve_mode_menu may have switched it.
        if (g_final_mode) return best;
        if (g_auto_mode) {
            // Automatic mode shows the best record as the choice and returns it even after Esc,
            // once the menu does not give the solve up.
            bb_choose_node(best, 1);
            g_help_context = CK_HELP_AUTOMATIC_STEP;
            const int key = ck_wait_timed(CS_LONG_WAIT);
            g_help_context = CK_HELP_NONE;
            if (key == tk_key::ESC && !cs_solve_mode_menu()) return -1;
            return best;
        }
        const int picked = bb_choose_node(picked_before, 0);
        if (picked < 0) {
            if (!cs_solve_mode_menu()) return -1;
            continue;
        }
        picked_before = picked;
        const BbNode &p = *bb_nodes[picked];
        if (p.active) {
            // A pick of an active record that is not within tolerance of the best is scored wrong,
            // and the student picks again.
            if (bb_choice_within(picked, best)) {
                bb_score_choice(1);
                return picked;
            }
            bb_score_choice(0);
            clear_from(22);
            continue;
        }
        clear_from(22);
        ck_message(23, "Wybrane zadanie nie może zostać podzielone na podzadania"_mz, 0);
        ck_wait_timed(CS_LONG_WAIT);
        clear_from(22);
    }
}

}  // namespace

int bb_compare_objectives(int k, int l) { return cmp(bb_exact_objective[k], bb_exact_objective[l]); }

int bb_choice_within(int picked, int best) {
    // Objectives are in minimisation form, so a positive difference means the pick is worse. With
    // best 3, a pick of 3 + 1e-12 passes, and a pick of 3.1 is refused.
    return bb_exact_objective[picked] - bb_exact_objective[best] <= sx_exact_decimal(BB_CHOICE_TOLERANCE) ? 1 : 0;
}

double bb_shown_value(int k) {
    const double v = bb_nodes[k]->objective;
    // + 0.0: a zero shows without a minus sign.
    return (bb_is_max(bb_task) ? -v : v) + 0.0;
}

void bb_format_node_x(int k, int j, int width, int decimals) {
    const mpq_class &x = bb_exact_x[k][j];
    // The exact value supplies one decimal beyond those shown, and cs_format_decimal also gets the
    // double.
    cs_format_decimal(sx_exact_digits(x, decimals + 1).c_str(), x.get_d(), width, decimals, 0);
}

void bb_format_node_value(int k, int width, int decimals) {
    const mpq_class v = bb_is_max(bb_task) ? mpq_class(-bb_exact_objective[k]) : bb_exact_objective[k];
    cs_format_decimal(sx_exact_digits(v, decimals + 1).c_str(), v.get_d(), width, decimals, 0);
}

void bb_update_incumbent(int k) {
    const BbNode &node = *bb_nodes[k];
    if (node.status != 1) return;
    // Only a strictly smaller exact objective replaces the incumbent, so among equal values the
    // first record found stays.
    if (bb_incumbent < 0 || bb_compare_objectives(k, bb_incumbent) < 0) {
        bb_incumbent = static_cast<int16_t>(k);
        bb_incumbent_value = node.objective;
    }
}

// Scans records 0..count. Active records strictly worse than the incumbent are deactivated. The
// active record with the smallest exact objective is returned, with ties going to the lowest
// index. Returns -1 when none is active.
int bb_select_node(int count) {
    int best = -1;
    for (int i = 0; i <= count; ++i) {
        BbNode &node = *bb_nodes[i];
        if (!node.active) continue;
        // Pruned: no better than what is already known (an equal value
        // stays active).
        if (bb_incumbent >= 0 && bb_compare_objectives(i, bb_incumbent) > 0) {
            node.active = 0;
            continue;
        }
        if (best < 0 || bb_compare_objectives(best, i) > 0) best = i;
    }
    return best;
}

int bb_split_node(int k, int var) {
    BbNode &parent = *bb_nodes[k];
    const int n = bb_task.n;
    parent.active = 0;
    // The children are appended at the two new indexes: from count 4 they become records 3 and 4.
    bb_node_count = static_cast<int16_t>(bb_node_count + 2);
    parent.child1 = static_cast<int16_t>(bb_node_count - 1);
    parent.child2 = bb_node_count;
    BbNode &c1 = *bb_nodes[parent.child1];
    BbNode &c2 = *bb_nodes[parent.child2];
    int taken = 0;
    for (int j = 1; j <= n; ++j) {
        const double lo = parent.lower[j], hi = parent.upper[j];
        // Only the first eligible variable is split, so every later variable copies the parent's
        // bounds into both children.
        const bool eligible = taken == 0 && parent.fractional[j] && bb_task.integer[j] == 1 && lo < hi &&
                              (var == 0 || var == j);
        if (!eligible) {
            c1.lower[j] = c2.lower[j] = lo;
            c1.upper[j] = c2.upper[j] = hi;
            continue;
        }
        // The whole numbers on either side of the exact value, within the
        // parent's whole numbers: a child whose bounds cross has none.
        taken = j;
        // With bounds 0..10 and an exact value 3.4 (split_below 3), child 1 gets 0..3 and child 2
        // gets 4..10.
        c1.lower[j] = std::ceil(lo) + 0.0;
        c1.upper[j] = parent.split_below[j];
        c2.lower[j] = parent.split_below[j] + 1.0;
        c2.upper[j] = std::floor(hi) + 0.0;
    }
    // Both children start as leaves.
    c1.child1 = c1.child2 = c2.child1 = c2.child2 = -1;
    return taken ? 1 : 0;
}

// Entry 0 is the incumbent. Each other integral record whose exact objective is no greater than
// the incumbent's follows it. The return value counts only those others, so 0 means the optimum is
// unique.
int bb_find_alternatives() {
    if (bb_incumbent < 0) return -1;
    bb_alternatives[0] = bb_incumbent;
    int count = 0;
    for (int i = 0; i <= bb_node_count; ++i) {
        if (i == bb_incumbent) continue;
        const BbNode &node = *bb_nodes[i];
        if (node.status == 1 && bb_compare_objectives(i, bb_incumbent) <= 0)
            bb_alternatives[++count] = static_cast<int16_t>(i);
    }
    return count;
}

void bb_progress_message(int k) {
    prog_title_bar(CS_FN_SOLVE);
    char text[CK_PRINT_MAX + TK_TEXT_BUFFER_SIZE];  // the words and whatever the number takes
    // cs_format_number leaves the number, shown as k + 1, in g_text_buffer, which is appended to
    // the words.
    cs_format_number(k + 1, 3, 0, 0);
    std::snprintf(text, sizeof text, "%s%s", "Rozwiązywane jest zadanie o numerze "_mz, g_text_buffer);
    ck_message(PROGRESS_ROW, text, 0);
    ck_message(23, "Proszę czekać"_mz, 0);
}

int bb_solve_node(int k) {
    bb_progress_message(k);
    // bb_current is set first, because bb_load_node_lp takes its bounds from the current record.
    bb_current = bb_nodes[k];
    bb_load_node_lp();
    bb_simplex();
    if (bb_simplex_end == BB_LP_FAILED) {
        prog_title_bar(CS_FN_SOLVE);
        bb_message2(17, "Błąd numeryczny przy rozwiązywaniu zadania"_mz, "Obliczenia zostają przerwane"_mz);
        ck_wait_timed(CS_LONG_WAIT);
        return 0;
    }
    // bb_evaluate_node sets the status and objective that bb_update_incumbent reads.
    bb_evaluate_node();
    bb_update_incumbent(k);
    return 1;
}

void bb_start_tree() {
    bb_outcome = -1;
    bb_incumbent = -1;
    bb_node_count = 0;
    bb_alt_count = -1;
    // The root's children are reset so that the record no longer counts as split.
    BbNode &root = *bb_nodes[0];
    root.child1 = root.child2 = -1;
    for (int j = 1; j <= bb_task.n; ++j) {
        root.lower[j] = bb_task.lower[j];
        root.upper[j] = bb_task.upper[j];
    }
}

namespace {

// The student's clearing of the list of subproblems; false when the solve
// was given up.
bool clear_the_list() {
    // In final mode the list is not shown at all. A result of 1 means the list was cleared, and a
    // negative result means the student stepped out to the mode menu.
    while (!g_final_mode) {
        const int r = bb_list_step(g_auto_mode);
        if (r == 1) break;
        if (r < 0) {
            if (!cs_solve_mode_menu()) return false;
            continue;
        }
        clear_from(22);
        cs_message_wait("Nie usunięto wszystkich zadań z listy"_mz, CS_LONG_WAIT);
        clear_from(22);
    }
    return true;
}

// May the solving end? The answer changes nothing that follows; false when
// the solve was given up.
bool ask_whether_to_end(int best) {
    while (!g_final_mode) {
        clear_from(22);
        const bool automatic = g_auto_mode != 0;
        g_help_context = automatic ? CK_HELP_AUTOMATIC_STEP : CK_HELP_CONVERSATIONAL_QUESTION;
        // The right answer is yes exactly when no active record is left, as best < 0 tells
        // cs_check_yes_no_answer.
        const int shown = automatic ? (best < 0 ? 1 : 2) : 0;
        const int answer =
            cs_ask_yes_no_scored(23, 5, " Czy można zakończyć rozwiązywanie ?"_mz, 1, shown, 1, CS_LONG_WAIT);
        g_help_context = CK_HELP_NONE;
        if (answer != 0) {
            if (!automatic) cs_check_yes_no_answer(answer == 1, best < 0 ? 1 : 0);
            break;
        }
        if (!cs_solve_mode_menu()) return false;
        // In automatic mode, leaving the menu ends the question instead of asking again.
        if (automatic) break;
    }
    return true;
}

// The split of record `chosen`: the variable, then the bounds of the two
// new subproblems; false when the solve was given up.
bool branch(int chosen) {
    for (;;) {
        if (g_final_mode) {
            // Final mode splits on the first eligible variable without asking anything.
            bb_split_or_end(chosen, 0);
            break;
        }
        if (g_auto_mode) {
            // In automatic mode a failed variable step gives the solve up with no menu.
            if (!bb_choose_variable(chosen)) return false;
            break;
        }
        if (bb_choose_variable(chosen)) break;
        if (!cs_solve_mode_menu()) return false;
    }
    while (!g_final_mode) {
        if (bb_enter_child_bounds(chosen)) break;
        if (!cs_solve_mode_menu()) return false;
    }
    return true;
}

// The end of a solve: its outcome shown, then both reports.
void show_outcome(int best) {
    // Modes are cleared so that the result screens wait for the student.
    g_final_mode = g_auto_mode = 0;
    bb_alt_count = static_cast<int16_t>(bb_find_alternatives());
    g_help_context = CK_HELP_RESULT;
    // A non-negative best means the loop stopped at the record limit with records still active. A
    // negative best means the tree was exhausted, so without an incumbent the task has no integral
    // point.
    if (best >= 0) {
        if (bb_incumbent < 0) {
            prog_title_bar(CS_FN_SOLVE);
            bb_message2(21, "Nie znaleziono rozwiązania spełniającego warunki początkowe"_mz, "");
            ck_wait_timed(CS_LONG_WAIT);
        } else {
            bb_outcome = 0;
            bb_show_solutions(bb_alt_count > 0 ? "  Najlepsze rozwiązania  "_mz : "  Najlepsze rozwiązanie  "_mz);
        }
    } else if (bb_incumbent < 0) {
        prog_title_bar(CS_FN_SOLVE);
        ck_message(22, "Zadanie sprzeczne", 0);
        ck_wait_timed(CS_LONG_WAIT);
    } else {
        bb_outcome = 1;
        bb_show_solutions(bb_alt_count > 0 ? "  Rozwiązania optymalne  "_mz : "  Rozwiązanie optymalne  "_mz);
    }
    g_help_context = CK_HELP_NONE;
    write_reports(best);
}

}  // namespace

int bb_solve() {
    g_final_mode = g_auto_mode = g_final_only = 0;
    prog_title_bar(CS_FN_SOLVE);
    bb_start_tree();
    // The root must be solved before the loop, since the list and the selection read its result.
    if (!bb_solve_node(0)) return 0;

    int best = -1;
    for (;;) {
        bb_build_node_list();
        if (!clear_the_list()) return 0;
        // Computed before the question, presumably for the list and question screens.
        bb_alt_count = static_cast<int16_t>(bb_find_alternatives());
        best = bb_select_node(bb_node_count);
        if (!ask_whether_to_end(best)) return 0;

        if (best < 0) break;
        // A split adds two records, so stopping at 249 keeps indexes within 0..250. From 248, a
        // split still reaches 250.
        if (bb_node_count >= BB_NODE_LIMIT) {
            prog_title_bar(CS_FN_SOLVE);
            bb_message2(17, "Liczba zadań przekroczyła założony próg"_mz, "Obliczenia zostają przerwane"_mz);
            ck_wait_timed(LIMIT_WAIT);
            break;
        }

        const int chosen = choose_subproblem(best);
        if (chosen < 0 || !branch(chosen)) return 0;
        // The two records just created are bb_node_count - 1 and bb_node_count, and they are
        // solved in that order.
        if (!bb_solve_node(bb_node_count - 1) || !bb_solve_node(bb_node_count)) return 0;

        if (g_final_mode && ck_wait_timed(FINAL_CHECK) == tk_key::ESC && !cs_solve_mode_menu()) return 0;
    }
    show_outcome(best);
    return 1;
}
