// The report viewer, printing and the file copy.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ck_help.h"
#include "cm_print.h"
#include "console_fixture.h"

// The program's title bar: the tests only note which function drew it.
std::vector<int> g_title_bars;
void prog_title_bar(int code) {
    g_title_bars.push_back(code);
    ck_print_at(0, 0, ck_colour(CK_TITLE), 80, " F1-pomoc  [%d]", code);
}

namespace {

void write_file(const std::string &name, const std::string &content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

std::string read_file(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string &name) {
    struct stat sb;
    return stat(name.c_str(), &sb) == 0;
}

// A report of n lines "Wiersz   1" ... with CR LF line ends, as the
// programs write them.
std::string numbered(int n) {
    std::string text;
    char line[32];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(line, sizeof line, "Wiersz %3d\r\n", i);
        text += line;
    }
    return text;
}

class Report : public ConsoleTest {
protected:
    InTempDir dir;
    void SetUp() override {
        ConsoleTest::SetUp();
        g_title_bars.clear();
        script::use();
    }
};

// What the viewer showed at one moment.
struct View {
    std::vector<std::string> rows;  // screen rows 3..23, 80 characters each
    int cursor_row = -1, cursor_col = -1;
    std::string line(int window_row) const { return rows[window_row - 1].substr(0, 10); }
};

class Viewer : public Report {
protected:
    std::vector<View> views;
    // Looks at the screen while the viewer waits, then sends the keys.
    void look_then(std::vector<uint16_t> keys) {
        script::then([this, keys] {
            View v;
            for (int r = 3; r <= 23; ++r) v.rows.push_back(screen_text(r, 0, 80));
            pl_cursor_get(&v.cursor_row, &v.cursor_col);
            views.push_back(v);
            for (uint16_t k : keys) pl_input_key(k);
        });
    }
    // Sends keys at the next wait without looking (the keyboard holds 64).
    void then_keys(std::vector<uint16_t> keys) {
        script::then([keys] {
            for (uint16_t k : keys) pl_input_key(k);
        });
    }
};

TEST_F(Viewer, ShortReportOnlyMovesTheCursor) {
    write_file("trace.!!!", numbered(10));
    look_then(std::vector<uint16_t>(25, pl_key::DOWN));
    look_then({pl_key::PGUP});
    look_then({pl_key::CTRL_END});
    look_then({pl_key::ESC});
    EXPECT_EQ(1, ck_view_file("trace.!!!"));
    ASSERT_EQ(4u, views.size());
    EXPECT_EQ("Wiersz   1", views[0].line(1));
    EXPECT_EQ("Wiersz  10", views[0].line(10));
    EXPECT_EQ(std::string(80, ' '), views[0].rows[10]);  // beyond the end: blank
    EXPECT_EQ(23, views[0].cursor_row);                   // starts on window row 21
    EXPECT_EQ(23, views[1].cursor_row);                   // Down cannot pass it
    EXPECT_EQ("Wiersz   1", views[1].line(1));            // nothing scrolled
    EXPECT_EQ(3, views[2].cursor_row);
    EXPECT_EQ(23, views[3].cursor_row);
}

TEST_F(Viewer, LongReportPagesAndJumpsToItsEnds) {
    write_file("trace.!!!", numbered(100));
    look_then({pl_key::PGDN});
    look_then({pl_key::CTRL_END});
    look_then({pl_key::UP, pl_key::UP});
    look_then({pl_key::CTRL_HOME});
    look_then({pl_key::UP, pl_key::DOWN});
    look_then({pl_key::ESC});
    EXPECT_EQ(1, ck_view_file("trace.!!!"));
    ASSERT_EQ(6u, views.size());
    EXPECT_EQ("Wiersz   1", views[0].line(1));
    EXPECT_EQ("Wiersz  21", views[0].line(21));
    // PgDn from row 21: lines 22..42, the cursor on the last.
    EXPECT_EQ("Wiersz  22", views[1].line(1));
    EXPECT_EQ("Wiersz  42", views[1].line(21));
    EXPECT_EQ(23, views[1].cursor_row);
    // Ctrl+End: lines 80..100.
    EXPECT_EQ("Wiersz  80", views[2].line(1));
    EXPECT_EQ("Wiersz 100", views[2].line(21));
    EXPECT_EQ(23, views[2].cursor_row);
    EXPECT_EQ(21, views[3].cursor_row);
    // Ctrl+Home: lines 1..21, the cursor on the first.
    EXPECT_EQ("Wiersz   1", views[4].line(1));
    EXPECT_EQ(3, views[4].cursor_row);
    EXPECT_EQ("Wiersz   1", views[5].line(1));  // Up on the first line does nothing
    EXPECT_EQ(4, views[5].cursor_row);
}

TEST_F(Viewer, LongLinesShiftSidewaysUpToTheirLastColumns) {
    // A line of 250 characters whose character at place i (from 1) is the
    // last digit of i, and a line with a tab.
    std::string wide;
    for (int i = 1; i <= 250; ++i) wide += static_cast<char>('0' + i % 10);
    write_file("trace.!!!", wide + "\r\na\tb\r\n");
    look_then({pl_key::END});
    look_then({pl_key::HOME});
    look_then(std::vector<uint16_t>(40, pl_key::RIGHT));
    then_keys(std::vector<uint16_t>(40, pl_key::RIGHT));
    look_then({pl_key::LEFT});
    look_then({pl_key::HOME, pl_key::LEFT, pl_key::CTRL_HOME});
    look_then({pl_key::ESC});
    EXPECT_EQ(1, ck_view_file("trace.!!!"));
    ASSERT_EQ(6u, views.size());
    EXPECT_EQ("a b", views[0].rows[1].substr(0, 3));  // the tab is one blank
    // End: columns 201..280 of the line, the cursor in screen column 79.
    EXPECT_EQ(wide.substr(200, 50) + std::string(30, ' '), views[1].rows[0]);
    EXPECT_EQ(79, views[1].cursor_col);
    EXPECT_EQ(wide.substr(0, 80), views[2].rows[0]);
    EXPECT_EQ(0, views[2].cursor_col);
    // 79 steps reach column 79, the 80th shifts the view by one.
    EXPECT_EQ(wide.substr(1, 80), views[3].rows[0]);
    EXPECT_EQ(79, views[3].cursor_col);
    EXPECT_EQ(78, views[4].cursor_col);
    EXPECT_EQ(wide.substr(1, 80), views[4].rows[0]);
    // Ctrl+Home puts the view back at column 1.
    EXPECT_EQ(wide.substr(0, 80), views[5].rows[0]);
}

TEST_F(Viewer, EndShowsALineToItsTwoHundredEightiethCharacter) {
    // Lines of 279, 280 and 281 characters, each character the last digit
    // of its place, then a short line: End shows places 201 to 280, a
    // longer line is cut there and the line after it is still its own.
    auto digits = [](int n) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += static_cast<char>('0' + i % 10);
        return s;
    };
    write_file("trace.!!!", digits(279) + "\r\n" + digits(280) + "\r\n" + digits(281) + "\r\nkoniec\r\n");
    look_then({pl_key::END});
    look_then({pl_key::ESC});
    EXPECT_EQ(1, ck_view_file("trace.!!!"));
    ASSERT_EQ(2u, views.size());
    const std::string last80 = digits(280).substr(200);
    EXPECT_EQ(last80.substr(0, 79) + " ", views[1].rows[0]);
    EXPECT_EQ(last80, views[1].rows[1]);
    EXPECT_EQ('0', views[1].rows[1][79]);  // place 280
    EXPECT_EQ(last80, views[1].rows[2]);
    EXPECT_EQ(std::string(80, ' '), views[1].rows[3]);
    EXPECT_EQ("koniec", views[0].rows[3].substr(0, 6));
}

