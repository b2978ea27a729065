// The kit's dialogues and the shell's start, driven as a student would
// drive them. The demonstration's dialogues open from the main menu's new
// task (" 1." is the first item, so Enter reaches them); leaving them gives
// the new task up and a second Esc leaves the program.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

TEST(KitDemo, ListBoxPageDownChoosesTheItemOnTheNewFirstRow) {
    // 30 items in a box of rows 10..21: ten visible rows. PgDn from the
    // first page starts the new page with item 10, the cursor on it.
    RunResult r = run_program("kitdemo", "Enter\nEnter\nsnap list\nPgDn\nsnap paged\nEnter\nsnap chosen\nEsc\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile list = r.snap("list");
    ASSERT_TRUE(list.valid);
    EXPECT_EQ("Pozycja  1", list.text(11, 51, 10));
    EXPECT_EQ("Pozycja 10", list.text(20, 51, 10));
    ScreenFile paged = r.snap("paged");
    EXPECT_EQ("Pozycja 10", paged.text(11, 51, 10));
    EXPECT_EQ("Pozycja 19", paged.text(20, 51, 10));
    ScreenFile chosen = r.snap("chosen");
    EXPECT_NE(std::string::npos, chosen.rows[20].find("Wybrano pozycję 10")) << chosen.dump();
}

TEST(KitDemo, QuestionIgnoresEscAndTakesTheChosenAnswer) {
    RunResult r = run_program("kitdemo", "Enter\nDown\nEnter\nsnap asked\nEsc\nRight\nEnter\nsnap answered\nEsc\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile asked = r.snap("asked");
    int row = asked.find_row("Czy zapisać zadanie ?");
    EXPECT_EQ(23, row) << asked.dump();
    EXPECT_NE(std::string::npos, asked.rows[23].find("?  Tak  Nie "));
    EXPECT_NE(std::string::npos, r.snap("answered").rows[20].find("Odpowiedź: Nie"));
}

TEST(KitDemo, MessageBoxRingsAndRestoresTheScreenUnderIt) {
    RunResult r = run_program("kitdemo", "Enter\ntext 3\nEnter\nsnap message\nEnter\nsnap closed\nEsc\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile shown = r.snap("message");
    EXPECT_EQ(23, shown.find_row("Zadanie nie zostało jeszcze wprowadzone")) << shown.dump();
    EXPECT_NE("beeps 0", "beeps " + shown.state_value("beeps"));
    ScreenFile closed = r.snap("closed");
    EXPECT_EQ(-1, closed.find_row("Zadanie nie zostało"));
    EXPECT_NE(std::string::npos, closed.rows[20].find("Komunikat zamknięty"));
}

TEST(KitDemo, MouseChoosesMenuItemsAndRightClickLeaves) {
    // The main menu's " 1. Wprowadzenie nowego zadania " stands on row 11
    // from column 24, the demonstration's " 2. Pytanie " on row 6 from
    // column 30; the answers of the question box follow the text on row 23.
    RunResult r = run_program("kitdemo", "click 30 11\nclick 33 6\nsnap asked\nrclick 0 0\nsnap still\n");
    ScreenFile asked = r.snap("asked");
    ASSERT_EQ(23, asked.find_row("Czy zapisać zadanie ?")) << asked.dump();
    size_t nie = asked.rows[23].find(" Nie ");
    ASSERT_NE(std::string::npos, nie);
    // The question stays after a right click, which counts as Esc.
    EXPECT_EQ(23, r.snap("still").find_row("Czy zapisać zadanie ?"));

    // Count columns in characters, not bytes: the row holds Polish letters.
    std::string before = asked.rows[23].substr(0, nie);
    int col = 0;
    for (unsigned char c : before) col += (c & 0xC0) != 0x80;
    RunResult r2 = run_program("kitdemo", "click 30 11\nclick 33 6\nclick " + std::to_string(col + 2) +
                                              " 23\nsnap answered\nrclick 5 5\nsnap menu\nrclick 5 5\n");
    EXPECT_EQ(0, r2.exit_code) << r2.err;
    ScreenFile answered = r2.snap("answered");
    EXPECT_NE(std::string::npos, answered.rows[20].find("Odpowiedź: Nie")) << answered.dump();
    // The first right click left the demonstration for the main menu.
    EXPECT_EQ(1, r2.snap("menu").find_row("Funkcje programu"));
}

TEST(KitDemo, ExhaustedScriptEndsWith97InsteadOfHanging) {
    RunResult r = run_program("kitdemo", "Enter\nEnter\n");
    EXPECT_EQ(97, r.exit_code);
    EXPECT_NE(std::string::npos, r.err.find("key script exhausted")) << r.err;
    EXPECT_TRUE(r.screen.valid);
    EXPECT_EQ("Pozycja  1", r.screen.text(11, 51, 10));
}

TEST(KitDemo, ScreenLettersFollowTheOptions) {
    struct Case {
        std::vector<std::string> args;
        const char *row1;
        const char *charset;
    } cases[] = {
        {{}, "Próba zestawu: żółw, źdźbło, ĄĘŁŃÓŚŹŻĆ", "mazovia"},
        {{"/M"}, "Próba zestawu: żółw, źdźbło, ĄĘŁŃÓŚŹŻĆ", "mazovia"},
        {{"/l"}, "Próba zestawu: żółw, źdźbło, ĄĘŁŃÓŚŹŻĆ", "latin2"},
        {{"/N"}, "Proba zestawu: zolw, zdzblo, AELNOSZZC", "mazovia"},
        // Without the driver the terminal shows the Mazovia bytes as CP437.
        {{"/E"}, "Próba zestawu: ºóÆw, ªdªbÆo, ÅÉ£Ñúÿáíò", "cp437"},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.args = c.args;
        RunResult r = run_program("kitdemo", "Enter\nsnap start\nEsc\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile start = r.snap("start");
        const std::string which = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(1, start.find_row(c.row1)) << which << "\n" << start.dump();
        EXPECT_EQ(c.charset, start.state_value("charset")) << which;
    }
}

}  // namespace
