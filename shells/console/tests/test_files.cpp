// Task files and saved reports: the directory scan and its order, the
// chooser that loads a task, the dialogue that saves it, the closing of
// the task stream, and the report saved as a text file.
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "ck_help.h"
#include "cs_fixture.h"

namespace {

// Tests the task files and reports, each in the folder an InTempDir gives it.
class Files : public ShellTest {};

using FileMap = std::map<std::string, std::string>;

// Maps every name in the folder to its bytes, so a comparison also catches files that should not
// be there.
FileMap files_in(const InTempDir &dir) {
    FileMap m;
    for (const std::string &n : dir.names()) m[n] = slurp(n);
    return m;
}

// The first n names of g_file_entries, for comparing with an expected list.
std::vector<std::string> entry_names(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(g_file_entries[i].name);
    return v;
}

// cs_scan_task_files fills g_file_entries with at most CS_FILE_ENTRIES names that match the mask
// and returns the count. It skips names that are not 8.3, other extensions and folders. Of the 56
// files that fit, the fifty that sort first are kept.
TEST_F(Files, ScanTakesTheFirstFiftyNamesInOrderAndSkipsWhatIsNoTaskFile) {
    InTempDir dir;
    // Created last to first, so that the directory's own order is no help.
    std::vector<std::string> made;
    for (int i = 55; i >= 1; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%02d.Z20", i);
        put_file(name, "x");
        made.push_back(name);
    }
    put_file("RO.Z20", "read-only");
    // The read-only file is what the query with attribute 0x01 must find alone.
    chmod("RO.Z20", 0444);
    made.push_back("RO.Z20");
    put_file("LONGNAME1.Z20", "x");  // nine characters: no 8.3 name
    put_file("A.B.Z20", "x");
    put_file("T56.Z50", "x");  // another program's extension
    std::filesystem::create_directory("DIR.Z20");

    // Expected by hand: the 8.3 task files by name, bytes compared, the
    // first fifty of them.
    std::sort(made.begin(), made.end());
    // The expected list is cut to CS_FILE_ENTRIES names. RO sorts before T, so it runs from RO.Z20
    // to T49.Z20.
    made.resize(CS_FILE_ENTRIES);
    ASSERT_EQ("RO.Z20", made.front());
    ASSERT_EQ("T49.Z20", made.back());

    EXPECT_EQ(CS_FILE_ENTRIES, cs_scan_task_files("*.Z20", 0));
    EXPECT_EQ(made, entry_names(CS_FILE_ENTRIES));
    EXPECT_EQ(9, g_file_entries[0].size);  // "read-only"

    // Asked by attribute: read-only files only, or every archived file.
    EXPECT_EQ(1, cs_scan_task_files("*.Z20", 0x01));
    EXPECT_EQ(std::vector<std::string>{"RO.Z20"}, entry_names(1));
    // The lower-case mask finds the same upper-case files.
    EXPECT_EQ(CS_FILE_ENTRIES, cs_scan_task_files("*.z20", 0x20));
    EXPECT_EQ(made, entry_names(CS_FILE_ENTRIES));
    // A mask that matches nothing gives a count of 0.
    EXPECT_EQ(0, cs_scan_task_files("*.Z99", 0));
}

// cs_sort_file_entries orders only the first n entries by their unsigned bytes, as std::string
// compares them, and leaves entry n where it was. The empty and one-entry lists check the edges.
TEST_F(Files, SortOrdersTheFirstEntriesByTheirBytes) {
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"B.Z20"},
        {"B.Z20", "A.Z20"},
        {"C.Z20", "A.Z20", "B.Z20"},
        {"F.Z20", "E.Z20", "D.Z20", "C.Z20", "B.Z20", "A.Z20"},
        {"K", "B", "J", "A", "I", "C", "H", "D", "G", "E", "F"},
        // Letters past 127 (Mazovia "Ł", "Ś") sort after every ASCII letter.
        {"\x9C" "AD.Z20", "ZAD.Z20", "\x98" "WIT.Z20", "ABC.Z20", "abc.Z20", "1.Z20", "_X.Z20"},
    };
    for (const auto &list : lists) {
        // Every slot is marked so that the check after sorting sees whether anything past the list
        // was moved.
        for (FileEntry &e : g_file_entries) std::snprintf(e.name, sizeof e.name, "%s", "untouched");
        for (size_t i = 0; i < list.size(); ++i)
            std::snprintf(g_file_entries[i].name, sizeof g_file_entries[i].name, "%s", list[i].c_str());
        std::vector<std::string> want = list;
        std::sort(want.begin(), want.end());  // std::string compares bytes as unsigned
        cs_sort_file_entries(static_cast<int>(list.size()));
        EXPECT_EQ(want, entry_names(static_cast<int>(list.size())));
        EXPECT_STREQ("untouched", g_file_entries[list.size()].name);
    }
    // Fifty names in a scrambled order (37 is prime to 50).
    std::vector<std::string> want;
    for (int i = 0; i < CS_FILE_ENTRIES; ++i) {
        // i * 37 mod 50 meets each of 0 to 49 once, so every name appears exactly once: i = 1
        // gives N37 and i = 2 gives N24.
        std::snprintf(g_file_entries[i].name, sizeof g_file_entries[i].name, "N%02d.Z20", (i * 37) % 50);
        char name[16];
        std::snprintf(name, sizeof name, "N%02d.Z20", i);
        want.push_back(name);
    }
    cs_sort_file_entries(CS_FILE_ENTRIES);
    EXPECT_EQ(want, entry_names(CS_FILE_ENTRIES));
}

