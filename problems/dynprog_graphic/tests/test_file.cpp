// The task file ".Z90": what a written task reads back as, and the files
// that are refused as bad data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dpg.h"
#include "dpg_test_task.h"

namespace {

using namespace std::string_literals;

// The fork task as the program writes it on the 640 x 480 screen.
const std::string FORK_FILE =
    "1\n4\n4\n2\n"
    "0.0875 0.4000 0 \n"
    "0.5000 0.2000 1 \n"
    "0.5000 0.6000 1 \n"
    "0.9125 0.4000 2 \n"
    " 1  2   5 0.500000 A \n"
    " 1  3   3 0.500000 B \n"
    " 2  4   2 0.500000 C \n"
    " 3  4   4 0.400000 D \n";

int read_text(const std::string &text) {
    std::FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    g_dpg_task = DpTask{};
    const int ok = dpg_read_stream(f);
    std::fclose(f);
    return ok;
}

std::string replaced(const std::string &from, const std::string &to) {
    std::string s = FORK_FILE;
    const size_t at = s.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "no " << from;
    else s.replace(at, from.size(), to);
    return s;
}

TEST(DpgFile, ReadsTheFieldsAndPlacesTheStatesOnTheDrawingArea) {
    ASSERT_EQ(1, read_text(FORK_FILE));
    const DpTask &t = g_dpg_task;
    EXPECT_EQ(DPG_KIND_MAX, t.kind);
    EXPECT_EQ(4, t.state_count);
    EXPECT_EQ(2, t.stage_count);
    // The area is x 0 ... 639, y 80 ... 447: 0.0875 * 640 = 56, 80 +
    // 0.4 * 368 = 227.2.
    EXPECT_EQ(56, t.states[0].x);
    EXPECT_EQ(227, t.states[0].y);
    EXPECT_EQ(2, t.states[3].boundary);
    EXPECT_EQ(3, t.decisions[3].start);
    EXPECT_EQ(4, t.decisions[3].value);
    EXPECT_FLOAT_EQ(0.4f, t.decisions[3].label_pos);
    EXPECT_STREQ("D", t.decisions[3].name);
}

TEST(DpgFile, RefusesWhatNoDrawnTaskHolds) {
    const std::string long_name(200, 'Q');
    struct Case {
        const char *name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"kind 3", replaced("1\n4\n4\n2\n", "3\n4\n4\n2\n")},
        {"ten states", replaced("1\n4\n4\n2\n", "1\n10\n4\n2\n")},
        {"no decisions", replaced("1\n4\n4\n2\n", "1\n4\n0\n2\n")},
        {"five stages", replaced("1\n4\n4\n2\n", "1\n4\n4\n5\n")},
        {"a state on boundary 5", replaced("0.9125 0.4000 2", "0.9125 0.4000 5")},
        {"a state beyond the last boundary", replaced("0.9125 0.4000 2", "0.9125 0.4000 3")},
        {"states not numbered boundary by boundary", replaced("0.5000 0.2000 1", "0.5000 0.2000 2")},
        {"a place off the area", replaced("0.0875 0.4000", "1.5000 0.4000")},
        {"a name of two letters", replaced("0.400000 D", "0.400000 DE")},
        {"a long name", replaced("0.400000 D", "0.400000 " + long_name)},
        {"a lower-case name", replaced("0.400000 D", "0.400000 d")},
        {"a name taken twice", replaced("0.400000 D", "0.400000 A")},
        {"a value of 1000", replaced(" 3  4   4", " 3  4 1000")},
        {"a negative value", replaced(" 3  4   4", " 3  4  -4")},
        {"a value beyond 16 bits", replaced(" 3  4   4", " 3  4 70000")},
        {"a word for a number", replaced(" 3  4   4", " 3  x   4")},
        {"cut short", FORK_FILE.substr(0, FORK_FILE.size() - 12)},
        // A NUL byte would end the word it stands in: 4<NUL>5 would be 4.
        {"a NUL inside a value", replaced(" 3  4   4", " 3  4   4\0005"s)},
        {"a NUL inside a place", replaced("0.0875 0.4000", "0.08\00075 0.4000"s)},
        {"a NUL after a name", replaced("0.400000 D", "0.400000 D\0E"s)},
        {"a NUL after the last line", FORK_FILE + "\0"s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0, read_text(c.text));
    }
}

// The task in g_dpg_task written and read back into g_dpg_task; the
// reader's result, the text written into *text.
int write_and_read_back(std::string *text) {
    std::FILE *f = std::tmpfile();
    if (!f) return -1;
    dpg_write_stream(f);
    std::rewind(f);
    text->clear();
    for (int c; (c = std::fgetc(f)) != EOF;) text->push_back(static_cast<char>(c));
    std::rewind(f);
    g_dpg_task = DpTask{};
    const int ok = dpg_read_stream(f);
    std::fclose(f);
    return ok;
}

