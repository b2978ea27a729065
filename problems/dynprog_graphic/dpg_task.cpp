// The task on the screen: the program's configuration and binding to the
// drawing, the entry dialogue, the decision labels, the data table, the
// edit menu and the shell's task hooks.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dpg.h"
#include "gk_help.h"
#include "graphics.h"
#include "graphicshell.h"
#include "nd_arc_data.h"
#include "nd_pick.h"
#include "platform.h"

// Sets up the graphic dynamic-programming program: its configuration, the network view over
// g_dpg_task's states and decisions, and the screens the shell reaches through the prog_ hooks.
// prog_new_task drives entry in a fixed order: the kind menu, the stage count, the state count of
// each boundary, then decisions picked arc by arc until they pass validation or the table is full.
// After entry the decisions are named, sorted, labelled and shown in the data table.
// prog_edit_task loops a menu over label moves, value changes and the table. prog_copy_task copies
// between g_dpg_task and g_dpg_committed in either direction.
ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z90",
    .title = "PROGRAMOWANIE DYNAMICZNE",
    .arrow_heads = 1,
    .program_kind = CM_KIND_DYNPROG,
    .task_file_max = DPG_TASK_FILE_MAX,
});
// The generic network code is handed the addresses of the task's counts and tables, not copies of
// them.
NdNetwork g_network = nd_network(&g_dpg_task.state_count, g_dpg_task.states, &g_dpg_task.decision_count,
                                 g_dpg_task.decisions, &g_nd_texts_decisions);
const ArcNameFn g_arc_name = [](int i) -> const char * { return g_dpg_task.decisions[i].name; };

namespace {

// A decision's two states; the order and the stages are checked here.
const NdArcEntry DECISION_ENTRY = {
    .start_prompt = "Wskaż stan początkowy"_mz,
    .end_prompt = "Wskaż stan, do którego prowadzi decyzja"_mz,
    .start_help = GK_HELP_DECISION_START,
    .end_help = GK_HELP_DECISION_END,
    .reversed = {nullptr, nullptr},
    .joined = nullptr,
};

// The edit menu's value change: the student points at a decision, then its value is typed through
// dpg_enter_decision_value.
const NdArcDataEntry VALUE_CHANGE = {GK_HELP_CHOOSE_DECISION,
                                     "Wskaż decyzję, dla której należy zmienić wartość funkcji celu"_mz,
                                     dpg_enter_decision_value};

const int16_t &w = g_char_width;
const int16_t &h = g_char_height;

// The cast truncates toward zero, so 227.8 becomes 227.
int16_t i16(double v) { return static_cast<int16_t>(v); }

DpTask &task() { return g_dpg_task; }

void draw_kind() {
    const Box &a = g_drawing_area;
    // The kind sits two text rows above the bottom of the drawing area and seven character widths
    // in from its right edge.
    gk_draw_text(a.y2 - 2 * h + 1, a.x2 - 7 * w, task().kind == DPG_KIND_MIN ? " min " : " max ",
                 g_colours.title_text, g_colours.title_back);
}

// A number typed into the open keypad prompt's field; 0 for Esc.
int edit_number(int16_t *value, int width, int min, int max) {
    return gk_edit_int(value, g_prompt_field_y[0], g_prompt_field_x[0], min, max,
                       {.width = width, .end_when_full = true});
}

// The states of boundary b, n of them, placed in its column from the top
// down and drawn.
void place_boundary(int b, int n, int column) {
    DpTask &t = task();
    // D is the vertical span the states of one boundary are spread over, starting 9 text rows
    // below the area's top edge.
    const int D = g_drawing_area.y2 - 12 * h;
    for (int k = 1; k <= n; ++k) {
        Vertex &v = t.states[t.state_count];
        v.boundary = static_cast<int16_t>(b);
        v.x = static_cast<int16_t>(column);
        // A lone state sits at mid-span. Otherwise the multiplication comes before the integer
        // division, so with n = 3, D = 300 and h = 16 the states get y = 444, 294 and 144 for k =
        // 1, 2 and 3.
        v.y = n == 1 ? i16(D * 0.5 + 9 * h) : static_cast<int16_t>(9 * h + (n - k) * D / (n - 1));
        ++t.state_count;
        // The count is raised first, so the new state is drawn by its 0-based index, state_count -
        // 1.
        nd_draw_vertex(t.state_count - 1);
    }
    t.states_per_boundary[b] = static_cast<int16_t>(n);
}

// The number of states on every boundary; false on Esc.
bool enter_boundaries() {
    DpTask &t = task();
    int columns[DPG_MAX_STAGES + 1];
    dpg_boundary_columns(columns);
    const int N = t.stage_count;
    for (int b = 0; b <= N; ++b) {
        const int so_far = t.state_count;
        // One state is kept back for each of the N - b boundaries after b. With N = 2 and b = 0,
        // the prompt's maximum leaves room for at least one state on boundary 1 and one on
        // boundary 2.
        const int most = std::min(DPG_MAX_BOUNDARY_STATES, DPG_MAX_STATES - (so_far + N - b));
        char prompt[GK_TEXT_BUFFER_SIZE];
        if (b < N) MZ_SNPRINTF(prompt, sizeof prompt, "Liczba stanów na początku etapu %1d (max.%1d)  ", b + 1, most);
        else MZ_SNPRINTF(prompt, sizeof prompt, "  Liczba stanów na końcu etapu %1d (max.%1d)  ", b, most);
        gk_prompt_box_keypad(prompt);
        int16_t n = 0;
        for (;;) {
            g_help_context = GK_HELP_ELEMENT_COUNT;
            // The one-digit field only limits n to 1 ... DPG_MAX_BOUNDARY_STATES; the tighter
            // limit is checked below.
            if (!edit_number(&n, 1, 1, DPG_MAX_BOUNDARY_STATES)) {
                gk_keypad_close();
                return false;
            }
            // Every later boundary needs one state at least.
            if (so_far + n + (N - b) <= DPG_MAX_STATES) break;
            gk_error_box("Nie może już być tyle stanów"_mz);
        }
        place_boundary(b, n, columns[b]);
    }
    return true;
}

// The label's reference point: on the arc at label_pos from its start.
void label_point(const DpDecision &d, int *x, int *y) {
    // States are numbered from 1, hence the - 1. label_pos is not clamped, so values below 0 or
    // above 1 put the point beyond the arc's ends. Example: a.x = 100, b.x = 300 and label_pos 0.5
    // give x = 200.
    const Vertex &a = task().states[d.start - 1], &b = task().states[d.end - 1];
    *x = a.x + static_cast<int>(d.label_pos * (b.x - a.x));
    *y = a.y + static_cast<int>(d.label_pos * (b.y - a.y));
}

}  // namespace

