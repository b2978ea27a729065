// Forms: the field table, links and exit keys, the two edit loops, the
// editors of integers, reals and texts, and the line editor.
#include <cstring>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace {

// Each test starts from the console fixture: a blank screen, an empty key queue, the field limit
// at CK_FORM_FIELDS, an empty field table and an exit key list emptied by adding key 0.
class Forms : public ConsoleTest {};

// ck_form_add_field takes the value's address, its kind ('i', 'd' or 's'), row, column, width,
// precision, lower and upper limit and the allowed characters. It returns 1 when the field was
// added and 0 when it was refused. g_form_last is the index of the last field, and it is -1 while
// the table is empty.
TEST_F(Forms, FieldTableRefusesUnknownKindsAndKeepsItsLimit) {
    int16_t i = 0;
    double d = 0;
    char s[9] = "";
    EXPECT_EQ(0, ck_form_add_field(&i, 'x', 1, 1, 2, 0, 0, 9, nullptr));
    // A null value address is refused just like an unknown kind, so neither call adds a field and
    // g_form_last stays -1.
    EXPECT_EQ(0, ck_form_add_field(nullptr, 'i', 1, 1, 2, 0, 0, 9, nullptr));
    EXPECT_EQ(-1, g_form_last);
    EXPECT_EQ(1, ck_form_add_field(&i, 'i', 1, 1, 2, 0, -40000, 40000, nullptr));
    EXPECT_EQ(-32768, g_form_fields[0].min.i);  // the integer halves, within 16 bits
    EXPECT_EQ(32767, g_form_fields[0].max.i);
    // Real limits are kept as doubles, so fractional bounds such as -0.5 and 99.25 come back
    // exactly.
    EXPECT_EQ(1, ck_form_add_field(&d, 'd', 2, 1, 9, 2, -0.5, 99.25, nullptr));
    EXPECT_EQ(-0.5, g_form_fields[1].min.d);
    EXPECT_EQ(99.25, g_form_fields[1].max.d);
    EXPECT_EQ(1, ck_form_add_field(s, 's', 3, 1, 8, 0, 0, 0, "AB"));
    // A new field starts with every link at -1; the link tests below count a link as set only when
    // it is 0 or more.
    for (int16_t l : g_form_fields[2].links) EXPECT_EQ(-1, l);

    // A program's own, smaller table.
    ck_form_clear();
    // A program may set its own, lower limit; with 16, the seventeenth add is refused.
    g_form_field_limit = 16;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(1, ck_form_add_field(&i, 'i', k, 1, 2, 0, 0, 9, nullptr)) << k;
    EXPECT_EQ(0, ck_form_add_field(&i, 'i', 17, 1, 2, 0, 0, 9, nullptr));
    ck_form_clear();
    g_form_field_limit = CK_FORM_FIELDS;
    // ASSERT stops at the first refused add, so the checks below run only on a table filled to
    // CK_FORM_FIELDS.
    for (int k = 0; k < CK_FORM_FIELDS; ++k) ASSERT_EQ(1, ck_form_add_field(&i, 'i', 1, 1, 2, 0, 0, 9, nullptr));
    EXPECT_EQ(0, ck_form_add_field(&i, 'i', 1, 1, 2, 0, 0, 9, nullptr));
    EXPECT_EQ(CK_FORM_FIELDS - 1, g_form_last);
}

