// Printing a report: what reaches the printer (a file standing for it),
// letter sets, PCL pages, and a printer that is not ready.
#include <iconv.h>

#include <filesystem>

#include "shell_fixture.h"
#include "ts_print.h"

namespace {

// What the printer routine said, instead of the kit's boxes.
struct Said {
    int messages = 0;
    int statuses = 0;
    int questions = 0;
    std::function<int()> answer = [] { return 0; };
} said;

const ReportPrintDialogs recorder = {
    [](const char *) { ++said.messages; },
    [](const char *) { ++said.statuses; },
    [] {
        ++said.questions;
        return said.answer();
    },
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

class Printing : public ShellTest {
protected:
    std::string saved_printer;
    bool had_printer = false;
    std::string printer;

    void SetUp() override {
        ShellTest::SetUp();
        if (const char *p = std::getenv("VESTRAL_PRINTER")) {
            had_printer = true;
            saved_printer = p;
        }
        printer = (dir / "printer.out").string();
        setenv("VESTRAL_PRINTER", printer.c_str(), 1);
        said = Said{};
    }
    void TearDown() override {
        if (had_printer) setenv("VESTRAL_PRINTER", saved_printer.c_str(), 1);
        else unsetenv("VESTRAL_PRINTER");
        ShellTest::TearDown();
    }
    std::string print(const std::string &report) {
        put_file("trace.!!!", report);
        EXPECT_EQ(1, ts_print_report("trace.!!!", TS_PRINT_LINE, &recorder));
        return slurp(printer);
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
        std::filesystem::remove(printer);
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
    std::filesystem::remove(printer);
    EXPECT_EQ(setup + printed(1, 61) + "\f" + printed(62, 122) + " \f", print(lines(1, 122) + "\f"));

    // A report without a form feed of its own still ends its full page.
    std::filesystem::remove(printer);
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
    EXPECT_EQ(0, ts_print_report("trace.!!!", TS_PRINT_LINE, &recorder));
    EXPECT_EQ(1, said.messages);
    EXPECT_FALSE(std::filesystem::exists(printer));
}

TEST_F(Printing, APrinterThatIsNotReadyAsksAndStopsOrGoesOn) {
    const std::string missing = (dir / "missing" / "printer.out").string();
    setenv("VESTRAL_PRINTER", missing.c_str(), 1);
    put_file("trace.!!!", lines(1, 3));

    // Stop: nothing printed.
    EXPECT_EQ(1, ts_print_report("trace.!!!", TS_PRINT_LINE, &recorder));
    EXPECT_EQ(1, said.questions);
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Go on once the printer is there: the same line is sent again and
    // the rest follows.
    said = Said{};
    said.answer = [&] {
        std::filesystem::create_directory(dir / "missing");
        return 1;
    };
    EXPECT_EQ(1, ts_print_report("trace.!!!", TS_PRINT_LINE, &recorder));
    EXPECT_EQ(1, said.questions);
    EXPECT_EQ(printed(1, 3), slurp(missing));
}

TEST_F(Printing, TheTextProgramsAskOnTheScreenAtOnceWhenThePaperIsOut) {
    // A missing printer reports "out of paper": the question comes without
    // the one-second waits for a busy printer.
    const std::string missing = (dir / "missing" / "printer.out").string();
    setenv("VESTRAL_PRINTER", missing.c_str(), 1);
    put_file("trace.!!!", lines(1, 3));
    bool asked = false;
    uint64_t asked_at = 0;
    steps::then([&] {
        asked = screen_has("Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku"_mz) &&
                screen_has("Czy chcesz kontynuować wydruk ?"_mz);
        asked_at = steps::clock_now;
        pl_input_key(pl_key::RIGHT);
    });
    steps::key(pl_key::ENTER);  // " NIE "
    EXPECT_EQ(1, ts_print_report("trace.!!!", TS_PRINT_LINE, &g_ts_print_dialogs));
    EXPECT_TRUE(asked);
    EXPECT_LT(asked_at, 1000u);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(screen_has("Drukarka nie jest gotowa"));
}

}  // namespace