// Each case opens the chooser and leaves it with Esc, so nothing is read. The first wait captures
// the help context and every screen cell, which are checked against the layout numbers in the
// table.
TEST_F(Files, ChooserLaysTheFilesOutInRowsOfUpToFive) {
    struct Case {
        int files, rows, columns, left, right;
    } cases[] = {
        // width 13 * max(columns, 3), left (76 - width) / 2, right width + left + 3
        {1, 1, 1, 18, 60},
        {5, 1, 5, 5, 73},
        {6, 2, 3, 18, 60},
        {11, 3, 4, 12, 67},
    };
    for (const Case &c : cases) {
        InTempDir dir;
        // Names F101.Z20 onwards sort in the order they are made, so item i is F(101 + i).
        for (int i = 1; i <= c.files; ++i) put_file("F" + std::to_string(100 + i) + ".Z20", "x");
        int help = 0;
        std::vector<std::string> rows(PL_ROWS);
        std::vector<std::vector<unsigned char>> chars(PL_ROWS, std::vector<unsigned char>(PL_COLS));
        when_waiting([&] {
            help = g_help_context;
            for (int r = 0; r < PL_ROWS; ++r) {
                rows[r] = screen_row(r);
                for (int col = 0; col < PL_COLS; ++col) chars[r][col] = cell_char(r, col);
            }
        });
        script::key(pl_key::ESC);
        cs_load_task();
        EXPECT_EQ(9002, help);
        EXPECT_EQ(CK_HELP_NONE, g_help_context);
        for (int i = 0; i < c.files; ++i) {
            // Mirrors choose_file's placement. With 6 files in 3 columns, item 4 sits at row 5,
            // column 18 + 2 + 13 = 33.
            const int row = 4 + i / c.columns, col = c.left + 2 + 13 * (i % c.columns);
            EXPECT_EQ("F" + std::to_string(101 + i) + ".Z20", rows[row].substr(col, 8)) << c.files << " file " << i;
        }
        // With 2 rows the bottom edge is row 8 and the separator is row 6.
        const int bottom = c.rows + 6, line = c.rows + 4;
        EXPECT_EQ(0xDA, chars[3][c.left]) << c.files;  // ┌
        EXPECT_EQ(0xBF, chars[3][c.right]) << c.files;  // ┐
        EXPECT_EQ(0xD9, chars[bottom][c.right]) << c.files;  // ┘
        EXPECT_EQ(0xC3, chars[line][c.left]) << c.files;     // ├
        EXPECT_EQ(0xC4, chars[line][c.left + 1]) << c.files;
        EXPECT_EQ(0xB4, chars[line][c.right]) << c.files;  // ┤
        EXPECT_NE(std::string::npos, rows[23].find("Wybierz plik"));
        // Leaving the chooser enters no task.
        EXPECT_EQ(0, g_task_entered);
    }
}

