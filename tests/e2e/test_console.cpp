// The console kit driven as a student would drive it, over the small
// console program: its menu (" 1." form, " 2." pick list, " 3." table,
// " 4." report viewer, " 5." printing, " 6." copy, " 0." end), with the
// colours of "colors.def" under "/C", help on F1 and the end on Ctrl+C.
// After each command the program waits for a key ("Naciśnij dowolny
// klawisz"), and the menu comes back on the item chosen last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"

namespace {

const std::string CONTINUE = "Space\n";
const std::string LEAVE = "Esc\nEnter\n";  // Esc in the menu, then "Tak" (the default) to the question
// A snap is taken when the program asks for input, which it may do while
// it starts; a key the menu takes first (Home: the first item, where it
// starts anyway) puts the snap after the menu is drawn.
const std::string FIRST_KEY = "Home\n";

// Colours by hand: prompt yellow on blue, the highlight black on white,
// the title white on red.
const std::string COLORS_DEF = "color_prompt=1E\ncolor_prompt_active=70\ncolor_title=4F\n";

RunOptions options(std::vector<std::string> args, bool colours = true) {
    RunOptions o;
    o.args = std::move(args);
    if (colours) o.files["colors.def"] = COLORS_DEF;
    return o;
}

TEST(Console, ColoursFileIsReadWithTheOptionOnly) {
    struct Case {
        std::vector<std::string> args;
        int title, highlighted, item;
    } cases[] = {
        {{"/C"}, 0x4F, 0x70, 0x1E},
        {{"/c"}, 0x4F, 0x70, 0x1E},
        {{}, 0x1F, 0x71, 0x4F},  // the colour defaults
    };
    for (const Case &c : cases) {
        RunResult r = run_program("consoledemo", FIRST_KEY + "snap menu\n" + LEAVE, options(c.args));
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile menu = r.snap("menu");
        ASSERT_TRUE(menu.valid);
        EXPECT_EQ(" 1. Formularz", menu.text(11, 27, 13)) << menu.dump();
        EXPECT_EQ(c.title, menu.attr(0, 5));
        EXPECT_EQ(c.highlighted, menu.attr(11, 27));
        EXPECT_EQ(c.item, menu.attr(12, 27));
    }
}

TEST(Console, FormKeepsItsLimitsAndShowsWhatWasTyped) {
    // 25 is above the count's limit of 20: the field stays until 12 is
    // typed; the real field takes 3.25, the name PROBA.
    RunResult r = run_program("consoledemo",
                              "Enter\ntext 25\nsnap refused\ntext 12\ntext 3.25\nEnter\ntext PROBA\nEnter\nsnap done\n" +
                                  CONTINUE + LEAVE,
                              options({"/C"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile refused = r.snap("refused");
    EXPECT_EQ("25", refused.text(5, 40, 2)) << refused.dump();
    EXPECT_EQ(0x4F, refused.attr(5, 40));  // still being edited: getread
    ScreenFile done = r.snap("done");
    EXPECT_EQ("Liczba: 12  Współczynnik: 3.25  Nazwa: PROBA", done.rows[20]) << done.dump();
    EXPECT_EQ("PROBA", done.text(7, 40, 5));
    EXPECT_EQ(0x17, done.attr(7, 40));  // at rest: the get colour
}

TEST(Console, PickListScrollsAndChooses) {
    RunResult r = run_program("consoledemo",
                              "Down\nEnter\nsnap list\nPgDn\nPgDn\nsnap paged\nEnter\nsnap chosen\n" + CONTINUE + LEAVE,
                              options({"/C"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    // The window: rows 4..15, columns 20..59, ten items, the bar in column 58.
    ScreenFile list = r.snap("list");
    EXPECT_EQ("Pozycja  1", list.text(5, 21, 10)) << list.dump();
    EXPECT_EQ("Pozycja 10", list.text(14, 21, 10));
    EXPECT_EQ("▲", list.text(5, 58, 1));
    EXPECT_EQ("■", list.text(6, 58, 1));  // 3 + max(1, 1 * 8 / 30) rows below the top
    EXPECT_EQ("▼", list.text(14, 58, 1));
    EXPECT_EQ(0x70, list.attr(5, 21));
    EXPECT_EQ(0x1E, list.attr(6, 21));
    EXPECT_EQ("Opis pozycji 1", list.text(17, 20, 14));
    // PgDn twice: the last row comes to the top each time: items 19..28,
    // the cursor on 19, the thumb at offset 19 * 8 / 30 = 5.
    ScreenFile paged = r.snap("paged");
    EXPECT_EQ("Pozycja 19", paged.text(5, 21, 10)) << paged.dump();
    EXPECT_EQ("Pozycja 28", paged.text(14, 21, 10));
    EXPECT_EQ("■", paged.text(10, 58, 1));
    EXPECT_EQ("Opis pozycji 19", paged.text(17, 20, 15));
    EXPECT_EQ("Wybrano pozycję 19", r.snap("chosen").rows[20]);
}

TEST(Console, TableWidensForAWiderNumber) {
    RunResult r = run_program("consoledemo",
                              "Down\nDown\nEnter\nsnap empty\ntext 1.5\nEnter\ntext 2\nEnter\ntext 1234567.5\n"
                              "snap typed\nEnd\nsnap sum\n" +
                                  CONTINUE + LEAVE,
                              options({"/C"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile empty = r.snap("empty");
    // Cells 9 wide from column 12, a blank between; headings 5 wide start
    // two in; row labels at column 8.
    EXPECT_EQ("x( 1)     x( 2)", empty.text(5, 14, 15)) << empty.dump();
    EXPECT_EQ(" 1       0.00      0.00      0.00", empty.text(7, 8, 33));
    // 1234567.5 needs 7 integer places: the cells become 10 wide.
    ScreenFile typed = r.snap("typed");
    EXPECT_EQ(" 1        1.50       2.00 1234567.50", typed.text(7, 8, 36)) << typed.dump();
    EXPECT_EQ("Suma: 1234571.00", r.snap("sum").rows[20]);
}

TEST(Console, ViewerBrowsesTheReport) {
    RunResult r = run_program("consoledemo",
                              "Down\nDown\nDown\nEnter\nsnap view\nEnd\nsnap wide\nCtrl+End\nsnap end\nEsc\nsnap back\n" +
                                  CONTINUE + LEAVE,
                              options({"/C"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile view = r.snap("view");
    EXPECT_EQ("Przeglądanie", view.text(0, 36, 12)) << view.dump();
    EXPECT_EQ("Raport próbny - zażółć gęślą jaźń", view.rows[3]);
    EXPECT_EQ("│ x(1) │ x(2) │", view.rows[4]);
    EXPECT_EQ("Wiersz 21", view.rows[23]);
    // End: columns 201..280 of the 250-character line.
    EXPECT_EQ("12345678901234567890123456789012345678901234567890", r.snap("wide").rows[5]);
    ScreenFile end = r.snap("end");
    EXPECT_EQ("Wiersz 20", end.rows[3]) << end.dump();
    EXPECT_EQ("Wiersz 40", end.rows[23]);
    EXPECT_EQ(-1, r.snap("back").find_row("Wiersz"));
}

TEST(Console, PrintingAndTheCopyConvertTheLetters) {
    RunResult r = run_program("consoledemo",
                              "Down\nDown\nDown\nDown\nEnter\nsnap printed\n" + CONTINUE + "Down\nEnter\nsnap saved\n" +
                                  CONTINUE + LEAVE,
                              options({"/C", "/DA", "/DN"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("Wydrukowano raport", r.snap("printed").rows[20]);
    const std::string printed = r.file("printer.out");
    // PCL: the set-up first; 40 lines on one page, ejected at the end.
    ASSERT_GT(printed.size(), 70u);
    EXPECT_EQ("\x1b&l0A\x1b&l0O", printed.substr(0, 10));
    EXPECT_EQ("\r\n Raport probny - zazolc gesla jazn\r\n   x(1)   x(2)  \r\n", printed.substr(65, 56));
    EXPECT_EQ("\r\n Wiersz 40\f", printed.substr(printed.size() - 13));
    EXPECT_EQ(1u, std::count(printed.begin(), printed.end(), '\f'));

    EXPECT_EQ("Zapisano RAPORT.TXT", r.snap("saved").rows[20]);
    const std::string copy = r.file("RAPORT.TXT");
    EXPECT_EQ("Raport probny - zazolc gesla jazn\r\n  x(1)   x(2)  \r\n", copy.substr(0, 52));
    EXPECT_EQ("Wiersz 40\r\n", copy.substr(copy.size() - 11));
}

TEST(Console, HelpFromTheKeyAndFromTheTitleBar) {
    RunResult r = run_program("consoledemo", "F1\nsnap key\nEnter\nclick 4 0\nsnap click\nEnter\nsnap closed\n" + LEAVE,
                              options({"/C"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    for (const char *snap : {"key", "click"}) {
        ScreenFile s = r.snap(snap);
        EXPECT_EQ(3, s.find_row("MENU GŁÓWNE / RODZAJ ZESTAWIENIA")) << snap << "\n" << s.dump();
        EXPECT_NE(-1, s.find_row("Naciśnij dowolny klawisz")) << snap;
    }
    ScreenFile closed = r.snap("closed");
    EXPECT_EQ(-1, closed.find_row("MENU GŁÓWNE"));
    EXPECT_EQ(" 1. Formularz", closed.text(11, 27, 13));  // the key closed help, nothing more
}

TEST(Console, PlainLettersOnTheScreen) {
    RunResult r = run_program("consoledemo", FIRST_KEY + "snap menu\n" + LEAVE, options({"/N"}, false));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile menu = r.snap("menu");
    EXPECT_EQ("PROBA ZESTAWU KONSOLI", menu.text(0, 12, 21)) << menu.dump();
    EXPECT_EQ(" 4. Przegladanie raportu", menu.text(14, 27, 24));
}

TEST(Console, CtrlCEndsWithCode1AndKeepsTheLog) {
    RunResult r = run_program("consoledemo", "Enter\nEsc\n" + CONTINUE + "Ctrl+C\n", options({"/C"}));
    EXPECT_EQ(1, r.exit_code) << r.err;
    EXPECT_EQ(" 1. Formularz            \r\n", r.file("dziennik.!!!"));
}

}  // namespace
