// A test program's task and hooks over the graphic shell: a network of
// NetEdge arcs, hooks whose behaviour each test may replace, and a fixture
// that runs in a directory of its own with the screen open. The arc pick
// comes from gs_pick_hook.cpp (g_hooks.pick_arc) or from the shell's
// named-arc pick, whichever the test program links.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gk_fixture.h"
#include "graphicshell.h"

struct TestTask {
    int16_t vertex_count;
    Vertex vertices[ND_MAX_VERTICES];
    int16_t arc_count;
    NetEdge arcs[ND_MAX_ARCS];
};
extern TestTask g_work, g_committed;

// What the hooks do; each test starts from the defaults.
struct TestHooks {
    std::function<int()> new_task, validate, read, write, edit, solve;
    std::function<int(const char *)> pick_arc;
    std::vector<int> labels_drawn;  // arcs in the order prog_draw_label drew them
    int copies_to_committed = 0, copies_to_working = 0;
};
extern TestHooks g_hooks;
// The defaults: a new task and an edit succeed, validation passes, writing
// writes one line, reading takes the file's first word as the
// task's vertex count, the solve writes a line into each trace file, an arc
// pick gives -1.
void reset_hooks();

// Sets the working task: vertices at the given centres, arcs (1-based
// vertex numbers) with label_pos 0.5 and no label drawn.
void set_network(std::vector<std::pair<int, int>> vertices, std::vector<std::pair<int, int>> arcs);

// The strings on the screen now, as "x,y:text"; is `text` among them at
// any place?
bool shows_text(const std::string &text);

class GsTest : public GkTest {
protected:
    std::filesystem::path dir;
    std::filesystem::path old;
    void SetUp() override;
    void TearDown() override;
    static std::string read(const std::string &name);
    static void write(const std::string &name, const std::string &content);
};
