// The student's steps of an iteration (clearing the list, choosing the
// subproblem, the branching variable and the children's bounds), the two
// detail windows of a subproblem, the final list of solutions and the
// two-line message.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cm_text.h"
#include "consolekit.h"
#include "consoleshell.h"
#include "intprog.h"
#include "platform.h"

// Runs the interactive steps of a branch-and-bound iteration on the console, plus the windows that
// show one subproblem's details. The order of calls matters. bb_build_node_list must fill bb_list,
// marking the entries that must go, before bb_list_step lets the user or the automatic mode hide
// them. bb_choose_node then picks a subproblem, and bb_choose_variable splits it on a fractional
// variable. bb_enter_child_bounds, which reads the two newest subproblems, checks the bounds typed
// for the children. The list screens share one menu whose item numbers map back to subproblem
// indices through item_record, and wrong answers are reported through cs_tell_wrong before the
// step is repeated.
BbListEntry bb_list[BB_NODES];
// -1 marks an empty list; entries run from index 0 to bb_list_last.
int16_t bb_list_last = -1;

namespace {


// The list window of the list, the choice and the final list.
constexpr int LIST_TOP = 7, LIST_LEFT = 1, LIST_BOTTOM = 15, LIST_RIGHT = 78;

// Wide enough for any formatted row; menu items take its first characters.
char row_text[512];

// The screens of this step show their lists in the opis colour.
class PromptAsOpis {
public:
    // Saves the prompt colour and swaps in the opis colour; the destructor restores it on every
    // exit from a step, early returns included. Copying is deleted so the saved colour is restored
    // exactly once.
    PromptAsOpis() : saved_(g_console_colours[CK_PROMPT]) { g_console_colours[CK_PROMPT] = g_console_colours[CK_OPIS]; }
    ~PromptAsOpis() { g_console_colours[CK_PROMPT] = saved_; }
    PromptAsOpis(const PromptAsOpis &) = delete;
    PromptAsOpis &operator=(const PromptAsOpis &) = delete;

private:
    int16_t saved_;
};

void clear_from(int row) {
    ck_use_colour(CK_NORMAL);
    ck_clear_from(row, 0);
}

// A line of `n` copies of the line character between two ends, from
// (row, column) in the colour.
void rule(int row, int column, const char *left, int n, const char *right, int colour) {
    char text[CK_PRINT_MAX + 1];
    // cm_rule_text builds the line and returns its length, which is passed on as the print width.
    const int k = cm_rule_text(text, left, n, right);
    ck_print_at(column, row, colour, k, "%s", text);
}

void text_at(int row, int column, int colour, const char *text) {
    ck_print_at(column, row, colour, static_cast<int>(std::strlen(text)), "%s", text);
}

const char *yes_no(int k) { return bb_task.integer[k] == 1 ? "Tak" : "Nie"; }

// The item of each record in the list being run; the items are numbered
// from 1.
int16_t item_record[CK_MENU_ITEMS + 1];
// Number of items added since items_clear; it is also the last filled slot of item_record.
int item_count = 0;

void items_clear() {
    ck_menu_clear();
    item_count = 0;
}
void item_add(int record, const char *text) {
    // Items past the menu limit, or ones the menu refuses, are skipped without a record, so menu
    // item i always maps to item_record[i].
    if (item_count >= g_menu_item_limit || item_count >= CK_MENU_ITEMS) return;
    if (!ck_menu_add_item_desc(0, 0, text, nullptr)) return;
    item_record[++item_count] = static_cast<int16_t>(record);
}
int item_of(int record) {
    for (int i = 1; i <= item_count; ++i)
        if (item_record[i] == record) return i;
    // A record not in the menu falls back to item 1, so a list run always starts on a valid item.
    return 1;
}

int colour(int slot) { return ck_colour(slot); }

// The common top of the step screens.
void step_screen() {
    prog_title_bar(CS_FN_SOLVE);
    bb_iteration_header();
}

// A subproblem counts as a listed solution when it is the incumbent or one of
// bb_alternatives[0..bb_alt_count].
bool is_listed_solution(int k) {
    if (k == bb_incumbent) return true;
    for (int i = bb_alt_count; i >= 0; --i)
        if (bb_alternatives[i] == k) return true;
    return false;
}

// Both detail windows of record k.
void detail_windows(int k, int index) {
    // The bounds window is drawn first and the solution window after it, each on a fresh title
    // bar.
    bb_node_window(k, index);
    bb_solution_window(k, index);
}

void window_heading(int k, int index) {
    char text[128];
    // With index >= 1 and an incumbent, the heading gives the place among the listed solutions as
    // well as the subproblem number, as the report does.
    if (index >= 1 && bb_incumbent >= 0)
        std::snprintf(text, sizeof text, "  Zadanie %3d/%3d (%3d/%3d)  ", index, bb_alt_count + 1, k + 1,
                      bb_node_count + 1);
    else
        std::snprintf(text, sizeof text, "  Zadanie %3d  ", k + 1);
    text_at(2, 0, colour(CK_INFO), text);
}

// A line with the vertical line at both ends.
void bordered_row(int row, const char *text, int text_colour) {
    const int frame = colour(CK_PROMPT);
    text_at(row, 1, frame, "│"_mz);
    text_at(row, 2, text_colour, text);
    text_at(row, 78, frame, "│"_mz);
}

}  // namespace

