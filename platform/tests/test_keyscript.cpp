/*
 * Checks the key-script parser, which turns script text into events: key names become BIOS key
 * words, text becomes bytes, and clicks, waits, snaps and close become their own events, each with
 * its source line number. The two helpers call pl_keyscript_parse and expect success or failure. A
 * failed parse must leave the event list empty and name the line in its error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyscript.h"

namespace {

// Returns the events; on failure the test fails and shows the script and the error text.
std::vector<PlScriptEvent> parse_ok(const std::string &script) {
    std::vector<PlScriptEvent> ev;
    std::string error;
    EXPECT_TRUE(pl_keyscript_parse(script, &ev, &error)) << script << "\n" << error;
    return ev;
}

// Returns the error text and also checks that a failed parse hands back no events.
std::string parse_error(const std::string &script) {
    std::vector<PlScriptEvent> ev;
    std::string error;
    EXPECT_FALSE(pl_keyscript_parse(script, &ev, &error)) << script;
    EXPECT_TRUE(ev.empty()) << script;
    return error;
}

// BIOS words as the PC keyboard produced them (scan code * 256 + character).
TEST(KeyScript, KeyNamesGiveBiosWords) {
    struct Case {
        const char *name;
        uint16_t word;
    } cases[] = {
        {"Enter", 0x1C0D},     {"Esc", 0x011B},        {"Tab", 0x0F09},       {"Shift+Tab", 0x0F00},
        {"Backspace", 0x0E08}, {"Space", 0x3920},      {"F1", 0x3B00},        {"F10", 0x4400},
        {"F11", 0x8500},       {"F12", 0x8600},        {"Up", 0x4800},        {"Down", 0x5000},
        {"Left", 0x4B00},      {"Right", 0x4D00},      {"Home", 0x4700},      {"End", 0x4F00},
        {"PgUp", 0x4900},      {"PgDn", 0x5100},       {"Ins", 0x5200},       {"Del", 0x5300},
        {"Ctrl+Home", 0x7700}, {"Ctrl+End", 0x7500},   {"Ctrl+Left", 0x7300}, {"Ctrl+Right", 0x7400},
        {"Ctrl+PgUp", 0x8400}, {"Ctrl+PgDn", 0x7600},  {"Ctrl+A", 0x1E01},    {"Ctrl+C", 0x2E03},
        {"Ctrl+Z", 0x2C1A},    {"Alt+X", 0x2D00},      {"Alt+F4", 0x6B00},    {"Shift+F1", 0x5400},
        {"Shift+F10", 0x5D00}, {"Ctrl+F1", 0x5E00},    {"Alt+1", 0x7800},     {"enter", 0x1C0D},
        {"ctrl+home", 0x7700}, {"ALT+x", 0x2D00},
    };
    // Names match without regard to case and each gives one key event; for example Enter is scan
    // code 0x1C with character 0x0D, 0x1C × 256 + 0x0D = 0x1C0D.
    for (const Case &c : cases) {
        std::vector<PlScriptEvent> ev = parse_ok(c.name);
        ASSERT_EQ(1u, ev.size()) << c.name;
        EXPECT_EQ(PlScriptOp::key, ev[0].op) << c.name;
        EXPECT_EQ(c.word, ev[0].key) << c.name;
    }
}

TEST(KeyScript, CommentsBlankLinesIndentAndLineEndsAreSkipped) {
    std::vector<PlScriptEvent> ev = parse_ok(
        "\xEF\xBB\xBF# a title screen\r\n"
        "\r\n"
        "   \t\n"
        "  Enter  \r\n"
        "\t# indented comment\n"
        "CLICK 79 24\n"
        "Esc");  // no line end at the very end
    ASSERT_EQ(3u, ev.size());
    EXPECT_EQ(0x1C0D, ev[0].key);
    EXPECT_EQ(4, ev[0].line);
    EXPECT_EQ(PlScriptOp::click, ev[1].op);
    EXPECT_EQ(79, ev[1].x);
    EXPECT_EQ(24, ev[1].y);
    EXPECT_EQ(6, ev[1].line);
    EXPECT_EQ(0x011B, ev[2].key);
    EXPECT_EQ(7, ev[2].line);
    // An empty script, and one with only comments and blank lines, parse to no events.
    EXPECT_TRUE(parse_ok("").empty());
    EXPECT_TRUE(parse_ok("# nothing\n\n").empty());
}

TEST(KeyScript, TextIsTypedAsMazoviaBytesWithItsBlanks) {
    // Only the one blank after text is a separator; the rest, including leading and trailing
    // blanks and a #, is typed as it stands, with the CR of a CRLF dropped.
    std::vector<PlScriptEvent> ev = parse_ok(
        "text zażółć GĘŚLĄ\n"
        "text  two  \r\n"     // after the one blank, blanks are typed
        "text #not a comment\n"
        "text ┌─┐\n");        // line characters have CP437 bytes
    ASSERT_EQ(4u, ev.size());
    for (const PlScriptEvent &e : ev) EXPECT_EQ(PlScriptOp::text, e.op);
    // ż ó ł ć Ę Ś Ą in Mazovia: A7 A2 92 8D 90 98 8F
    EXPECT_EQ(std::string("za\xA7\xA2\x92\x8D G\x90\x98L\x8F"), ev[0].bytes);
    EXPECT_EQ(" two  ", ev[1].bytes);
    EXPECT_EQ("#not a comment", ev[2].bytes);
    EXPECT_EQ("\xDA\xC4\xBF", ev[3].bytes);
}

TEST(KeyScript, ClicksWaitsAndSnaps) {
    std::vector<PlScriptEvent> ev = parse_ok(
        "click 0 0\nrclick 12 7\ngclick 639 479\ngrclick 0 0\n"
        "wait 300\nwait 0.35\nwait .5\nwait 2.\nwait 1.0005\nwait 1.0004999\n"
        "snap after-F2_v1.x\n");
    ASSERT_EQ(11u, ev.size());
    // click and gclick give button 0; rclick and grclick give button 1.
    EXPECT_EQ(PlScriptOp::click, ev[0].op);
    EXPECT_EQ(0, ev[0].button);
    EXPECT_EQ(PlScriptOp::click, ev[1].op);
    EXPECT_EQ(1, ev[1].button);
    EXPECT_EQ(12, ev[1].x);
    EXPECT_EQ(7, ev[1].y);
    EXPECT_EQ(PlScriptOp::gclick, ev[2].op);
    EXPECT_EQ(0, ev[2].button);
    EXPECT_EQ(639, ev[2].x);
    EXPECT_EQ(479, ev[2].y);
    EXPECT_EQ(PlScriptOp::gclick, ev[3].op);
    EXPECT_EQ(1, ev[3].button);
    // Waits are seconds with an optional fraction, rounded to milliseconds with half going up:
    // 1.0005 gives 1001 and 1.0004999 gives 1000; .5 and 2. are accepted.
    const uint64_t waits[] = {300000, 350, 500, 2000, 1001, 1000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(PlScriptOp::wait, ev[4 + i].op);
        EXPECT_EQ(waits[i], ev[4 + i].ms) << i;
    }
    EXPECT_EQ(PlScriptOp::snap, ev[10].op);
    EXPECT_EQ("after-F2_v1.x", ev[10].bytes);
}

TEST(KeyScript, GraphicDoubleClicksAndMoves) {
    // gdclick is a gclick with clicks 2, while a plain gclick has clicks 1; the keyword ignores
    // case.
    std::vector<PlScriptEvent> ev = parse_ok("gdclick 10 20\nGDCLICK 639 479\ngmove 0 0\ngclick 5 6\n");
    ASSERT_EQ(4u, ev.size());
    EXPECT_EQ(PlScriptOp::gclick, ev[0].op);
    EXPECT_EQ(0, ev[0].button);
    EXPECT_EQ(2, ev[0].clicks);
    EXPECT_EQ(10, ev[0].x);
    EXPECT_EQ(20, ev[0].y);
    EXPECT_EQ(2, ev[1].clicks);
    EXPECT_EQ(PlScriptOp::gmove, ev[2].op);
    EXPECT_EQ(PlScriptOp::gclick, ev[3].op);
    EXPECT_EQ(1, ev[3].clicks);
}

TEST(KeyScript, CloseIsTheWindowsCloseButton) {
    std::vector<PlScriptEvent> ev = parse_ok("close\n  CLOSE  \nEnter\n");
    ASSERT_EQ(3u, ev.size());
    EXPECT_EQ(PlScriptOp::close, ev[0].op);
    EXPECT_EQ(PlScriptOp::close, ev[1].op);
    EXPECT_EQ(2, ev[1].line);
    EXPECT_EQ(PlScriptOp::key, ev[2].op);
}

TEST(KeyScript, BadLinesAreNamedWithTheirNumber) {
    // Rejected: unknown key names, extra or missing fields, signs, coordinates outside 0..79 by
    // 0..24 for cells or 0..639 by 0..479 for pixels, text with bytes that are not UTF-8 or
    // characters that have no byte, malformed numbers, and snap names with a slash or "..".
    const char *bad[] = {
        "Foo",           "F13",          "F1x",           "Shift+F2a",   "Enter Esc",     "Alt+",        "Ctrl+",       "text",
        "text ",         "texts abc",    "text \xE2\x82\xAC",             "text a\xC5",  "text a\xFFz",
        "click",         "click 1",      "click 1 2 3",   "click 80 0",  "click 0 25",  "click -1 0",
        "click a b",     "click +1 2",   "rclick 0 25",   "gclick 640 0", "gclick 0 480", "grclick 1",
        "gdclick 640 1", "gdclick 1",    "gmove 0 480",   "gmove",       "gmove 1 2 3",   "gmove -1 0",
        "wait",          "wait x",       "wait -1",       "wait 1e3",    "wait 1,5",    "wait .",
        "wait 1 2",      "snap",         "snap a/b",      "snap ..",     "snap a b",    "snap ../x",
        "close now",     "closes",
    };
    for (const char *line : bad) {
        std::string script = std::string("# comment\n\nEnter\n") + line + "\nEsc\n";
        std::string error = parse_error(script);
        EXPECT_EQ(0u, error.rfind("key script line 4: ", 0)) << line << " -> " << error;
    }
}

}  // namespace
