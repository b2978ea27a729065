// The reports' heading: where the name, the package's name, the titles and
// the report kind fall, for the layouts the programs use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "cm_report.h"
#include "mazovia.h"

namespace {

std::string heading_text(const CmReportHeading &heading) {
    std::tm now{};
    now.tm_mday = 5, now.tm_mon = 0, now.tm_year = 126, now.tm_hour = 9, now.tm_min = 7;
    FILE *f = std::tmpfile();
    cm_report_heading(f, now, heading);
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(ReportHeading, TheProgramsLayouts) {
    const std::string date = "05.01.2026", hour = "godz.09:07\n\n\n";
    // A text program's short report: titles as they stand, the kind (20
    // letters) ending in column 10 + 37.
    EXPECT_EQ(date + blanks(61) + "BUDOWA\n" + hour + blanks(7) + "V E S T R A L\n\n\n" + "  A\n" + "  B\n\n\n" +
                  blanks(27) + "ZESTAWIENIE SKRÓCONE\n\n\n"_mz,
              heading_text({.task_name = "BUDOWA", .centre = 37, .titles = {"  A", "  B"}}));
    // A console program's full report: the title centred like the kind
    // (4 letters end in column 2 + 39, 17 in column 8 + 39).
    EXPECT_EQ(date + blanks(60) + "GRA1.Z50\n" + hour + blanks(9) + "V E S T R A L\n\n\n" + blanks(37) + "ABCD\n\n\n" +
                  blanks(30) + "ZESTAWIENIE PEŁNE\n\n\n"_mz,
              heading_text({.task_name = "GRA1.Z50",
                            .name_width = 68,
                            .package_indent = 9,
                            .centre = 39,
                            .centre_titles = true,
                            .full = true,
                            .titles = {"ABCD"}}));
    // No titles: the kind follows the package's name.
    EXPECT_EQ(date + blanks(67) + "\n" + hour + blanks(7) + "V E S T R A L\n\n\n" + blanks(28) +
                  "ZESTAWIENIE SKRÓCONE\n\n\n"_mz,
              heading_text({}));
}

// What a call writes to stdout (first) and stderr, caught in pipes that
// never block it.
std::pair<std::string, std::string> console_output(void (*call)()) {
    int out[2], err[2];
    if (pipe2(out, O_NONBLOCK) != 0 || pipe2(err, O_NONBLOCK) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    std::fflush(nullptr);
    const int saved_out = dup(1), saved_err = dup(2);
    dup2(out[1], 1);
    dup2(err[1], 2);
    call();
    std::fflush(nullptr);
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    for (const int fd : {saved_out, saved_err, out[1], err[1]}) close(fd);
    auto drain = [](int fd) {
        std::string text;
        char buf[512];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        close(fd);
        return text;
    };
    return {drain(out[0]), drain(err[0])};
}

TEST(ReportHeading, AClosedReportGetsNothing) {
    // A report that could not be opened is a null stream: the heading goes
    // nowhere - neither to the console in its place nor anywhere else.
    const auto [out, err] = console_output([] {
        cm_report_heading(nullptr, std::tm{}, {.task_name = "BUDOWA", .titles = {"A"}});
        cm_report_rule(nullptr, "", 5, "\n");
    });
    EXPECT_EQ("", out);
    EXPECT_EQ("", err);
}

TEST(ReportRule, TheLineBetweenItsEndsAndTheLineEnds) {
    char text[64] = {};
    std::FILE *f = fmemopen(text, sizeof text - 1, "w");
    ASSERT_NE(nullptr, f);
    cm_report_rule(f, "\xC0", 3, "\xD9\n\n");  // a frame's bottom corners
    cm_report_rule(f, "", 2, "\n");
    std::fclose(f);
    EXPECT_EQ(std::string("\xC0\xC4\xC4\xC4\xD9\n\n\xC4\xC4\n"), text);
}

}  // namespace
