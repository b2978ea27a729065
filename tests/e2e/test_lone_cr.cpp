// A CR in a task file that no LF follows. Only a CR straight before an LF
// belongs to a line end; any other CR is a character of the file, read as
// its reader reads any other: inside a number of a text program's file it
// spoils the number ("1<CR>4.0" is neither 14.0 nor 1 and 4.0), and the
// graphic and console programs, whose readers part their words at any
// white space, part two numbers there as at a blank. The halves of a
// number are never joined. Files with CR LF line ends, as the examples
// and files from DOS have them, load as they did.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

// An example task with the first `from` replaced by `to`.
std::string example_with(const std::string &example, const std::string &from, const std::string &to) {
    std::string task = read_file(source_dir() + "/examples/" + example);
    const size_t at = task.find(from);
    if (at == std::string::npos) ADD_FAILURE() << example << " holds no " << from;
    else task.replace(at, from.size(), to);
    return task;
}

// An example task with LF line ends only.
std::string example_with_lf(const std::string &example) {
    std::string task = read_file(source_dir() + "/examples/" + example);
    for (size_t at = 0; (at = task.find("\r\n", at)) != std::string::npos;) task.erase(at, 1);
    return task;
}

// The families' keys: the load command (the first file offered), the key
// that goes on from a message or a loaded task, what leads on from there
// to the main menu, the solve command and the end.
struct Family {
    std::string load, go_on, to_menu, solve, quit;
};
const std::string CONSOLE_START = "wait 0\nwait 0\nwait 0\nwait 0\n";
const Family TEXT{"text 2\nEnter\nEnter\n", "Enter\n", "", "text 4\nEnter\n", "Esc\n"};
// The loaded network, then the data table.
const Family GRAPHIC{"text 2\nEnter\nEnter\n", "Enter\n", "Enter\n", "text 4\nEnter\n", "Esc\n"};
const Family GAMES{CONSOLE_START + "text 2\nEnter\nEnter\n", "Space\n", "", "text 4\nEnter\n", "text 0\nEnter\n"};
const Family INTPROG{CONSOLE_START + "text 2\nEnter\nEnter\n", "Space\n", "", "text 4\nEnter\n", "Esc\n"};

// What a load of `bytes` as `file` showed: the task loaded (or the
// refusal) and, one key on, what follows it (a graphic program's data
// table, the main menu of the others).
struct Loaded {
    int exit_code;
    std::string err;
    ScreenFile task, after;
};

Loaded load(const std::string &program, const std::string &file, const std::string &bytes, const Family &f) {
    RunOptions o;
    o.files[file] = bytes;
    const RunResult r =
        run_program(program, f.load + "snap task\n" + f.go_on + "snap after\n" + f.to_menu + f.quit, o);
    return {r.exit_code, r.err, r.snap("task"), r.snap("after")};
}

// Whether two loads showed the same: the same rows, and on a graphic
// screen the same frame. The first is a task loaded.
void expect_same(const Loaded &want, const Loaded &got) {
    ASSERT_EQ(0, want.exit_code) << want.err << want.task.dump();
    ASSERT_TRUE(want.task.valid && want.after.valid);
    const std::string loaded = "Wczytanie zadania z pliku";
    EXPECT_TRUE(want.task.contains(loaded) || drawn(want.task, loaded)) << want.task.dump();
    EXPECT_EQ(want.exit_code, got.exit_code) << got.err;
    EXPECT_EQ(want.task.rows, got.task.rows) << got.task.dump();
    EXPECT_EQ(want.after.rows, got.after.rows) << got.after.dump();
    EXPECT_EQ(want.task.graphics.frame, got.task.graphics.frame);
    EXPECT_EQ(want.after.graphics.frame, got.after.graphics.frame);
}