// ck_form_link_field(a, b, k) sets field a's link in direction k to b only when a and b both name
// fields of the form and k is a link direction. With three fields, 3 and -1 are no fields, and
// directions 4 and -1 are refused. When the link is set the call returns b.
TEST_F(Forms, LinksAreSetOnlyBetweenFieldsOfTheForm) {
    int16_t v = 0;
    for (int k = 0; k < 3; ++k) ck_form_add_field(&v, 'i', k, 1, 2, 0, 0, 9, nullptr);
    struct Case {
        int a, b, k;
        int result;
        bool set;
    } cases[] = {
        {0, 2, CK_LINK_DOWN, 2, true}, {2, 0, CK_LINK_UP, 0, true},   {3, 1, CK_LINK_UP, 3, false},
        {-1, 1, CK_LINK_UP, -1, false}, {1, -1, CK_LINK_UP, 1, false}, {1, 3, CK_LINK_UP, 3, false},
        {1, 2, 4, 2, false},             {1, 2, -1, 2, false},
    };
    for (const Case &c : cases) {
        // All links are cleared before each case, so the count below sees only what this one call
        // wrote.
        for (int f = 0; f < 3; ++f)
            for (int16_t &l : g_form_fields[f].links) l = -1;
        EXPECT_EQ(c.result, ck_form_link_field(c.a, c.b, c.k)) << c.a << "->" << c.b << " " << c.k;
        int set = 0;
        for (int f = 0; f < 3; ++f)
            for (int16_t l : g_form_fields[f].links) set += l >= 0;
        // A refused call must write no link on any field, not just leave field a alone. An
        // accepted one writes exactly one.
        EXPECT_EQ(c.set ? 1 : 0, set) << c.a << "->" << c.b << " " << c.k;
        if (c.set) {
            EXPECT_EQ(c.b, g_form_fields[c.a].links[c.k]);
        }
    }
}

TEST_F(Forms, ExitKeyListIsScannedWithinItsBounds) {
    // Keys 401 onward fill the list's CK_FORM_EXIT_KEYS places, so the next add returns 0.
    for (int k = 1; k <= CK_FORM_EXIT_KEYS; ++k) EXPECT_EQ(1, ck_form_exit_key_add(400 + k)) << k;
    EXPECT_EQ(0, ck_form_exit_key_add(500));
    // A full list has no end word; looking up a key that is not there must
    // stop at the list's end (a read beyond it is caught by the sanitizer).
    EXPECT_EQ(1, ck_form_is_exit_key(400 + CK_FORM_EXIT_KEYS));
    EXPECT_EQ(0, ck_form_is_exit_key(500));
    EXPECT_EQ(0, ck_form_is_exit_key(g_insert_mode));
    // Adding key 0 empties the list and reports success, which is how the fixture starts each test
    // with no exit keys. Afterwards 401 is gone, and 0 itself is not an exit key.
    EXPECT_EQ(1, ck_form_exit_key_add(0));
    EXPECT_EQ(0, ck_form_is_exit_key(401));
    EXPECT_EQ(0, ck_form_is_exit_key(0));
}

TEST_F(Forms, DrawShowsEveryFieldInTheGetColour) {
    int16_t i = -42;
    double d = 3.14159;
    char s[9] = "ABC";
    ck_form_add_field(&i, 'i', 2, 10, 5, 0, -99, 99, nullptr);
    ck_form_add_field(&d, 'd', 3, 10, 8, 3, 0, 9, nullptr);
    ck_form_add_field(s, 's', 4, 10, 6, 0, 0, 0, nullptr);
    // Each field is drawn right-aligned in its width: the integer as -42 in 5 places, the real
    // with its precision 3 so 3.14159 shows as 3.142, and the text padded with blanks on the left.
    ck_form_draw();
    EXPECT_EQ("  -42", screen_text(2, 10, 5));
    EXPECT_EQ("   3.142", screen_text(3, 10, 8));
    EXPECT_EQ("   ABC", screen_text(4, 10, 6));
    // Field cells take 0x17, the third colour default. Column 18 is just past the 8-wide real
    // field at column 10, so it keeps the blank screen's 0x07. The current attribute ends at 0x31,
    // the first default.
    EXPECT_EQ(0x17, cell_attr(3, 10));
    EXPECT_EQ(0x07, cell_attr(3, 18));
    EXPECT_EQ(0x31, pl_attr());
}

// Captures the screen row of a field while the editor waits, then sends
// the next keys.
struct Probe {
    // One snapshot per wait, in the order the waits came.
    std::vector<std::string> seen;
    // Queues a script step for the editor's next wait: it reads n characters at the row and
    // column, then pushes the keys. The step captures this, so the Probe must outlive the edit
    // call.
    void at(int row, int col, int n, std::vector<uint16_t> next) {
        script::then([this, row, col, n, next] {
            seen.push_back(screen_text(row, col, n));
            for (uint16_t k : next) pl_input_key(k);
        });
    }
};

