/*
 * Holds the working and committed copies of a staged decision task, allocates their decision
 * arrays, and supplies the checks and table maintenance that the entry screens, file reading and
 * solver rely on. prog_init must succeed before any row is touched, because copying, clearing,
 * sorting and validation index the heap arrays directly. prog_copy_task moves a task between the
 * two copies. dpt_find_fault tests the rules in a fixed order and reports only the first failure.
 * Sorting, trimming and dropping reshape the table, and dpt_set_widths derives the shared print
 * format from the values.
 */
#include "dpt_task.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"

ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z91",
    .title = "PROGRAMOWANIE DYNAMICZNE",
    .report_kinds = 1,
    .task_file_max = DPT_TASK_FILE_MAX,
});

DpTextTask g_dpt_task = {};
DpTextTask g_dpt_committed = {};
DpTextSolution g_dpt_solution = {};

namespace {

template <typename T>
T *allocate_slots() {
    // calloc zero-fills the slots, so fresh rows are empty (start and end 0, value 0.0); a null
    // result is caught by prog_init.
    return static_cast<T *>(std::calloc(DPT_DECISION_SLOTS, sizeof(T)));
}

void clear_rows(DpTextTask &t, int from) {
    // A negative `from` is raised to 0 and clears every row; rows from `from` up to
    // DPT_MAX_DECISIONS are zeroed.
    for (int p = std::max(0, from); p < DPT_MAX_DECISIONS; ++p) {
        t.decision_start[p] = 0;
        t.decision_end[p] = 0;
        t.decision_value[p] = 0.0;
    }
}

// Every boundary count travels, not only s_0..s_N: the header entry moves
// counts between boundaries when N changes and relies on those beyond N
// being 0, which a working copy left by an abandoned edit may not be.
void copy_task(DpTextTask &to, const DpTextTask &from) {
    to.kind = from.kind;
    to.stage_count = from.stage_count;
    to.state_count = from.state_count;
    to.decision_count = from.decision_count;
    std::copy(std::begin(from.states_per_boundary), std::end(from.states_per_boundary), to.states_per_boundary);
    // Only the first decision_count rows are copied; rows beyond them in the target keep whatever
    // they held.
    const int n = std::clamp<int>(from.decision_count, 0, DPT_MAX_DECISIONS);
    std::copy(from.decision_start, from.decision_start + n, to.decision_start);
    std::copy(from.decision_end, from.decision_end + n, to.decision_end);
    std::copy(from.decision_value, from.decision_value + n, to.decision_value);
}

bool value_zero(double v) { return v == 0.0; }  // -0.0 too

}  // namespace

// Returns 0 if any allocation fails; arrays already obtained are kept and reused on a later call
// thanks to the null checks.
int prog_init() {
    DpTextTask *copies[] = {&g_dpt_task, &g_dpt_committed};
    for (DpTextTask *t : copies) {
        if (!t->decision_start) t->decision_start = allocate_slots<int16_t>();
        if (!t->decision_end) t->decision_end = allocate_slots<int16_t>();
        if (!t->decision_value) t->decision_value = allocate_slots<double>();
        if (!t->decision_start || !t->decision_end || !t->decision_value) return 0;
    }
    return 1;
}