// ---------------------------------------------------------------------------
// The work screen.

void dpg_boundary_columns(int columns[DPG_MAX_STAGES + 1]) {
    const int left = g_drawing_area.x1 + 7 * w, right = g_drawing_area.x2 - 7 * w;
    // Clamping to at least 1 keeps the division below defined when no stage count has been entered
    // yet.
    const int N = std::clamp<int>(task().stage_count, 1, DPG_MAX_STAGES);
    // Every index from N onward gets the right edge. Example: left 56, right 584 and N = 2 give a
    // step of 264, so the columns are 56, 320, 584, 584 and so on.
    for (int i = 0; i <= DPG_MAX_STAGES; ++i) columns[i] = i >= N ? right : left + i * ((right - left) / N);
}

void dpg_show_work_screen(int mode, const char *name) {
    // Mode 0 only writes the stage captions over what is already on screen; prog_new_task uses it
    // after drawing the kind itself.
    if (mode) {
        gs_header(name);
        nd_clear_drawing_area(1);
        draw_kind();
    }
    int columns[DPG_MAX_STAGES + 1];
    dpg_boundary_columns(columns);
    for (int k = 1; k <= std::min<int>(task().stage_count, DPG_MAX_STAGES); ++k) {
        char caption[16];
        std::snprintf(caption, sizeof caption, "ETAP %1d", k);
        // "ETAP k" is six characters wide, so this centres the caption between the stage's two
        // columns.
        const int x = columns[k - 1] + (columns[k] - columns[k - 1] - 6 * w) / 2;
        pl_gr_text(x, g_drawing_area.y1 + h, caption, g_colours.drawing_ink);
    }
}

// ---------------------------------------------------------------------------
// Entry.

int dpg_enter_decision_value(int i) {
    gk_prompt_box_keypad("Podaj wartość etapowej funkcji celu    "_mz);
    g_help_context = GK_HELP_NUMBER_FIELD;
    // The value is edited in place, with up to three digits, and stays between 0 and
    // DPG_MAX_VALUE.
    const int entered = edit_number(&task().decisions[i].value, 3, 0, DPG_MAX_VALUE);
    gk_keypad_close();
    gk_show_prompt("");
    return entered ? 1 : 0;
}

