// The frame of every screen of the console programs and the solving
// dialogues around it: the title bar and its "(A)" marker, the solve-mode
// menu, the timed message, the final-results heading and the message that
// memory ran out.
#include <cstdio>
#include <string>

#include "backend.h"
#include "cs_fixture.h"
#include "headless.h"

namespace {

// Every test below runs in the ShellTest fixture, and the cases inside one test share its screen
// and globals, so each case first sets everything it later reads.
class Screens : public ShellTest {};

TEST_F(Screens, TitleBarShowsTitleFileAndFunction) {
    struct Case {
        int code;
        int auto_mode;
        std::string row1;  // the function's name, centred
        std::string marker;
        unsigned char marker_attr;
    } cases[] = {
        // "Rozwiązanie zadania": 19 characters from column (80 - 19) / 2.
        {4, 0, std::string(30, ' ') + "Rozwi\x86zanie zadania", "   ", TITLE},
        {4, 1, std::string(30, ' ') + "Rozwi\x86zanie zadania", "(A)", GETREAD},
        {0, 0, std::string(33, ' ') + "Wyb\xA2r funkcji", "   ", TITLE},
        {8, 1, std::string(28, ' ') + "Przyk\x92" "ad demonstracyjny", "(A)", GETREAD},
        {9, 0, "", "   ", TITLE},  // no such function: an empty second row
        {-1, 0, "", "   ", TITLE},
    };
    // The file name is set once for all cases, and each case expects it at column 62 of row 0.
    std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", "GRA1.Z20");
    for (const Case &c : cases) {
        // Filling all 25 rows with 'x' before each call means the checks below show that
        // prog_title_bar itself clears rows 2 to 24, rather than an earlier case having left them
        // blank.
        pl_fill(0, 0, 24, 79, 'x', 0x07);  // whatever was there before
        g_auto_mode = static_cast<int16_t>(c.auto_mode);
        prog_title_bar(c.code);
        // The 28 characters of the title from column 26.
        EXPECT_EQ("METODA PODZIA\x9CU I OGRANICZE\xA5", screen_text(0, 26, 28)) << c.code;
        EXPECT_EQ("F1-pomoc", screen_text(0, 2, 8));
        EXPECT_EQ("GRA1.Z20", screen_text(0, 62, 8));
        // The three cells from column 77 hold "(A)" in GETREAD only when g_auto_mode is nonzero;
        // otherwise they hold three blanks in TITLE, whatever the function code.
        EXPECT_EQ(c.marker, screen_text(0, 77, 3)) << c.code;
        EXPECT_EQ(c.marker_attr, cell_attr(0, 77)) << c.code;
        // Codes 9 and -1 name no function, so row 1 is left empty, yet it is still painted in
        // TITLE, as the loop below checks.
        EXPECT_EQ(c.row1, screen_row(1)) << c.code;
        for (int col : {0, 40, 76}) {
            EXPECT_EQ(TITLE, cell_attr(0, col));
            EXPECT_EQ(TITLE, cell_attr(1, col));
        }
        // The rest of the screen is cleared in the normal colour.
        for (int row : {2, 12, 24}) {
            EXPECT_EQ("", screen_row(row)) << row;
            EXPECT_EQ(NORMAL, cell_attr(row, 79)) << row;
        }
        // The current attribute left by prog_title_bar must be NORMAL, so that text printed next
        // comes out in the normal colour.
        EXPECT_EQ(NORMAL, pl_attr());
    }
}

TEST_F(Screens, ModeMenuSetsTheModeOrLeavesItAsItWas) {
    // After names what the screen must show once the menu returns: the wait screen, the title bar
    // with or without the marker, or the screen as it was.
    enum After { SAME_SCREEN, MARKER, NO_MARKER, WAIT_SCREEN };
    struct Case {
        const char *name;
        int auto_mode, final_mode, final_only;
        std::vector<uint16_t> keys;
        int start_row;  // the item highlighted when the menu opens
        int result, auto_after, final_after;
        After after;
    } cases[] = {
        {"conversational", 0, 0, 0, {pl_key::ENTER}, 20, 1, 0, 0, NO_MARKER},
        {"to automatic", 0, 0, 0, {pl_key::DOWN, pl_key::ENTER}, 20, 1, 1, 0, MARKER},
        {"to final", 0, 0, 0, {ch('3'), pl_key::ENTER}, 20, 1, 0, 1, WAIT_SCREEN},
        {"automatic again", 1, 0, 0, {pl_key::ENTER}, 21, 1, 1, 0, MARKER},
        {"automatic to conversational", 1, 0, 0, {pl_key::UP, pl_key::ENTER}, 21, 1, 0, 0, NO_MARKER},
        {"final again", 0, 1, 0, {pl_key::ENTER}, 22, 1, 0, 1, WAIT_SCREEN},
        {"Esc during an automatic run", 1, 0, 0, {pl_key::ESC}, 21, 0, 1, 0, SAME_SCREEN},
        {"given up", 0, 0, 0, {ch('4'), pl_key::ENTER}, 20, 0, 0, 0, SAME_SCREEN},
        {"final mode only", 0, 0, 1, {pl_key::ENTER}, 22, 1, 0, 0, SAME_SCREEN},
        {"final mode only, automatic run", 1, 0, 1, {pl_key::ENTER}, 22, 1, 1, 0, SAME_SCREEN},
        {"final mode only, given up", 0, 0, 1, {pl_key::DOWN, pl_key::ENTER}, 22, 0, 0, 0, SAME_SCREEN},
        {"final mode only, Esc", 0, 1, 1, {pl_key::ESC}, 22, 0, 0, 1, SAME_SCREEN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_auto_mode = static_cast<int16_t>(c.auto_mode);
        g_final_mode = static_cast<int16_t>(c.final_mode);
        g_final_only = static_cast<int16_t>(c.final_only);
        prog_title_bar(CS_FN_SOLVE);
        // Row 21 lies under the menu box, so its text is kept to check afterwards that the menu
        // put back what it covered.
        ck_print_at(0, 21, NORMAL, 80, "%s", "a line of the step the student left");
        const std::string row21 = screen_row(21);
        // This is the caller's help context. The menu uses 9901 while it waits and must restore
        // this value on return.
        g_help_context = 9010;

        // When only the final mode is offered the box starts two rows lower, so its corner and
        // heading are read at row 21 instead of 19.
        int top = c.final_only ? 21 : 19;
        std::string seen_title;
        int seen_help = 0;
        unsigned char seen_start = 0, seen_corner_attr = 0;
        unsigned char seen_corner = 0;
        // The box exists only while the menu waits for a key, so what it shows is captured in the
        // waiting callback, before the covered rows are restored.
        when_waiting([&] {
            seen_title = screen_text(top, 24, 32);
            seen_help = g_help_context;
            seen_start = cell_attr(c.start_row, 26);
            seen_corner = cell_char(top, 24);
            seen_corner_attr = cell_attr(top, 24);
        });
        // The keys are queued before the call, and the menu reads them in this order.
        for (uint16_t k : c.keys) script::key(k);
        // The result is 1 when a mode was taken and 0 for Esc or giving up. In final-only cases
        // Enter gives 1 but still leaves g_final_mode as it was.
        EXPECT_EQ(c.result, cs_solve_mode_menu());
        EXPECT_EQ(c.auto_after, g_auto_mode);
        EXPECT_EQ(c.final_after, g_final_mode);
        // g_final_only is only read by the menu, never changed.
        EXPECT_EQ(c.final_only, g_final_only);
        EXPECT_EQ(9010, g_help_context);

        // The box in the prompt colour, its heading centred in the info colour.
        EXPECT_EQ(9901, seen_help);
        EXPECT_EQ(0xC9, seen_corner);  // ╔: a double frame
        EXPECT_EQ(PROMPT, seen_corner_attr);
        const std::string heading = c.final_only ? " Rozwi\x86zywanie zadania. " : " Rozwi\x86zywanie zadania ";
        EXPECT_EQ(heading, seen_title.substr(4, heading.size()));
        // The highlight at opening follows the current mode: row 20 for conversational, 21 for
        // automatic, and 22 for final or when final is the only choice.
        EXPECT_EQ(PROMPT_ACTIVE, seen_start);

        // Taking final mode, outside final-only, clears the screen and centres the wait message on
        // row 15. Every other outcome restores the rows the box covered.
        switch (c.after) {
        case WAIT_SCREEN:
            EXPECT_EQ(std::string(33, ' ') + "Prosz\x91 czeka\x8D", screen_row(15));
            EXPECT_EQ("", screen_row(0));
            break;
        case MARKER:
        case NO_MARKER:
        case SAME_SCREEN:
            EXPECT_EQ(row21, screen_row(21));  // the screen is back
            EXPECT_EQ(NORMAL, cell_attr(23, 30));
            // For SAME_SCREEN cases the title bar marker is left unchecked.
            if (c.after == SAME_SCREEN) break;
            EXPECT_EQ(c.after == MARKER ? "(A)" : "   ", screen_text(0, 77, 3));
            EXPECT_EQ(c.after == MARKER ? GETREAD : TITLE, cell_attr(0, 77));
            break;
        }
    }
}

TEST_F(Screens, TimedMessagePutsTheBottomRowsBack) {
    struct Case {
        bool key;  // ended by a key, else by the time limit
    } cases[] = {{true}, {false}};
    for (const Case &c : cases) {
        // Rows 22 to 24 are redrawn before each case, so each time the message box on row 23 must
        // put back all three.
        for (int row = 22; row <= 24; ++row) ck_print_at(0, row, 0x07, 80, "row %d of the screen", row);
        std::string shown;
        // Without a key, the wait must advance the scripted clock by at least 5000 for the limit
        // of 5 passed below.
        uint64_t start = script::clock_now;
        when_waiting([&] { shown = screen_row(23); });
        if (c.key) script::key(ch('x'));
        cs_message_wait("Brak rozwi\x86zania", 5);
        // "Brak rozwiązania" (16) centred, in a frame 6 wider.
        EXPECT_EQ("\xB3  Brak rozwi\x86zania  \xB3", shown.substr(29)) << c.key;
        for (int row = 22; row <= 24; ++row) {
            EXPECT_EQ("row " + std::to_string(row) + " of the screen", screen_row(row)) << c.key;
            EXPECT_EQ(0x07, cell_attr(row, 0));
        }
        if (!c.key) { EXPECT_GE(script::clock_now - start, 5000u); }
        // The key that ends the message is consumed, leaving g_pushed_key at 0 so no later read
        // sees it.
        EXPECT_EQ(0, g_pushed_key);
    }
}

TEST_F(Screens, FinalResultsHeadingGoesIntoBothReports) {
    FILE *full = std::tmpfile(), *shorter = std::tmpfile();
    ASSERT_TRUE(full && shorter);
    const std::string heading = "\n\nWYNIKI KO\xA5" "COWE\n\n";  // Ń is 0xA5 in Mazovia
    // contents reads a stream from its start, then seeks back to the end so that the next heading
    // is appended after the earlier one.
    auto contents = [](FILE *f) {
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::fseek(f, 0, SEEK_END);
        return s;
    };
    g_full_stream = full;
    g_short_stream = shorter;
    cs_trace_final_header();
    EXPECT_EQ(heading, contents(full));
    EXPECT_EQ(heading, contents(shorter));
    // With the short report not open only the full one is written.
    g_short_stream = nullptr;
    cs_trace_final_header();
    // The full report now holds the heading twice, while the short one is unchanged.
    EXPECT_EQ(heading + heading, contents(full));
    EXPECT_EQ(heading, contents(shorter));
    std::fclose(full);
    std::fclose(shorter);
    // Both stream globals end null, so no later test writes to the closed files.
    g_full_stream = nullptr;
}

TEST_F(Screens, OutOfMemoryIsToldOnThePlainConsoleAndReturnsTheCode) {
    // On the headless backend the message becomes plain console text, which pl_headless_console
    // returns, and the scripted Enter answers its key prompt.
    pl_use_backend(&pl_headless_backend);
    pl_headless_load_script("Enter\n");
    // cs_out_of_memory returns the code it is given unchanged.
    EXPECT_EQ(10, cs_out_of_memory(10));
    EXPECT_EQ("\nZa ma\x92o pami\x91" "ci do uruchomienia programu\n\nNaci\x9Enij dowolny klawisz dla kontynuacji ...",
              pl_headless_console());
    // A result of 0 shows the Enter was read by the prompt rather than left pending.
    EXPECT_EQ(0, pl_key_test());  // the key was taken
}

}  // namespace
