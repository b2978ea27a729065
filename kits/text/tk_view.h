// The keys of a report viewer: the cursor over the 21 lines of a report
// window and the horizontal offset of the columns shown. The text and the
// console viewers differ in how they draw the window, how wide a line is
// and where a key comes from; the keys do the same in both.
#pragma once
#include "cm_lines.h"

struct TkViewKeys {
    int first_row;   // screen row of window row 1
    int max_offset;  // the offset that shows a line's last columns
    // The next key; 0 when it was dealt with already (a hot key, help).
    int (*read_key)();
    // Draws window rows 1..21 from the offset.
    void (*show)(const ReportWindow &w, int offset);
};

// Shows the window from offset 0 with the cursor on its current row and
// column 0, then moves over it until Esc: Home and End go to the first and
// the last columns, Left and Right move a column and shift the view at the
// screen's edges, Up, Down, PgUp and PgDn move a line or a page, Ctrl+Home
// and Ctrl+End go to the start and the end of the report (offset 0). A key
// that changes what is shown redraws; every other key is passed over.
void tk_view_keys(ReportWindow *w, const TkViewKeys &keys);
