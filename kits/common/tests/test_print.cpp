// Printing a report: what reaches the printer (a file standing for it),
// letter sets, PCL pages, and a printer that is not ready.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "backend.h"
#include "cm_options.h"
#include "cm_print.h"
#include "platform.h"
#include "printer_file.h"

namespace {

// What the printer routine said, instead of the kit's boxes.
struct Said {
    int messages = 0;
    std::string message;  // the last one
    int statuses = 0;
    int questions = 0;
    std::function<int()> answer = [] { return 0; };
} said;

const char REFUSED[] = "the printer refused the job";

const ReportPrintDialogs recorder = {
    [](const char *text) {
        ++said.messages;
        said.message = text;
    },
    [](const char *) { ++said.statuses; },
    [] {
        ++said.questions;
        return said.answer();
    },
    REFUSED,
};

// Sets (nullptr: removes) an environment variable for the length of a scope.
class EnvVar {
public:
    EnvVar(const char *name, const char *value) : name_(name) {
        if (const char *old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

// UTF-8 text in another code page, converted by the C library.
std::string in_code_page(const char *page, const std::string &utf8) {
    iconv_t cd = iconv_open(page, "UTF-8");
    EXPECT_NE(reinterpret_cast<iconv_t>(-1), cd);
    std::string out(utf8.size() * 2, '\0');
    char *in = const_cast<char *>(utf8.data());
    size_t in_left = utf8.size();
    char *o = out.data();
    size_t out_left = out.size();
    EXPECT_NE(static_cast<size_t>(-1), iconv(cd, &in, &in_left, &o, &out_left));
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

std::string printed_line(const std::string &text) { return " " + text + "\r\n"; }

std::string lines(int from, int to) {
    std::string s;
    char line[32];
    for (int i = from; i <= to; ++i) {
        std::snprintf(line, sizeof line, "Linia %03d\n", i);
        s += line;
    }
    return s;
}

// The same lines as the printer gets them.
std::string printed(int from, int to) {
    std::string s;
    char line[32];
    for (int i = from; i <= to; ++i) {
        std::snprintf(line, sizeof line, "Linia %03d", i);
        s += printed_line(line);
    }
    return s;
}

// Each test runs in a directory of its own with a file for the printer.
class Printing : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::filesystem::path previous_dir;
    std::optional<PrinterFile> printer;

    void SetUp() override {
        previous_dir = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "vestral-print-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
        dir = tmpl;
        std::filesystem::current_path(dir);
        pl_use_backend(nullptr);
        pl_input_clear();
        printer.emplace((dir / "printer.out").string());
        g_printer_letters = 2;
        g_printer_mode = 0;
        said = Said{};
    }
    void TearDown() override {
        printer.reset();
        std::filesystem::current_path(previous_dir);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static void put_file(const std::string &path, const std::string &bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string print(const std::string &report) {
        put_file("trace.!!!", report);
        EXPECT_EQ(1, cm_print_report("trace.!!!", CM_PRINT_LINE, &recorder));
        return printer->printed();
    }
};

TEST_F(Printing, LettersFollowThePrinterLetterSet) {
    // Left in UTF-8: the C library's converter is the independent judge of
    // what the Latin 2 printer gets.
    const char *const letters = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
    const std::string report = std::string("ĄĆĘŁŃÓŚŹŻąćęłńóśźż │─┼┌┐└┘├┤ +|"_mz) + "\n";
    struct Case {
        int set;
        std::string expected;
    } cases[] = {
        {0, printed_line(std::string("ĄĆĘŁŃÓŚŹŻąćęłńóśźż │─┼┌┐└┘├┤ +|"_mz))},
        {1, printed_line(in_code_page("CP852", letters) + std::string(" │─┼┌┐└┘├┤ +|"_mz))},
        // Plain letters: the vertical line becomes a blank, every other
        // box character a dash.
        {2, printed_line("ACELNOSZZacelnoszz  -------- +|")},
    };
    for (const Case &c : cases) {
        g_printer_letters = static_cast<int16_t>(c.set);
        std::filesystem::remove(printer->path());
        EXPECT_EQ(c.expected, print(report)) << "letter set " << c.set;
    }
}

TEST_F(Printing, PclSetUpFirstAndAPageBreakAfterEvery61Lines) {
    g_printer_mode = 1;
    const std::string setup = "\x1b&l0A\x1b&l0O\x1b&l0L\x1b" "9\x1b(\x1b&k5W\x1b&l1E\x1b(17U\x1b(s0P\x1b(s10.50H"
                              "\x1b(s12V\x1b(s3T\x1b(s17U";
    ASSERT_EQ(65u, setup.size());

    // 130 lines and the report's own form feed: breaks after 61 and 122,
    // none added at the end.
    EXPECT_EQ(setup + printed(1, 61) + "\f" + printed(62, 122) + "\f" + printed(123, 130) + " \f",
              print(lines(1, 130) + "\f"));

    // When the report's form feed follows the 122nd line, it is the only
    // break there: no empty sheet.
    std::filesystem::remove(printer->path());
    EXPECT_EQ(setup + printed(1, 61) + "\f" + printed(62, 122) + " \f", print(lines(1, 122) + "\f"));

    // A report without a form feed of its own still ends its full page.
    std::filesystem::remove(printer->path());
    EXPECT_EQ(setup + printed(1, 61) + "\f", print(lines(1, 61)));
}

TEST_F(Printing, APlainPrinterGetsNeitherSetUpNorPageBreaks) {
    EXPECT_EQ(printed(1, 130) + " \f", print(lines(1, 130) + "\f"));
    EXPECT_EQ(0, said.questions);
    EXPECT_EQ(1, said.statuses);
}

TEST_F(Printing, ALongLinePrintsInChunksEachOnALineOfItsOwn) {
    const std::string wide(150, 'x');
    EXPECT_EQ(printed_line(std::string(99, 'x')) + printed_line(std::string(51, 'x')) + printed_line("end"),
              print(wide + "\nend\n"));
}

TEST_F(Printing, AMissingReportIsReportedAndNothingPrinted) {
    EXPECT_EQ(0, cm_print_report("trace.!!!", CM_PRINT_LINE, &recorder));
    EXPECT_EQ(1, said.messages);
    EXPECT_FALSE(std::filesystem::exists(printer->path()));
}

TEST_F(Printing, APrinterThatIsNotReadyAsksAndStopsOrGoesOn) {
    const std::string missing = (dir / "missing" / "printer.out").string();
    printer->point_to(missing);
    put_file("trace.!!!", lines(1, 3));

    // Stop: nothing printed.
    EXPECT_EQ(1, cm_print_report("trace.!!!", CM_PRINT_LINE, &recorder));
    EXPECT_EQ(1, said.questions);
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Go on once the printer is there: the same line is sent again and
    // the rest follows.
    said = Said{};
    said.answer = [&] {
        std::filesystem::create_directory(dir / "missing");
        return 1;
    };
    EXPECT_EQ(1, cm_print_report("trace.!!!", CM_PRINT_LINE, &recorder));
    EXPECT_EQ(1, said.questions);
    EXPECT_EQ(printed(1, 3), printer->printed());
}

TEST_F(Printing, AJobTheSpoolerRefusesIsSaidAndOneItTakesIsNot) {
    // Without a printer file the job goes to the lp found on PATH, here a
    // script that keeps what it was given and ends with the case's code,
    // as lp does with no printer to send to.
    std::filesystem::create_directory(dir / "bin");
    const std::string kept = (dir / "spooled").string();
    put_file("trace.!!!", lines(1, 3));
    struct Case {
        int code;
        int messages;
        std::string message;
    } cases[] = {{0, 0, ""}, {1, 1, REFUSED}, {2, 1, REFUSED}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        put_file((dir / "bin" / "lp").string(),
                 "#!/bin/sh\n/bin/cat \"$1\" > '" + kept + "'\necho 'lp: no default destination' >&2\nexit " +
                     std::to_string(c.code) + "\n");
        std::filesystem::permissions(dir / "bin" / "lp", std::filesystem::perms::owner_all);
        EnvVar no_file("VESTRAL_PRINTER", nullptr);
        EnvVar path("PATH", (dir / "bin").c_str());
        EnvVar spool("TMPDIR", dir.c_str());
        said = Said{};
        EXPECT_EQ(1, cm_print_report("trace.!!!", CM_PRINT_LINE, &recorder));
        EXPECT_EQ(c.messages, said.messages);
        EXPECT_EQ(c.message, said.message);
        EXPECT_EQ(0, said.questions);  // the spooler was there to take the lines
        std::ifstream spooled(kept, std::ios::binary);
        EXPECT_EQ(printed(1, 3), std::string(std::istreambuf_iterator<char>(spooled), {}));
        EXPECT_FALSE(std::filesystem::exists(printer->path()));
    }
}

}  // namespace