// Only with an incumbent can a subproblem be worse, namely when its objective compares above the
// incumbent's.
int bb_is_worse(int k) { return bb_incumbent >= 0 && bb_compare_objectives(k, bb_incumbent) > 0; }

// The bounds of a split are whole numbers: a typed one must be the same
// whole number, however large.
int bb_bound_matches(double typed, double truth) {
    return std::fabs(typed - truth) <= bb_integral_tolerance(truth) ? 1 : 0;
}

void bb_iteration_header() {
    char text[64];
    // Each split adds two subproblems, so bb_node_count 0 is iteration 1, 2 is iteration 2 and 4
    // is iteration 3.
    std::snprintf(text, sizeof text, "  Iteracja %d  ", bb_node_count / 2 + 1);
    text_at(2, 0, colour(CK_INFO), text);
}

void bb_list_header() {
    const int c = colour(CK_PROMPT);
    rule(3, 1, "┌"_mz, 76, "┐"_mz, c);
    text_at(4, 1, c, "│  Numer         Wartość       Czy wszystkie warunki   Numery zadań na które │"_mz);
    text_at(5, 1, c, "│ zadania     funkcji celu        całoliczbowości      dane zadanie zostało  │"_mz);
    text_at(6, 1, c,
            bb_is_max(bb_task) ? "│                 (max)            są spełnione             podzielone       │"_mz
                               : "│                 (min)            są spełnione             podzielone       │"_mz);
    rule(7, 1, "└"_mz, 76, "┘"_mz, c);
}

// Returns row_text, which bb_format_solution_row and bb_format_solution_row2 also fill, so a row
// stays valid only until the next call of any of them. Infeasible subproblems get a fixed row.
// Other rows show the value and Tak for status 1, and once child1 is set they also show the
// children's numbers counted from 1.
const char *bb_format_list_row(int k) {
    const BbNode &node = *bb_nodes[k];
    if (node.status == -1) {
        std::snprintf(row_text, sizeof row_text, "   %3d       %s          -                 -           -", k + 1,
                      "Zadanie sprzeczne");
        return row_text;
    }
    bb_format_node_value(k, 20, 6);
    char value[TK_TEXT_BUFFER_SIZE + 1];
    // Copies the value out of g_text_buffer before the row is built.
    std::snprintf(value, sizeof value, "%s", g_text_buffer);
    if (node.status == 1)
        std::snprintf(row_text, sizeof row_text, "   %3d    %s         Tak                -           -", k + 1, value);
    else if (node.child1 > 0)
        std::snprintf(row_text, sizeof row_text, "   %3d    %s         Nie              %3d         %3d", k + 1, value,
                      node.child1 + 1, node.child2 + 1);
    else
        std::snprintf(row_text, sizeof row_text, "   %3d    %s         Nie                -           -", k + 1, value);
    return row_text;
}

// Fills bb_list for the list-clearing step, with n = bb_node_count.
void bb_build_node_list() {
    const int n = bb_node_count;
    bb_list_last = -1;
    auto add = [](int k, bool must_remove) {
        BbListEntry &e = bb_list[++bb_list_last];
        e.number = static_cast<int16_t>(k);
        e.must_remove = must_remove ? 1 : 0;
        e.shown = 1;
    };
    // Before any split only the root is listed; it must go unless it is still active or integral.
    if (n == 0) {
        const BbNode &root = *bb_nodes[0];
        add(0, !(root.active || root.status == 1));
        return;
    }
    // Among older subproblems (up to n - 2), active ones and listed integral solutions are kept
    // unless worse than the incumbent. The one whose second child is n, the subproblem just split,
    // must always go. All others are left out.
    for (int i = 0; i <= n - 2; ++i) {
        const BbNode &node = *bb_nodes[i];
        if (node.active)
            add(i, bb_is_worse(i));
        else if (node.status == 1 && is_listed_solution(i))
            add(i, bb_is_worse(i));
        else if (node.child2 == n)
            add(i, true);
    }
    // The two newest subproblems, n - 1 and n, come last and must go when infeasible or worse than
    // the incumbent.
    for (int i = n - 1; i <= n; ++i) add(i, bb_nodes[i]->status == -1 || bb_is_worse(i));
}

