// The shell's start-up, task commands, trace files and report commands.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "graphicshell.h"
#include "gs_hooks.h"

namespace {

using Shell = GsTest;

// The cast to unsigned char keeps bytes above 127, as in UTF-8 Polish letters, from reaching
// pl_key_word_for_char as negative values.
uint16_t ch(char c) { return pl_key_word_for_char(static_cast<unsigned char>(c)); }
// Queues one key step per character, so the shell receives the text one key at a time, in order,
// whenever it next reads input.
void type(const char *text) {
    for (const char *p = text; *p; ++p) gscript::key(ch(*p));
}

// A step that notes whether `text` is on the screen and then presses `key`.
void see_then(const std::string &text, bool *seen, uint16_t key) {
    // The lambda copies text and key because the step runs later, after see_then has returned;
    // seen is a pointer and must outlive the step.
    gscript::then([text, seen, key] {
        *seen = shows_text(text);
        // The key goes straight into input rather than the queue, so it answers the box that was
        // on the screen when the step ran.
        pl_input_key(key);
    });
}

// Puts name into the format's single %s, cutting the result at GK_TEXT_BUFFER_SIZE bytes less the
// terminator.
std::string formatted(const char *format, const char *name) {
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

// Files written past `bytes` fail, as on a full disk, while it lives.
class SizeLimit {
public:
    // Only the soft limit is lowered, so the hard limit stays and the destructor can raise it
    // again; with SIGXFSZ ignored, a write past the limit fails with an error instead of ending
    // the test process.
    explicit SizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    sighandler_t old_handler_;
};

// Counts only regular files in the working directory, so folders made by a test are not counted.
int files_in_dir() {
    int n = 0;
    for (const auto &e : std::filesystem::directory_iterator(".")) n += e.is_regular_file();
    return n;
}

TEST_F(Shell, TheColourSchemeHasItsTwentyNineColours) {
    // Every byte set to 0xFF makes each slot -1 beforehand, so a slot gs_set_colours leaves alone
    // fails the comparison instead of passing on a stale value.
    std::memset(&g_colours, 0xFF, sizeof g_colours);
    gs_set_colours();
    const ColourScheme &c = g_colours;
    const int16_t got[] = {c.menu_text,    c.menu_back,    c.title_text,   c.title_back,   c.select_text,
                           c.select_back,  c.report_text,  c.screen_back,  c.drawing_ink,  c.drawing_back,
                           c.status_text,  c.status_back,  c.help_text,    c.help_back,    c.cpm_mark,
                           c.marker_fill,  c.marker_digit, c.marker2_fill, c.marker2_digit, c.highlight,
                           c.tree_mark,    c.pointer,      c.keypad_panel, c.keypad_frame, c.keypad_inner_frame,
                           c.keypad_inner, c.key_fill,     c.key_outline,  c.key_text};
    const int16_t want[] = {15, 4, 14, 0, 1, 7, 1, 3, 0, 7, 15, 1, 15, 2, 6,
                            12, 11, 1, 11, 13, 14, 3, 5, 6, 8, 14, 4, 1, 15};
    // The assertions keep got and want at 29 entries, and ColourScheme at exactly 29 int16_t
    // fields, so a field added to the scheme but left out of got stops the build.
    static_assert(sizeof got == sizeof want && sizeof want / sizeof want[0] == 29);
    for (int i = 0; i < 29; ++i) EXPECT_EQ(want[i], got[i]) << "slot " << i;
    static_assert(sizeof(ColourScheme) == 29 * sizeof(int16_t));
}

TEST_F(Shell, EachOptionPassTakesTheFirstArgumentThatMatches) {
    struct Case {
        std::vector<const char *> args;
        int screen_letters, driver_mode, printer_letters, printer_mode;
    } cases[] = {
        {{}, 0, 0, 2, 0},
        {{"/dl", "/DM"}, 0, 0, 1, 0},
        {{"/DAX"}, 0, 0, 2, 1},
        {{"/da"}, 0, 0, 2, 1},
        {{"/DI", "/DA"}, 0, 0, 2, 0},
        {{"/E", "/L"}, 1, 3, 2, 0},
        {{"/L", "/e"}, 1, 3, 2, 0},
        {{"/n", "/M"}, 2, 2, 2, 0},
        {{"/Dl", "x", "/dm"}, 0, 0, 0, 0},  // "/Dl" is neither all upper nor all lower case
        {{"nic", "/L/DA"}, 1, 1, 2, 0},     // the argument counts as "/L" only
    };
    // Each option pass keeps the first argument it matches: with "/DI" before "/DA" the printer
    // mode stays 0, because "/DI" is seen first.
    for (const Case &c : cases) {
        // The argument list starts with a program name, as a real argv does, and gs_main receives
        // the count and pointers built here.
        std::vector<char *> argv = {const_cast<char *>("program")};
        for (const char *a : c.args) argv.push_back(const_cast<char *>(a));
        // The Esc queued before each run is the only input the run gets, and the run is expected
        // to return 0.
        gscript::key(pl_key::ESC);
        EXPECT_EQ(0, gs_main(static_cast<int>(argv.size()), argv.data()));
        EXPECT_EQ(c.screen_letters, g_screen_letters);
        EXPECT_EQ(c.driver_mode, g_driver_mode);
        EXPECT_EQ(c.printer_letters, g_printer_letters);
        EXPECT_EQ(c.printer_mode, g_printer_mode);
    }
    // The log was opened and closed cleanly; the graphics mode is over.
    EXPECT_EQ("", read("error"));
    EXPECT_EQ(0, pl_gr_active());
}

// Each "\n" written reaches the file as "\r\n", and each closed trace file gets a form feed after
// its last line.
TEST_F(Shell, EveryTraceFileEndsWithOneFormFeed) {
    ASSERT_EQ(1, gs_trace_open());
    std::fprintf(g_main_stream, "pełny\n");
    std::fprintf(g_short_stream, "krótki\n");
    EXPECT_EQ(1, gs_trace_close());
    EXPECT_EQ(nullptr, g_main_stream);
    EXPECT_EQ(nullptr, g_short_stream);
    EXPECT_EQ("pełny\r\n\f", read("trace.!!!"));
    EXPECT_EQ("krótki\r\n\f", read("trace1.!!!"));
    // Closing again does nothing.
    EXPECT_EQ(1, gs_trace_close());
}

TEST_F(Shell, ASolveCountsOnlyWhenBothReportsReachTheDisk) {
    struct Case {
        const char *what;
        std::function<void()> prepare;
        std::function<int()> solve;
        bool error_box;
        int solved;
        std::string full;  // what the full report holds afterwards
    } cases[] = {
        {"solved", [] {},
         [] {
             std::fprintf(g_main_stream, "pełne\n");
             std::fprintf(g_short_stream, "skrócone\n");
             return 1;
         },
         false, 1, "pełne\r\n\f"},
        {"given up", [] {}, [] { return 0; }, false, 0, "\f"},
        {"the short report cannot be created", [] { mkdir("trace1.!!!", 0755); },
         [] {
             // This case fails if the solve hook is called at all, because creating the short
             // report must fail before the solve starts.
             ADD_FAILURE() << "the solve must not start";
             return 1;
         },
         true, 0, "\f"},  // the full report, opened first, is closed all the same
        {"the short report cannot be written",
         [] {},
         [] {
             // The real short stream is closed first, and "/dev/full" then takes its place; writes
             // to it fail for lack of space when the stream is flushed or closed, so the write
             // error appears at the closing step.
             std::fclose(g_short_stream);
             g_short_stream = std::fopen("/dev/full", "w");
             std::fprintf(g_short_stream, "skrócone\n");
             return 1;
         },
         true, 0, "\f"},
    };
    for (const Case &c : cases) {
        // Removes the folder that the third case puts under the short report's name, so it cannot
        // spill into the fourth case.
        std::filesystem::remove_all("trace1.!!!");
        c.prepare();
        // Both flags start at 1 so that an expected 0 shows the solve cleared them, and the final
        // mode is expected to be set back to the conversational one whatever happens.
        g_task_entered = 1;
        g_task_solved = 1;
        g_solve_mode = GS_MODE_FINAL;
        g_hooks.solve = c.solve;
        bool seen = false;
        // The error box is only looked for where a case expects it; Enter closes it.
        if (c.error_box) see_then("Błąd zapisu zbioru transakcyjnego"_mz, &seen, pl_key::ENTER);
        gs_solve_task();
        EXPECT_EQ(c.solved, g_task_solved) << c.what;
        EXPECT_EQ(c.error_box, seen) << c.what;
        EXPECT_EQ(nullptr, g_main_stream) << c.what;
        EXPECT_EQ(nullptr, g_short_stream) << c.what;
        EXPECT_EQ(GS_MODE_CONVERSATIONAL, g_solve_mode) << c.what;
        EXPECT_EQ(c.full, read("trace.!!!")) << c.what;
    }
}

TEST_F(Shell, SavingANewTaskOverAnExistingFileAsksFirst) {
    write("ZADANIE.Z99", "stare\r\n");
    const std::string question = MZ_CALL(formatted, "Zadanie %s już istnieje.  Czy na pewno zapisać ?", "ZADANIE.Z99");
    struct Case {
        const char *what;
        uint16_t answer;
        std::function<void()> then;
        int committed;
        std::string content;
    } cases[] = {
        // " NIE " asks for the name again; Esc there drops the new task.
        {"no", ch('n'), [] { gscript::key(pl_key::ESC); }, 0, "stare\r\n"},
        {"Esc", pl_key::ESC, [] {}, 0, "stare\r\n"},
        {"yes", ch('t'), [] {}, 1, "3\r\n"},
    };
    // Each pass begins from the name A.Z99 with no task entered, so that the name is expected to
    // change only when the answer is yes.
    for (const Case &c : cases) {
        std::strcpy(g_task_name, "A.Z99");
        g_task_entered = 0;
        g_hooks.new_task = [] {
            g_work.vertex_count = 3;
            return 1;
        };
        gscript::beeps.clear();
        bool asked = false;
        // Enter accepts the proposed name, and the step queued next answers the question about the
        // existing file.
        gscript::key(pl_key::ENTER);  // the proposed name, "ZADANIE"
        see_then(question, &asked, c.answer);
        // Further keys a case needs follow the answer; after "no" the name is asked for again, and
        // Esc drops the task.
        c.then();
        gs_new_task();
        EXPECT_TRUE(asked) << c.what;
        EXPECT_EQ(std::vector<unsigned>{hz(4000)}, gscript::beeps) << c.what;
        EXPECT_EQ(c.committed, g_task_entered) << c.what;
        EXPECT_EQ(c.content, read("ZADANIE.Z99")) << c.what;
        EXPECT_STREQ(c.committed ? "ZADANIE.Z99" : "A.Z99", g_task_name) << c.what;
    }
    // The yes case runs last, so the file name and the committed task come from it.
    EXPECT_STREQ("ZADANIE.Z99", g_task_file);
    EXPECT_EQ(3, g_committed.vertex_count);
}

TEST_F(Shell, AnEditedTaskGoesBackToItsOwnFileWithoutAQuestion) {
    write("ZAD1.Z99", "2\r\n");
    write("INNE.Z99", "stare\r\n");
    g_task_entered = 1;
    std::strcpy(g_task_name, "ZAD1.Z99");
    std::strcpy(g_task_file, "ZAD1.Z99");
    g_committed.vertex_count = 2;
    g_hooks.edit = [] {
        g_work.vertex_count = 5;
        return 1;
    };
    // Enter keeps the task's own name, so no question is asked and no beep sounds.
    gscript::key(pl_key::ENTER);
    gs_edit_task();
    EXPECT_TRUE(gscript::beeps.empty());
    EXPECT_EQ("5\r\n", read("ZAD1.Z99"));
    EXPECT_EQ(5, g_committed.vertex_count);

    // Under another name that exists the question comes; a name typed in
    // lower case is stored in upper case.
    bool asked = false;
    // The lower-case name is typed and then confirmed; the question is expected to name INNE.Z99,
    // in upper case with the extension added.
    type("inne");
    gscript::key(pl_key::ENTER);
    see_then(MZ_CALL(formatted, "Zadanie %s już istnieje.  Czy na pewno zapisać ?", "INNE.Z99"), &asked, ch('t'));
    gs_edit_task();
    EXPECT_TRUE(asked);
    EXPECT_EQ("5\r\n", read("INNE.Z99"));
    EXPECT_STREQ("INNE.Z99", g_task_file);

    // An edit left with Esc keeps the committed task.
    g_hooks.edit = [] {
        g_work.vertex_count = 8;
        return 0;
    };
    gs_edit_task();
    EXPECT_EQ(5, g_committed.vertex_count);
    // The working copy is expected back at the committed count of 5, not the 8 the abandoned edit
    // left.
    EXPECT_EQ(5, g_work.vertex_count);
}

TEST_F(Shell, AnEmptyNameIsRefusedAndAskedAgain) {
    bool refused = false;
    gscript::key(pl_key::ENTER);  // twelve blanks propose no name
    see_then("Zła nazwa pliku"_mz, &refused, pl_key::ENTER);
    type("nowe");
    gscript::key(pl_key::ENTER);
    EXPECT_EQ(1, gs_save_task());
    EXPECT_TRUE(refused);
    EXPECT_STREQ("NOWE.Z99", g_task_name);
    EXPECT_EQ("0\r\n", read("NOWE.Z99"));
}

TEST_F(Shell, ATaskThatCannotBeWrittenWholeLeavesTheOldFile) {
    write("ZADANIE.Z99", "stare\r\n");
    std::strcpy(g_task_name, "ZADANIE.Z99");
    std::strcpy(g_task_file, "ZADANIE.Z99");
    // The hook writes 0 to 999, one number per line, which is 10·2 + 90·3 + 900·4 = 3890 bytes,
    // far past the 1000-byte limit; the limit is lifted when the hook returns.
    g_hooks.write = [] {
        SizeLimit limit(1000);
        for (int i = 0; i < 1000; ++i) std::fprintf(g_main_stream, "%d\n", i);
        // Flushing pushes the buffered bytes out while the limit is still in force, so ferror is
        // already set when it is read.
        std::fflush(g_main_stream);
        return std::ferror(g_main_stream) ? 0 : 1;
    };
    bool reported = false;
    gscript::key(pl_key::ENTER);
    see_then("Błąd zapisu pliku"_mz, &reported, pl_key::ENTER);
    EXPECT_EQ(0, gs_save_task());
    EXPECT_TRUE(reported);
    EXPECT_EQ("stare\r\n", read("ZADANIE.Z99"));
    // Only the old ZADANIE.Z99 may be left in the directory.
    EXPECT_EQ(1, files_in_dir());  // no half-written file left beside it
}

TEST_F(Shell, LoadingCommitsOnlyATaskThatWasRead) {
    write("A.Z99", "4\r\n");
    write("B.Z99", "x\r\n");
    g_task_entered = 1;
    g_committed.vertex_count = 2;
    std::strcpy(g_task_name, "STARE.Z99");
    std::strcpy(g_task_file, "STARE.Z99");

    // Esc leaves the file picker, and the task name and working copy are expected to stay as they
    // were.
    gscript::key(pl_key::ESC);  // the picker left
    gs_load_task();
    EXPECT_STREQ("STARE.Z99", g_task_name);
    EXPECT_EQ(2, g_work.vertex_count);

    // Right moves the picker's choice from A.Z99 onto B.Z99, whose "x" cannot be read as a task.
    gscript::key(pl_key::RIGHT);  // B.Z99 cannot be read
    gscript::key(pl_key::ENTER);
    gs_load_task();
    EXPECT_STREQ("STARE.Z99", g_task_name);
    EXPECT_STREQ("STARE.Z99", g_task_file);
    EXPECT_EQ(2, g_committed.vertex_count);

    // The solved flag is set just before a load that succeeds, so the expected 0 shows loading
    // cleared it.
    g_task_solved = 1;
    gscript::key(pl_key::ENTER);
    gs_load_task();
    EXPECT_STREQ("A.Z99", g_task_name);
    EXPECT_STREQ("A.Z99", g_task_file);
    EXPECT_EQ(4, g_committed.vertex_count);
    EXPECT_EQ(0, g_task_solved);
}

TEST_F(Shell, ReportsNeedATaskAndASolution) {
    struct Case {
        int entered, solved;
        const char *message;
    } cases[] = {
        {0, 0, "Zadanie nie zostało jeszcze wprowadzone"_mz},
        {1, 0, "Zadanie nie zostało jeszcze rozwiązane"_mz},
    };
    for (const Case &c : cases) {
        // Each of the three report commands is tried against both cases, six runs in all, and each
        // must show the case's message.
        for (void (*command)() : {gs_browse_report, gs_print_task_report, gs_save_report}) {
            g_task_entered = static_cast<int16_t>(c.entered);
            g_task_solved = static_cast<int16_t>(c.solved);
            bool seen = false;
            see_then(c.message, &seen, pl_key::ENTER);
            command();
            EXPECT_TRUE(seen) << c.message;
        }
    }
}

TEST_F(Shell, ASavedReportIsTheTraceFileByteForByte) {
    const std::string report = "Raport \x86\x8d\x91\r\n\xb3 linia \xb3\r\n\f";
    // The report holds bytes outside ASCII, and the saved copy must hold the same bytes unchanged.
    write("trace.!!!", report);
    write("trace1.!!!", "krótki\r\n\f");
    write("RAPORT.TXT", "stary");
    g_task_entered = g_task_solved = 1;

    // The existing name: " NIE " ends without saving.
    bool asked = false;
    gscript::key(pl_key::ENTER);  // the full report
    type("raport");
    gscript::key(pl_key::ENTER);
    see_then(MZ_CALL(formatted, "Plik %s już istnieje.  Czy na pewno zapisać ?", "RAPORT.TXT"), &asked, ch('n'));
    gs_save_report();
    EXPECT_TRUE(asked);
    EXPECT_EQ("stary", read("RAPORT.TXT"));

    bool told = false;
    gscript::key(pl_key::ENTER);
    type("raport");
    gscript::key(pl_key::ENTER);
    // This key answers yes to the question about replacing RAPORT.TXT.
    gscript::key(ch('t'));
    see_then(MZ_CALL(formatted, "Rozwiązanie zapisano do pliku %s", "RAPORT.TXT"), &told, pl_key::ENTER);
    gs_save_report();
    EXPECT_TRUE(told);
    EXPECT_EQ(report, read("RAPORT.TXT"));

    // A copy that cannot be written whole leaves the old file.
    const std::string big(100000, 'x');
    write("trace.!!!", big);
    bool reported = false;
    see_then("Błąd zapisu pliku"_mz, &reported, pl_key::ENTER);
    int copied;
    {
        // The 100000-byte copy hits the 1000-byte limit; the block ends the limit before the
        // checks that follow.
        SizeLimit limit(1000);
        copied = gs_copy_report("trace.!!!", "RAPORT.TXT");
    }
    EXPECT_EQ(0, copied);
    EXPECT_TRUE(reported);
    EXPECT_EQ(report, read("RAPORT.TXT"));

    bool missing = false;
    see_then("Nie można odczytać zbioru do skopiowania"_mz, &missing, pl_key::ENTER);
    EXPECT_EQ(0, gs_copy_report("brak.!!!", "X.TXT"));
    EXPECT_TRUE(missing);

    // A folder under the name: it is no file to ask about replacing, and
    // no file can be created in its place.
    ASSERT_EQ(0, ::mkdir("KATALOG.TXT", 0755));
    bool refused = false;
    gscript::key(pl_key::ENTER);
    type("katalog");
    gscript::key(pl_key::ENTER);
    see_then("Nie można utworzyć zbioru"_mz, &refused, pl_key::ENTER);
    gs_save_report();
    EXPECT_TRUE(refused);
    struct stat st;
    // The folder must still exist afterwards, since it is expected to be left in place.
    ASSERT_EQ(0, ::stat("KATALOG.TXT", &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(Shell, TheViewerShowsEightyColumnsAndAnExclusiveOrCursor) {
    std::string text = std::string(85, 'A') + "\r\n";
    for (int i = 2; i <= 30; ++i) text += "linia " + std::to_string(i) + "\r\n";
    write("trace.!!!", text);
    // Row r at y = 480 - (5 + r) * 16: row 1 at 384, row 21 at 64.
    const int back = g_colours.screen_back, cursor = back ^ 7;
    int at_start = -1, at_end = -1, left_behind = -1;
    bool long_line = false, last_line = false;
    gscript::then([&] {
        at_start = pl_gr_pixel(3, 79);  // the cell's top row, blank in every glyph
        // The first line holds 85 letters, but only the first 80 are expected on row 1.
        long_line = shows(std::string("0,384:") + std::string(80, 'A'));
        // End is expected to move the cursor to the last column, at x 635, and the cell at x 3
        // must return to the background colour.
        pl_input_key(pl_key::END);
    });
    gscript::then([&] {
        at_end = pl_gr_pixel(635, 79);
        left_behind = pl_gr_pixel(3, 79);
        pl_input_key(pl_key::CTRL_END);
    });
    gscript::then([&] {
        last_line = shows("0,80:linia 29" + std::string(72, ' '));  // row 20; row 21 holds the cursor
        pl_input_key(pl_key::ESC);
    });
    gs_view_report("trace.!!!");
    EXPECT_EQ(cursor, at_start);
    EXPECT_TRUE(long_line);
    EXPECT_EQ(cursor, at_end);
    EXPECT_EQ(back, left_behind);
    EXPECT_TRUE(last_line);

    bool missing = false;
    see_then("Nie można odczytać zbioru do wyświetlenia"_mz, &missing, pl_key::ENTER);
    gs_view_report("brak.!!!");
    EXPECT_TRUE(missing);
}

TEST_F(Shell, ThePrinterQuestionGoesOnOnlyOnYes) {
    struct Case {
        uint16_t key;
        int result;
    } cases[] = {{pl_key::ENTER, 1}, {ch('t'), 1}, {ch('n'), 0}, {pl_key::ESC, 0}};
    for (const Case &c : cases) {
        bool asked = false;
        see_then("Wystąpił błąd wydruku. Czy chcesz kontynuować wydruk ?"_mz, &asked, c.key);
        EXPECT_EQ(c.result, gs_ask_print_retry());
        EXPECT_TRUE(asked);
    }
}

}  // namespace
