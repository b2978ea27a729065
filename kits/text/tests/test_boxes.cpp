// Message, status and question boxes, the confirmation and timed waits,
// help and the fatal end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "tk_help.h"

namespace {

// Copies all PL_ROWS * PL_COLS cells, giving a snapshot that compares with == against a later one.
std::vector<PlCell> whole_screen() { return std::vector<PlCell>(pl_screen_cells(), pl_screen_cells() + PL_ROWS * PL_COLS); }

// Each cell gets 'a' + (r + c) % 26 in attribute 0x17, so row 1, column 2 holds 'd'. Neighbouring
// cells differ, so a restore at a wrong offset shows.
void fill_pattern() {
    for (int r = 0; r < PL_ROWS; ++r)
        for (int c = 0; c < PL_COLS; ++c) pl_set_cell(r, c, pl_cell(static_cast<unsigned char>('a' + (r + c) % 26), 0x17));
}

// What a script step saw while a dialogue waited. Empty cells and a help of -1 mean the step never
// ran.
struct Shown {
    std::vector<PlCell> cells;
    uint16_t shape = 0;
    int help = -1;
    // Row-major index r * PL_COLS + c, with the character in the low byte and the attribute in the
    // high byte, as cell_char and cell_attr read the live screen.
    unsigned char ch(int r, int c) const { return static_cast<unsigned char>(cells[r * PL_COLS + c] & 0xFF); }
    unsigned char attr(int r, int c) const { return static_cast<unsigned char>(cells[r * PL_COLS + c] >> 8); }
    std::string text(int r, int c, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(ch(r, c + i));
        return s;
    }
};

// A script step that notes what the screen shows while a dialogue waits.
void snapshot(Shown *into) {
    // Queued with script::then, this runs at the dialogue's first poll. It must be queued before
    // the keys that close the dialogue, or it would see the screen after the box is gone.
    script::then([into] {
        into->cells = whole_screen();
        into->shape = pl_cursor_shape();
        into->help = g_help_context;
    });
}

// Compares the rows from..to, both included, hence the (to + 1) * PL_COLS bound.
bool rows_equal(const std::vector<PlCell> &a, const std::vector<PlCell> &b, int from, int to) {
    for (int i = from * PL_COLS; i < (to + 1) * PL_COLS; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

using Boxes = KitTest;

// Each case gives the text length, the box's left and right frame columns and the column where the
// text starts. The box is the text plus six columns, centred. For 5 that is 11 columns: (80 - 11)
// / 2 = 34, so the frame runs 34..44 and the text starts at 37. At 74 the box fills 0..79, and any
// longer text is cut to 74 characters.
TEST_F(Boxes, MessageIsCutToItsBoxRingsAndRestoresWhatItCovered) {
    struct Case {
        int length;
        int left, right, c0;
    } cases[] = {{5, 34, 44, 37}, {74, 0, 79, 3}, {100, 0, 79, 3}};
    for (const Case &c : cases) {
        fill_pattern();
        const std::vector<PlCell> before = whole_screen();
        pl_set_cursor_shape(0x0607);
        g_help_context = 6;
        std::string text(c.length, 'm');
        if (c.length > 74) text[73] = 'E';  // the last character that fits
        Shown shown;
        script::use();
        snapshot(&shown);
        script::key(pl_key::ENTER);
        // The snapshot runs at its first poll, then the queued Enter closes it.
        tk_message(text.c_str());

        const std::string name = "length " + std::to_string(c.length);
        ASSERT_FALSE(shown.cells.empty()) << name;
        EXPECT_EQ(0xDA, shown.ch(22, c.left)) << name;
        EXPECT_EQ(0xD9, shown.ch(24, c.right)) << name;
        EXPECT_EQ(0xB3, shown.ch(23, c.left)) << name;
        const int shown_length = c.length > 74 ? 74 : c.length;
        EXPECT_EQ(text.substr(0, shown_length), shown.text(23, c.c0, shown_length)) << name;
        // The cell after the text is blank, so a cut text does not run into the frame.
        EXPECT_EQ(' ', shown.ch(23, c.c0 + shown_length)) << name;
        EXPECT_EQ(g_palette[PAL_FRAME], shown.attr(23, c.c0)) << name;
        if (c.left > 0) {
            // The cell just left of the frame keeps the pattern: the box spills nowhere.
            EXPECT_EQ(before[22 * PL_COLS + c.left - 1], shown.cells[22 * PL_COLS + c.left - 1]) << name;
        }
        EXPECT_TRUE(rows_equal(before, shown.cells, 0, 21)) << name;
        // While it waits, the cursor is hidden, the help context is 0 and one beep has sounded.
        // Afterwards the screen, cursor shape, help context and attribute are all as before.
        EXPECT_EQ(g_hidden_cursor, shown.shape) << name;
        EXPECT_EQ(0, shown.help) << name;
        EXPECT_EQ(1, script::beeps) << name;

        EXPECT_EQ(before, whole_screen()) << name;
        EXPECT_EQ(0x0607, pl_cursor_shape()) << name;
        EXPECT_EQ(6, g_help_context) << name;
        EXPECT_EQ(g_palette[PAL_NORMAL], pl_attr()) << name;
    }
}

TEST_F(Boxes, StatusBoxStaysWithoutWaitingUntilRemoved) {
    fill_pattern();
    const std::vector<PlCell> before = whole_screen();
    script::use();  // nothing will come: a wait would end the test
    tk_status("Czekaj...");  // (80 - 9) / 2 = 35
    // The frame runs from three left of the text start 35 to two past its end: 32..46.
    EXPECT_EQ(0xDA, cell_char(22, 32));
    EXPECT_EQ(0xBF, cell_char(22, 46));
    EXPECT_EQ("Czekaj...", screen_text(23, 35, 9));
    tk_status("Obliczenia trwaja");  // another one over the same background: 31, box 28..50
    EXPECT_EQ(0xDA, cell_char(22, 28));
    // Column 27 lies outside both boxes and still shows the pattern.
    EXPECT_EQ(before[22 * PL_COLS + 27], pl_cell_at(22, 27));
    tk_status("");
    // Removing the second box restores the pattern under the first one too. So the saved
    // background is the screen before any status box, not the first box.
    EXPECT_EQ(before, whole_screen());
    pl_set_cell(23, 40, pl_cell('!', 0x07));
    tk_status("");  // nothing is open: nothing to put back
    EXPECT_EQ('!', cell_char(23, 40));
}

TEST_F(Boxes, QuestionIgnoresEscAndRightClickAndAnswersWithTheChosenItem) {
    struct Case {
        int length;
        int left, right, c0;
        bool yes;
    } cases[] = {{4, 29, 49, 32, true}, {4, 29, 49, 32, false}, {63, 0, 79, 3, true}, {100, 0, 79, 3, false}};
    // A mouse must be present for the right click to reach the question at all.
    with_mouse();
    for (const Case &c : cases) {
        fill_pattern();
        const std::vector<PlCell> before = whole_screen();
        std::string text(c.length, 'q');
        const int shown_length = c.length > 63 ? 63 : c.length;
        // "Tak" starts one column after the text and "Nie" five further on: 37 and 42 for length
        // 4.
        const int tak = c.c0 + shown_length + 1, nie = c.c0 + shown_length + 6;
        Shown shown;
        script::use();
        snapshot(&shown);
        script::key(pl_key::ESC);
        script::click(5, 5, 1);
        script::key(pl_key::ESC);
        if (!c.yes) script::key(pl_key::RIGHT);
        script::key(pl_key::ENTER);
        const std::string name = "length " + std::to_string(c.length);
        EXPECT_EQ(c.yes ? 1 : 0, tk_ask_yes_no(text.c_str())) << name;

        EXPECT_EQ(0xDA, shown.ch(22, c.left)) << name;
        EXPECT_EQ(0xD9, shown.ch(24, c.right)) << name;
        EXPECT_EQ(text.substr(0, shown_length), shown.text(23, c.c0, shown_length)) << name;
        EXPECT_EQ(" Tak ", shown.text(23, tak, 5)) << name;
        EXPECT_EQ(" Nie ", shown.text(23, nie, 5)) << name;
        // The snapshot is taken before any key, so it shows the first choice, "Tak", highlighted.
        EXPECT_EQ(g_palette[PAL_INPUT], shown.attr(23, tak)) << name;
        EXPECT_EQ(g_palette[PAL_FRAME], shown.attr(23, nie)) << name;
        EXPECT_TRUE(rows_equal(before, shown.cells, 0, 21)) << name;
        EXPECT_EQ(before, whole_screen()) << name;
        EXPECT_EQ(g_palette[PAL_NORMAL], pl_attr()) << name;
    }
}

TEST_F(Boxes, ConfirmationReturnsTheKeyOrTheClickAndShowsHelpOnF1) {
    with_mouse();
    // A static is reachable from the capture-less lambda given to tk_hotkey_set.
    static int hot_calls = 0;
    struct Case {
        const char *name;
        int help;
        std::vector<std::function<void()>> steps;
        int want;
        bool help_shown;
    } cases[] = {
        {"a key", 0, {[] { pl_input_key(0x2D78); }}, 'x', false},
        {"F1 without help is a key", 0, {[] { pl_input_key(pl_key::F1); }}, tk_key::F1, false},
        {"F1 with help", 5, {[] { pl_input_key(pl_key::F1); }, [] { pl_input_key(pl_key::ENTER); }, [] {
             pl_input_key(0x1579);
         }},
         'y', true},
        {"hot key", 0, {[] { pl_input_key(pl_key::F2); }, [] { pl_input_key(0x2C7A); }}, 'z', false},
        {"left click", 0, {[] { script::click_now(40, 12); }}, tk_key::ENTER, false},
        {"right click", 3, {[] { script::click_now(40, 12, 1); }}, tk_key::ESC, false},
        {"click on F1-pomoc without help", 0, {[] { script::click_now(5, 0); }}, tk_key::ENTER, false},
        {"click on F1-pomoc with help", 5, {[] { script::click_now(5, 0); }, [] { pl_input_key(pl_key::ENTER); }, [] {
             script::click_now(40, 12, 1);
         }},
         tk_key::ESC, true},
    };
    // Each case starts on a blank screen with F2 bound, its own help context and the mouse
    // inactive.
    for (const Case &c : cases) {
        pl_screen_reset(0);
        tk_hotkey_set(tk_key::F2, [] { ++hot_calls; });
        g_help_context = static_cast<int16_t>(c.help);
        g_mouse_active = 0;
        bool help_shown = false;
        script::use();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Each input comes 50 ms after the one before it.
            script::then(c.steps[i], 50);
            // Whether the help window stands on the screen while the next input comes.
            if (i == 0 && c.steps.size() > 1) script::then([&help_shown] {
                // 20 ms after the first of several inputs, every row is scanned for the help
                // window's prompt.
                for (int r = 0; r < PL_ROWS; ++r)
                    for (int col = 0; col + 26 <= PL_COLS; ++col)
                        if (screen_text(r, col, 26) == " Naciśnij dowolny klawisz "_mz) help_shown = true;
            }, 20);
        }
        // F1 with a help context shows help, and the next input closes it before the real answer
        // counts. F2 runs its handler and the wait goes on. A left click is Enter and a right
        // click is Esc.
        EXPECT_EQ(c.want, tk_wait_confirm()) << c.name;
        EXPECT_EQ(c.help_shown, help_shown) << c.name;
        EXPECT_EQ(0, g_mouse_active) << c.name;
        // Drops whatever a case left behind, such as a press the driver still keeps.
        pl_input_clear();
    }
    // Over all cases, F2 is pressed once, in "hot key".
    EXPECT_EQ(1, hot_calls);
}

TEST_F(Boxes, HelpWithoutAContextShowsNothing) {
    script::use();  // a box would wait for input that never comes
    g_help_context = TK_HELP_NONE;
    tk_help();
    // With no context no box is drawn, so row 23 of the reset screen stays blank.
    EXPECT_EQ(' ', cell_char(23, 30));
}

TEST_F(Boxes, TimedWaitReturnsTheRawWordOfAKeyPressedInTime) {
    // The clock starts two seconds before a day's end: a wait measured as a
    // time of day would start again from zero there.
    const uint64_t start = 86'398'000;
    struct Case {
        int seconds;
        uint64_t key_after;  // 0: no key
        uint16_t key;
        uint16_t want;
    } cases[] = {
        {5, 4'990, 0x1E61, 0x1E61},
        {5, 3'000, pl_key::F1, pl_key::F1},  // the raw word, not the key code 315
        // Words with the scan code's top bit set stay unsigned in g_last_key.
        {5, 3'000, pl_key::F11, pl_key::F11},
        {5, 3'000, 0xFFFF, 0xFFFF},
        {5, 5'020, 0x1E61, 0},
        {1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        script::use(start);
        if (c.key_after) script::at(start + c.key_after, [k = c.key] { pl_input_key(k); });
        // A stale last key, which the wait must replace, with 0 on a timeout.
        g_last_key = 77;
        EXPECT_EQ(c.want, tk_wait_key_timed(c.seconds)) << c.seconds << "/" << c.key_after;
        EXPECT_EQ(c.want, g_last_key);
        if (c.want == 0) {
            const uint64_t waited = pl_clock_ms() - start;
            EXPECT_GE(waited, c.seconds * 1000u);
            // On a timeout the clock has moved past the full wait, but no more than 10 ms beyond
            // it.
            EXPECT_LE(waited, c.seconds * 1000u + 10);
        }
    }
}

TEST_F(Boxes, TimedWaitWithZeroWaitsUpTo9999Seconds) {
    struct Case {
        uint64_t key_at;  // 0: no key
        uint16_t want;
    } cases[] = {{9'998'000, 0x1E61}, {0, 0}};
    for (const Case &c : cases) {
        pl_input_clear();
        script::use();
        // Every poll with a timeout moves the clock by 500 ms, so 9999 s take about 20,000 polls.
        // The upper check allows one step of overshoot.
        script::idle_ms = 500;  // coarse steps: the wait is long
        if (c.key_at) script::at(c.key_at, [] { pl_input_key(0x1E61); });
        EXPECT_EQ(c.want, tk_wait_key_timed(0));
        if (c.want == 0) {
            EXPECT_GE(pl_clock_ms(), 9'999'000u);
            EXPECT_LE(pl_clock_ms(), 9'999'500u);
        }
    }
}

TEST_F(Boxes, TimedWaitOnATerminalSleepsUntilTheKeyOrItsEnd) {
    // A pump that blocks: the wait must hand it its deadline, or it would
    // sleep for ever when no key comes, and must not wake for nothing in
    // between (a poll every 10 ms would be 500 calls in five seconds).
    const uint64_t start = 1'000;
    struct Case {
        uint64_t key_after;  // 0: no key
        uint16_t want;
        uint64_t ends_after;
    } cases[] = {
        {0, 0, 5'000},
        {4'990, 0x1E61, 4'990},
        {5'020, 0, 5'000},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        script::use_blocking(start);
        if (c.key_after) script::at(start + c.key_after, [] { pl_input_key(0x1E61); });
        // The 5,020 case still ends at 5,000: pump_blocking wakes at the deadline, which comes
        // before the step is due.
        EXPECT_EQ(c.want, tk_wait_key_timed(5)) << c.key_after;
        EXPECT_EQ(start + c.ends_after, pl_clock_ms()) << c.key_after;
        EXPECT_LE(script::pumps, 6) << c.key_after;
    }
}

// Runs each test in a fresh directory made by mkdtemp, so the "error" file lands there. TearDown
// deletes the file, goes back, and removes the directory, which rmdir does only when it is empty.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "kit_text_XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        dir_ = templ;
        ASSERT_NE(nullptr, getcwd(old_, sizeof old_));
        ASSERT_EQ(0, chdir(dir_.c_str()));
    }
    void TearDown() override {
        std::remove("error");
        if (chdir(old_) == 0) rmdir(dir_.c_str());
    }
    std::string dir_;
    char old_[4096] = "";
};

using FatalEnd = TempDir;

// Registered with atexit in the child, this prints row 0 to stderr. It runs only if the end goes
// through exit. The death test's pattern then proves that the log text stood on screen at the end.
void report_screen_at_exit() {
    std::fprintf(stderr, "row 0: %s\n", screen_text(0, 0, 30).c_str());
}

TEST_F(FatalEnd, ClosesTheLogShowsItAndEndsWithCodeOne) {
    EXPECT_EXIT(
        {
            pl_fill(0, 0, 24, 79, '#', 0x07);
            g_error_log = std::fopen("error", "w");
            std::fputs("Brak pamieci na liste plikow\n", g_error_log);
            std::atexit(report_screen_at_exit);
            tk_fatal_exit();
        },
        ::testing::ExitedWithCode(1), "row 0: Brak pamieci na liste plikow");
    // EXPECT_EXIT ran the block in a child process; the parent reads the file that child left in
    // the temporary directory.
    std::ifstream in("error");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ("Brak pamieci na liste plikow\n", log.str());  // written out before the end

    // With no log, the end still gives code 1. The empty pattern accepts any stderr.
    EXPECT_EXIT(
        {
            g_error_log = nullptr;  // the log could not be created
            tk_fatal_exit();
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
