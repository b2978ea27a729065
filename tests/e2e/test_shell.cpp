// The text shell's main menu over the demonstration program, whose task is
// a list of integers in a ".Z99" file and whose report sums them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/stat.h>

#include "harness.h"
#include "mazovia.h"

namespace {

// Main menu: " 1." new task, whose first screen offers the numbers as
// " 4."; the count field ends by itself, each number on Enter; then the
// name offered ("ZADANIE") is taken.
const std::string NEW_TASK =
    "Enter\ntext 4\nEnter\ntext 3\ntext 12\nEnter\ntext -5\nEnter\ntext 40\nEnter\n";
const std::string SAVE_AS_OFFERED = "Enter\n";
// " 2." loads the first file the picker offers.
const std::string LOAD_FIRST = "text 2\nEnter\nEnter\n";
const std::string SOLVE = "text 4\nEnter\n";

// A two-number task, written with LF line ends as another editor might.
const std::string TASK_3_4 = "2\n3\n4\n";

bool every_line_ends_in_crlf(const std::string &bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    return bytes.find('\n') != std::string::npos;
}


RunOptions with_task(std::vector<std::string> args = {}) {
    RunOptions o;
    o.files["LICZBY.Z99"] = TASK_3_4;
    o.args = std::move(args);
    return o;
}

TEST(Shell, ANewTaskIsSavedWithCrLfAndNamedInTheHeader) {
    RunResult r = run_program("kitdemo", NEW_TASK + SAVE_AS_OFFERED + "snap menu\nEsc\n");
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("3\r\n12\r\n-5\r\n40\r\n", r.file("ZADANIE.Z99"));
    ScreenFile menu = r.snap("menu");
    EXPECT_EQ(" ZADANIE.Z99", menu.text(0, 62, 12)) << menu.dump();
    EXPECT_EQ(1, menu.find_row("Funkcje programu"));
}

TEST(Shell, SavingOverAnOlderTaskAsksFirst) {
    struct Case {
        const char *answer;  // keys after the question
        const char *left;    // ZADANIE.Z99 afterwards
        const char *header;
    } cases[] = {
        // " Nie " goes back to the name, where Esc gives the new task up.
        {"Right\nEnter\nsnap again\nEsc\n", "1\r\n7\r\n", "            "},
        {"Enter\n", "3\r\n12\r\n-5\r\n40\r\n", " ZADANIE.Z99"},
    };
    for (const Case &c : cases) {
        RunOptions o;
        o.files["ZADANIE.Z99"] = "1\r\n7\r\n";
        RunResult r =
            run_program("kitdemo", NEW_TASK + SAVE_AS_OFFERED + "snap asked\n" + c.answer + "snap menu\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile asked = r.snap("asked");
        EXPECT_EQ(23, asked.find_row("Zadanie ZADANIE.Z99 już istnieje.  Czy na pewno zapisać ?")) << asked.dump();
        EXPECT_EQ(c.left, r.file("ZADANIE.Z99"));
        EXPECT_EQ(c.header, r.snap("menu").text(0, 62, 12));
    }
}

TEST(Shell, LoadSolveAndBrowse) {
    RunResult r = run_program("kitdemo",
                              "text 2\nEnter\nsnap picker\nEnter\nsnap loaded\n" + SOLVE +
                                  "text 5\nEnter\nsnap view\nDown\nEnd\nsnap moved\nEsc\nsnap back\nEsc\n",
                              with_task());
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_TRUE(r.snap("picker").contains("LICZBY.Z99"));
    EXPECT_EQ("  LICZBY.Z99", r.snap("loaded").text(0, 62, 12));

    const std::string trace = r.file("trace.!!!");
    EXPECT_TRUE(every_line_ends_in_crlf(trace));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ('\f', trace.back());
    EXPECT_EQ(1u, std::count(trace.begin(), trace.end(), '\f'));
    EXPECT_NE(std::string::npos, trace.find("  Łączna suma liczb: 7\r\n"_mz));  // 3 + 4

    ScreenFile view = r.snap("view");
    EXPECT_EQ(1, view.find_row("Przeglądanie rozwiązania"));
    EXPECT_NE(-1, view.find_row("V E S T R A L"));
    EXPECT_NE(-1, view.find_row("  ┌─────┬────────┐"));
    EXPECT_NE(-1, view.find_row("  Łączna suma liczb: 7"));
    EXPECT_FALSE(view.contains("♪"));  // how a CR would look
    // The cursor starts on the last window row; a short report only moves
    // it, and End goes to column 79.
    EXPECT_EQ(0u, view.state_value("cursor").find("23 0 ")) << view.state_value("cursor");
    EXPECT_EQ(0u, r.snap("moved").state_value("cursor").find("23 79 "));
    EXPECT_EQ(1, r.snap("back").find_row("Funkcje programu"));
}

TEST(Shell, PrintingGoesToThePrinterInItsLetters) {
    struct Case {
        std::vector<std::string> args;
        std::string starts;
        std::string sum_line;
        std::string box_line;
    } cases[] = {
        // Plain letters: every box character of "┌─────┬────────┐" a dash.
        {{}, " ", "   Laczna suma liczb: 7\r\n", "   " + std::string(16, '-') + "\r\n"},
        {{"/DA", "/DM"}, "\x1b&l0A\x1b&l0O", std::string(" ") + "  Łączna suma liczb: 7"_mz + "\r\n",
         std::string(" ") + "  ┌─────┬────────┐"_mz + "\r\n"},
    };
    for (const Case &c : cases) {
        RunOptions o = with_task(c.args);
        o.env["VESTRAL_PRINTER"] = "printer.out";
        RunResult r = run_program("kitdemo", LOAD_FIRST + SOLVE + "text 6\nEnter\nsnap menu\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        const std::string printed = r.file("printer.out");
        EXPECT_EQ(0u, printed.find(c.starts));
        EXPECT_NE(std::string::npos, printed.find(c.sum_line)) << printed;
        EXPECT_NE(std::string::npos, printed.find(c.box_line)) << printed;
        EXPECT_EQ(1, r.snap("menu").find_row("Funkcje programu"));
    }
}

TEST(Shell, PrintingWithoutAPrinterAsksAndPrintsNothing) {
    RunOptions o = with_task();
    o.env["VESTRAL_PRINTER"] = "missing/printer.out";
    RunResult r = run_program("kitdemo", LOAD_FIRST + SOLVE + "text 6\nEnter\nsnap asked\nRight\nEnter\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    ScreenFile asked = r.snap("asked");
    EXPECT_EQ(21, asked.find_row("Drukarka nie jest gotowa do pracy lub wystąpił błąd wydruku")) << asked.dump();
    EXPECT_EQ(22, asked.find_row("Czy chcesz kontynuować wydruk ?"));
    EXPECT_EQ(1, asked.find_row("Drukowanie rozwiązania"));
    EXPECT_EQ("", r.file("missing/printer.out"));
}

TEST(Shell, TheReportIsSavedToATxtFileInTheScreenLetters) {
    struct Case {
        std::vector<std::string> args;
        std::string sum_line;
    } cases[] = {
        {{}, "  Łączna suma liczb: 7\r\n"_mz},
        {{"/M"}, "  Łączna suma liczb: 7\r\n"_mz},
        // Ł and ą in code page 852
        {{"/L"}, "  \x9D\xA5" "czna suma liczb: 7\r\n"},
        {{"/N"}, "  Laczna suma liczb: 7\r\n"},
    };
    for (const Case &c : cases) {
        RunResult r = run_program("kitdemo", LOAD_FIRST + SOLVE + "text 7\nEnter\nEnter\nsnap saved\nEnter\nEsc\n",
                                  with_task(c.args));
        ASSERT_EQ(0, r.exit_code) << r.err;
        const bool plain = !c.args.empty() && c.args[0] == "/N";
        EXPECT_EQ(23, r.snap("saved").find_row(plain ? "Rozwiazanie zapisano do pliku LICZBY.TXT"
                                                     : "Rozwiązanie zapisano do pliku LICZBY.TXT"));
        const std::string saved = r.file("LICZBY.TXT");
        EXPECT_TRUE(every_line_ends_in_crlf(saved));
        EXPECT_NE(std::string::npos, saved.find(c.sum_line));
        EXPECT_EQ(r.file("trace.!!!").size(), saved.size());
    }
}

TEST(Shell, CommandsThatNeedATaskOrASolutionSaySo) {
    struct Case {
        std::string before;
        char command;
        const char *message;
    } cases[] = {
        {"", '3', "Zadanie nie zostało jeszcze wprowadzone"},
        {"", '4', "Zadanie nie zostało jeszcze wprowadzone"},
        {"", '5', "Zadanie nie zostało jeszcze wprowadzone"},
        {"", '6', "Zadanie nie zostało jeszcze wprowadzone"},
        {"", '7', "Zadanie nie zostało jeszcze wprowadzone"},
        {LOAD_FIRST, '5', "Zadanie nie zostało jeszcze rozwiązane"},
        {LOAD_FIRST, '6', "Zadanie nie zostało jeszcze rozwiązane"},
        {LOAD_FIRST, '7', "Zadanie nie zostało jeszcze rozwiązane"},
    };
    for (const Case &c : cases) {
        RunResult r = run_program(
            "kitdemo", c.before + "text " + std::string(1, c.command) + "\nEnter\nsnap told\nEnter\nsnap menu\nEsc\n",
            with_task());
        ASSERT_EQ(0, r.exit_code) << r.err;
        EXPECT_EQ(23, r.snap("told").find_row(c.message)) << c.command << "\n" << r.snap("told").dump();
        EXPECT_EQ(-1, r.snap("menu").find_row(c.message));
    }
}

TEST(Shell, EditingSavesOverTheLoadedFileWithoutAQuestion) {
    // " 3." edit: the count 2 typed again (the field ends when full), the
    // first number becomes 8, the second stays 4, the name offered is taken.
    RunResult r = run_program(
        "kitdemo", LOAD_FIRST + "text 3\nEnter\ntext 2\ntext 8\nEnter\nEnter\nEnter\nsnap menu\nEsc\n", with_task());
    ASSERT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("2\r\n8\r\n4\r\n", r.file("LICZBY.Z99"));
    EXPECT_EQ("  LICZBY.Z99", r.snap("menu").text(0, 62, 12));
}

TEST(Shell, AReportCopyWhereAFolderStandsCannotBeCreated) {
    RunOptions o = with_task();
    o.dirs = {"LICZBY.TXT"};
    RunResult r =
        run_program("kitdemo", LOAD_FIRST + SOLVE + "text 7\nEnter\nEnter\nsnap told\nEnter\nsnap menu\nEsc\n", o);
    ASSERT_EQ(0, r.exit_code) << r.err;
    // No question about replacing a file: the folder is none.
    ScreenFile told = r.snap("told");
    EXPECT_EQ(23, told.find_row("Nie można utworzyć zbioru")) << told.dump();
    EXPECT_EQ(-1, told.find_row("już istnieje"));
    // The wider "Proszę czekać" box is taken away first: nothing of it
    // stands beside the message.
    EXPECT_EQ(-1, told.find_row("Prosz")) << told.dump();
    for (int y = 22; y <= 24; ++y) {
        EXPECT_EQ(std::string(24, ' '), told.text(y, 0, 24)) << "row " << y << "\n" << told.dump();
        EXPECT_EQ(std::string(25, ' '), told.text(y, 55, 25)) << "row " << y << "\n" << told.dump();
    }
    EXPECT_EQ(-1, r.snap("menu").find_row("Rozwiązanie zapisano"));
    EXPECT_EQ(-1, r.snap("menu").find_row("Prosz")) << r.snap("menu").dump();
}

// The picker's details line keeps its 40 characters, the time whole, for a
// file of any size: sizes of 9 digits and more are shown in kilobytes,
// rounded up (1073741824 = 1048576 × 1024; 100000001 / 1024 = 97656.25…).
TEST(Shell, ThePickersDetailsLineFitsFilesOfEverySize) {
    const struct {
        long long size;
        const char *shown;
    } cases[] = {{7, "       7"}, {99999999, "99999999"}, {100000001, "  97657K"}, {1073741824, "1048576K"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        RunOptions o;
        o.sparse_files["LICZBY.Z99"] = c.size;
        RunResult r = run_program("kitdemo", "text 2\nEnter\nsnap picker\nEsc\nEsc\n", o);
        ASSERT_EQ(0, r.exit_code) << r.err;
        ScreenFile picker = r.snap("picker");
        // One file: the frame from column 18 to 61, the line from 21.
        EXPECT_EQ("LICZBY.Z99   " + std::string(c.shown) + "  " + written_at(r.dir + "/LICZBY.Z99") + "│",
                  picker.text(6, 21, 41))
            << picker.dump();
    }
}

}  // namespace