// Returns -1 on Esc or an empty choice. It returns 1 when nothing is shown or no entry that must
// go remains, and 0 when the user leaves while such an entry is still shown.
int bb_list_step(int shown) {
    PromptAsOpis opis;
    for (;;) {
        step_screen();
        bb_list_header();
        items_clear();
        // 1-based position in bb_list of the first shown entry that must go; 0 means none.
        int first_removable = 0;
        bool any = false;
        for (int i = 0; i <= bb_list_last; ++i) {
            const BbListEntry &e = bb_list[i];
            if (!e.shown) continue;
            any = true;
            item_add(e.number, bb_format_list_row(e.number));
            if (e.must_remove && !first_removable) first_removable = i + 1;
        }
        ck_message(23, "Uporządkuj listę zadań"_mz, 0);
        if (!any) {
            ck_menu_clear();
            return 1;
        }
        // In shown mode each pass highlights the first entry that must go, hides it, waits and
        // redraws, so entries disappear one per pass until none is left.
        if (shown) {
            g_help_context = CK_HELP_AUTOMATIC_STEP;
            if (!first_removable) {
                ck_list_run(LIST_TOP, LIST_LEFT, LIST_BOTTOM, LIST_RIGHT, 1, 0, 0, CK_JOIN_TOP);
                return 1;
            }
            BbListEntry &e = bb_list[first_removable - 1];
            ck_list_run(LIST_TOP, LIST_LEFT, LIST_BOTTOM, LIST_RIGHT, item_of(e.number), 0, 0, CK_JOIN_TOP);
            e.shown = 0;
            const int key = ck_wait_timed(CS_LONG_WAIT);
            g_help_context = CK_HELP_NONE;
            if (key == tk_key::ESC) return -1;
            continue;
        }
        ck_menu_exit_key_add(tk_key::F2);
        ck_menu_exit_key_add(tk_key::DEL);
        g_help_context = CK_HELP_IP_LIST;
        const int item = ck_list_run(LIST_TOP, LIST_LEFT, LIST_BOTTOM, LIST_RIGHT, 1, 1, 0, CK_JOIN_TOP);
        g_help_context = CK_HELP_NONE;
        const int key = g_last_key;
        if (item == 0 || key == tk_key::ESC) return -1;
        const int record = item_record[item];
        if (key == tk_key::F2) {
            detail_windows(record, 0);
            continue;
        }
        // Del hides the chosen entry only when it must go, and scores the attempt either way.
        if (key == tk_key::DEL) {
            BbListEntry *line = nullptr;
            // Looks up the shown bb_list entry of the chosen record; if several match, the last
            // one wins.
            for (int i = 0; i <= bb_list_last; ++i)
                if (bb_list[i].shown && bb_list[i].number == record) line = &bb_list[i];
            if (line && line->must_remove) {
                line->shown = 0;
                bb_score_removal(1);
            } else {
                bb_score_removal(0);
            }
            continue;
        }
        // Any other exit key ends the step, and it counts as finished only if no entry that must
        // go is still shown.
        for (int i = 0; i <= bb_list_last; ++i)
            if (bb_list[i].shown && bb_list[i].must_remove) return 0;
        return 1;
    }
}

void bb_score_removal(int right) {
    // Clears from row 22 and speaks up only when the removal was wrong.
    clear_from(22);
    if (!right) cs_tell_wrong("To zadanie nie może zostać usunięte z listy"_mz);
}

void bb_score_choice(int right) {
    clear_from(22);
    if (!right) cs_tell_wrong("Twój wybór nie jest optymalny"_mz);
}

