// The launcher as the package's command script runs it: the title screen
// with "/s", the menus of problem classes and programs ending with the
// chosen program's number, and the configuration written to "start_.ini".
//
// The launcher takes input events while it sets up the screen (clearing
// the mouse looks at each button), before it shows anything: every script
// begins with a few empty waits, more than that takes; the rest pass
// unnoticed while the first screen waits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

const std::string START = "wait 0\nwait 0\nwait 0\nwait 0\n";

std::string script(const std::vector<std::string> &events) {
    std::string s = START;
    for (const std::string &e : events) s += e + "\n";
    return s;
}

RunOptions with_args(std::vector<std::string> args) {
    RunOptions o;
    o.args = std::move(args);
    return o;
}

TEST(Launcher, TitleScreenAloneEndsWithZero) {
    for (const char *option : {"/s", "/S"}) {
        RunResult r = run_program("launcher", script({"snap title", "Enter"}), with_args({option}));
        ASSERT_EQ(0, r.exit_code) << option << r.err;
        ScreenFile title = r.snap("title");
        ASSERT_TRUE(title.valid);
        // "V E S T R A L" in three lines, centred in the box of rows 2..13.
        EXPECT_EQ("V E", title.text(4, 38, 3)) << title.dump();
        EXPECT_EQ("S T R", title.text(6, 37, 5));
        EXPECT_EQ("A L", title.text(8, 38, 3));
        EXPECT_EQ("  Wersja 1.00 (1997)  ", title.text(11, 29, 22));
        EXPECT_EQ("Autorzy programów:", title.text(20, 31, 18));
        EXPECT_FALSE(title.contains("Wybór programu"));
        // The checkerboard: the opis colour where 2r + c is a multiple of 20.
        EXPECT_EQ(0x20, title.attr(0, 0));
        EXPECT_EQ(0x31, title.attr(0, 10));
        EXPECT_EQ(0x31, title.attr(15, 0));
        EXPECT_EQ(0x20, title.attr(15, 10));
        // The screen is given back cleared.
        EXPECT_EQ("", r.screen.rows[4]);
        EXPECT_EQ("", r.file("start_.ini"));
    }
}

TEST(Launcher, CtrlCEndsThePackageNotLinearProgramming) {
    struct Case {
        std::vector<std::string> args, events;
    } cases[] = {
        {{}, {"Ctrl+C"}},
        {{}, {"text 8", "Enter", "Ctrl+C"}},
        {{}, {"F2", "Ctrl+C"}},
        {{"/s"}, {"Ctrl+C"}},
    };
    for (const Case &c : cases) {
        RunResult r = run_program("launcher", script(c.events), with_args(c.args));
        EXPECT_EQ(0, r.exit_code) << c.events.size() << " " << r.err;
    }
}

// Where it cannot run (a terminal that cannot place the cursor), the
// launcher says so in one line and ends with 69, the number of no program:
// the command script stops on it, where 1 would start linear programming
// and then the launcher again, endlessly.
TEST(Launcher, ATerminalItCannotHandleEndsItWithNoProgramsNumber) {
    for (const char *option : {"/s", ""}) {
        RunOptions o;
        if (*option) o.args = {option};
        o.unset_env = {"VESTRAL_KEYS", "VESTRAL_SCREEN"};
        o.env = {{"TERM", "dumb"}};
        RunResult r = run_program("launcher", "", o);
        EXPECT_EQ(69, r.exit_code) << option << r.err;
        EXPECT_EQ("Nie można obsłużyć terminala (TERM=dumb).\n", r.err) << option;
    }
}

