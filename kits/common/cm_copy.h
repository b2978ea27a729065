// Saving a report to a ".TXT" file, one routine for the three families:
// the report is read whole first, so that one that cannot be read to its
// end never leaves a part behind, and written whole or not at all, so that
// a failed write leaves an older file of the name as it was.
#pragma once

// What becomes of the report's bytes on the way.
enum CmCopyLetters {
    CM_COPY_AS_IS,    // unchanged
    CM_COPY_SCREEN,   // Polish letters in the screen letter set (g_screen_letters)
    CM_COPY_PRINTER,  // as the printer gets them (g_printer_letters), byte for byte
};

enum CmCopyResult {
    CM_COPY_DONE,
    CM_COPY_UNREADABLE,  // the report could not be read whole
    CM_COPY_UNCREATED,   // the target could not be created
    CM_COPY_UNWRITTEN,   // writing the target failed; nothing replaced
};

// Copies the report `source` to `target`. With text_lines the line ends
// are made CR LF whatever the report held (a CR alone is dropped); without
// it they stay as they are.
CmCopyResult cm_copy_report(const char *source, const char *target, int text_lines, CmCopyLetters letters);

// What the text and graphic shells tell of a copy that failed (Mazovia).
const char *cm_copy_failure_text(CmCopyResult result);
