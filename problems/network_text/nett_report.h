// What the solves of the three text network programs have in common: the
// order of the solve, the head of the report, the check that the report
// reached the disk whole, and the result lists.
#pragma once
#include <cstddef>
#include <cstdio>

#include "cm_report.h"
#include "tk_dialogs.h"

// The head of every network report: date and task name, time, the package
// and problem titles with the program's own title line (no line end), and
// the input counts.
void nett_report_header(FILE *out, const char *program_line, int node_count, int edge_count);

// 1 when everything written to the report so far has reached the file; a
// report that lost a line must not count as a solution.
int nett_report_ok(FILE *out);

// The four steps of a solve, each the program's own routine.
struct NettSolveSteps {
    int (*report_input)();   // head and input data; 1 when written
    int (*solve)();          // 1 when solved; else it has told the student why
    void (*show_result)();   // the result screen, until the student goes on
    int (*report_result)();  // the final results; 1 when written
};

// The solve hook: header, report head and input, the status box while the
// solver runs, the result screen and the final results. 1 only when the
// solver succeeded and the whole report was written.
int nett_solve(const NettSolveSteps &steps);

// The line characters of the frames (CP437).
constexpr unsigned char BOX_H = 196, BOX_V = 179;                // ─ │
constexpr unsigned char BOX_TOP_LEFT = 218, BOX_TOP_RIGHT = 191;  // ┌ ┐
constexpr unsigned char BOX_BOTTOM_LEFT = 192, BOX_BOTTOM_RIGHT = 217;  // └ ┘
constexpr unsigned char BOX_TEE_RIGHT = 195, BOX_TEE_LEFT = 180;  // ├ ┤

// One line of a result or entry frame: `width` cells from (row, left), the
// two end characters with `fill` between them, in the current attribute.
void nett_box_line(int row, int left, int width, unsigned char first, unsigned char fill, unsigned char last);

// "  Rozwiązanie optymalne  " under the header, then the table attribute
// for the result frame.
void nett_result_title();

// Shows `count` result lines in the kit's scrolling list box over the
// frame drawn around it (the box takes the frame's colours, joins its
// corners to the frame as `joins` says and has the help of result lists).
// The box asks for each line when it shows it, so no line is ever dropped.
void nett_result_list(int top, int left, int bottom, int right, int count, TkLineText line, int joins);
