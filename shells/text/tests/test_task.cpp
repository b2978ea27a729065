// The task commands, the save dialogue, solving into the trace files, the
// report commands and the viewer, over a problem program whose task is one
// real number printed with the common width and decimals.
#include <filesystem>

#include "shell_fixture.h"
#include "textshell.h"
#include "tk_numtext.h"

ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z99",
    .title = "PROGRAM PRÓBNY"_mz,
    .report_kinds = 1,
    .task_file_max = 4096,
});

namespace {

struct FakeTask {
    double value;
};
FakeTask working, committed;

// What the hooks do when the shell calls them.
struct Plan {
    int new_ok = 1;
    double new_value = 1.5;
    int edit_ok = 1;
    int solve_ok = 1;
} plan;

}  // namespace

int prog_init() { return 1; }

void prog_clear_task() {
    working = FakeTask{};
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

int prog_new_task() {
    if (!plan.new_ok) return 0;
    working.value = plan.new_value;
    return 1;
}

int prog_edit_task() { return plan.edit_ok; }

// The file: width, decimals and the value, as the real programs keep the
// print size of their numbers with the task.
int prog_read_task() {
    char name[TS_TASK_NAME_SIZE];
    std::snprintf(name, sizeof name, "%.*s", TS_TASK_NAME_SIZE - 1, g_text_buffer);
    int16_t width = 0, decimals = 0;
    double value = 0;
    int places = 0, digits = 0;
    if (!tk_read_int_token(g_main_stream, &width) || !tk_read_int_token(g_main_stream, &decimals) ||
        !tk_read_real_token(g_main_stream, &value, &places, &digits)) {
        tk_message("Błędne dane w pliku zadania"_mz);
        return 0;
    }
    working.value = value;
    g_real_width = width;
    g_real_decimals = decimals;
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%s", name);
    return 1;
}

int prog_write_task() {
    std::fprintf(g_main_stream, "%d %d %.*f\n", g_real_width, g_real_decimals, g_real_decimals, working.value);
    return std::ferror(g_main_stream) ? 0 : 1;
}

void prog_copy_task(int to_working) {
    if (to_working) working = committed;
    else committed = working;
}

int prog_solve() {
    std::fprintf(g_main_stream, "Wynik: %*.*f\n", g_real_width, g_real_decimals, working.value);
    MZ_FPRINTF(g_main_stream, "Łączna wartość │ żółw\n");
    return plan.solve_ok;
}

namespace {

class TaskTest : public ShellTest {
protected:
    ProgramConfig saved_config = g_config;
    void SetUp() override {
        ShellTest::SetUp();
        plan = Plan{};
        working = committed = FakeTask{};
    }
    void TearDown() override {
        g_config = saved_config;
        ShellTest::TearDown();
    }

    // Loads the first task file of the directory through the picker.
    void load() {
        steps::key(pl_key::ENTER);
        ts_load_task();
        ASSERT_TRUE(steps::queue.empty());
    }
    // Answers the name field: the typed name (none: the name offered).
    static void name(const char *typed) {
        if (typed) steps::text(typed);
        steps::key(pl_key::ENTER);
    }
};

TEST_F(TaskTest, SavingAsksOnlyBeforeReplacingAFileThatIsNotTheTasksOwn) {
    enum Command { EDIT, NEW };
    struct Case {
        const char *what;
        Command command;
        const char *typed;  // nullptr: the name offered
        const char *target;
        bool asks;
    } cases[] = {
        {"edit, saved where it was loaded from", EDIT, nullptr, "A.Z99", false},
        {"edit, saved over another task", EDIT, "B", "B.Z99", true},
        {"edit, saved under a new name", EDIT, "C", "C.Z99", false},
        {"new task over an older ZADANIE", NEW, nullptr, "ZADANIE.Z99", true},
        {"new task over the loaded task's file", NEW, "A", "A.Z99", true},
        {"new task under a new name", NEW, "C", "C.Z99", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *f : {"A.Z99", "B.Z99", "C.Z99", "ZADANIE.Z99"}) std::filesystem::remove(f);
        put_file("A.Z99", "9 3 3.142\n");
        load();
        ASSERT_STREQ("A.Z99", g_task_file);
        put_file("B.Z99", "7 1 0.5\n");
        put_file("ZADANIE.Z99", "7 1 0.5\n");

        name(c.typed);
        bool asked = false;
        steps::then([&] {
            asked = screen_has("już istnieje.  Czy na pewno zapisać ?"_mz);
            pl_input_key(pl_key::ENTER);  // " Tak "
        });
        if (c.command == EDIT) ts_edit_task();
        else ts_new_task();
        EXPECT_EQ(c.asks, asked);
        EXPECT_EQ(c.asks, steps::queue.empty());
        steps::queue.clear();

        // Written either way (a new task with the program's default print
        // size), and now the committed task's own file.
        EXPECT_EQ(c.command == EDIT ? "9 3 3.142\r\n" : "7 1 1.5\r\n", slurp(c.target));
        EXPECT_STREQ(c.target, g_task_name);
        EXPECT_STREQ(c.target, g_task_file);
    }
}

TEST_F(TaskTest, AnsweringNoReturnsToTheNameAndEscCancelsTheNewTask) {
    put_file("ZADANIE.Z99", "7 1 0.5\n");
    name(nullptr);
    std::string offered_again;
    steps::then([] { pl_input_key(pl_key::RIGHT); });  // to " Nie "
    steps::key(pl_key::ENTER);
    steps::then([&] {
        offered_again = screen_row(23).substr(45, 8);
        pl_input_key(pl_key::ESC);
    });
    ts_new_task();
    EXPECT_TRUE(steps::queue.empty());
    EXPECT_EQ("ZADANIE ", offered_again);
    EXPECT_EQ("7 1 0.5\n", slurp("ZADANIE.Z99"));
    EXPECT_EQ(0, g_task_entered);
    EXPECT_STREQ("            ", g_task_name);
}

TEST_F(TaskTest, AnEmptyNameIsRefusedAndAskedAgain) {
    // A typed character rubbed out leaves nothing.
    steps::text("X");
    steps::key(pl_key::BACKSPACE);
    steps::key(pl_key::ENTER);
    bool refused = false;
    steps::then([&] {
        refused = screen_has("Zła nazwa pliku"_mz);
        pl_input_key(pl_key::ENTER);
    });
    name("D");
    ts_new_task();
    EXPECT_TRUE(refused);
    EXPECT_EQ("7 1 1.5\r\n", slurp("D.Z99"));
    EXPECT_EQ(1, g_task_entered);
}

TEST_F(TaskTest, TheCommittedTaskKeepsItsWidthAndDecimals) {
    put_file("A.Z99", "9 3 3.142\n");
    load();
    EXPECT_EQ(9, g_real_width);
    EXPECT_EQ(3, g_real_decimals);

    struct Abandoned {
        const char *what;
        std::function<void()> run;
    } abandoned[] = {
        {"load left in the picker", [] {
             steps::key(pl_key::ESC);
             ts_load_task();
         }},
        {"load of a file the reader refuses", [] {
             put_file("0BAD.Z99", "x\n");
             steps::key(pl_key::ENTER);  // 0BAD.Z99 comes first
             steps::key(pl_key::ENTER);  // the reader's message
             ts_load_task();
             std::filesystem::remove("0BAD.Z99");
         }},
        {"new task given up", [] {
             plan.new_ok = 0;
             ts_new_task();
             plan.new_ok = 1;
         }},
        {"new task whose save was left", [] {
             steps::key(pl_key::ESC);
             ts_new_task();
         }},
        {"edit given up", [] {
             plan.edit_ok = 0;
             ts_edit_task();
             plan.edit_ok = 1;
         }},
    };
    for (const Abandoned &a : abandoned) {
        SCOPED_TRACE(a.what);
        a.run();
        EXPECT_TRUE(steps::queue.empty());
        EXPECT_EQ(9, g_real_width);
        EXPECT_EQ(3, g_real_decimals);
        EXPECT_STREQ("A.Z99", g_task_name);
        EXPECT_EQ(1, g_task_entered);
    }

    // The committed task saved and solved with its own print size: 3.142,
    // not the defaults' 3.1.
    name(nullptr);
    ts_edit_task();
    EXPECT_EQ("9 3 3.142\r\n", slurp("A.Z99"));
    ts_solve_task();
    EXPECT_EQ(1, g_task_solved);
    EXPECT_EQ(0u, slurp("trace.!!!").find("Wynik:     3.142\r\n"));
}

TEST_F(TaskTest, ASolveIsValidOnlyWhenItsReportReachedTheDisk) {
    put_file("A.Z99", "7 1 2.5\n");
    load();

    // Every write to /dev/full fails, so the trace cannot be closed whole.
    g_config.trace_name = "/dev/full";
    bool told = false;
    steps::then([&] {
        told = screen_has("Błąd zapisu zbioru transakcyjnego"_mz);
        pl_input_key(pl_key::ENTER);
    });
    ts_solve_task();
    EXPECT_TRUE(told);
    EXPECT_EQ(0, g_task_solved);

    g_config.trace_name = "trace.!!!";
    ts_solve_task();
    EXPECT_EQ(1, g_task_solved);
    EXPECT_EQ("Wynik:     2.5\r\n" + std::string("Łączna wartość │ żółw"_mz) + "\r\n\f", slurp("trace.!!!"));

    // A solve that gives up leaves the task unsolved, the report created
    // afresh all the same.
    plan.solve_ok = 0;
    ts_solve_task();
    EXPECT_EQ(0, g_task_solved);
    EXPECT_EQ(1, g_task_entered);
}

TEST_F(TaskTest, TheSavedReportIsWholeInScreenLettersOrReportedAsNotSaved) {
    put_file("A.Z99", "7 1 2.5\n");
    load();
    ts_solve_task();
    ASSERT_EQ(1, g_task_solved);

    // A directory stands where the file should go: it is no file to ask
    // about replacing, and no file can be created in its place.
    std::filesystem::create_directory("OUT.TXT");
    bool told = false, asked = false, announced = false;
    name("OUT");
    steps::then([&] {
        told = screen_has("Nie można utworzyć zbioru"_mz);
        asked = screen_has("już istnieje"_mz);
        pl_input_key(pl_key::ENTER);
    });
    steps::then([&] {
        announced = screen_has("Rozwiązanie zapisano"_mz);
        pl_input_key(pl_key::ENTER);
    });
    ts_save_report();
    EXPECT_TRUE(told);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(announced);
    EXPECT_TRUE(std::filesystem::is_directory("OUT.TXT"));
    steps::queue.clear();

    // The name offered is the task's; the letters become those of the
    // screen, here plain ones.
    g_screen_letters = 2;
    name(nullptr);
    steps::then([&] {
        announced = screen_has("Rozwiazanie zapisano do pliku A.TXT");
        pl_input_key(pl_key::ENTER);
    });
    ts_save_report();
    EXPECT_TRUE(announced);
    EXPECT_EQ(std::string("Wynik:     2.5\r\nLaczna wartosc ") + "│"_mz + " zolw\r\n\f", slurp("A.TXT"));
}

TEST_F(TaskTest, ReportCommandsNeedASolvedTask) {
    struct Case {
        void (*command)();
        int entered, solved;
        const char *message;
    } cases[] = {
        {ts_edit_task, 0, 0, "Zadanie nie zostało jeszcze wprowadzone"_mz},
        {ts_solve_task, 0, 0, "Zadanie nie zostało jeszcze wprowadzone"_mz},
        {ts_browse_report, 0, 0, "Zadanie nie zostało jeszcze wprowadzone"_mz},
        {ts_print_task_report, 0, 0, "Zadanie nie zostało jeszcze wprowadzone"_mz},
        {ts_save_report, 0, 0, "Zadanie nie zostało jeszcze wprowadzone"_mz},
        {ts_browse_report, 1, 0, "Zadanie nie zostało jeszcze rozwiązane"_mz},
        {ts_print_task_report, 1, 0, "Zadanie nie zostało jeszcze rozwiązane"_mz},
        {ts_save_report, 1, 0, "Zadanie nie zostało jeszcze rozwiązane"_mz},
    };
    for (const Case &c : cases) {
        g_task_entered = static_cast<int16_t>(c.entered);
        g_task_solved = static_cast<int16_t>(c.solved);
        bool shown = false;
        steps::then([&] {
            shown = screen_has(c.message);
            pl_input_key(pl_key::ENTER);
        });
        c.command();
        EXPECT_TRUE(shown) << c.message;
        EXPECT_TRUE(steps::queue.empty());
    }
}

TEST_F(TaskTest, ReportKindIsAskedOnlyWhenThereAreTwo) {
    EXPECT_EQ(1, ts_report_kind_menu());  // one kind: no menu, no wait
    g_config.report_kinds = 2;
    struct Case {
        std::vector<uint16_t> keys;
        int kind;
    } cases[] = {{{pl_key::ENTER}, 1}, {{pl_key::DOWN, pl_key::ENTER}, 2}, {{pl_key::ESC}, 0}};
    for (const Case &c : cases) {
        for (uint16_t k : c.keys) pl_input_key(k);
        EXPECT_EQ(c.kind, ts_report_kind_menu());
        EXPECT_NE(std::string::npos, screen_row(6).find(" Rodzaj zestawienia "));
    }
}

TEST_F(TaskTest, TheSolveModeMenuMarksTheAutomaticModeInTheHeader) {
    struct Case {
        std::vector<uint16_t> keys;
        int result, mode;
        const char *mark;
    } cases[] = {
        {{pl_key::DOWN, pl_key::ENTER}, 1, 2, "(A)"},
        {{pl_key::ENTER}, 1, 1, "   "},
        {{pl_key::END, pl_key::ENTER}, 0, 1, "   "},  // " 4. Rezygnacja"
        {{pl_key::ESC}, 0, 1, "   "},
    };
    for (const Case &c : cases) {
        g_solve_mode = TS_MODE_CONVERSATIONAL;
        ts_header("Rozwiązanie"_mz);
        for (uint16_t k : c.keys) pl_input_key(k);
        EXPECT_EQ(c.result, ts_solve_mode_menu());
        EXPECT_EQ(c.mode, g_solve_mode);
        EXPECT_EQ(c.mark, screen_row(0).substr(77, 3));
        EXPECT_EQ(std::string::npos, screen_row(20).find("Tryb"));  // the menu's rows are back
    }
}

TEST_F(TaskTest, TheViewerShiftsSidewaysAndNeverShowsAControlCharacter) {
    std::string line;  // as long as a report line may be
    for (int i = 0; i < 10; ++i) line += "0123456789";
    line.pop_back();
    put_file("trace.!!!", "a\tb\r\n" + line + "\r\n\f");
    struct Case {
        std::vector<uint16_t> keys;
        int first;  // the character of the long line in column 0
    } cases[] = {
        {{}, 0},
        {{pl_key::END}, 20},
        {{pl_key::END, pl_key::HOME}, 0},
        {std::vector<uint16_t>(80, pl_key::RIGHT), 1},  // column 79, then one more
        {{pl_key::END, pl_key::RIGHT, pl_key::LEFT}, 20},
        // The report's start and end show the lines from their first
        // column again, also where nothing scrolls.
        {{pl_key::END, pl_key::CTRL_HOME}, 0},
        {{pl_key::END, pl_key::CTRL_END}, 0},
    };
    for (const Case &c : cases) {
        for (uint16_t k : c.keys) steps::key(k);
        steps::key(pl_key::ESC);
        ts_view_report("trace.!!!");
        EXPECT_EQ((line + " ").substr(c.first, 80), screen_row(4)) << c.first;
        for (int r = 3; r <= 23; ++r)
            for (char ch : screen_row(r)) EXPECT_GE(static_cast<unsigned char>(ch), 32) << "row " << r;
    }
    pl_input_key(pl_key::ESC);
    ts_view_report("trace.!!!");
    EXPECT_EQ("a b", screen_row(3).substr(0, 3));
}

}  // namespace