// Lists the active subproblems and the listed solutions, and returns the chosen record, or -1 on
// Esc or an empty choice. In shown mode it only displays the list with start highlighted and
// returns start. F2 opens the detail windows and puts the cursor back on the record viewed.
int bb_choose_node(int start, int shown) {
    PromptAsOpis opis;
    int current = start;
    for (;;) {
        step_screen();
        bb_list_header();
        ck_message(23, "Wybierz zadanie do podziału"_mz, 0);
        items_clear();
        for (int k = 0; k <= bb_node_count; ++k)
            if (bb_nodes[k]->active || is_listed_solution(k)) item_add(k, bb_format_list_row(k));
        const int start_item = item_of(current);
        if (shown) {
            ck_list_run(LIST_TOP, LIST_LEFT, LIST_BOTTOM, LIST_RIGHT, start_item, 0, 0, CK_JOIN_TOP);
            return start;
        }
        ck_menu_exit_key_add(tk_key::F2);
        g_help_context = CK_HELP_IP_CHOOSE_NODE;
        const int item = ck_list_run(LIST_TOP, LIST_LEFT, LIST_BOTTOM, LIST_RIGHT, start_item, 1, 0, CK_JOIN_TOP);
        g_help_context = CK_HELP_NONE;
        if (item == 0 || g_last_key == tk_key::ESC) return -1;
        const int record = item_record[item];
        if (g_last_key == tk_key::F2) {
            detail_windows(record, 0);
            current = record;
            continue;
        }
        return record;
    }
}

// Splits k on var. If bb_split_node reports failure, the program shows an error, waits and exits
// with BB_EXIT_NO_SPLIT, so callers regain control only after a successful split.
void bb_split_or_end(int k, int var) {
    if (bb_split_node(k, var)) return;
    ck_use_colour(CK_NORMAL);
    tk_print_at(0, 0, "Błąd - brak możliwości podziału na podzadania"_mz);
    ck_wait_timed(CS_LONG_WAIT);
    std::exit(BB_EXIT_NO_SPLIT);
}

int bb_choose_variable(int k) {
    PromptAsOpis opis;
    const int n = bb_task.n;
    const BbNode &node = *bb_nodes[k];
    step_screen();
    bb_solution_table_header();
    // The list ends at row n + 8 for fewer than 13 variables and at row 20 otherwise.
    const int bottom = n < 13 ? n + 8 : 20;
    for (;;) {
        clear_from(22);
        ck_message(23, "Wybierz zmienną, względem której dokonasz podziału"_mz, 0);
        items_clear();
        // Items are added for j = 1..n in order, so the returned item number is the variable
        // number.
        for (int j = 1; j <= n; ++j) item_add(j, bb_format_solution_row(k, j));
        if (g_auto_mode) {
            // Automatic mode splits on the lowest-numbered fractional variable, because the loop
            // runs downward and the last hit is the smallest j; with none fractional it uses
            // variable 1.
            int var = 1;
            for (int j = n; j >= 1; --j)
                if (node.fractional[j]) var = j;
            ck_list_run(LIST_TOP, LIST_LEFT, bottom, LIST_RIGHT, var, 0, 0, CK_JOIN_TOP);
            bb_split_or_end(k, var);
            g_help_context = CK_HELP_AUTOMATIC_STEP;
            const int key = ck_wait_timed(CS_LONG_WAIT);
            g_help_context = CK_HELP_NONE;
            // Esc during the pause opens the solve mode menu, and the step ends with 0 only if
            // that menu returns 0.
            if (key == tk_key::ESC && !cs_solve_mode_menu()) return 0;
            return 1;
        }
        g_help_context = CK_HELP_IP_CHOOSE_VARIABLE;
        const int j = ck_list_run(LIST_TOP, LIST_LEFT, bottom, LIST_RIGHT, 1, 1, 0, CK_JOIN_TOP);
        g_help_context = CK_HELP_NONE;
        if (j == 0 || g_last_key == tk_key::ESC) return 0;
        if (node.fractional[j]) {
            bb_score_choice(1);
            bb_split_or_end(k, j);
            return 1;
        }
        clear_from(21);
        ck_beep();
        // The refusal gives one of two reasons: an integer-flagged variable whose value is already
        // whole, or a variable with no integrality condition. bb_message2 at row 22 draws over
        // rows 21 to 24, which is why row 21 is cleared before and after.
        if (bb_task.integer[j] == 1)
            bb_message2(22, "Podział na podzadania nie może być dokonany względem tej zmiennej,"_mz,
                        "ponieważ w rozwiązaniu wartość zmiennej jest liczbą całkowitą.    "_mz);
        else
            bb_message2(22, "Podział na podzadania nie może być dokonany względem tej zmiennej, "_mz,
                        "ponieważ na wybraną zmienną nie jest nałożony warunek całoliczbowości."_mz);
        ck_wait_timed(CS_LONG_WAIT);
        clear_from(21);
    }
}