TEST_F(Viewer, ShowsOverTheTitleBarAndRestoresTheScreen) {
    write_file("trace.!!!", std::string("Zadanie rozwiązane"_mz) + "\r\n");
    g_screen_letters = 2;
    pl_fill(0, 0, 24, 79, '#', 0x1A);
    pl_cursor_set(7, 9);
    pl_set_cursor_shape(0x0102);
    int help_seen = 0;
    script::then([&] {
        help_seen = g_help_context;
        EXPECT_EQ("Zadanie rozwiazane", screen_text(3, 0, 18));
        pl_input_key(pl_key::ESC);
    });
    EXPECT_EQ(1, ck_view_file("trace.!!!"));
    EXPECT_EQ(9999, help_seen);
    EXPECT_EQ(std::vector<int>{5}, g_title_bars);
    EXPECT_EQ(std::string(80, '#'), screen_text(0, 0, 80));
    EXPECT_EQ(std::string(80, '#'), screen_text(3, 0, 80));
    int row, col;
    pl_cursor_get(&row, &col);
    EXPECT_EQ(7, row);
    EXPECT_EQ(9, col);
    EXPECT_EQ(0x0102, pl_cursor_shape());

    // A report that cannot be read shows nothing.
    EXPECT_EQ(0, ck_view_file("brak.!!!"));
    EXPECT_EQ(std::vector<int>{5}, g_title_bars);
}