void prog_clear_task() {
    DpTextTask &t = g_dpt_task;
    // A cleared task is a maximisation with no stages, and the value format falls back to the
    // minimum width with one decimal.
    t.kind = DPT_KIND_MAX;
    t.stage_count = 0;
    t.state_count = 0;
    t.decision_count = 0;
    std::fill(std::begin(t.states_per_boundary), std::end(t.states_per_boundary), int16_t{0});
    clear_rows(t, 0);
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

void prog_copy_task(int to_working) {
    if (to_working) {
        copy_task(g_dpt_task, g_dpt_committed);
        // Rows typed beyond the committed table in an abandoned edit are
        // not part of the task and must not come back in the next one.
        clear_rows(g_dpt_task, g_dpt_task.decision_count);
    } else {
        copy_task(g_dpt_committed, g_dpt_task);
    }
}

int dpt_stage_of_state(int state) {
    const DpTextTask &t = g_dpt_task;
    const int n = std::clamp<int>(t.stage_count, 0, DPT_MAX_STAGES);
    int i = 0, sum = 0;
    while (i <= n && sum < state) sum += t.states_per_boundary[i++];
    return i;
}

int dpt_possible_decisions() {
    const DpTextTask &t = g_dpt_task;
    const int n = std::clamp<int>(t.stage_count, 0, DPT_MAX_STAGES);
    int total = 0;
    // For counts 2,2,1 this gives 2*2 + 2*1 = 6.
    for (int k = 0; k < n; ++k) total += t.states_per_boundary[k] * t.states_per_boundary[k + 1];
    return std::clamp(total, 0, DPT_MAX_DECISIONS);
}

int dpt_decision_sound(int start, int end) {
    const int s = g_dpt_task.state_count;
    if (start < 1 || start > s || end < 1 || end > s) return 0;
    // With counts 2,2,1, start 1 (stage 1) and end 5 (stage 3) are refused, because they lie two
    // boundaries apart.
    return dpt_stage_of_state(end) == dpt_stage_of_state(start) + 1 ? 1 : 0;
}

int dpt_find_fault(char *message, size_t size, const int16_t *file_row) {
    const DpTextTask &t = g_dpt_task;
    const int s = std::clamp<int>(t.state_count, 0, DPT_MAX_STATES);
    const int count = std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS);

    // The first decision of every (start, end) pair; sound pairs only.
    std::vector<int16_t> owner(static_cast<size_t>((s + 1) * (s + 1)), int16_t{-1});
    // Position of the first empty row met; any filled row after it is a fault.
    int first_empty = -1;
    for (int p = 0; p < count; ++p) {
        const int start = t.decision_start[p], end = t.decision_end[p];
        // A row must hold both states or neither; a half-filled row or an unsound pair fails
        // before any other rule.
        if ((start == 0) != (end == 0) || (start != 0 && !dpt_decision_sound(start, end))) {
            MZ_SNPRINTF(message, size, "Błędny numer stanu początkowego lub końcowego dla decyzji nr %1d", p + 1);
            return 0;
        }
        if (start == 0) {
            if (first_empty < 0) first_empty = p;
            continue;
        }
        // The reported row is the empty one, not the filled row after it, mapped through file_row
        // when it is given.
        if (first_empty >= 0) {
            MZ_SNPRINTF(message, size, "Błędny dane dla decyzji nr %1d",
                        (file_row ? file_row[first_empty] : first_empty) + 1);
            return 0;
        }
        // owner is indexed start * (S + 1) + end and holds -1 until the pair is first seen.
        int16_t &first = owner[static_cast<size_t>(start * (s + 1) + end)];
        if (first >= 0) {
            MZ_SNPRINTF(message, size, "Identyczne numery stanów początkowych i końcowych dla decyzji %1d i %1d",
                        first + 1, p + 1);
            return 0;
        }
        first = static_cast<int16_t>(p);
    }

    // Second pass, reached only when every filled row is sound and unique: each state must be left
    // unless it is final and reached unless it is initial.
    bool leaves[DPT_MAX_STATES + 1] = {};
    bool reached[DPT_MAX_STATES + 1] = {};
    for (int p = 0; p < count; ++p) {
        if (t.decision_start[p] == 0) continue;
        leaves[t.decision_start[p]] = true;
        reached[t.decision_end[p]] = true;
    }
    const int initial = t.states_per_boundary[0];
    // First state of boundary N. With counts 1,3,3,2,1: S = 10, so final_from = 10 and initial =
    // 1, and only state 10 may have no leaving decision.
    const int final_from = s - t.states_per_boundary[std::clamp<int>(t.stage_count, 0, DPT_MAX_STAGES)] + 1;
    for (int state = 1; state <= s; ++state) {
        if (state < final_from && !leaves[state]) {
            MZ_SNPRINTF(message, size, "Brak wprowadzonej decyzji dla stanu początkowego nr %1d", state);
            return 0;
        }
        if (state > initial && !reached[state]) {
            MZ_SNPRINTF(message, size, "Brak wprowadzonej decyzji dla stanu końcowego nr %1d", state);
            return 0;
        }
    }
    // On success the message is an empty string.
    if (size > 0) message[0] = '\0';
    return 1;
}

int dpt_validate(const int16_t *file_row) {
    char message[TK_MENU_TEXT + 1];
    if (dpt_find_fault(message, sizeof message, file_row)) return 1;
    tk_message(message);
    return 0;
}

void dpt_sort_decisions(int16_t *file_row) {
    DpTextTask &t = g_dpt_task;
    struct Row {
        int16_t start, end;
        double value;
        int16_t row;
    };
    const int count = std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS);
    std::vector<Row> rows(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p)
        rows[p] = {t.decision_start[p], t.decision_end[p], t.decision_value[p], static_cast<int16_t>(p)};
    // Empty rows (start 0) sort to the front; `row` carries each entry's position before sorting.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    for (int p = 0; p < count; ++p) {
        t.decision_start[p] = rows[p].start;
        t.decision_end[p] = rows[p].end;
        t.decision_value[p] = rows[p].value;
        if (file_row) file_row[p] = rows[p].row;
    }
}

void dpt_trim() {
    DpTextTask &t = g_dpt_task;
    int count = std::clamp<int>(t.decision_count, 0, DPT_MAX_DECISIONS);
    // Stops at the last row that holds anything; value_zero counts -0.0 as empty too.
    while (count > 0 && t.decision_start[count - 1] == 0 && t.decision_end[count - 1] == 0 &&
           value_zero(t.decision_value[count - 1]))
        --count;
    t.decision_count = static_cast<int16_t>(count);
    // Rows hidden behind a table that the counts made shorter go too.
    clear_rows(t, count);
}

void dpt_drop_empty_rows() {
    DpTextTask &t = g_dpt_task;
    int count = 0;
    while (count < t.decision_count && t.decision_start[count] != 0) ++count;
    t.decision_count = static_cast<int16_t>(count);
    clear_rows(t, count);
}

void dpt_set_widths() {
    const DpTextTask &t = g_dpt_task;
    int places = 0, decimals = 0;
    for (int p = 0; p < t.decision_count; ++p) {
        // The current format goes in as the starting sizes: integer places are the width minus the
        // decimals and the point. Only the largest places and decimals over all rows are kept.
        int vp = g_real_decimals > 0 ? g_real_width - g_real_decimals - 1 : g_real_width;
        int vd = g_real_decimals;
        tk_real_size(t.decision_value[p], &vp, &vd);
        places = std::max(places, vp);
        decimals = std::max(decimals, vd);
    }
    // Whole values still get one decimal unless they need 12 or more places; for example, 3 places
    // give a width of 3 + 1 + 1 = 5, raised to TK_REAL_WIDTH_MIN if that is larger.
    if (decimals == 0 && places < 12) decimals = 1;
    const int width = decimals > 0 ? places + decimals + 1 : places;
    g_real_width = static_cast<int16_t>(std::max(width, TK_REAL_WIDTH_MIN));
    g_real_decimals = static_cast<int16_t>(decimals);
}