TEST(Launcher, EveryMenuPathEndsWithItsProgramsNumber) {
    struct Case {
        std::vector<std::string> events;
        int code;
    } cases[] = {
        {{"text 1", "Enter"}, 1},
        {{"text 2", "Enter"}, 2},
        {{"text 3", "Enter"}, 3},
        {{"text 4", "Enter"}, 4},
        {{"text 5", "Enter"}, 5},
        {{"text 6", "Enter"}, 6},
        {{"text 7", "Enter", "text 1", "Enter"}, 7},
        {{"text 7", "Enter", "text 2", "Enter"}, 8},
        {{"text 7", "Enter", "text 3", "Enter"}, 9},
        {{"text 7", "Enter", "text 4", "Enter"}, 10},
        {{"text 8", "Enter", "text 1", "Enter"}, 11},
        {{"text 8", "Enter", "text 2", "Enter"}, 12},
        {{"text 8", "Enter", "text 3", "Enter"}, 13},
        {{"text 8", "Enter", "text 4", "Enter"}, 14},
        {{"text 8", "Enter", "text 5", "Enter"}, 15},
        {{"text 8", "Enter", "text 6", "Enter"}, 16},
        {{"text 9", "Enter", "text 1", "Enter"}, 17},
        {{"text 9", "Enter", "text 2", "Enter"}, 18},
        {{"text 0", "Enter"}, 0},
        {{"Esc"}, 0},
        {{"End", "Enter"}, 0},
        // The arrows, and a digit that only moves the highlight.
        {{"Down", "Down", "Down", "Down", "Enter"}, 5},
        {{"text 3", "Up", "Enter"}, 2},
        // A click on item 5 (row 13) chooses it; a right click is Esc.
        {{"click 30 13"}, 5},
        {{"rclick 30 13"}, 0},
        // A submenu's last item and Esc go back to the main menu, which
        // opens on the item that led there.
        {{"text 7", "Enter", "Esc", "Enter", "text 2", "Enter"}, 8},
        {{"text 9", "Enter", "text 0", "Enter", "Up", "Enter", "Enter"}, 13},
        // The three submenus share the item they start on: the project
        // menu's last item (5) is item 5 of the network menu; the
        // dynamic-programming menu has no item 5 and starts on item 1.
        {{"text 7", "Enter", "text 0", "Enter", "text 8", "Enter", "Enter"}, 15},
        {{"text 7", "Enter", "text 0", "Enter", "text 9", "Enter", "Enter"}, 17},
        {{"text 8", "Enter", "text 4", "Esc", "text 7", "Enter", "Enter"}, 7},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &e : c.events) shown += e + "; ";
        RunResult r = run_program("launcher", script(c.events));
        EXPECT_EQ(c.code, r.exit_code) << shown << r.err;
        EXPECT_EQ("", r.screen.rows[9]) << shown;  // the screen is given back cleared
    }
}

