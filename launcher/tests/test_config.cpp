// The configuration dialogue and "start_.ini": which option words each
// way through the dialogue leaves, and the bytes the file then holds.
#include <string>
#include <vector>

#include "ln_fixture.h"

namespace {

class Config : public LauncherTest {};

TEST_F(Config, DialogueSetsTheWordsAndTheFileHoldsThem) {
    struct Case {
        const char *name;
        Words before;
        std::vector<std::string> keys;
        int accepted;
        Words after;
        const char *file;  // "start_.ini" when the caller writes it
    } cases[] = {
        {"the defaults accepted", {0, 0, 2, 0}, {"Enter", "Enter", "Enter", "Enter", "Enter"}, 1, {0, 0, 2, 0},
         " /M /DN /DI\r\n"},
        {"Down walks like Enter", {0, 0, 2, 0}, {"Down", "Down", "Down", "Down", "Enter"}, 1, {0, 0, 2, 0},
         " /M /DN /DI\r\n"},
        {"external generator and Latin 2", {0, 0, 2, 0},
         {"Right", "Enter", "Right", "Enter", "Enter", "Enter", "Enter"}, 1, {1, 3, 2, 0}, " /L /E /DN /DI\r\n"},
        {"no Polish letters on screen load the /M driver", {0, 0, 2, 0},
         {"Enter", "Left", "Enter", "Enter", "Enter", "Enter"}, 1, {2, 2, 2, 0}, " /N /DN /DI\r\n"},
        // Field 3 starts on "Inna"; the PCL printer turns the Mazovia
        // printer letters into none, and field 4 offers two items, so two
        // Lefts come back to "Bez polskich liter".
        {"PCL printer drops the Mazovia printer letters", {0, 0, 0, 0},
         {"Enter", "Enter", "Left", "Enter", "Left", "Left", "Enter", "Enter"}, 1, {0, 0, 2, 1}, " /M /DN /DA\r\n"},
        {"Latin 2 printer letters for a PCL printer", {0, 0, 2, 0},
         {"Enter", "Enter", "Left", "Enter", "Left", "Enter", "Enter"}, 1, {0, 0, 1, 1}, " /M /DL /DA\r\n"},
        {"Mazovia printer letters for another printer", {0, 0, 2, 1},
         {"Enter", "Enter", "Right", "Enter", "Home", "Enter", "Enter"}, 1, {0, 0, 0, 0}, " /M /DM /DI\r\n"},
        {"Standardowe and Enter", {1, 3, 0, 1}, {"Enter", "Enter", "Enter", "Enter", "Right", "Enter"}, 1,
         {0, 0, 2, 0}, " /M /DN /DI\r\n"},
        {"Standardowe, Up, then Enter twice", {1, 3, 1, 1},
         {"Enter", "Enter", "Enter", "Enter", "Right", "Up", "Enter", "Enter"}, 1, {0, 0, 2, 0}, " /M /DN /DI\r\n"},
        {"Poprzednio ustalone undoes the changes", {2, 2, 1, 0},
         {"Home", "Enter", "Home", "Enter", "Left", "Enter", "Enter", "End", "Enter"}, 1, {2, 2, 1, 0},
         " /N /DL /DI\r\n"},
        {"Up in field 1 stays in it", {0, 0, 2, 0}, {"Up", "Enter", "Enter", "Enter", "Enter", "Enter"}, 1,
         {0, 3, 2, 0}, " /M /E /DN /DI\r\n"},
        {"Up in field 3 goes back to field 2", {0, 0, 2, 0},
         {"Enter", "Enter", "Up", "Right", "Enter", "Enter", "Enter", "Enter"}, 1, {1, 1, 2, 0}, " /L /DN /DI\r\n"},
        {"Esc in field 5 after changes", {0, 0, 2, 0}, {"Right", "Enter", "Right", "Enter", "Enter", "Enter", "Esc"},
         0, {0, 0, 2, 0}, "(none)"},
        {"Esc in field 1", {1, 1, 1, 1}, {"Esc"}, 0, {1, 1, 1, 1}, "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("start_.ini");
        set_words(c.before);
        play(c.keys);
        const int accepted = ln_config_dialog();
        EXPECT_EQ(c.accepted, accepted);
        EXPECT_EQ(c.after, words_now());
        if (accepted) { EXPECT_EQ(1, ln_write_start_ini()); }
        EXPECT_EQ(std::string(c.file), file("start_.ini"));
        EXPECT_TRUE(script::steps.empty()) << "keys left over";
        script::steps.clear();
    }
}

TEST_F(Config, DefaultFileIsThirteenBytes) {
    ln_write_start_ini();
    const std::string bytes = file("start_.ini");
    EXPECT_EQ(13u, bytes.size());
    EXPECT_EQ(std::string(" /M /DN /DI\x0D\x0A"), bytes);
    // Rewritten whole, never appended to.
    set_words({1, 3, 0, 1});
    ln_write_start_ini();
    EXPECT_EQ(" /L /E /DM /DA\r\n", file("start_.ini"));
}

TEST_F(Config, WritingLoadsTheDriverInTheChosenForm) {
    struct Case {
        int driver_mode;
        int charset;
    } cases[] = {
        {0, PL_CHARSET_MAZOVIA}, {1, PL_CHARSET_LATIN2}, {2, PL_CHARSET_MAZOVIA}, {3, PL_CHARSET_CP437},
    };
    for (const Case &c : cases) {
        pl_chargen_set(PL_CHARSET_CP437);
        set_words({c.driver_mode == 1 ? 1 : 0, c.driver_mode, 2, 0});
        ln_write_start_ini();
        EXPECT_EQ(c.charset, pl_chargen()) << c.driver_mode;
    }
}

TEST_F(Config, PanelShowsTheValuesInForce) {
    set_words({1, 3, 2, 1});  // external generator, Latin 2, PCL, no Polish letters
    std::vector<std::string> rows(PL_ROWS);
    std::vector<std::vector<unsigned char>> attrs(PL_ROWS, std::vector<unsigned char>(PL_COLS));
    int help = 0;
    auto look = [&] {
        for (int r = 0; r < PL_ROWS; ++r) {
            rows[r] = screen_text(r, 0, PL_COLS);
            for (int col = 0; col < PL_COLS; ++col) attrs[r][col] = cell_attr(r, col);
        }
        help = g_help_context;
    };
    play({"look", "Enter", "Esc"}, look);  // the panel on field 1, then on field 2
    EXPECT_EQ(0, ln_config_dialog());

    EXPECT_EQ(5003, help);
    EXPECT_EQ("Konfiguracja", rows[1].substr(34, 12));
    // In the Latin 2 letters in force: ą 0xA5, ń 0xE4, ś 0x98.
    EXPECT_EQ("  Ustalenie trybu pracy urz\xA5" "dze\xE4 wyj\x98" "cia  ", rows[2].substr(0, 42));
    EXPECT_EQ(0x0E, attrs[2][0]);  // info colour
    // The panel: 74 columns from column 3, rows 4 to 20.
    EXPECT_EQ(0xDA, static_cast<unsigned char>(rows[4][3]));
    EXPECT_EQ(0xBF, static_cast<unsigned char>(rows[4][76]));
    EXPECT_EQ(0xC3, static_cast<unsigned char>(rows[10][3]));
    EXPECT_EQ(0xC5, static_cast<unsigned char>(rows[16][18]));
    EXPECT_EQ(0xD9, static_cast<unsigned char>(rows[20][76]));
    EXPECT_EQ(0x4F, attrs[5][10]);  // box colour
    // The values in force in the normal colour: Latin 2 (row 9), PCL
    // (row 13), no Polish letters (row 15); field 1's own item highlighted.
    EXPECT_EQ(" Latin 2 ", rows[9].substr(38, 9));
    EXPECT_EQ(0x31, attrs[9][38]);
    EXPECT_EQ(0x31, attrs[13][21]);
    EXPECT_EQ(0x31, attrs[15][54]);
    EXPECT_EQ(0x71, attrs[7][38]);  // " Zewnętrzny " current
    EXPECT_EQ(0x4F, attrs[7][21]);  // " Wewnętrzny " offered
    EXPECT_EQ(0x4F, attrs[18][21]);  // the options row shows no value
}

}  // namespace