// Must run after the split, because the two children are the newest subproblems, bb_node_count - 1
// and bb_node_count. Returns 1 once all four typed bounds match, and 0 on Esc or when the mode
// menu ends automatic mode.
int bb_enter_child_bounds(int k) {
    PromptAsOpis opis;
    const int n = bb_task.n;
    const int child1 = bb_node_count - 1, child2 = bb_node_count;
    const BbNode &c1 = *bb_nodes[child1];
    const BbNode &c2 = *bb_nodes[child2];
    int j = 1;
    // The split variable is the lowest v where child 1's upper bound lies below child 2's lower
    // bound. For example, a parent range [0, 10] split into [0, 3] and [4, 10] gives truth {0, 3,
    // 4, 10} and starting values {0, 10, 0, 10}.
    for (int v = n; v >= 1; --v)
        if (c1.upper[v] < c2.lower[v]) j = v;
    const double truth[4] = {c1.lower[j], c1.upper[j], c2.lower[j], c2.upper[j]};
    // The two bounds the split changed start as the parent's range.
    double value[4] = {c1.lower[j], c2.upper[j], c1.lower[j], c2.upper[j]};
    step_screen();
    bb_solution_table_header();
    for (;;) {
        clear_from(9);
        bordered_row(8, bb_format_solution_row(k, j), colour(CK_PROMPT_ACTIVE));
        rule(9, 1, "└"_mz, 76, "┘"_mz, colour(CK_PROMPT));
        clear_from(13);
        // In automatic mode the form simply shows the true bounds.
        if (g_auto_mode) std::copy(truth, truth + 4, value);
        ck_message(23, "Podaj dolne i górne ograniczenia"_mz, 0);
        const int o = colour(CK_OPIS);
        text_at(13, 1, o, "┌─────────────────────────────────────┬┬─────────────────────────────────────┐"_mz);
        text_at(14, 1, o, "│             Zadanie 999             ││             Zadanie 999             │"_mz);
        text_at(15, 1, o, "│                                     ││                                     │"_mz);
        text_at(16, 1, o, "│   Nazwa           Ograniczenia      ││   Nazwa           Ograniczenia      │"_mz);
        text_at(17, 1, o, "│ zmiennej       dolne        górne   ││ zmiennej       dolne        górne   │"_mz);
        text_at(18, 1, o, "│                                     ││                                     │"_mz);
        text_at(19, 1, o, "│   x(  )   99999999.99  99999999.99  ││   x(  )   99999999.99  99999999.99  │"_mz);
        text_at(20, 1, o, "└─────────────────────────────────────┴┴─────────────────────────────────────┘"_mz);
        // The "999" and "x(  )" placeholders of the template are overwritten with the child
        // numbers, counted from 1, and the variable number.
        cs_format_number(child1 + 1, 3, 0, 0);
        text_at(14, 23, o, g_text_buffer);
        cs_format_number(child2 + 1, 3, 0, 0);
        text_at(14, 62, o, g_text_buffer);
        cs_format_number(j, 2, 0, 0);
        text_at(19, 7, o, g_text_buffer);
        text_at(19, 46, o, g_text_buffer);

        ck_form_clear();
        const int columns[4] = {12, 25, 51, 64};
        // Each field edits value[f] on row 19 with width 12, limited to the parent's range
        // c1.lower[j] to c2.upper[j].
        for (int f = 0; f < 4; ++f) ck_form_add_field(&value[f], 'd', 19, columns[f], 12, 0, c1.lower[j], c2.upper[j], nullptr);
        // The input colour stands in for the field colour while the form is shown, and it is
        // restored on every path out.
        const int16_t get = g_console_colours[CK_GET];
        g_console_colours[CK_GET] = g_console_colours[CK_INPUT];
        if (g_auto_mode) {
            ck_form_draw();
            g_console_colours[CK_GET] = get;
            g_help_context = CK_HELP_AUTOMATIC_STEP;
            const int key = ck_wait_timed(CS_LONG_WAIT);
            g_help_context = CK_HELP_NONE;
            if (key == tk_key::ESC && !cs_solve_mode_menu()) return 0;
            return 1;
        }
        // Links the fields in a ring: right and down go to the next field, left and up to the
        // previous one, wrapping between field 3 and field 0.
        for (int f = 0; f < 4; ++f) {
            const int next = (f + 1) % 4, previous = (f + 3) % 4;
            ck_form_link_field(f, next, CK_LINK_RIGHT);
            ck_form_link_field(f, next, CK_LINK_DOWN);
            ck_form_link_field(f, previous, CK_LINK_LEFT);
            ck_form_link_field(f, previous, CK_LINK_UP);
        }
        g_help_context = CK_HELP_IP_NEW_BOUNDS;
        ck_form_run_grid();
        g_help_context = CK_HELP_NONE;
        g_console_colours[CK_GET] = get;
        if (g_last_key == tk_key::ESC) return 0;
        // value[] is not reset after a wrong answer, so the next pass starts from what was typed.
        bool right = true;
        for (int f = 0; f < 4; ++f) right = right && bb_bound_matches(value[f], truth[f]);
        clear_from(22);
        if (right) return 1;
        cs_tell_wrong("Podane wartości ograniczeń są błędne"_mz);
        clear_from(22);
    }
}