// The field is 2 wide with limits 1..20. The first snapshot shows the stored 7. Typing 2 and 5
// fills the field and counts as Enter, but 25 is above 20, so the field stays open showing 25. Esc
// then returns 0, keeps 7 and redraws it in the field colour.
TEST_F(Forms, IntegerOutsideItsLimitsStaysInTheFieldUntilEsc) {
    script::use();
    int16_t v = 7;
    ck_form_add_field(&v, 'i', 5, 30, 2, 0, 1, 20, nullptr);
    Probe p;
    p.at(5, 30, 2, {ch('2'), ch('5')});  // fills the field: taken as Enter
    p.at(5, 30, 2, {pl_key::ESC});
    EXPECT_EQ(0, ck_edit_int_field(0));
    EXPECT_EQ((std::vector<std::string>{" 7", "25"}), p.seen);
    EXPECT_EQ(7, v);
    EXPECT_EQ(27, g_last_key);
    EXPECT_EQ(" 7", screen_text(5, 30, 2));
    EXPECT_EQ(0x17, cell_attr(5, 30));
}

// The limits are tested on the number as typed, so a text beyond 16 bits is refused, even when its
// wrapped form would lie within the limits.
TEST_F(Forms, IntegersAreCheckedBeforeTheyAreNarrowed) {
    struct Case {
        const char *typed;
        int min, max;
        bool accepted;
        int16_t stored;
    } cases[] = {
        {"65537", 1, 20, false, 0},         // would wrap round to 1
        {"40000", -32768, 32767, false, 0}, // would wrap round to -25536
        {"-9999", -32768, 32767, true, -9999},
        {"32767", -32768, 32767, true, 32767},
        {"12", 1, 20, true, 12},
        {"-", -5, 5, true, 0},              // no digits: 0
        {"3-4", 0, 9, true, 3},             // the leading digits
    };
    for (const Case &c : cases) {
        // Drops the Esc left unread when the previous case's value was accepted.
        pl_input_clear();
        ck_form_clear();
        int16_t v = 5;
        ck_form_add_field(&v, 'i', 5, 30, 5, 0, c.min, c.max, nullptr);
        type(c.typed);
        // Five characters fill the 5-wide field and count as Enter, so only shorter texts need an
        // Enter of their own.
        if (std::strlen(c.typed) < 5) pl_input_key(pl_key::ENTER);
        pl_input_key(pl_key::ESC);  // ends the field when the value was refused
        EXPECT_EQ(c.accepted ? 1 : 0, ck_edit_int_field(0)) << c.typed;
        EXPECT_EQ(c.accepted ? c.stored : 5, v) << c.typed;
    }
}

TEST_F(Forms, RealFieldsEditWithAWidthAndPrecisionThatFit) {
    struct Case {
        int width, precision;
        double value;
        std::string shown;  // the field while it waits for the first key
    } cases[] = {
        {7, 9, 0.5, "0.50000"},      // precision 6: "0.500000" cut to the width
        {9, 12, 0.5, "0.5000000"},   // precision 8
        {8, 3, 0.5, "   0.500"},
        {8, 10, 0.5, "0.500000"},    // precision 7, cut to the width
        {4, 12, 0.5, "0.50"},        // precision 3
        {25, 24, 0.5, std::string(21, ' ') + "0.50"},  // 24 is no precision: 2
        {8, -1, 0.5, "    0.50"},
        {0, 3, 0.5, std::string(20, ' ') + "0.500"},  // width 25
    };
    for (const Case &c : cases) {
        script::use();
        ck_form_clear();
        double v = c.value;
        ck_form_add_field(&v, 'd', 4, 10, c.width, c.precision, -1e9, 1e9, nullptr);
        Probe p;
        // Reads exactly the length of the expected text, so leading blanks are checked too; Enter
        // then keeps the stored value.
        p.at(4, 10, static_cast<int>(c.shown.size()), {pl_key::ENTER});
        EXPECT_EQ(1, ck_edit_real_field(0)) << c.width << "/" << c.precision;
        ASSERT_EQ(1u, p.seen.size());
        EXPECT_EQ(c.shown, p.seen[0]) << c.width << "/" << c.precision;
        EXPECT_DOUBLE_EQ(c.value, v);
    }
}

