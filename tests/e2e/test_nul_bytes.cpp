// NUL bytes in the files the programs read. A task file is text: a NUL in
// it would end the word it stands in ("5<NUL>7" read as 5) or hide behind
// the last word, so every program refuses such a file with the message it
// gives a malformed one, loads nothing and leaves the file as it was. In a
// help file a NUL is shown as a blank and ends no line.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

using namespace std::string_literals;

// An example task with `from` replaced by `to` (which holds the NUL); with
// `from` empty, `to` is put after the last line.
std::string example_with(const std::string &example, const std::string &from, const std::string &to) {
    std::string task = read_file(source_dir() + "/examples/" + example);
    if (from.empty()) return task + to;
    const size_t at = task.find(from);
    if (at == std::string::npos) ADD_FAILURE() << example << " holds no " << from;
    else task.replace(at, from.size(), to);
    return task;
}

// The families' keys: the load command (the first file offered), a key for
// the refusal, the solve command, a key for its message, and the end.
struct Family {
    std::string load, dismiss, solve, quit;
    bool graphic;
};
const std::string CONSOLE_START = "wait 0\nwait 0\nwait 0\nwait 0\n";
const Family TEXT{"text 2\nEnter\nEnter\n", "Enter\n", "text 4\nEnter\n", "Esc\n", false};
const Family GRAPHIC{"text 2\nEnter\nEnter\n", "Enter\n", "text 4\nEnter\n", "Esc\n", true};
const Family GAMES{CONSOLE_START + "text 2\nEnter\nEnter\n", "Space\n", "text 4\nEnter\n", "text 0\nEnter\n", false};
const Family INTPROG{CONSOLE_START + "text 2\nEnter\nEnter\n", "Space\n", "text 4\nEnter\n", "Esc\n", false};

const char *const MALFORMED = "Błąd odczytu pliku";
const char *const BAD_DATA = "Błędne dane w pliku";
const char *const CONSOLE_BAD_DATA = "Błąd danych";

bool shows(const ScreenFile &s, bool graphic, const std::string &text) {
    return graphic ? drawn(s, text) : s.contains(text);
}

TEST(NulBytes, EveryProgramRefusesATaskFileWithANulAndLoadsNothing) {
    struct Case {
        const char *program, *file;
        std::string bytes;
        const char *refusal;
        const Family &family;
    } cases[] = {
        // A payoff of 5<NUL>7 is no payoff 5, nor 3<NUL>abc one of 3.
        {"games", "GRA.Z50", "2 2\n5\0007 -1\n-2 4\n\n"s, CONSOLE_BAD_DATA, GAMES},
        {"games", "GRA.Z50", "2 2\n3\000abc -1\n-2 4\n\n"s, CONSOLE_BAD_DATA, GAMES},
        // A NUL for the second variable's flag.
        {"intprog", "PRODUKT.Z20", example_with("PRODUKT.Z20", "2 2 - C C", "2 2 - C \0"s), CONSOLE_BAD_DATA, INTPROG},
        // Inside a vertex's coordinate, a decision's value, a name.
        {"maxflow_graphic", "PRZEPLYW.Z82", example_with("PRZEPLYW.Z82", "0.3906 0.8152", "0.39\00006 0.8152"s),
         MALFORMED, GRAPHIC},
        {"spantree_graphic", "SIEC.Z80", example_with("SIEC.Z80", "0.3906 0.8152", "0.39\00006 0.8152"s), MALFORMED,
         GRAPHIC},
        {"shortpath_graphic", "SIEC.Z80", example_with("SIEC.Z80", "0.6562 0.1902", "0.6562 0.19\00002"s), MALFORMED,
         GRAPHIC},
        {"dynprog_graphic", "KOSZTY.Z90", example_with("KOSZTY.Z90", " 2  5   6 ", " 2  5   6\0004 "s), BAD_DATA,
         GRAPHIC},
        {"cpm_graphic", "BUDOWA.Z70", example_with("BUDOWA.Z70", "0.500000 A ", "0.500000 A\0B "s), BAD_DATA, GRAPHIC},
        {"pert_graphic", "BUDOWA.Z72", example_with("BUDOWA.Z72", "0.500000 A ", "0.500000 A\0B "s), BAD_DATA,
         GRAPHIC},
        // After the last line, where no reader would look for a number.
        {"cpm_text", "BUDOWA.Z71", example_with("BUDOWA.Z71", "", "\0"s), MALFORMED, TEXT},
        {"pert_text", "BUDOWA.Z73", example_with("BUDOWA.Z73", "", "\0"s), MALFORMED, TEXT},
        {"maxflow_text", "PRZEPLYW.Z83", example_with("PRZEPLYW.Z83", "", "\0"s), MALFORMED, TEXT},
        {"shortpath_text", "DROGI.Z81", example_with("DROGI.Z81", "", "\0"s), MALFORMED, TEXT},
        {"spantree_text", "KABLE.Z81", example_with("KABLE.Z81", "", "\0"s), MALFORMED, TEXT},
        {"dynprog_text", "ZYSK.Z91", example_with("ZYSK.Z91", "", "\0"s), MALFORMED, TEXT},
        {"quadprog", "SZESC.Z60", example_with("SZESC.Z60", "", "\0"s), MALFORMED, TEXT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        RunOptions o;
        o.files[c.file] = c.bytes;
        const Family &f = c.family;
        const RunResult r = run_program(c.program, f.load + "snap refused\n" + f.dismiss + f.solve +
                                                       "snap nothing\n" + f.dismiss + f.quit,
                                        o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_TRUE(shows(r.snap("refused"), f.graphic, c.refusal)) << r.snap("refused").dump();
        // Nothing was loaded, so there is nothing to solve.
        EXPECT_TRUE(shows(r.snap("nothing"), f.graphic, "Zadanie nie zostało jeszcze wprowadzone"))
            << r.snap("nothing").dump();
        EXPECT_EQ(c.bytes, r.file(c.file));
    }
}

// The main menu's help (section 1 of "tekst.hlp", found in the working
// folder first): a NUL in its header does not cut the line count off, nor
// one in a text line that line's last word.
TEST(NulBytes, AHelpFileShowsANulAsABlank) {
    RunOptions o;
    o.files["tekst.hlp"] = "0001\000002\nPierwsza linia pomocy\nDruga\0linia pomocy\n"s;
    const RunResult r = run_program("cpm_text", "F1\nsnap help\nEsc\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    const ScreenFile help = r.snap("help");
    EXPECT_TRUE(help.contains("Pierwsza linia pomocy")) << help.dump();
    EXPECT_TRUE(help.contains("Druga linia pomocy")) << help.dump();
}

}  // namespace