// Lists the alternatives under title. F2 shows the chosen one's detail windows, with its item
// number as the index, and returns to the list on the same item; any other exit leaves.
void bb_show_solutions(const char *title) {
    PromptAsOpis opis;
    int start = 1;
    for (;;) {
        prog_title_bar(CS_FN_SOLVE);
        text_at(2, 0, colour(CK_INFO), title);
        bb_list_header();
        items_clear();
        for (int i = 0; i <= bb_alt_count; ++i) item_add(bb_alternatives[i], bb_format_list_row(bb_alternatives[i]));
        ck_menu_exit_key_add(tk_key::F2);
        g_help_context = CK_HELP_IP_SOLUTIONS;
        const int item = ck_list_run(LIST_TOP, LIST_LEFT, LIST_BOTTOM, LIST_RIGHT, start, 1, 0, CK_JOIN_TOP);
        g_help_context = CK_HELP_NONE;
        if (item == 0 || g_last_key != tk_key::F2) return;
        start = item;
        detail_windows(item_record[item], item);
    }
}

int bb_column_width() {
    // Shares 77 columns among n variable columns plus one more. For example, n = 3 gives 77 / 4 =
    // 19, capped to 13, and n = 5 gives 12 - 2 = 10.
    const int per = 77 / (bb_task.n + 1);
    return per > 15 ? 13 : per - 2;
}

void bb_node_window_frame() {
    const int n = bb_task.n, m = bb_task.m;
    const int w = bb_column_width(), p = w + 1;
    // p is a column plus its separator. The grid is centred in 61 columns, with 18 more for the
    // relation, the right-hand side and the labels. For example, n = 3 (w 13, p 14) gives left 9,
    // separators at 23, 37 and 51, the extra separator at 53 and the right edge at 69.
    const int left = (61 - p * n) / 2, right = left + p * n + 18, sep = left + p * n + 2;
    const unsigned char c = static_cast<unsigned char>(colour(CK_PROMPT));
    const int top = 3, bottom = m + 15;
    ck_draw_box(top, left, bottom, right, 1, c, PL_FRAME_SINGLE);
    // Horizontal rules sit under the objective row (5), under the headings (7), after the m
    // constraint rows (m + 8) and between the bound rows and the integrality row (m + 12).
    const int lines[4] = {5, 7, m + 8, m + 12};
    // The first character of each frame literal is used as the cell character.
    const unsigned char h = static_cast<unsigned char>(*"─"_mz);
    for (int row : lines) {
        pl_fill(row, left + 1, row, right - 1, h, c);
        pl_set_cell(row, left, pl_cell(static_cast<unsigned char>(*"├"_mz), c));
        pl_set_cell(row, right, pl_cell(static_cast<unsigned char>(*"┤"_mz), c));
    }
    auto vertical = [&](int col) {
        for (int row = top + 1; row < bottom; ++row) {
            // Where a vertical meets one of the horizontal rules it gets a crossing piece, and the
            // box edges get T pieces.
            const bool crossing = std::find(lines, lines + 4, row) != lines + 4;
            pl_set_cell(row, col, pl_cell(static_cast<unsigned char>(crossing ? *"┼"_mz : *"│"_mz), c));
        }
        pl_set_cell(top, col, pl_cell(static_cast<unsigned char>(*"┬"_mz), c));
        pl_set_cell(bottom, col, pl_cell(static_cast<unsigned char>(*"┴"_mz), c));
    };
    for (int j = 1; j <= n; ++j) vertical(left + p * j);
    vertical(sep);
    text_at(m + 9, sep + 1, c, "  Ograniczenia");
    text_at(m + 10, sep + 1, c, "     Dolne");
    text_at(m + 11, sep + 1, c, "     Górne"_mz);
    text_at(m + 13, sep + 1, c, "    Warunki");
    text_at(m + 14, sep + 1, c, "całoliczbowości"_mz);
    for (int j = 1; j <= n; ++j) {
        char heading[16];
        std::snprintf(heading, sizeof heading, "x(%2d)", j);
        text_at(6, left + 1 + p * (j - 1) + (w - 4) / 2, c, heading);
    }
}