class Printing : public Report {
protected:
    std::string printer;
    void SetUp() override {
        Report::SetUp();
        printer = dir.path() + "/drukarka";
        setenv("VESTRAL_PRINTER", printer.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VESTRAL_PRINTER");
        Report::TearDown();
    }
};

TEST_F(Printing, PageBreaksAndTheSetUpByPrinterKind) {
    const std::string setup(g_pcl_setup, CM_PCL_SETUP_LENGTH);
    struct Case {
        const char *name;
        int mode, lines;
        std::vector<size_t> feeds_after;  // form feeds after these lines
    } cases[] = {
        {"PCL, one page", 1, 61, {61}},
        {"PCL, a line more", 1, 62, {61, 62}},
        {"PCL, two pages and a bit", 1, 130, {61, 122, 130}},
        {"plain printer", 0, 100, {100}},
        {"plain printer, one line", 0, 1, {1}},
    };
    for (const Case &c : cases) {
        std::remove(printer.c_str());
        g_printer_mode = static_cast<int16_t>(c.mode);
        write_file("trace.!!!", numbered(c.lines));
        EXPECT_EQ(1, ck_print_file("trace.!!!")) << c.name;
        // Expected output built line by line: a line end, a blank, the line.
        std::string want = c.mode == 1 ? setup : "";
        for (int i = 1; i <= c.lines; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "\r\n Wiersz %3d", i);
            want += line;
            if (std::find(c.feeds_after.begin(), c.feeds_after.end(), static_cast<size_t>(i)) != c.feeds_after.end())
                want += '\f';
        }
        EXPECT_EQ(want, read_file(printer)) << c.name;
    }
    // An empty report prints nothing at all.
    std::remove(printer.c_str());
    g_printer_mode = 1;
    write_file("trace.!!!", "");
    EXPECT_EQ(1, ck_print_file("trace.!!!"));
    EXPECT_FALSE(exists(printer));
}

TEST_F(Printing, LettersAreConvertedForThePrinter) {
    // "│ ąb─" : a vertical line, ą, b and a horizontal line.
    const std::string line = "\xB3 \x86" "b\xC4";
    struct Case {
        int letters;
        std::string want;
    } cases[] = {
        {0, "\xB3 \x86" "b\xC4"},
        {1, "\xB3 \xA5" "b\xC4"},
        {2, "  ab-"},
    };
    for (const Case &c : cases) {
        std::remove(printer.c_str());
        g_printer_letters = static_cast<int16_t>(c.letters);
        write_file("trace.!!!", line + "\r\n");
        ck_print_file("trace.!!!");
        EXPECT_EQ("\r\n " + c.want + "\f", read_file(printer)) << c.letters;
    }
}