int dpg_enter_decision(int count) {
    DpTask &t = task();
    for (;;) {
        int start = 0, end = 0;
        const int picked = nd_pick_arc_ends(DECISION_ENTRY, {.pointer_at_centre = true, .clears_prompt = true},
                                            count + 1, &start, &end);
        // Any picker result other than a chosen pair is passed straight back; prog_new_task treats
        // 1 as the end of entry and 2 as giving up.
        if (picked != ND_ARC_ENDS_CHOSEN) return picked;

        char message[GK_TEXT_BUFFER_SIZE] = "";
        // The checks run in this order: the state numbers must rise, the pair must not exist yet,
        // and the end must lie on the boundary just after the start's. Any failure clears the
        // markers and asks for the pair again.
        if (end < start)
            MZ_SNPRINTF(message, sizeof message,
                        "Numer stanu początkowego musi być mniejszy od numeru stanu końcowego");
        else if (nd_find_arc(start, end) >= 0)
            MZ_SNPRINTF(message, sizeof message, "Decyzję która prowadzi od stanu %1hd do stanu %1hd już wprowadzono",
                        start, end);
        else if (dpg_boundary_of(end) != dpg_boundary_of(start) + 1)
            MZ_SNPRINTF(message, sizeof message,
                        "Nie można wprowadzić decyzji, która prowadzi od stanu %1hd do stanu %1hd", start, end);
        if (message[0]) {
            gk_error_box(message);
            nd_remove_vertex_markers();
            continue;
        }

        DpDecision &d = t.decisions[count];
        // Resetting the slot clears any leftover name and value; the label starts at mid-arc.
        d = DpDecision{};
        d.start = static_cast<int16_t>(std::min(start, end));
        d.end = static_cast<int16_t>(std::max(start, end));
        d.label_pos = 0.5f;
        t.decision_count = static_cast<int16_t>(count + 1);
        // The arc stays highlighted while its value is typed and is redrawn in ink once the value
        // is entered.
        nd_draw_arc(count, g_colours.highlight, PL_GR_SOLID, 1);
        if (!dpg_enter_decision_value(count)) return 2;
        // The marks go first: the areas they saved hold no arc yet.
        nd_remove_vertex_markers();
        nd_draw_arc(count, g_colours.drawing_ink, PL_GR_SOLID, 1);
        return 0;
    }
}