void bb_node_window(int k, int index) {
    const int n = bb_task.n, m = bb_task.m;
    const BbNode &node = *bb_nodes[k];
    prog_title_bar(CS_FN_SOLVE);
    window_heading(k, index);
    const int c = colour(CK_PROMPT);
    // Above 5 variables or constraints the tableau frame is not used, and only the bounds are
    // shown as a menu list. Otherwise the objective, the constraints, both bounds and Tak/Nie fill
    // the frame in columns w wide.
    if (n > 5 || m > 5) {
        rule(3, 9, "┌"_mz, 61, "┐"_mz, c);
        text_at(4, 9, c, "│  Nazwa         Dolne            Górne         Czy nałożony  │"_mz);
        text_at(5, 9, c, "│ zmiennej    ograniczenie     ograniczenie     warunek cało- │"_mz);
        text_at(6, 9, c, "│             dla zmiennej     dla zmiennej     liczbowości   │"_mz);
        items_clear();
        for (int j = 1; j <= n; ++j) {
            char lower[TK_TEXT_BUFFER_SIZE + 1], text[256];
            cs_format_number(node.lower[j], 12, 1, 0);
            std::snprintf(lower, sizeof lower, "%s", g_text_buffer);
            cs_format_number(node.upper[j], 12, 1, 0);
            std::snprintf(text, sizeof text, "   x(%2d)     %s     %s         %s", j, lower, g_text_buffer, yes_no(j));
            item_add(j, text);
        }
        g_help_context = CK_HELP_IP_NODE_BOUNDS;
        ck_list_run(7, 9, n > 12 ? 20 : n + 8, 71, 1, 1, 0, CK_JOIN_TOP);
        g_help_context = CK_HELP_NONE;
        return;
    }
    bb_node_window_frame();
    const int w = bb_column_width(), p = w + 1;
    const int left = (61 - p * n) / 2;
    // As in the report, a max task's stored objective coefficients are shown multiplied by -1.
    const double sign = bb_is_max(bb_task) ? -1.0 : 1.0;
    auto number = [&](int row, int col, double x) {
        cs_format_number(x, w, 2, 0);
        text_at(row, col, c, g_text_buffer);
    };
    for (int j = 1; j <= n; ++j) {
        const int col = left + 1 + p * (j - 1);
        number(4, col, sign * bb_task.c[j] + 0.0);
        for (int i = 1; i <= m; ++i) number(7 + i, col, bb_task.a[i][j]);
        number(m + 10, col, node.lower[j]);
        number(m + 11, col, node.upper[j]);
        text_at(m + 14, left + 1 + p * (j - 1) + (p - 3) / 2, c, yes_no(j));
    }
    text_at(4, left + p * n + 7, c, bb_is_max(bb_task) ? " cx->max" : " cx->min");
    for (int i = 1; i <= m; ++i) {
        // rel[i][0] is printed as a one-character string in front of the right-hand side a[i][0].
        const char rel[2] = {bb_task.rel[i][0], 0};
        text_at(7 + i, left + 1 + p * n, c, rel);
        number(7 + i, left + 3 + p * n, bb_task.a[i][0]);
    }
    ck_use_colour(CK_NORMAL);
    ck_wait_timed(0);
}

void bb_solution_table_header() {
    const int c = colour(CK_PROMPT);
    rule(3, 1, "┌"_mz, 76, "┐"_mz, c);
    text_at(4, 1, c, "│  Nazwa          Rozwiązanie          Ograniczenia         Czy nałożony     │"_mz);
    text_at(5, 1, c, "│ zmiennej         optymalne                                warunek cało-    │"_mz);
    text_at(6, 1, c, "│                                  dolne          górne     liczbowości      │"_mz);
    rule(7, 1, "├"_mz, 76, "┤"_mz, c);
}

void bb_solution_table_header2() {
    const int c = colour(CK_PROMPT);
    rule(3, 1, "┌"_mz, 76, "┐"_mz, c);
    text_at(4, 1, c, "│  Nazwa             Rozwiązanie         Nazwa             Rozwiązanie       │"_mz);
    text_at(5, 1, c, "│ zmiennej            optymalne         zmiennej            optymalne        │"_mz);
    rule(6, 1, "├"_mz, 76, "┤"_mz, c);
}