TEST(Launcher, MenusShowTheirItemsUnderTheHeader) {
    RunResult r = run_program("launcher",
                              script({"snap main", "text 8", "Enter", "snap network", "Esc", "text 0", "Enter"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile main = r.snap("main");
    ASSERT_TRUE(main.valid);
    EXPECT_EQ("F1-pomoc", main.text(0, 2, 8)) << main.dump();
    EXPECT_EQ("VESTRAL", main.text(0, 36, 7));
    EXPECT_EQ("Wybór programu", main.text(1, 33, 14));
    EXPECT_EQ(" 1. Programowanie liniowe         ", main.text(9, 24, 34));
    EXPECT_EQ(" 7. Zarządzanie projektami        ", main.text(15, 24, 34));
    EXPECT_EQ(" 0. Zakończenie działania systemu ", main.text(18, 24, 34));
    EXPECT_EQ("╔", main.text(8, 21, 1));
    EXPECT_EQ("╝", main.text(19, 60, 1));
    EXPECT_EQ(0x71, main.attr(9, 24));  // item 1 highlighted
    EXPECT_EQ(0x4F, main.attr(10, 24));
    EXPECT_EQ(0x1F, main.attr(0, 40));

    ScreenFile network = r.snap("network");
    EXPECT_EQ(" 1. Minimalne drzewo rozpinające - wersja graficzna ", network.text(11, 12, 52)) << network.dump();
    EXPECT_EQ(" 6. Maksymalny przepływ w sieci - wersja tekstowa   ", network.text(16, 12, 52));
    EXPECT_EQ(" 0. Powrót do głównego menu                         ", network.text(17, 12, 52));
    EXPECT_EQ("╚", network.text(18, 9, 1));
    EXPECT_EQ("Wybór programu", network.text(1, 33, 14));
}

TEST(Launcher, ConfigurationAcceptedWritesStartIni) {
    struct Case {
        const char *name;
        std::vector<std::string> args, events;
        int code;
        std::string start_ini;
    } cases[] = {
        {"defaults", {}, {"F2", "Enter", "Enter", "Enter", "Enter", "Enter", "Esc"}, 0, " /M /DN /DI\r\n"},
        // The options the launcher was started with are the values offered.
        {"the options in force", {"/L", "/E", "/DL", "/DA"}, {"F2", "Enter", "Enter", "Enter", "Enter", "Enter", "Esc"},
         0, " /L /E /DL /DA\r\n"},
        {"from a submenu, then a program", {}, {"text 7", "Enter", "text 4", "F2", "Right", "Enter", "Enter", "Enter",
         "Enter", "Enter", "Enter"}, 10, " /M /E /DN /DI\r\n"},
        {"Esc in the dialogue writes nothing", {}, {"text 7", "Enter", "text 3", "F2", "Right", "Enter", "Esc",
         "snap back", "Down", "Enter"}, 10, ""},
    };
    for (const Case &c : cases) {
        RunResult r = run_program("launcher", script(c.events), with_args(c.args));
        EXPECT_EQ(c.code, r.exit_code) << c.name << r.err;
        EXPECT_EQ(c.start_ini, r.file("start_.ini")) << c.name;
    }
    // Back from the dialogue, the PERT submenu stands as it was, on its item 3.
    RunResult r = run_program("launcher", script(cases[3].events));
    ScreenFile back = r.snap("back");
    ASSERT_TRUE(back.valid);
    EXPECT_EQ(" 3. Metoda PERT - wersja graficzna                     ", back.text(13, 12, 55)) << back.dump();
    EXPECT_EQ(0x71, back.attr(13, 12));
}

// A folder under the name: the file cannot be written, and the launcher
// says so before the menu comes back; the menus go on as before.
TEST(Launcher, AStartIniThatCannotBeWrittenIsSaid) {
    RunOptions o;
    o.dirs = {"start_.ini"};
    RunResult r = run_program("launcher",
                              script({"F2", "Enter", "Enter", "Enter", "Enter", "Enter", "snap told", "Enter",
                                      "snap menu", "Esc"}),
                              o);
    EXPECT_EQ(0, r.exit_code) << r.err;
    ScreenFile told = r.snap("told");
    EXPECT_EQ(23, told.find_row("Błąd zapisu pliku start_.ini")) << told.dump();
    ScreenFile menu = r.snap("menu");
    EXPECT_EQ(-1, menu.find_row("Błąd zapisu pliku start_.ini")) << menu.dump();
    EXPECT_NE(-1, menu.find_row("Programowanie liniowe")) << menu.dump();
}

TEST(Launcher, DialogueShowsThePanel) {
    RunResult r = run_program("launcher", script({"F2", "snap dialog", "Esc", "Esc"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile d = r.snap("dialog");
    ASSERT_TRUE(d.valid);
    EXPECT_EQ("Konfiguracja", d.text(1, 34, 12)) << d.dump();
    EXPECT_EQ("  Ustalenie trybu pracy urządzeń wyjścia  ", d.text(2, 0, 42));
    EXPECT_EQ("│  Generator   │   Wewnętrzny       Zewnętrzny", d.text(7, 3, 46));
    EXPECT_EQ("│  Opcje       │   Wybrane          Standardowe     Poprzednio ustalone  │", d.text(18, 3, 74));
    EXPECT_EQ("└", d.text(20, 3, 1));
    EXPECT_EQ(0x71, d.attr(7, 21));  // the generator's current value, chosen in its menu
    EXPECT_EQ(0x31, d.attr(9, 21));  // the other fields' values in the normal colour
    EXPECT_EQ(0x31, d.attr(13, 54));
    EXPECT_EQ(0x31, d.attr(15, 54));
}

// The line below the panel says what the highlighted letter choice does on
// this screen; the printer's type has no such line.
TEST(Launcher, DialogueSaysWhatTheLetterChoicesDo) {
    RunResult r = run_program("launcher", script({"F2", "snap internal", "Right", "snap external", "Down", "Right",
                                                   "Right", "snap plain", "Down", "snap printer", "Esc", "Esc"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    const std::pair<const char *, const char *> lines[] = {
        {"internal", "zestaw znaków z polskimi literami"},
        {"external", "Bez zestawu polskich liter: ekran pokaże je jako znaki strony kodowej 437."},
        {"plain", "Litery bez ogonków na ekranie: \"ą\" jako \"a\""},
    };
    for (const auto &[snap, line] : lines) {
        const ScreenFile s = r.snap(snap);
        EXPECT_EQ(22, s.find_row(line)) << snap << "\n" << s.dump();
    }
    const ScreenFile printer = r.snap("printer");
    ASSERT_TRUE(printer.valid);
    EXPECT_EQ("", printer.rows[22]) << printer.dump();
}

TEST(Launcher, HelpForTheMenu) {
    RunResult r = run_program("launcher", script({"F1", "snap help", "Space", "snap after", "Esc"}));
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile help = r.snap("help");
    EXPECT_TRUE(help.contains("WYBÓR KLASY PROBLEMÓW")) << help.dump();
    ScreenFile after = r.snap("after");
    EXPECT_FALSE(after.contains("WYBÓR KLASY PROBLEMÓW")) << after.dump();
    EXPECT_EQ(" 1. Programowanie liniowe         ", after.text(9, 24, 34));
}

}  // namespace
