// The help window over help files written here, F1 as a hot key, and the
// help file the console programs ship.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace {

constexpr unsigned char D_TOP_LEFT = 201, D_BOTTOM_RIGHT = 188;  // the double frame's corners

void write_file(const std::string &name, const std::string &content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

// A section in the file format: "NNNN CCC" and its lines.
std::string section(int number, const std::vector<std::string> &lines) {
    char header[16];
    std::snprintf(header, sizeof header, "%04d %03d\n", number, static_cast<int>(lines.size()));
    std::string s = header;
    for (const std::string &l : lines) s += l + "\n";
    return s;
}

struct Window {
    bool shown = false;
    int bottom = -1, right = -1;  // where the double frame's bottom right corner stood
    std::vector<std::string> rows;
    int f1_hot = -1;              // F1 among the hot keys while the window stood
};

class Help : public ConsoleTest {
protected:
    InTempDir dir;
    std::vector<Window> windows;
    void SetUp() override {
        ConsoleTest::SetUp();
        script::use();
    }
    // At the next wait: notes the window, then sends the keys.
    void look_then(std::vector<uint16_t> keys) {
        script::then([this, keys] {
            Window w;
            w.shown = cell_char(2, 0) == D_TOP_LEFT;
            for (int r = 2; r < PL_ROWS; ++r)
                for (int c = 0; c < PL_COLS; ++c)
                    if (cell_char(r, c) == D_BOTTOM_RIGHT) {
                        w.bottom = r;
                        w.right = c;
                    }
            for (int r = 0; r < PL_ROWS; ++r) w.rows.push_back(screen_text(r, 0, 80));
            w.f1_hot = 0;
            for (const HotKey &h : g_hot_keys) w.f1_hot |= h.key == tk_key::F1;
            windows.push_back(w);
            for (uint16_t k : keys) pl_input_key(k);
        });
    }
};

TEST_F(Help, WindowFitsTheSectionAndStaysOnTheScreen) {
    const std::string forty(40, 'c');
    std::vector<std::string> huge;
    for (int i = 0; i < 30; ++i) huge.push_back(std::string(120, static_cast<char>('A' + i % 26)));
    write_file("tekst_qv.hlp", section(7, {"krotki"}) + section(11, {"ab", forty, "cd"}) +
                                   section(12, {"a", "b", "c"}) + section(13, huge) + section(11, {"drugi"}));
    struct Case {
        int context;
        int bottom, right, prompt_col;
        std::string first_line;
    } cases[] = {
        // 3 lines, the longest 40 characters (41 with its line end): rows
        // 2..6, columns 0..44, the prompt from column (41 - 22) / 2 = 9.
        {11, 6, 44, 9, "ab"},
        // short lines: 26 wide, columns 0..29, the prompt from column 2.
        {12, 6, 29, 2, "a"},
        // 30 lines of 120: 21 rows of 76 characters, the frame on the
        // screen's last row and column.
        {13, 24, 79, 27, std::string(76, 'A')},
    };
    for (const Case &c : cases) {
        windows.clear();
        pl_screen_reset(0);
        g_help_context = static_cast<int16_t>(c.context);
        look_then({ch(' ')});
        EXPECT_EQ(0, ck_help_show());
        ASSERT_EQ(1u, windows.size()) << c.context;
        const Window &w = windows[0];
        EXPECT_TRUE(w.shown) << c.context;
        EXPECT_EQ(c.bottom, w.bottom) << c.context;
        EXPECT_EQ(c.right, w.right) << c.context;
        EXPECT_EQ(c.first_line, w.rows[3].substr(2, c.first_line.size())) << c.context;
        EXPECT_EQ(" Naci\x9Enij dowolny klawisz ", w.rows[c.bottom].substr(c.prompt_col, 26)) << c.context;
        // Restored afterwards.
        EXPECT_EQ(std::string(80, ' '), screen_text(2, 0, 80));
        EXPECT_EQ(0x07, cell_attr(c.bottom, 0));
    }
}

TEST_F(Help, ColoursOfTheWindowAndThePrompt) {
    write_file("tekst_qv.hlp", section(5, {"Pomoc"}));
    g_console_colours[CK_HELP] = 0x2F;
    g_console_colours[CK_INFO] = 0x1E;
    g_help_context = 5;
    unsigned char frame = 0, text = 0, prompt = 0;
    script::then([&] {
        frame = cell_attr(2, 0);
        text = cell_attr(3, 2);
        prompt = cell_attr(4, 3);
        pl_input_key(pl_key::ENTER);
    });
    ck_help_show();
    EXPECT_EQ(0x2F, frame);
    EXPECT_EQ(0x2F, text);
    EXPECT_EQ(0x9E, prompt);  // the info colour, blinking
}

TEST_F(Help, NothingShowsWithoutASectionToShow) {
    write_file("tekst_qv.hlp", section(1, {"jeden"}) + "0002 005\nkrotka\n");
    struct Case {
        const char *name;
        int context;
    } cases[] = {{"no help here", 0}, {"no such section", 9}, {"the file ends inside it", 2}};
    for (const Case &c : cases) {
        g_help_context = static_cast<int16_t>(c.context);
        pl_input_key(ch('k'));
        EXPECT_EQ(0, ck_help_show()) << c.name;
        EXPECT_EQ(std::string(80, ' '), screen_text(2, 0, 80)) << c.name;
        EXPECT_EQ('k', ck_get_key(1)) << c.name;  // no wait took the key
    }
    std::remove("tekst_qv.hlp");
    const char *before = std::getenv("VESTRAL_HELP_DIR");
    const std::string help_dir = before ? before : "";
    setenv("VESTRAL_HELP_DIR", dir.path().c_str(), 1);  // and not there either
    g_help_context = 1;
    pl_input_key(ch('k'));
    EXPECT_EQ(0, ck_help_show());
    EXPECT_EQ('k', ck_get_key(1));
    if (before) setenv("VESTRAL_HELP_DIR", help_dir.c_str(), 1);
    else unsetenv("VESTRAL_HELP_DIR");
}

TEST_F(Help, F1HotKeyIsOutOfPlayWhileHelpShows) {
    write_file("tekst_qv.hlp", section(21, {"Pomoc do pola"}));
    ck_hot_key_add(tk_key::F1, ck_help_hot_key);
    g_help_context = 21;
    pl_set_cursor_shape(0x0307);
    pl_set_attr(0x5A);
    look_then({pl_key::F1});  // in the window: closes it, and nothing more
    look_then({ch('x')});
    // Read by a dialogue: F1 runs help, the dialogue gets the key after it.
    pl_input_key(pl_key::F1);
    EXPECT_EQ('x', ck_get_key(0));
    ASSERT_EQ(2u, windows.size());
    EXPECT_TRUE(windows[0].shown);
    EXPECT_EQ(0, windows[0].f1_hot);
    EXPECT_FALSE(windows[1].shown);  // the F1 pressed in the window opened none
    EXPECT_EQ(1, windows[1].f1_hot);
    EXPECT_EQ(0x0307, pl_cursor_shape());
    EXPECT_EQ(0x5A, pl_attr());
    EXPECT_EQ(0, g_pushed_key);
}

TEST_F(Help, ClickOrRightClickClosesTheWindowAndReachesNoDialogue) {
    write_file("tekst_qv.hlp", section(21, {"Pomoc do pola"}));
    with_mouse();
    g_help_context = 21;
    for (int button = 0; button < 2; ++button) {
        script::click(70, 20, button);
        script::key(ch('z'), 50);
        ck_help_show();
        EXPECT_EQ(0, g_pushed_key) << button;
        EXPECT_EQ('z', ck_get_key(1)) << button;
        EXPECT_EQ(0, g_mouse_active) << button;
    }
}

// The sections every console dialogue asks for.
TEST(ShippedHelp, HasASectionForEveryContextOfTheConsolePrograms) {
    const char *dir = std::getenv("VESTRAL_HELP_DIR");
    ASSERT_NE(nullptr, dir) << "the tests run with VESTRAL_HELP_DIR set";
    std::ifstream in(std::string(dir) + "/tekst_qv.hlp", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::map<int, std::vector<std::string>> sections;
    std::string header;
    while (std::getline(in, header)) {
        ASSERT_EQ(8u, header.size()) << header;
        const int number = std::atoi(header.substr(0, 4).c_str());
        const int count = std::atoi(header.substr(5, 3).c_str());
        std::vector<std::string> &lines = sections[number];
        ASSERT_TRUE(lines.empty()) << "section " << number << " twice";
        for (int i = 0; i < count; ++i) {
            std::string line;
            ASSERT_TRUE(std::getline(in, line)) << "section " << number << " ends early";
            lines.push_back(line);
        }
    }
    const int contexts[] = {2011, 2501, 2502, 2504, 2506, 2507, 2508, 3402, 3405, 3406, 5001, 5002, 5003, 9001,
                            9002, 9003, 9004, 9005, 9006, 9007, 9008, 9010, 9901, 9903, 9904, 9991, 9999};
    for (int c : contexts) {
        ASSERT_TRUE(sections.count(c)) << "no section " << c;
        const std::vector<std::string> &lines = sections[c];
        EXPECT_FALSE(lines.empty()) << c;
        EXPECT_LE(lines.size(), static_cast<size_t>(CK_HELP_LINES_SHOWN)) << c;
        for (const std::string &l : lines) EXPECT_LT(l.size(), static_cast<size_t>(CK_HELP_WIDTH_SHOWN)) << c;
    }
}

}  // namespace
