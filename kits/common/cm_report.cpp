/*
 * Writes the report heading and the box-drawing rule into a report file, and gives the local time
 * reports are dated with. Both writers skip a null file.
 */
#include "cm_report.h"

#include <cstring>

#include "clock.h"
#include "mazovia.h"

namespace {

void centred(std::FILE *f, const char *text, int centre) {
    const int length = static_cast<int>(std::strlen(text));
    // Right-aligns the text in length / 2 + centre columns, so its middle falls at column centre.
    // A 20-byte text at centre 38 is padded to 48 columns, after 28 blanks.
    std::fprintf(f, "%*s", length / 2 + centre, text);
}

}  // namespace

void cm_report_heading(std::FILE *f, const std::tm &now, const CmReportHeading &h) {
    if (!f) return;
    std::fprintf(f, "%02d.%02d.%4d%*s\n", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900, h.name_width,
                 h.task_name ? h.task_name : "");
    std::fprintf(f, "godz.%02d:%02d\n\n\n", now.tm_hour, now.tm_min);
    std::fprintf(f, "%*sV E S T R A L\n\n\n", h.package_indent, "");
    for (int i = 0; i < CM_REPORT_TITLES && h.titles[i]; ++i) {
        if (h.centre_titles) centred(f, h.titles[i], h.centre);
        else std::fputs(h.titles[i], f);
        // Only the last title gets the two empty lines after it.
        std::fputs(i + 1 < CM_REPORT_TITLES && h.titles[i + 1] ? "\n" : "\n\n\n", f);
    }
    centred(f, h.full ? "ZESTAWIENIE PEŁNE"_mz : "ZESTAWIENIE SKRÓCONE"_mz, h.centre);
    std::fputs("\n\n\n", f);
}

std::tm cm_local_time() {
    std::tm now{};
    pl_local_time(&now);
    return now;
}

void cm_report_rule(std::FILE *f, const char *left, int n, const char *right) {
    if (!f) return;
    std::fputs(left, f);
    for (int i = 0; i < n; ++i) std::fputc(*"─"_mz, f);
    std::fputs(right, f);
}