const char *bb_format_solution_row(int k, int j) {
    const BbNode &node = *bb_nodes[k];
    // head and lower hold copies because every bb_format_node_x and cs_format_number call
    // overwrites g_text_buffer; the upper bound, formatted last, is read straight from it.
    char head[2 * TK_TEXT_BUFFER_SIZE], lower[TK_TEXT_BUFFER_SIZE + 1];
    if (node.status == -1) {
        std::snprintf(head, sizeof head, "  x(%2d)            -           ", j);
    } else {
        bb_format_node_x(k, j, 21, 6);
        std::snprintf(head, sizeof head, "  x(%2d)  %s ", j, g_text_buffer);
    }
    cs_format_number(node.lower[j], 12, 2, 0);
    std::snprintf(lower, sizeof lower, "%s", g_text_buffer);
    cs_format_number(node.upper[j], 12, 2, 0);
    std::snprintf(row_text, sizeof row_text, "%s%s   %s       %s        ", head, lower, g_text_buffer, yes_no(j));
    return row_text;
}

// Compact row for the two-column layout: the value only, or a dash when the subproblem is
// infeasible.
const char *bb_format_solution_row2(int k, int j) {
    const BbNode &node = *bb_nodes[k];
    if (node.status == -1) {
        std::snprintf(row_text, sizeof row_text, "  x(%2d)                  -", j);
    } else {
        bb_format_node_x(k, j, 21, 6);
        std::snprintf(row_text, sizeof row_text, "  x(%2d)   %s", j, g_text_buffer);
    }
    return row_text;
}

void bb_solution_window(int k, int index) {
    const int n = bb_task.n;
    const BbNode &node = *bb_nodes[k];
    prog_title_bar(CS_FN_SOLVE);
    window_heading(k, index);
    const int c = colour(CK_PROMPT);
    int footer;
    // Up to 9 variables fit one per row, on rows 8 to n + 7. More are split into two columns of h
    // = (n + 1) / 2 rows; for example, n = 11 gives 6 on the left at rows 7 to 12 and 5 on the
    // right.
    if (n < 10) {
        bb_solution_table_header();
        for (int j = 1; j <= n; ++j) bordered_row(j + 7, bb_format_solution_row(k, j), c);
        footer = n + 8;
    } else {
        const int h = (n + 1) / 2;
        ck_draw_box(3, 1, h + 7, 78, 1, c, PL_FRAME_SINGLE);
        bb_solution_table_header2();
        for (int j = 1; j <= n; ++j) {
            const char *text = bb_format_solution_row2(k, j);
            if (j <= h)
                text_at(j + 6, 2, c, text);
            else
                text_at(j - h + 6, 40, c, text);
        }
        // The footer rule replaces the box's bottom line at row h + 7.
        footer = h + 7;
    }
    rule(footer, 1, "├"_mz, 76, "┤"_mz, c);
    if (node.status == -1) {
        text_at(footer + 1, 1, c, "│                         Zadanie jest sprzeczne                             │"_mz);
    } else {
        char text[256];
        bb_format_node_value(k, 37, 10);
        std::snprintf(text, sizeof text, "%s%s        %s", "│         Wartość funkcji celu ="_mz, g_text_buffer, "│"_mz);
        text_at(footer + 1, 1, c, text);
    }
    rule(footer + 2, 1, "└"_mz, 76, "┘"_mz, c);
    ck_use_colour(CK_NORMAL);
    ck_wait_timed(0);
}

// Rows outside 0..23 are ignored, and both lines are centred at row and row + 1.
void bb_message2(int row, const char *first, const char *second) {
    if (row < 0 || row > 23) return;
    const int l1 = static_cast<int>(std::strlen(first)), l2 = static_cast<int>(std::strlen(second));
    if (row >= 1 && row <= 22) {
        const int w = std::max(l1, l2) + 5;
        // For rows 1 to 22, a box of text width plus 5, centred on column 40, is drawn when it
        // fits in PL_COLS. Its margin is 1 row near the screen edges and 2 elsewhere, so row 22
        // gives rows 21 to 24 and row 10 gives rows 8 to 13.
        const int h = row < 2 || row > 21 ? 1 : 2;
        if (w <= PL_COLS) ck_draw_box(row - h, 40 - w / 2, row + h + 1, w / 2 + 39, 1, colour(CK_BOX), PL_FRAME_SINGLE);
    }
    ck_use_colour(CK_BOX);
    tk_print_centered(row, first);
    tk_print_centered(row + 1, second);
    ck_use_colour(CK_NORMAL);
}