// The stored value is the number typed, 2.126; only the redrawn field rounds it to its 2 decimals.
TEST_F(Forms, RealKeepsTheValueTypedNotItsShownDecimals) {
    double v = 1;
    ck_form_add_field(&v, 'd', 4, 10, 9, 2, 0, 10, nullptr);
    type("2.126");
    pl_input_key(pl_key::ENTER);
    EXPECT_EQ(1, ck_edit_real_field(0));
    EXPECT_EQ(2.126, v);
    EXPECT_EQ("     2.13", screen_text(4, 10, 9));  // shown with its decimals

    // The typed 11 is above the upper limit 10. Two characters do not fill the 9-wide field, hence
    // the Enter before Esc.
    type("11");  // above the limit: the field stays, Esc keeps 2.126
    keys({pl_key::ENTER, pl_key::ESC});
    EXPECT_EQ(0, ck_edit_real_field(0));
    EXPECT_EQ(2.126, v);
}

TEST_F(Forms, TextFieldsFillAndCopyWithinTheirBounds) {
    char name[9] = "AB";
    ck_form_add_field(name, 's', 23, 46, 8, 0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Eight allowed characters fill the 8-wide field and end the edit as Enter would, with no
    // Enter key queued.
    type("ZADANIE1");  // the eighth character fills the field
    EXPECT_EQ(1, ck_edit_text_field(0));
    EXPECT_EQ(13, g_last_key);
    EXPECT_STREQ("ZADANIE1", name);

    // Every place of a shorter text can be typed; characters not allowed
    // are ignored.
    std::snprintf(name, sizeof name, "%s", "AB");
    // '-' is not among the allowed characters and is skipped. The stored text is padded with
    // blanks to the field's width of 8.
    type("1-Y");
    pl_input_key(pl_key::ENTER);
    EXPECT_EQ(1, ck_edit_text_field(0));
    EXPECT_STREQ("1Y      ", name);

    // A field wider than the work text: edited and copied back bounded.
    char wide[121];
    std::memset(wide, 'w', 120);
    wide[120] = 0;
    ck_form_clear();
    ck_form_add_field(wide, 's', 10, 0, 120, 0, 0, 0, nullptr);
    pl_input_key(pl_key::ENTER);
    EXPECT_EQ(1, ck_edit_text_field(0));
    // Only TK_TEXT_BUFFER_SIZE - 1 characters come back, followed by the terminating zero, so the
    // copy is bounded by the work text and not by the field's width of 120.
    EXPECT_EQ(std::string(TK_TEXT_BUFFER_SIZE - 1, 'w'), std::string(wide));
}

// ck_line_edit takes column, row, text, the allowed characters (null for any) and the width. It
// returns 1 for Enter, an exit key or a filled field and 0 for Esc, leaves the key in g_last_key
// and hides the cursor.
TEST_F(Forms, LineEditorKeys) {
    // Down becomes an exit key for the "exit key" case, since the fixture's emptied list has none.
    ck_form_exit_key_add(tk_key::DOWN);
    struct Case {
        const char *name;
        const char *allowed;
        std::vector<uint16_t> keys;
        int result;
        int last_key;
        const char *text;
    } cases[] = {
        {"Enter keeps the text", nullptr, {pl_key::ENTER}, 1, 13, "abcdef"},
        {"Esc", nullptr, {pl_key::ESC}, 0, 27, "abcdef"},
        {"exit key", nullptr, {pl_key::DOWN}, 1, 336, "abcdef"},
        {"first character replaces all", nullptr, {ch('Z'), pl_key::ENTER}, 1, 13, "Z     "},
        {"insert after a move", nullptr, {pl_key::RIGHT, pl_key::RIGHT, ch('X'), pl_key::ENTER}, 1, 13, "abXcde"},
        {"overwrite", nullptr, {pl_key::INS, pl_key::RIGHT, pl_key::RIGHT, ch('X'), pl_key::ENTER}, 1, 13, "abXdef"},
        {"Backspace before the caret", nullptr, {pl_key::END, pl_key::BACKSPACE, pl_key::ENTER}, 1, 13, "abcdf "},
        {"Backspace on the first place", nullptr, {pl_key::HOME, pl_key::BACKSPACE, pl_key::ENTER}, 1, 13, "abcdef"},
        {"Delete under the caret", nullptr, {pl_key::RIGHT, pl_key::DEL, pl_key::ENTER}, 1, 13, "acdef "},
        {"Delete on the last place", nullptr, {pl_key::END, pl_key::DEL, pl_key::ENTER}, 1, 13, "abcdef"},
        {"Left stops at the start", nullptr, {pl_key::LEFT, pl_key::LEFT, ch('Q'), pl_key::ENTER}, 1, 13, "Qabcde"},
        {"a refused key ends the first-key rule", "xyz", {ch('q'), ch('x'), pl_key::ENTER}, 1, 13, "xabcde"},
        {"typing to the end fills", nullptr, {pl_key::END, ch('1')}, 1, 13, "abcde1"},
        {"full from the start", nullptr, {ch('1'), ch('2'), ch('3'), ch('4'), ch('5'), ch('6')}, 1, 13, "123456"},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        // Each case starts in insert mode, because the overwrite case toggles it off and the mode
        // carries over from one edit to the next.
        g_insert_mode = 1;
        char text[16] = "abcdef";
        for (uint16_t k : c.keys) pl_input_key(k);
        // With "abcdef" in 6 places, End puts the caret on the last character, not past it.
        // Backspace there removes e, Delete there changes nothing, and a typed character pushes f
        // out and fills the field.
        EXPECT_EQ(c.result, ck_line_edit(10, 12, text, c.allowed, 6)) << c.name;
        EXPECT_EQ(c.last_key, g_last_key) << c.name;
        EXPECT_STREQ(c.text, text) << c.name;
        EXPECT_EQ(PL_CURSOR_HIDDEN, pl_cursor_shape()) << c.name;
    }
    // An empty text has no place to type into: keys are taken, nothing
    // is written past its end.
    char empty[4] = "";
    keys({ch('a'), ch('b'), pl_key::ENTER});
    EXPECT_EQ(1, ck_line_edit(79, 12, empty, nullptr, 3));
    EXPECT_STREQ("", empty);
    // Insert mode stays as the last edit left it.
    EXPECT_EQ(1, g_insert_mode);
    char text[8] = "abc";
    keys({pl_key::INS, pl_key::ENTER});
    ck_line_edit(10, 12, text, nullptr, 3);
    EXPECT_EQ(0, g_insert_mode);
}

TEST_F(Forms, LineEditorAtTheScreensEdgeScrollsItsWindow) {
    script::use();
    char text[16] = "abcdefgh";
    Probe p;
    p.at(12, 70, 10, {pl_key::END});
    p.at(12, 70, 10, {pl_key::ESC});
    // Column 75 with 8 characters moves one to the left; 5 of them show.
    EXPECT_EQ(0, ck_line_edit(75, 12, text, nullptr, 8));
    // The snapshots cover columns 70..79. Four leading blanks put the window's first character at
    // column 74, and the trailing blank leaves 79 empty. After End the window has scrolled by
    // three, so the last character, h, is in view.
    EXPECT_EQ("    abcde ", p.seen[0]);
    EXPECT_EQ("    defgh ", p.seen[1]);
}

// Four integer fields one under another; typing two digits fills a field
// and counts as Enter, which shows where the caret was.
class Loops : public Forms {
protected:
    // The values start at 0, inside the 0..99 limits, so any field may be left as it is.
    int16_t v[4] = {0, 0, 0, 0};
    void four_fields() {
        for (int f = 0; f < 4; ++f) ck_form_add_field(&v[f], 'i', 5 + f, 30, 2, 0, 0, 99, nullptr);
    }
};

// In ck_form_run, Up and Down move in field order unless a link says otherwise, Ctrl+Home and
// Ctrl+End jump to the first and last field, and Left with no link of its own keeps the field.
// Filling the last field ends the loop as Enter. Esc, PgUp and PgDn leave at once, and the PgDn
// case keeps the value typed before it.
TEST_F(Loops, ListLikeLoop) {
    struct Link {
        int from, direction, to;
    };
    struct Case {
        const char *name;
        std::vector<Link> links;
        std::vector<uint16_t> keys;
        std::vector<int16_t> values;
        int last_key;
    } cases[] = {
        {"Enter walks to the end", {}, {ch('1'), ch('1'), pl_key::ENTER, ch('3'), ch('3'), ch('4'), ch('4')},
         {11, 0, 33, 44}, 13},
        {"Up on the first field stays", {}, {pl_key::UP, ch('1'), ch('1'), pl_key::ESC}, {11, 0, 0, 0}, 27},
        {"Down and Up without links", {}, {pl_key::DOWN, pl_key::DOWN, pl_key::UP, ch('2'), ch('2'), pl_key::ESC},
         {0, 22, 0, 0}, 27},
        {"Down on the last field stays", {}, {pl_key::CTRL_END, pl_key::DOWN, ch('4'), ch('4')}, {0, 0, 0, 44}, 13},
        {"Up link", {{0, CK_LINK_UP, 3}}, {pl_key::UP, ch('4'), ch('4')}, {0, 0, 0, 44}, 13},
        {"Down link", {{2, CK_LINK_DOWN, 0}}, {pl_key::DOWN, pl_key::DOWN, pl_key::DOWN, ch('1'), ch('1'), pl_key::ESC},
         {11, 0, 0, 0}, 27},
        {"Right link", {{1, CK_LINK_RIGHT, 3}}, {pl_key::ENTER, pl_key::RIGHT, ch('4'), ch('4')}, {0, 0, 0, 44}, 13},
        {"Left without a link of its own stays", {{1, CK_LINK_RIGHT, 3}},
         {pl_key::LEFT, ch('1'), ch('1'), pl_key::ESC}, {11, 0, 0, 0}, 27},
        {"Ctrl+Home", {}, {pl_key::ENTER, pl_key::ENTER, pl_key::CTRL_HOME, ch('1'), ch('1'), pl_key::ESC},
         {11, 0, 0, 0}, 27},
        {"PgDn leaves", {}, {ch('1'), ch('1'), pl_key::PGDN}, {11, 0, 0, 0}, 337},
        {"PgUp leaves", {}, {pl_key::PGUP}, {0, 0, 0, 0}, 329},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        ck_form_clear();
        for (int16_t &x : v) x = 0;
        four_fields();
        // The source comes first, then the target, then the direction, as in the link table test.
        for (const Link &l : c.links) ck_form_link_field(l.from, l.to, l.direction);
        for (uint16_t k : c.keys) pl_input_key(k);
        ck_form_run();
        EXPECT_EQ(c.values, std::vector<int16_t>(v, v + 4)) << c.name;
        EXPECT_EQ(c.last_key, g_last_key) << c.name;
        EXPECT_EQ(0, g_mouse_active) << c.name;
    }
}

// In ck_form_run_grid, Right and Down go to the next field, Left and Up to the previous one and
// Home to the first, stopping at either end. PgUp and PgDn do not leave, End leaves at once, and
// filling the last field leaves as Enter.
TEST_F(Loops, TableLikeLoop) {
    struct Case {
        const char *name;
        std::vector<uint16_t> keys;
        std::vector<int16_t> values;
        int last_key;
    } cases[] = {
        {"PgUp edits the same field again", {pl_key::PGUP, pl_key::PGDN, ch('1'), ch('1'), pl_key::END},
         {11, 0, 0, 0}, 335},
        {"Right and Down walk on", {pl_key::RIGHT, pl_key::DOWN, ch('3'), ch('3'), pl_key::END}, {0, 0, 33, 0}, 335},
        {"Left and Up walk back and stop", {pl_key::DOWN, pl_key::LEFT, pl_key::UP, ch('1'), ch('1'), pl_key::END},
         {11, 0, 0, 0}, 335},
        {"Right stops at the last", {pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, pl_key::RIGHT, ch('4'), ch('4')},
         {0, 0, 0, 44}, 13},
        {"Home", {pl_key::DOWN, pl_key::DOWN, pl_key::HOME, ch('1'), ch('1'), pl_key::ESC}, {11, 0, 0, 0}, 27},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        ck_form_clear();
        for (int16_t &x : v) x = 0;
        four_fields();
        for (uint16_t k : c.keys) pl_input_key(k);
        ck_form_run_grid();
        EXPECT_EQ(c.values, std::vector<int16_t>(v, v + 4)) << c.name;
        EXPECT_EQ(c.last_key, g_last_key) << c.name;
    }
}

// Both counts must lie in 1..20 and start at 0, outside their limits. End leaves only when every
// value is within its limits; otherwise the caret is sent to a count still outside them, and Home
// cannot take it away.
TEST_F(Loops, CountsLoopLeavesOnlyWithEveryNumberWithinItsLimits) {
    // Two counts of 1 ... 20 that start at 0, as in a new task: End from the
    // first leaves the second untyped, so the caret goes there; Esc leaves
    // whatever the values are.
    struct Case {
        const char *name;
        std::vector<uint16_t> keys;
        std::vector<int16_t> values;
        int last_key;
    } cases[] = {
        {"End with the second never typed", {ch('3'), pl_key::END, ch('2'), pl_key::END}, {3, 2}, 335},
        {"the caret cannot leave the untyped count", {ch('3'), pl_key::END, pl_key::HOME, ch('5'), pl_key::END},
         {3, 5}, 335},
        {"both typed: End leaves at once", {ch('4'), pl_key::ENTER, ch('9'), pl_key::END}, {4, 9}, 335},
        {"Esc leaves with a count of 0", {ch('3'), pl_key::END, pl_key::ESC}, {3, 0}, 27},
    };
    for (const Case &c : cases) {
        pl_input_clear();
        ck_form_clear();
        for (int16_t &x : v) x = 0;
        for (int f = 0; f < 2; ++f) ck_form_add_field(&v[f], 'i', 5 + f, 30, 2, 0, 1, 20, nullptr);
        for (uint16_t k : c.keys) pl_input_key(k);
        ck_form_run_grid_within_limits();
        EXPECT_EQ(c.values, std::vector<int16_t>(v, v + 2)) << c.name;
        EXPECT_EQ(c.last_key, g_last_key) << c.name;
    }
}

// Runs the same script against both loops. The click on column 31 of row 7 lands in the third
// field, the one on row 7. Typing 55 fills that field, and Esc then leaves without touching the
// others.
TEST_F(Loops, ClickOnAnotherFieldMovesTheEditThere) {
    for (int grid = 0; grid < 2; ++grid) {
        script::use();
        with_mouse();
        ck_form_clear();
        for (int16_t &x : v) x = 0;
        four_fields();
        script::click(31, 7);  // field 2
        script::key(ch('5'), 10);
        script::key(ch('5'), 10);
        script::key(pl_key::ESC, 10);
        if (grid) ck_form_run_grid();
        else ck_form_run();
        EXPECT_EQ((std::vector<int16_t>{0, 0, 55, 0}), std::vector<int16_t>(v, v + 4)) << grid;
    }
}

// With no fields, neither loop reads a key, so g_last_key keeps the 99 set here.
TEST_F(Loops, EmptyFormReturnsAtOnce) {
    g_last_key = 99;
    ck_form_run();
    ck_form_run_grid();
    EXPECT_EQ(99, g_last_key);
}

}  // namespace