// The modification time set with utime comes back in the description as day-month-year and
// hours:minutes with the seconds dropped. The 3-byte size is right-aligned in 8 columns.
TEST_F(Files, ChooserDescribesTheHighlightedFile) {
    InTempDir dir;
    put_file("GRA1.Z20", "abc");
    std::tm t{};
    t.tm_year = 2024 - 1900;
    // tm_mon counts from 0, so 2 is the third month and shows as 03.
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 30;
    // tm_isdst = -1 lets mktime work out daylight saving, so the local time reads back as it was
    // set.
    t.tm_isdst = -1;
    const utimbuf times{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(0, utime("GRA1.Z20", &times));
    std::string row;
    unsigned char attr = 0;
    when_waiting([&] {
        row = screen_text(6, 20, 40);  // one row: description on row 6 from column (60 - 18 - 38) / 2 + 18
        attr = cell_attr(6, 20);
    });
    script::key(pl_key::ESC);
    cs_load_task();
    EXPECT_EQ("GRA1.Z20           3  05-03-2024  14:07 ", row);
    EXPECT_EQ(BOX, attr);  // the description takes the box's colour
    EXPECT_EQ(0x31, g_console_colours[CK_PROMPT_MESSAGE]);  // and gives it back
}

// Three paths through cs_load_task. A good read commits the second file. Data the hook rejects
// leaves the old task and its names. Esc in the chooser changes nothing. The fake hook's
// read_result decides between the first two.
TEST_F(Files, LoadingCommitsTheTaskReadOrLeavesTheOldOne) {
    struct Case {
        const char *name;
        int read_result;
        std::vector<std::string> events;
        int entered, commits, shows;
        const char *task_name, *file_name, *source;
        const char *message;  // on row 23 while waiting, or ""
    } cases[] = {
        {"the second file", 1, {"Right", "Enter", "look", "Space"}, 1, 1, 1, "GRA2    ", "gra2.z20", "gra2.z20", ""},
        {"a file that is no task", 0, {"Enter", "look", "Space"}, 0, 0, 0, "STARE   ", "STARE.Z20", "STARE.Z20",
         "B\x92\x86" "d danych"},
        {"Esc in the chooser", 1, {"Esc"}, 0, 0, 0, "STARE   ", "STARE.Z20", "STARE.Z20", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InTempDir dir;
        put_file("GRA1.Z20", "first");
        put_file("gra2.z20", "second");  // lower case as another system may have left it
        // The old task's state is set by hand so that a commit, or its absence, shows in every
        // field checked below.
        g_task_entered = 0;
        std::snprintf(g_task_name, sizeof g_task_name, "%s", "STARE   ");
        std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s", "STARE.Z20");
        std::snprintf(g_task_source_file, sizeof g_task_source_file, "%s", "STARE.Z20");
        g_fake = FakeTask{};
        g_fake.read_result = c.read_result;
        g_task_solved = 1;
        g_real_width = 7;
        std::string seen;
        // The look joins the title row and row 23, so one string holds both the file name and any
        // message.
        play(c.events, [&] { seen = screen_row(0) + "|" + screen_row(23); });
        cs_load_task();
        EXPECT_EQ(c.entered, g_task_entered);
        EXPECT_EQ(c.commits, g_fake.commits);
        EXPECT_EQ(c.shows, g_fake.shows);
        EXPECT_STREQ(c.task_name, g_task_name);
        EXPECT_STREQ(c.file_name, g_task_file_name);
        EXPECT_STREQ(c.source, g_task_source_file);
        // Whatever the path, the stream must end closed and cleared.
        EXPECT_EQ(nullptr, g_task_stream);
        if (*c.message) { EXPECT_NE(std::string::npos, seen.find(c.message)) << seen; }
        // Each case must use up its events. Leftovers are then cleared so they cannot reach the
        // next case.
        EXPECT_TRUE(script::steps.empty()) << "events left over";
        script::steps.clear();
        if (c.commits) {
            EXPECT_EQ("second", g_fake.read_text);
            EXPECT_EQ(0, g_task_solved);
            // The display width and decimals that cs_load_task sets after a load.
            EXPECT_EQ(13, g_real_width);
            EXPECT_EQ(2, g_real_decimals);
            // The task is shown under the loading function's title bar.
            EXPECT_NE(std::string::npos, seen.find("gra2.z20")) << seen;
        } else {
            // Without a commit the width stays at the 7 set above.
            EXPECT_EQ(7, g_real_width);
        }
    }
}

// The only file has another program's extension and does not match the mask. The load stops with
// the message and commits nothing.
TEST_F(Files, NoTaskFilesIsToldAndNothingChanges) {
    InTempDir dir;
    put_file("GRA1.Z50", "another program's task");
    std::string seen;
    play({"look", "Space"}, [&] { seen = screen_row(23); });
    cs_load_task();
    EXPECT_NE(std::string::npos, seen.find("Brak plik\xA2w z danymi")) << seen;
    EXPECT_EQ(0, g_task_entered);
    EXPECT_EQ(0, g_fake.commits);
}

// Each case gives the folder before, the task's name and source file, the events, the result and
// the folder and names after. The task's own source file, in whatever case it was loaded from, is
// rewritten without a question. Any other existing file the name would replace is asked about
// first: Tak replaces it, and Nie goes back to the name with the old name restored.
TEST_F(Files, SavingAsksBeforeReplacingAnyFileButTheTasksOwn) {
    // What the fake write hook puts into the stream.
    const std::string NEW = "task bytes\n";
    struct Case {
        const char *name;
        FileMap before;
        const char *task_name, *source;
        int write_result;
        std::vector<std::string> events;
        int result;
        FileMap after;
        const char *task_name_after, *file_name_after, *source_after;
        const char *seen;  // on row 23 at the first "look"
    } cases[] = {
        {"a new task, a new file", {}, "ZADANIE ", "", 1, {"Enter"}, 1, {{"ZADANIE.Z20", NEW}}, "ZADANIE ",
         "ZADANIE.Z20", "ZADANIE.Z20", ""},
        {"a new task over an older ZADANIE: Nie, then Esc", {{"ZADANIE.Z20", "older"}}, "ZADANIE ", "", 1,
         {"Enter", "look", "Enter", "Esc"}, 0, {{"ZADANIE.Z20", "older"}}, "ZADANIE ", "ZADANIE.Z20", "",
         "Zadanie ZADANIE.Z20 ju\xA7 istnieje. Czy na pewno zapisa\x8D ?"},
        {"a new task over an older ZADANIE: Tak", {{"ZADANIE.Z20", "older"}}, "ZADANIE ", "", 1,
         {"Enter", "Left", "Enter"}, 1, {{"ZADANIE.Z20", NEW}}, "ZADANIE ", "ZADANIE.Z20", "ZADANIE.Z20", ""},
        {"a loaded task under its own name", {{"GRA1.Z20", "older"}}, "GRA1    ", "GRA1.Z20", 1, {"Enter"}, 1,
         {{"GRA1.Z20", NEW}}, "GRA1    ", "GRA1.Z20", "GRA1.Z20", ""},
        {"a task loaded from a lower-case name", {{"gra1.z20", "older"}}, "GRA1    ", "gra1.z20", 1, {"Enter"}, 1,
         {{"gra1.z20", NEW}}, "GRA1    ", "GRA1.Z20", "gra1.z20", ""},
        // Spellings of one name that differ in case are three files, three
        // tasks: the own one is rewritten, the others stay as they were.
        {"a task loaded from one of three spellings", {{"Gra1.Z20", "own"}, {"GRA1.z20", "two"}, {"gra1.z20", "three"}},
         "GRA1    ", "Gra1.Z20", 1, {"Enter"}, 1,
         {{"Gra1.Z20", NEW}, {"GRA1.z20", "two"}, {"gra1.z20", "three"}}, "GRA1    ", "GRA1.Z20", "Gra1.Z20", ""},
        {"a task whose own file is gone, beside two spellings: asked, Tak replaces one",
         {{"GRA1.z20", "two"}, {"gra1.z20", "three"}}, "GRA1    ", "Gra1.Z20", 1, {"Enter", "look", "Left", "Enter"},
         1, {{"GRA1.z20", NEW}, {"gra1.z20", "three"}}, "GRA1    ", "GRA1.Z20", "GRA1.z20",
         "Zadanie GRA1.z20 ju\xA7 istnieje. Czy na pewno zapisa\x8D ?"},
        {"a new task named as one of three spellings: asked", {{"Gra1.Z20", "one"}, {"GRA1.z20", "two"}}, "ZADANIE ",
         "", 1, {"text gra1", "Enter", "look", "Enter", "Esc"}, 0, {{"Gra1.Z20", "one"}, {"GRA1.z20", "two"}},
         "ZADANIE ", "ZADANIE.Z20", "", "Zadanie GRA1.z20 ju\xA7 istnieje. Czy na pewno zapisa\x8D ?"},
        {"a loaded task under another task's name: Nie puts the old name back",
         {{"GRA1.Z20", "one"}, {"GRA2.Z20", "two"}}, "GRA1    ", "GRA1.Z20", 1,
         {"text gra2", "Enter", "Enter", "look", "Esc"}, 0, {{"GRA1.Z20", "one"}, {"GRA2.Z20", "two"}}, "GRA1    ",
         "GRA1.Z20", "GRA1.Z20", "GRA1    "},
        {"a typed name", {}, "ZADANIE ", "", 1, {"text test", "Enter"}, 1, {{"TEST.Z20", NEW}}, "TEST    ",
         "TEST.Z20", "TEST.Z20", ""},
        {"a name cut at its blank", {}, "ZADANIE ", "", 1, {"text ab", "Right", "Right", "Del", "Enter"}, 1,
         {{"AB.Z20", NEW}}, "AB      ", "AB.Z20", "AB.Z20", ""},
        {"Esc leaves the dialogue", {}, "GRA1    ", "GRA1.Z20", 1, {"text xyz", "Esc"}, 0, {}, "GRA1    ",
         "GRA1.Z20", "GRA1.Z20", ""},
        {"an empty name is refused", {}, "GRA1    ", "GRA1.Z20", 1, {"text a", "Backspace", "Enter", "look", "Space",
         "Esc"}, 0, {}, "GRA1    ", "GRA1.Z20", "GRA1.Z20", "Nie podano nazwy pliku"},
        {"a failed write leaves the older file", {{"GRA1.Z20", "older"}}, "GRA1    ", "GRA1.Z20", 0,
         {"Enter", "look", "Space", "Esc"}, 0, {{"GRA1.Z20", "older"}}, "GRA1    ", "GRA1.Z20", "GRA1.Z20",
         "B\x92\x86" "d zapisu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InTempDir dir;
        for (const auto &[name, bytes] : c.before) put_file(name, bytes);
        std::snprintf(g_task_name, sizeof g_task_name, "%s", c.task_name);
        std::snprintf(g_task_source_file, sizeof g_task_source_file, "%s", c.source);
        // The file name the title would show is the task name's first word plus .Z20, so "GRA1
        // " gives GRA1.Z20. %8s stops at the first blank.
        char base[9] = "";
        std::sscanf(c.task_name, "%8s", base);
        std::snprintf(g_task_file_name, sizeof g_task_file_name, "%s.Z20", base);
        g_fake = FakeTask{};
        g_fake.write_result = c.write_result;
        std::string seen;
        int help = 0;
        // The first wait records the name dialogue's help context before the events play.
        script::then([&] { help = g_help_context; });
        play(c.events, [&] {
            if (seen.empty()) seen = screen_row(23);
        });
        EXPECT_EQ(c.result, cs_save_task());
        EXPECT_EQ(9001, help);
        EXPECT_EQ(c.after, files_in(dir));  // no temporary file is left either
        EXPECT_STREQ(c.task_name_after, g_task_name);
        EXPECT_STREQ(c.file_name_after, g_task_file_name);
        EXPECT_STREQ(c.source_after, g_task_source_file);
        EXPECT_EQ(nullptr, g_task_stream);
        if (*c.seen) { EXPECT_NE(std::string::npos, seen.find(c.seen)) << seen; }
        EXPECT_TRUE(script::steps.empty()) << "events left over";
        script::steps.clear();
    }
}

// Without a replacement, cs_close_task_stream passes the given result through only when the stream
// has no error and fclose succeeds; otherwise it returns 0. The pointer is cleared every time.
TEST_F(Files, ClosingTheTaskStreamReportsEveryFailure) {
    InTempDir dir;
    EXPECT_EQ(1, cs_close_task_stream(1));  // nothing open

    g_task_stream = std::fopen("OK.Z20", "wb");
    ASSERT_NE(nullptr, g_task_stream);
    std::fputs("abc", g_task_stream);
    EXPECT_EQ(1, cs_close_task_stream(1));
    EXPECT_EQ(nullptr, g_task_stream);
    EXPECT_EQ("abc", slurp("OK.Z20"));

    g_task_stream = std::fopen("OK.Z20", "rb");
    EXPECT_EQ(0, cs_close_task_stream(0));  // the hook's own verdict passes through

    // A write into a stream opened for reading fails at once.
    g_task_stream = std::fopen("OK.Z20", "rb");
    // Writing to a stream opened for reading sets its error flag, which the close checks with
    // ferror.
    std::fputc('x', g_task_stream);
    EXPECT_EQ(0, cs_close_task_stream(1));

    // A full disk fails only when the buffer is written out.
    g_task_stream = std::fopen("/dev/full", "wb");
    ASSERT_NE(nullptr, g_task_stream);
    EXPECT_GT(std::fputs("abc", g_task_stream), 0);
    EXPECT_EQ(0, cs_close_task_stream(1));
    EXPECT_EQ(nullptr, g_task_stream);
}

// cs_save_report_text copies a trace file into a .TXT named after the task and converts it for a
// plain printer; as the wanted files show, which 1 takes trace.!!! and 0 takes trace1.!!!.
// Replacing an existing file asks first, even when it differs in case. Missing traces end in the
// write-error message and write nothing.
TEST_F(Files, ReportIsSavedWithPrinterLetters) {
    // "Zadanie: zażółć" and a table line "│ x │" in Mazovia; printer letters
    // plain: the letters lose their marks, the vertical line becomes a blank.
    const std::string full = "Zadanie: za\xA7\xA2\x92\x8D\r\n\xB3 x \xB3\r\n";
    const std::string full_printed = "Zadanie: zazolc\r\n  x  \r\n";
    const std::string shorter = "Wynik: 7\r\n";
    struct Case {
        const char *name;
        int which;  // 1 full, 0 short
        FileMap before;
        bool traces;
        std::vector<std::string> events;
        FileMap after;
        const char *seen;
    } cases[] = {
        {"the offered name", 1, {}, true, {"Enter"}, {{"GRA1.TXT", full_printed}}, ""},
        {"the short report under a typed name", 0, {}, true, {"text wynik", "Enter"}, {{"WYNIK.TXT", shorter}}, ""},
        {"an older file kept: Nie, then Esc", 1, {{"GRA1.TXT", "older"}}, true, {"Enter", "look", "Enter", "Esc"},
         {{"GRA1.TXT", "older"}}, "Plik GRA1.TXT istnieje. Czy na pewno zapisa\x8D ?"},
        {"an older file replaced: Tak", 1, {{"GRA1.TXT", "older"}}, true, {"Enter", "Left", "Enter"},
         {{"GRA1.TXT", full_printed}}, ""},
        {"an older lower-case file replaced", 1, {{"gra1.txt", "older"}}, true, {"Enter", "Left", "Enter"},
         {{"gra1.txt", full_printed}}, ""},
        {"Esc writes nothing", 1, {}, true, {"text other", "Esc"}, {}, ""},
        {"an empty name is refused", 1, {}, true, {"text a", "Backspace", "Enter", "look", "Space", "Esc"}, {}, "Nie podano nazwy pliku"},
        {"no report to copy", 1, {}, false, {"Enter", "look", "Space"}, {}, "B\x92\x86" "d zapisu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InTempDir dir;
        for (const auto &[name, bytes] : c.before) put_file(name, bytes);
        // Afterwards the folder must hold the expected files plus every earlier file that was not
        // replaced, with the trace files unchanged.
        FileMap want = c.after;
        for (const auto &[name, bytes] : c.before)
            if (!want.count(name)) want[name] = bytes;
        if (c.traces) {
            put_file("trace.!!!", full);
            put_file("trace1.!!!", shorter);
            want["trace.!!!"] = full;
            want["trace1.!!!"] = shorter;
        }
        // A lower-case task name with blanks. The offered file name comes out as GRA1.TXT, and the
        // task's own name must stay as it was.
        std::snprintf(g_task_name, sizeof g_task_name, "%s", "gra1    ");
        std::string seen;
        int help = 0;
        script::then([&] { help = g_help_context; });
        play(c.events, [&] {
            if (seen.empty()) seen = screen_row(23);
        });
        cs_save_report_text(c.which);
        EXPECT_EQ(9003, help);
        EXPECT_EQ(CK_HELP_NONE, g_help_context);
        EXPECT_EQ(want, files_in(dir));
        EXPECT_STREQ("gra1    ", g_task_name);  // the task keeps its name
        if (*c.seen) { EXPECT_NE(std::string::npos, seen.find(c.seen)) << seen; }
        EXPECT_TRUE(script::steps.empty()) << "events left over";
        script::steps.clear();
    }
}

// cs_report_kind_menu returns 1 or 2 for the chosen item and 0 on Esc. Typing 2 picks the second
// item, and two Downs wrap back to the first.
TEST_F(Files, ReportKindIsChosenFromTwo) {
    struct Case {
        std::vector<std::string> events;
        int result;
    } cases[] = {
        {{"Enter"}, 1}, {{"Down", "Enter"}, 2}, {{"text 2", "Enter"}, 2}, {{"Down", "Down", "Enter"}, 1}, {{"Esc"}, 0},
    };
    for (const Case &c : cases) {
        std::string heading;
        int help = 0;
        unsigned char corner = 0, first = 0;
        // The first wait captures the heading, the help context, the frame corner and the first
        // item's highlight.
        script::then([&] {
            heading = screen_text(6, 30, 20);
            help = g_help_context;
            corner = cell_char(6, 13);
            first = cell_attr(8, 18);
        });
        play(c.events);
        EXPECT_EQ(c.result, cs_report_kind_menu());
        EXPECT_EQ(" Rodzaj zestawienia ", heading);  // 20 characters from (80 - 20) / 2
        EXPECT_EQ(9991, help);
        EXPECT_EQ(CK_HELP_NONE, g_help_context);
        EXPECT_EQ(0xC9, corner);  // ╔
        EXPECT_EQ(PROMPT_ACTIVE, first);
    }
}

}  // namespace