TEST(LoneCr, TheTextProgramsRefuseANumberALoneCrStandsIn) {
    struct Case {
        const char *program, *file, *from, *to;
    } cases[] = {
        // A normal time of 14.0 and of 4.05 once the CR went.
        {"cpm_text", "BUDOWA.Z71", "     4.0     2.0", "     1\r4.0     2.0"},
        {"cpm_text", "BUDOWA.Z71", "     4.0     2.0", "     4.0\r5     2.0"},
        {"pert_text", "BUDOWA.Z73", "     3.0     4.0 ", "     3.0     4.0\r5 "},
        {"maxflow_text", "PRZEPLYW.Z83", " 2  4     4.0", " 2  4     1\r4.0"},
        // The very numbers of the example, had the CR been dropped.
        {"shortpath_text", "DROGI.Z81", "    14.0", "   1\r4.0"},
        {"spantree_text", "KABLE.Z81", "    4.05", "    4.0\r5"},
        {"dynprog_text", "ZYSK.Z91", "    1.50", "   1\r4.0"},
        {"quadprog", "SZESC.Z60", "     4.0     6.0", "     4.0\r5     6.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file + " " + c.to);
        RunOptions o;
        const std::string bytes = example_with(c.file, c.from, c.to);
        o.files[c.file] = bytes;
        const RunResult r = run_program(c.program, TEXT.load + "snap refused\n" + TEXT.go_on + TEXT.solve +
                                                       "snap nothing\n" + TEXT.go_on + TEXT.quit,
                                        o);
        ASSERT_EQ(0, r.exit_code) << r.err << r.screen.dump();
        EXPECT_TRUE(r.snap("refused").contains("Błąd odczytu pliku")) << r.snap("refused").dump();
        // Nothing was loaded, so there is nothing to solve.
        EXPECT_TRUE(r.snap("nothing").contains("Zadanie nie zostało jeszcze wprowadzone")) << r.snap("nothing").dump();
        EXPECT_EQ(bytes, r.file(c.file));
    }
}

// A lone CR where the example has a blank between two numbers: the task
// loads as the example does, the two numbers apart.
TEST(LoneCr, TheGraphicAndConsoleProgramsPartTwoNumbersAtALoneCr) {
    struct Case {
        const char *program, *file, *from, *to;
        const Family &family;
    } cases[] = {
        // Normal time 4 and crash time 2, not 42.
        {"cpm_graphic", "BUDOWA.Z70", " 1  2   4   2 ", " 1  2   4\r2 ", GRAPHIC},
        // Times 2.0 and 3.0, not 2.03.
        {"pert_graphic", "BUDOWA.Z72", " 1  2   2.0   3.0 ", " 1  2   2.0\r3.0 ", GRAPHIC},
        // Capacities 5 and 0, not 50; lengths 4 and 0, not 40.
        {"maxflow_graphic", "PRZEPLYW.Z82", " 1  2   5   0 ", " 1  2   5\r0 ", GRAPHIC},
        {"shortpath_graphic", "SIEC.Z80", " 1  2   4   0 ", " 1  2   4\r0 ", GRAPHIC},
        {"spantree_graphic", "SIEC.Z80", " 1  2   4   0 ", " 1  2   4\r0 ", GRAPHIC},
        // A value 3 and a label place 0.5, not 30.5.
        {"dynprog_graphic", "KOSZTY.Z90", " 1  2   3 0.500000 ", " 1  2   3\r0.500000 ", GRAPHIC},
        {"games", "GRA2X2.Z50", " 3 -1", " 3\r-1", GAMES},
        {"intprog", "PRODUKT.Z20", "5.00000              4.00000", "5.00000\r4.00000", INTPROG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        const Loaded example = load(c.program, c.file, read_file(source_dir() + "/examples/" + c.file), c.family);
        const Loaded parted = load(c.program, c.file, example_with(c.file, c.from, c.to), c.family);
        expect_same(example, parted);
    }
}

// The examples have CR LF line ends: each loads as its copy with LF ones.
TEST(LoneCr, CrLfAndLfLineEndsLoadAlike) {
    struct Case {
        const char *program, *file;
        const Family &family;
    } cases[] = {
        {"cpm_text", "BUDOWA.Z71", TEXT},
        {"pert_text", "BUDOWA.Z73", TEXT},
        {"maxflow_text", "PRZEPLYW.Z83", TEXT},
        {"shortpath_text", "DROGI.Z81", TEXT},
        {"dynprog_text", "ZYSK.Z91", TEXT},
        {"quadprog", "SZESC.Z60", TEXT},
        {"cpm_graphic", "BUDOWA.Z70", GRAPHIC},
        {"pert_graphic", "BUDOWA.Z72", GRAPHIC},
        {"spantree_graphic", "SIEC.Z80", GRAPHIC},
        {"dynprog_graphic", "KOSZTY.Z90", GRAPHIC},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        const std::string crlf = read_file(source_dir() + "/examples/" + c.file);
        ASSERT_NE(std::string::npos, crlf.find("\r\n"));
        expect_same(load(c.program, c.file, crlf, c.family), load(c.program, c.file, example_with_lf(c.file), c.family));
    }
}

}  // namespace
