// The reports and result lists: a report that cannot be written whole is
// no solution, and a result list shows every line however many there are.
#include <cstdio>
#include <functional>
#include <string>

#include "flowt.h"
#include "input.h"
#include "net_fixture.h"
#include "net_tasks.h"
#include "nett_report.h"
#include "patht.h"
#include "treet.h"

namespace {

const FlowTextTask FLOW = flow_task(3, {{1, 2, 2, 0}, {2, 3, 1, 0}});
const PathTextTask LENGTHS = length_task(3, {{1, 2, 2}, {2, 3, 1}});

// A device that accepts no byte: every write fails once it is flushed.
FILE *full_disk() { return std::fopen("/dev/full", "w"); }

using ReportsTest = NetTest;

TEST_F(ReportsTest, AReportWriterThatCannotWriteSaysSo) {
    FlowTextTask flow = FLOW;
    flowt_solve(flow);
    patht_solve(LENGTHS);
    treet_solve(LENGTHS);
    struct Case {
        const char *what;
        std::function<int(FILE *)> write;
    } cases[] = {
        {"flow input", [](FILE *f) { return flowt_report_input(f, FLOW); }},
        {"flow results", [](FILE *f) { return flowt_report_result(f); }},
        {"path input", [](FILE *f) { return patht_report_input(f, LENGTHS); }},
        {"path results", [](FILE *f) { return patht_report_result(f); }},
        {"tree input", [](FILE *f) { return treet_report_input(f, LENGTHS); }},
        {"tree results", [](FILE *f) { return treet_report_result(f); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FILE *good = std::tmpfile();
        EXPECT_EQ(1, c.write(good));
        EXPECT_GT(std::ftell(good), 0L);
        std::fclose(good);
        FILE *bad = full_disk();
        ASSERT_NE(nullptr, bad);
        EXPECT_EQ(0, c.write(bad));
        std::fclose(bad);
    }
}

TEST_F(ReportsTest, ASolveWhoseReportIsLostLeavesTheTaskUnsolved) {
    struct Case {
        const char *what;
        std::function<int()> solve;
    } cases[] = {
        {"maximum flow",
         [] {
             FlowTextTask t = FLOW;
             return flowt_prog_solve(t);
         }},
        {"shortest paths",
         [] {
             PathTextTask t = LENGTHS;
             return patht_prog_solve(t);
         }},
        {"spanning tree",
         [] {
             PathTextTask t = LENGTHS;
             return treet_prog_solve(t);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_main_stream = std::tmpfile();
        keys({pl_key::ENTER});  // the result screen
        EXPECT_EQ(1, c.solve());
        std::fclose(g_main_stream);

        g_main_stream = full_disk();
        ASSERT_NE(nullptr, g_main_stream);
        keys({pl_key::ENTER, pl_key::ENTER});  // the result screen, then the message
        EXPECT_EQ(0, c.solve());
        std::fclose(g_main_stream);
        g_main_stream = nullptr;
        EXPECT_EQ(0, pl_input_keys_waiting());
    }
}

void numbered_line(int item, char *text, size_t size) { std::snprintf(text, size, "wiersz %d", item); }

TEST_F(ReportsTest, AResultListHoldsEveryLine) {
    // The box of the flow's chains: rows 5 to 22, 16 lines at a time.
    // Ctrl+End shows the last page, the last line on the box's last row.
    const uint16_t frame = g_palette[PAL_FRAME];
    for (int count : {17, 99, 100, 150, 10000}) {
        SCOPED_TRACE(count);
        pl_screen_reset(0);
        keys({pl_key::CTRL_END, pl_key::ENTER});
        nett_result_list(5, 2, 22, 77, count, numbered_line, TK_JOIN_TOP | TK_JOIN_BOTTOM);
        EXPECT_NE(std::string::npos, screen_row(21).find("wiersz " + std::to_string(count) + " "));
        EXPECT_NE(std::string::npos, screen_row(6).find("wiersz " + std::to_string(count - 15) + " "));
        // The box takes the table's colours and gives the frame's back.
        EXPECT_EQ(g_palette[PAL_TABLE], pl_cell_at(6, 2) >> 8);
        EXPECT_EQ(195, pl_cell_at(5, 2) & 0xFF);  // ├ joins the frame above
        EXPECT_EQ(0, pl_input_keys_waiting());
    }
    EXPECT_EQ(frame, g_palette[PAL_FRAME]);
}

}  // namespace
