// Reading reports line by line, forwards and backwards, and the window of
// lines the viewers scroll.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cm_lines.h"
#include "temp_stream.h"

namespace {

// A report in a temporary file, opened the way the viewers open it.
using Report = TempStream;

std::string padded(const std::string &text, int length) { return text + std::string(length - text.size(), ' '); }

std::string numbered(int from, int to, const char *end = "\n") {
    std::string s;
    char line[32];
    for (int i = from; i <= to; ++i) {
        std::snprintf(line, sizeof line, "Linia %03d%s", i, end);
        s += line;
    }
    return s;
}

std::string read_line(FILE *f, int length, int advance = 1, int *found = nullptr) {
    std::string buffer(length + 1, '#');
    int r = cm_view_read_line(f, buffer.data(), length, advance);
    if (found) *found = r;
    EXPECT_EQ('\0', buffer[length]);
    return buffer.substr(0, length);
}

TEST(LineReader, TakesLfAndCrLfAndShowsControlsAsBlanks) {
    Report r("abc\r\nd\te\fx\nlast");
    int found = 0;
    EXPECT_EQ(padded("abc", 100), read_line(r.f, 100, 1, &found));
    EXPECT_EQ(1, found);
    EXPECT_EQ(padded("d e x", 100), read_line(r.f, 100));
    EXPECT_EQ(padded("last", 100), read_line(r.f, 100, 1, &found));
    EXPECT_EQ(1, found);  // a last line without a line end is a line
    EXPECT_EQ(std::string(100, ' '), read_line(r.f, 100, 1, &found));
    EXPECT_EQ(0, found);
    EXPECT_FALSE(std::feof(r.f));  // the end was met and forgotten
}

TEST(LineReader, LongLinesAreCutToTheLengthAndTheRestSkipped) {
    // Length 10 keeps 9 characters; a line of exactly 9 is whole and the
    // next read gives the next line, not an empty remainder.
    Report r("0123456789ABCDEF\n012345678\nxyz\n");
    EXPECT_EQ("012345678 ", read_line(r.f, 10));
    EXPECT_EQ("012345678 ", read_line(r.f, 10));
    EXPECT_EQ("xyz       ", read_line(r.f, 10));

    // The console family's long lines, same code.
    const std::string wide(300, 'w');
    Report r2(wide + "\nnext\n");
    EXPECT_EQ(std::string(279, 'w') + " ", read_line(r2.f, 280));
    EXPECT_EQ(padded("next", 280), read_line(r2.f, 280));
}

TEST(LineReader, LookingAtALineLeavesTheStreamWhereItWas) {
    Report r("one\ntwo\n");
    EXPECT_EQ(padded("one", 20), read_line(r.f, 20, 0));
    EXPECT_EQ(0, std::ftell(r.f));
    EXPECT_EQ(padded("one", 20), read_line(r.f, 20, 1));
    EXPECT_EQ(4, std::ftell(r.f));
}

TEST(LineReader, StepsBackToTheStartOfThePreviousLine) {
    const std::string longline(600, 'L');  // longer than any chunk read backwards
    Report r("first\r\n" + longline + "\n\nfourth\n");
    const long second = 7, third = second + 601, fourth = third + 1;
    char buffer[101];

    std::fseek(r.f, fourth, SEEK_SET);
    EXPECT_EQ(1, cm_view_prev_line(r.f, buffer, 100, 1));
    EXPECT_EQ(third, std::ftell(r.f));
    EXPECT_EQ(std::string(100, ' '), std::string(buffer, 100));  // the empty line

    EXPECT_EQ(1, cm_view_prev_line(r.f, buffer, 100, 1));
    EXPECT_EQ(second, std::ftell(r.f));
    EXPECT_EQ(std::string(99, 'L') + " ", std::string(buffer, 100));

    EXPECT_EQ(1, cm_view_prev_line(r.f, buffer, 100, 0));
    EXPECT_EQ(0, std::ftell(r.f));
    EXPECT_EQ(0, cm_view_prev_line(r.f, buffer, 100, 1));
    EXPECT_EQ(0, std::ftell(r.f));
}

TEST(LineRing, RotationsMoveTheSlotsAsTheWindowScrolls) {
    char lines[CM_VIEW_RING][2];
    char *ring[CM_VIEW_RING];
    for (int i = 0; i < CM_VIEW_RING; ++i) ring[i] = lines[i];

    cm_lines_rotate_down(ring);  // the line read into slot 0 shows on top
    EXPECT_EQ(lines[21], ring[0]);
    EXPECT_EQ(lines[0], ring[1]);
    EXPECT_EQ(lines[20], ring[21]);

    for (int i = 0; i < CM_VIEW_RING; ++i) ring[i] = lines[i];
    cm_lines_rotate_up(ring);  // the line read into slot 0 shows at the bottom
    EXPECT_EQ(lines[1], ring[0]);
    EXPECT_EQ(lines[2], ring[1]);
    EXPECT_EQ(lines[0], ring[21]);
}

// The window's lines as their numbers (0 for a blank line).
struct Window {
    ReportWindow w;
    Report report;
    explicit Window(const std::string &bytes) : report(bytes) { EXPECT_EQ(1, cm_window_open(&w, report.f, 100)); }
    ~Window() { cm_window_free(&w); }
    int line(int slot) const { return std::atoi(w.ring[slot] + 6); }
    // The line under the cursor, as the stream's position says when the
    // report scrolls.
    int at_cursor() const {
        char buffer[101];
        const long here = std::ftell(w.stream);
        cm_view_read_line(w.stream, buffer, 100, 0);
        EXPECT_EQ(here, std::ftell(w.stream));
        return std::atoi(buffer + 6);
    }
};

TEST(ReportWindow, PagesAndEndsOfALongReport) {
    Window v(numbered(1, 100));
    ASSERT_EQ(1, v.w.scrolls);
    EXPECT_EQ(1, v.line(1));
    EXPECT_EQ(21, v.line(21));
    EXPECT_EQ(21, v.w.row);
    EXPECT_EQ(21, v.at_cursor());

    EXPECT_EQ(1, cm_window_page_down(&v.w));  // 21 lines on: 22..42
    EXPECT_EQ(22, v.line(1));
    EXPECT_EQ(42, v.line(21));
    EXPECT_EQ(42, v.at_cursor());

    EXPECT_EQ(0, cm_window_up(&v.w));  // within the window
    EXPECT_EQ(20, v.w.row);
    EXPECT_EQ(41, v.at_cursor());

    cm_window_bottom(&v.w);
    EXPECT_EQ(80, v.line(1));
    EXPECT_EQ(100, v.line(21));
    EXPECT_EQ(100, v.at_cursor());
    EXPECT_EQ(0, cm_window_down(&v.w));  // nothing after the last line
    EXPECT_EQ(100, v.line(21));
    EXPECT_EQ(100, v.at_cursor());
    EXPECT_EQ(0, cm_window_page_down(&v.w));

    // PgUp from the bottom row: 20 rows up inside the window, then one
    // line of scrolling, 21 in all.
    EXPECT_EQ(1, cm_window_page_up(&v.w));
    EXPECT_EQ(1, v.w.row);
    EXPECT_EQ(79, v.line(1));
    EXPECT_EQ(79, v.at_cursor());

    cm_window_top(&v.w);
    EXPECT_EQ(1, v.line(1));
    EXPECT_EQ(21, v.line(21));
    EXPECT_EQ(1, v.w.row);
    EXPECT_EQ(1, v.at_cursor());
    EXPECT_EQ(0, cm_window_up(&v.w));  // nothing before the first line
    EXPECT_EQ(0, cm_window_page_up(&v.w));
    EXPECT_EQ(1, v.line(1));

    // Down to the bottom row and one more scrolls a line in.
    for (int i = 0; i < 20; ++i) cm_window_down(&v.w);
    EXPECT_EQ(21, v.w.row);
    EXPECT_EQ(1, cm_window_down(&v.w));
    EXPECT_EQ(2, v.line(1));
    EXPECT_EQ(22, v.line(21));
    EXPECT_EQ(22, v.at_cursor());
}

TEST(ReportWindow, PageDownNearTheEndStopsAtTheLastLine) {
    Window v(numbered(1, 30, "\r\n"));
    EXPECT_EQ(1, cm_window_page_down(&v.w));
    EXPECT_EQ(10, v.line(1));
    EXPECT_EQ(30, v.line(21));
    EXPECT_EQ(30, v.at_cursor());
    EXPECT_EQ(nullptr, std::memchr(v.w.ring[21], '\r', 100));
}

TEST(ReportWindow, AShortReportOnlyMovesTheCursor) {
    Window v(numbered(1, 10));
    EXPECT_EQ(0, v.w.scrolls);
    EXPECT_EQ(10, v.line(10));
    EXPECT_EQ(std::string(100, ' '), std::string(v.w.ring[11], 100));
    EXPECT_EQ(std::string(100, ' '), std::string(v.w.ring[21], 100));
    EXPECT_EQ(21, v.w.row);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(0, cm_window_up(&v.w));
    EXPECT_EQ(1, v.w.row);
    EXPECT_EQ(0, cm_window_page_down(&v.w));
    EXPECT_EQ(21, v.w.row);
    EXPECT_EQ(0, cm_window_down(&v.w));
    EXPECT_EQ(21, v.w.row);
    EXPECT_EQ(1, cm_window_top(&v.w));
    EXPECT_EQ(1, v.w.row);
    EXPECT_EQ(1, v.line(1));
}

}  // namespace