int prog_new_task() {
    DpTask &t = task();
    gs_header("Wprowadzanie zadania"_mz);
    nd_clear_drawing_area(1);

    g_help_context = GK_HELP_QUESTION;
    const int kind = gk_popup_menu(0, "1. Zadanie maksymalizacji|2. Zadanie minimalizacji", t.kind,
                                   " Rodzaj zadania ", 1, 1);
    // 0 means the menu was left with Esc. Otherwise the item number itself is stored as the kind.
    if (kind == 0) return 0;
    t.kind = static_cast<int16_t>(kind);
    draw_kind();

    char prompt[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(prompt, sizeof prompt, "Liczba etapów (max.%1d)  ", DPG_MAX_STAGES);
    gk_prompt_box_keypad(prompt);
    g_help_context = GK_HELP_ELEMENT_COUNT;
    const int entered = edit_number(&t.stage_count, 1, 1, DPG_MAX_STAGES);
    gk_keypad_close();
    if (!entered || t.stage_count == 0) return 0;

    gk_show_prompt("");
    dpg_show_work_screen(0, "Wprowadzanie zadania"_mz);
    if (!enter_boundaries()) return 0;
    gk_keypad_close();
    gk_show_prompt("");

    // Ending entry with result 1 only finishes the loop if the task passes validation; otherwise
    // entry goes on. A full decision table ends entry without validation.
    for (;;) {
        const int r = dpg_enter_decision(t.decision_count);
        if (r == 2) return 0;
        if (r == 1) {
            if (prog_validate_task()) break;
            continue;
        }
        if (t.decision_count == DPG_MAX_DECISIONS) {
            gk_error_box("Wprowadzono wszystkie możliwe krawędzie"_mz);
            break;
        }
    }

    // Names follow entry order, and the names are given before sorting. The table covers the
    // drawing, so the area is cleared and the network redrawn afterwards.
    dpg_name_decisions();
    dpg_sort_decisions();
    for (int i = 0; i < t.decision_count; ++i) nd_place_label_auto(i);
    nd_redraw_network();
    dpg_show_data_table();
    nd_clear_drawing_area(1);
    gk_show_prompt("");
    nd_redraw_network();
    return 1;
}

// ---------------------------------------------------------------------------
// Labels, the table, pointing at a decision.

void prog_draw_label(int i, int style) {
    DpDecision &d = task().decisions[i];
    int px0, py;
    label_point(d, &px0, &py);
    char value[8];
    std::snprintf(value, sizeof value, "%1d", d.value);
    const int tw = w * static_cast<int>(std::strlen(value));
    const int px = px0 - tw / 2;
    const bool named = d.name[0] != 0;
    // A named label holds two text lines, so it gets a half-height of 1.125 rows; a label with the
    // value alone gets 0.625 rows.
    const double half = named ? 1.125 : 0.625;
    // Example: w = 8, a two-digit value (tw = 16) and px0 = 200 give px = 192 and a box running
    // from x = 189 to x = 210.
    d.label_box = {i16(px - 0.25 * w - 1), i16(py - half * h - 1), i16(px + tw + 0.25 * w), i16(py + half * h)};
    const Box &b = d.label_box;
    const int ink = g_colours.drawing_ink, back = g_colours.drawing_back;
    // Style 1 inverts the whole label and has no border; style 2 inverts only the value's text;
    // any other style draws ink on the background with a border.
    const int text = style == 1 ? back : ink;
    pl_gr_fill_box(b.x1, b.y1, b.x2, b.y2, style == 1 ? ink : back);
    if (style != 1) pl_gr_box(b.x1, b.y1, b.x2, b.y2, ink, 7);
    const int value_y = named ? py - h : py - h / 2;
    // The name is centred as if it were one character wide, with the value placed a row from it.
    if (named) pl_gr_text(px + (tw - w) / 2, py, d.name, text);
    if (style == 2) gk_draw_text_at_point(value_y, px, value, back, ink);
    else pl_gr_text(px, value_y, value, text);
}

void dpg_point_at_decision(const char *prompt, int i) {
    gk_show_prompt(prompt);
    const Box &b = task().decisions[i].label_box;
    // The pointer aims at the centre of label_box, which is only set once prog_draw_label has
    // drawn that decision.
    gk_pointer_show(g_colours.pointer, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    gk_wait_event();
    gk_pointer_hide();
    gk_show_prompt("");
}

void dpg_show_data_table() {
    const DpTask &t = task();
    const int n = t.decision_count;
    const int x1 = (g_screen_width - 51 * w) / 2;
    // The frame is 51 characters wide, centred on the screen, and n + 5 rows tall.
    const Box box = {i16(x1), 0, i16(x1 + 51 * w - 1), i16((n + 5) * h - 1)};
    gk_draw_frame(box, g_colours.menu_text, g_colours.menu_back, 1);
    const int x = x1 + 2 * w;
    auto row = [&](int r, const char *text) { gk_draw_text(r * h, x, text, g_colours.menu_text, g_colours.menu_back); };
    // Row indices count down: the two heading rows and the rule take n + 3 to n + 1, and decision
    // i takes row n - i.
    row(n + 3, "    Stan      Decyzja    Stan       Wartość    "_mz);
    row(n + 2, " początkowy             końcowy   funkcji celu "_mz);
    char line[64];
    std::memset(line, 196, 47);  // ─
    line[47] = 0;
    row(n + 1, line);
    for (int i = 0; i < n; ++i) {
        const DpDecision &d = t.decisions[i];
        std::snprintf(line, sizeof line, "      %1d          %1s         %1d          %3d      ", d.start, d.name, d.end,
                      d.value);
        row(n - i, line);
    }
    gk_wait_event();
}

// ---------------------------------------------------------------------------
// The shell's task hooks.

void prog_clear_task() {
    DpTask &t = task();
    // label_pos is reset to 0.5 in every slot, used or not, and solving goes back to
    // conversational mode.
    t = DpTask{};
    t.kind = DPG_KIND_MAX;
    for (DpDecision &d : t.decisions) d.label_pos = 0.5f;
    g_solve_mode = GS_MODE_CONVERSATIONAL;
}

int prog_validate_task() {
    char message[GK_TEXT_BUFFER_SIZE];
    // dpg_find_fault returns 1 when it finds no fault; otherwise its message is shown and 0 is
    // returned.
    if (dpg_find_fault(message, sizeof message)) return 1;
    gk_error_box(message);
    return 0;
}

void prog_copy_task(int direction) {
    // Direction 0 saves the working task into g_dpg_committed; any other value restores the
    // working task from it.
    if (direction == 0) g_dpg_committed = g_dpg_task;
    else g_dpg_task = g_dpg_committed;
}

int prog_edit_task() {
    // The choice carries over between passes, so the menu reopens on the item last used. Esc, or a
    // sub-step that returns 0, leaves with 0; only item 4 returns 1.
    int choice = 1;
    for (;;) {
        g_help_context = GK_HELP_EDIT_SOLVE_MENU;
        choice = gk_popup_menu(0,
                               "1. Zmiana położenia opisu decyzji|2. Modyfikacja wartości funkcji celu|"
                               "3. Wyświetlenie tabeli z danymi|4. Koniec modyfikacji zadania"_mz,
                               choice, "", 1, 1);
        switch (choice) {
        case 0: return 0;
        case 1:
            if (!nd_move_arc_label()) return 0;
            break;
        case 2:
            if (!pertg_change_arc_data(VALUE_CHANGE)) return 0;
            break;
        case 3:
            dpg_show_data_table();
            nd_clear_drawing_area(1);
            gk_show_prompt("");
            nd_redraw_network();
            break;
        default: return 1;
        }
        gk_show_prompt("");
    }
}
