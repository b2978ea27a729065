/*
 * Supplies the globals and hook bodies that the graphic shell calls in the test program: a working
 * and a committed TestTask, a TestHooks table whose functions tests may replace, the program
 * configuration, and g_network, a network view over the working task. reset_hooks installs the
 * default hook bodies, set_network fills g_work, and the prog_* functions forward to g_hooks or
 * copy tasks between g_work and g_committed while counting each copy. GsTest::SetUp moves into a
 * fresh per-process temporary directory before the base fixture starts, then resets the hooks,
 * tasks and shell globals. TearDown undoes this in reverse order.
 */
#include "graphicshell.h"
#include "gs_hooks.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

TestTask g_work, g_committed;
TestHooks g_hooks;

ProgramConfig g_config = ProgramConfig::graphic({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "sieci.hlp",
    .task_ext = ".Z99",
    .title = "PRÓBA"_mz,
    .arrow_heads = 1,
    .program_kind = CM_KIND_MAXFLOW,
    .task_file_max = 4096,
});
// The view holds pointers into g_work, so every later assignment to g_work, such as g_work =
// TestTask{}, shows through it.
NdNetwork g_network =
    nd_network(&g_work.vertex_count, g_work.vertices, &g_work.arc_count, g_work.arcs, &g_nd_texts_edges);

void reset_hooks() {
    g_hooks = TestHooks{};
    g_hooks.new_task = [] { return 1; };
    g_hooks.validate = [] { return 1; };
    g_hooks.write = [] {
        std::fprintf(g_main_stream, "%d\n", g_work.vertex_count);
        // ferror reports any error still set on the stream, not only one from this fprintf.
        return std::ferror(g_main_stream) ? 0 : 1;
    };
    g_hooks.read = [] {
        int n = 0;
        // A first word that is not an integer fails the read with 0 and leaves the task unchanged.
        if (std::fscanf(g_main_stream, "%d", &n) != 1) return 0;
        g_work.vertex_count = static_cast<int16_t>(n);
        // Takes at most 12 characters of g_text_buffer, and never more than GS_TASK_NAME_SIZE
        // allows.
        std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "%.12s", g_text_buffer);
        return 1;
    };
    g_hooks.edit = [] { return 1; };
    g_hooks.solve = [] {
        std::fprintf(g_main_stream, "pełne\n");
        std::fprintf(g_short_stream, "skrócone\n");
        return 1;
    };
    g_hooks.pick_arc = [](const char *) { return -1; };
}

void set_network(std::vector<std::pair<int, int>> vertices, std::vector<std::pair<int, int>> arcs) {
    // Starts from a zeroed task, so arcs past the count are zero and every label_box is all zero,
    // meaning never drawn; the vectors must fit ND_MAX_VERTICES and ND_MAX_ARCS, since nothing
    // checks them.
    g_work = TestTask{};
    g_work.vertex_count = static_cast<int16_t>(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        g_work.vertices[i] = Vertex{static_cast<int16_t>(vertices[i].first), static_cast<int16_t>(vertices[i].second), 0};
    g_work.arc_count = static_cast<int16_t>(arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i)
        g_work.arcs[i] = NetEdge{static_cast<int16_t>(arcs[i].first), static_cast<int16_t>(arcs[i].second), 0, 0,
                                 0.5f, {0, 0, 0, 0}};
}

bool shows_text(const std::string &text) {
    // Matches only the text of each screen string, whatever its position.
    for (const PlGrString &s : pl_gr_strings())
        if (s.text == text) return true;
    return false;
}

void GsTest::SetUp() {
    old = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / ("gs-test-" + std::to_string(::getpid()));
    // Clears anything left by an earlier run with the same process id before creating the
    // directory afresh.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    GkTest::SetUp();
    reset_hooks();
    g_work = g_committed = TestTask{};
    g_task_entered = g_task_solved = 0;
    g_solve_mode = GS_MODE_CONVERSATIONAL;
    // The blank task name is twelve spaces, matching the 12 characters the read hook copies.
    std::strcpy(g_task_name, "            ");
    g_task_file[0] = '\0';
    // Tests change these two fields, so each test restores them here.
    g_config.arrow_heads = 1;
    g_config.program_kind = CM_KIND_MAXFLOW;
    g_gk_task_ext = g_config.task_ext;
    g_gk_help_file = g_config.help_file;
    nd_clear_drawing_area(1);
}

void GsTest::TearDown() {
    GkTest::TearDown();
    // Leaves the directory before removing it.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

std::string GsTest::read(const std::string &name) {
    // A missing file gives an empty string.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void GsTest::write(const std::string &name, const std::string &content) {
    std::ofstream(name, std::ios::binary) << content;
}

// The hooks.

void prog_clear_task() {
    g_work = TestTask{};
    // Gives every arc slot a label_pos of 0.5, the same as set_network.
    for (NetEdge &e : g_work.arcs) e.label_pos = 0.5f;
}
int prog_new_task() { return g_hooks.new_task(); }
int prog_validate_task() { return g_hooks.validate(); }
void prog_copy_task(int direction) {
    // Direction 0 commits the working task; any other value brings the committed task back.
    if (direction == 0) {
        g_committed = g_work;
        ++g_hooks.copies_to_committed;
    } else {
        g_work = g_committed;
        ++g_hooks.copies_to_working;
    }
}
int prog_read_task() { return g_hooks.read(); }
int prog_write_task() { return g_hooks.write(); }
int prog_edit_task() { return g_hooks.edit(); }
int prog_solve() { return g_hooks.solve(); }

// A label is a box of 2 x 1 character cells centred on its point, filled
// with the ink when it is highlighted (flag 1).
void prog_draw_label(int arc, int flag) {
    // The arc is recorded before it is drawn, so tests can check the drawing order.
    g_hooks.labels_drawn.push_back(arc);
    NetEdge &e = g_work.arcs[arc];
    const Vertex &a = g_work.vertices[e.from - 1], &b = g_work.vertices[e.to - 1];
    // The fraction is measured from the from-vertex and truncated, e.g. (100,200) to (300,200) at
    // 0.5 gives x 100 + 100 = 200.
    const int x = a.x + static_cast<int>(e.label_pos * static_cast<float>(b.x - a.x));
    const int y = a.y + static_cast<int>(e.label_pos * static_cast<float>(b.y - a.y));
    // The box, x-8 to x+7, is kept in the arc so later picks and redraws can find the label.
    e.label_box = Box{static_cast<int16_t>(x - 8), static_cast<int16_t>(y - 8), static_cast<int16_t>(x + 7),
                      static_cast<int16_t>(y + 7)};
    pl_gr_fill_box(x - 8, y - 8, x + 7, y + 7, flag ? g_colours.drawing_ink : g_colours.drawing_back);
    pl_gr_box(x - 8, y - 8, x + 7, y + 7, g_colours.drawing_ink);
}