TEST_F(Printing, PrinterNotReadyAsksAndTheStudentStopsOrRetries) {
    // The printer is a file in a directory that is not there yet: the
    // printer is not ready until the test makes it.
    const std::string later = dir.path() + "/pozniej";
    setenv("VESTRAL_PRINTER", (later + "/drukarka").c_str(), 1);
    write_file("trace.!!!", numbered(3));

    std::string message;
    int help_seen = 0;
    script::then([&] {
        message = screen_text(15, 0, 80);
        help_seen = g_help_context;
        pl_input_key(pl_key::ENTER);  // "Nie", the default
    });
    const uint64_t start = pl_clock_ms();
    EXPECT_EQ(1, ck_print_file("trace.!!!"));
    // An error bit gives the question at once, without waiting for the printer.
    EXPECT_LT(pl_clock_ms() - start, 1000u);
    EXPECT_NE(std::string::npos, message.find("Drukarka nie jest gotowa do pracy lub wyst"));
    EXPECT_EQ(9004, help_seen);
    EXPECT_EQ(CK_HELP_NONE, g_help_context);
    EXPECT_EQ((std::vector<int>{6, 6}), g_title_bars);
    EXPECT_FALSE(exists(later + "/drukarka"));

    // "Tak" after the printer was made ready: everything is printed.
    g_title_bars.clear();
    script::then([&] {
        mkdir(later.c_str(), 0755);
        pl_input_key(pl_key::LEFT);
        pl_input_key(pl_key::ENTER);
    });
    EXPECT_EQ(1, ck_print_file("trace.!!!"));
    EXPECT_EQ("\r\n Wiersz   1\r\n Wiersz   2\r\n Wiersz   3\f", read_file(later + "/drukarka"));
    EXPECT_EQ((std::vector<int>{6, 6, 6}), g_title_bars);  // print, question, going on

    EXPECT_EQ(0, ck_print_file("brak.!!!"));
}

TEST_F(Printing, AJobTheSpoolerRefusesIsSaidAndOneItTakesIsNot) {
    // Without a printer file the job goes to the lp on PATH, here a script
    // that keeps the job and ends with the case's code, as lp does when
    // there is no printer to send to.
    const std::string bin = dir.path() + "/bin", kept = dir.path() + "/spooled";
    mkdir(bin.c_str(), 0755);
    write_file("trace.!!!", numbered(2));
    const char *old_path = std::getenv("PATH");
    const std::string saved_path = old_path ? old_path : "";
    struct Case {
        int code;
        bool said;
    } cases[] = {{0, false}, {1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        write_file(bin + "/lp", "#!/bin/sh\n/bin/cat \"$1\" > '" + kept + "'\nexit " + std::to_string(c.code) + "\n");
        chmod((bin + "/lp").c_str(), 0755);
        unsetenv("VESTRAL_PRINTER");
        setenv("PATH", bin.c_str(), 1);
        setenv("TMPDIR", dir.path().c_str(), 1);
        g_title_bars.clear();
        std::string message;
        if (c.said) {
            script::then([&] {
                message = screen_text(15, 0, 80);
                pl_input_key(pl_key::ENTER);
            });
        }
        EXPECT_EQ(1, ck_print_file("trace.!!!"));
        setenv("PATH", saved_path.c_str(), 1);
        unsetenv("TMPDIR");
        EXPECT_EQ("\r\n Wiersz   1\r\n Wiersz   2\f", read_file(kept));
        if (c.said) {
            EXPECT_NE(std::string::npos, message.find("Drukarka nie jest gotowa do pracy lub wyst")) << message;
            EXPECT_EQ((std::vector<int>{6, 6}), g_title_bars);
        } else {
            EXPECT_EQ((std::vector<int>{6}), g_title_bars);
        }
        EXPECT_TRUE(script::steps.empty());
    }
}

TEST_F(Report, CopyIsByteForByteWithTheLettersForThePrinter) {
    const std::string source = std::string("a\xB3\x86\r\n\x00\xC4\xA7z\n", 10);
    struct Case {
        int convert, letters;
        std::string want;
    } cases[] = {
        {0, 2, source},
        {1, 0, source},
        {1, 1, std::string("a\xB3\xA5\r\n\x00\xC4\xBEz\n", 10)},
        {1, 2, std::string("a a\r\n\x00-zz\n", 10)},
    };
    for (const Case &c : cases) {
        write_file("trace1.!!!", source);
        write_file("WYNIK.TXT", "stary");
        g_printer_letters = static_cast<int16_t>(c.letters);
        EXPECT_EQ(1, ck_copy_text_file("trace1.!!!", "WYNIK.TXT", c.convert)) << c.convert << "/" << c.letters;
        EXPECT_EQ(c.want, read_file("WYNIK.TXT")) << c.convert << "/" << c.letters;
    }
    // Neither file can be opened: 0, and nothing is created.
    EXPECT_EQ(0, ck_copy_text_file("brak.!!!", "NOWY.TXT", 0));
    EXPECT_FALSE(exists("NOWY.TXT"));
    EXPECT_EQ(0, ck_copy_text_file("trace1.!!!", "brak/NOWY.TXT", 0));
    EXPECT_EQ(source, read_file("trace1.!!!"));
}

}  // namespace