// What was read back holds what was written: every field the same, the
// states' places within `pixels`.
void expect_read_back(const DpTask &written, int pixels) {
    const DpTask &t = g_dpg_task;
    EXPECT_EQ(written.kind, t.kind);
    EXPECT_EQ(written.stage_count, t.stage_count);
    ASSERT_EQ(written.state_count, t.state_count);
    for (int s = 0; s < written.state_count; ++s) {
        EXPECT_NEAR(written.states[s].x, t.states[s].x, pixels) << s;
        EXPECT_NEAR(written.states[s].y, t.states[s].y, pixels) << s;
        EXPECT_EQ(written.states[s].boundary, t.states[s].boundary) << s;
    }
    ASSERT_EQ(written.decision_count, t.decision_count);
    for (int i = 0; i < written.decision_count; ++i) {
        EXPECT_EQ(written.decisions[i].start, t.decisions[i].start) << i;
        EXPECT_EQ(written.decisions[i].end, t.decisions[i].end) << i;
        EXPECT_EQ(written.decisions[i].value, t.decisions[i].value) << i;
        EXPECT_FLOAT_EQ(written.decisions[i].label_pos, t.decisions[i].label_pos) << i;
        EXPECT_STREQ(written.decisions[i].name, t.decisions[i].name) << i;
    }
}

TEST(DpgFile, AWrittenTaskReadsBackTheSame) {
    set_task(DPG_KIND_MIN, GRID, GRID_DECISIONS);
    g_dpg_task.decisions[2].label_pos = 0.3f;
    const DpTask written = g_dpg_task;
    std::string text;
    ASSERT_EQ(1, write_and_read_back(&text));
    // Four counts and six states come before the first decision's line.
    size_t at = 0;
    for (int i = 0; i < 4 + 6; ++i) at = text.find('\n', at) + 1;
    EXPECT_EQ(" 1  3   4 0.500000 A \n", text.substr(at, text.find('\n', at) + 1 - at));
    // Four decimals of a fraction of the area keep a place within a pixel.
    expect_read_back(written, 1);
}

TEST(DpgFile, SmallestAndLargestTasksReadBackAsWritten) {
    // One decision between two states; 9 states with all 20 decisions
    // between neighbouring boundaries; and 9 states over 4 stages. Values
    // 0 and 999, labels at both ends of their range, states in the corners
    // of the drawing area.
    nd_clear_drawing_area(0);
    const Box &area = g_drawing_area;
    auto every_decision = [](const std::vector<int> &boundaries) {
        std::vector<TestDecision> d;
        for (size_t a = 0; a < boundaries.size(); ++a)
            for (size_t b = 0; b < boundaries.size(); ++b)
                if (boundaries[b] == boundaries[a] + 1)
                    d.push_back({static_cast<int>(a) + 1, static_cast<int>(b) + 1,
                                 d.size() % 2 ? DPG_MAX_VALUE : static_cast<int>(d.size())});
        return d;
    };
    const std::vector<int> wide = {0, 0, 0, 1, 1, 1, 1, 2, 2}, deep = {0, 1, 1, 2, 2, 3, 3, 4, 4};
    struct Case {
        const char *what;
        int kind;
        std::vector<int> boundaries;
        std::vector<TestDecision> decisions;
    } cases[] = {
        {"one decision", DPG_KIND_MIN, {0, 1}, {{1, 2, 0}}},
        {"20 decisions", DPG_KIND_MAX, wide, every_decision(wide)},
        {"4 stages", DPG_KIND_MIN, deep, every_decision(deep)},
    };
    ASSERT_EQ(DPG_MAX_DECISIONS, static_cast<int>(cases[1].decisions.size()));
    const int16_t xs[] = {area.x1, area.x2, area.x1, area.x2, 320, 1, 638, 100, 500};
    const int16_t ys[] = {area.y1, area.y1, area.y2, area.y2, 240, 200, 300, 90, 380};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        set_task(c.kind, c.boundaries, c.decisions);
        for (int s = 0; s < g_dpg_task.state_count; ++s) {
            g_dpg_task.states[s].x = xs[s];
            g_dpg_task.states[s].y = ys[s];
        }
        for (int i = 0; i < g_dpg_task.decision_count; ++i)
            g_dpg_task.decisions[i].label_pos = i % 2 ? -1.0f : i % 4 ? 2.0f : 0.125f;
        char message[200] = "";
        ASSERT_EQ(1, dpg_find_fault(message, sizeof message)) << message;
        const DpTask written = g_dpg_task;
        std::string text;
        ASSERT_EQ(1, write_and_read_back(&text));
        expect_read_back(written, 0);
    }
}

}  // namespace
