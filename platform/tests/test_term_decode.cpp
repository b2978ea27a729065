// Expected words are the PC keyboard's (scan code << 8 | character); the
// byte sequences are what xterm, tmux, the linux console and rxvt send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term_decode.h"

namespace {

std::vector<TdEvent> decode(const std::string &bytes, bool flush = true) {
    TdDecoder d;
    td_reset(d);
    std::vector<TdEvent> out;
    td_feed(d, bytes.data(), bytes.size(), out);
    if (flush) td_flush(d, out);
    return out;
}

std::vector<uint16_t> words(const std::vector<TdEvent> &events) {
    std::vector<uint16_t> w;
    for (const TdEvent &e : events) {
        EXPECT_EQ(TD_KEY, e.kind);
        w.push_back(e.key);
    }
    return w;
}

std::vector<uint16_t> keys(const std::string &bytes) { return words(decode(bytes)); }

struct Case {
    const char *bytes;
    std::vector<uint16_t> want;
};

void check(const std::vector<Case> &cases) {
    for (const Case &c : cases) EXPECT_EQ(c.want, keys(c.bytes)) << "bytes: " << testing::PrintToString(std::string(c.bytes));
}

TEST(TermDecode, TypedBytes) {
    check({
        {"a", {0x1E61}},    {"A", {0x1E41}},  {"z", {0x2C7A}},  {"1", {0x0231}},    {" ", {0x3920}},
        {"/", {0x352F}},    {"=", {0x0D3D}},  {"\r", {0x1C0D}}, {"\n", {0x1C0D}},   {"\t", {0x0F09}},
        {"\x7f", {0x0E08}}, {"\b", {0x0E08}}, {"\x03", {0x2E03}}, {"\x01", {0x1E01}}, {"\x1a", {0x2C1A}},
        {"\x11", {0x1011}}, {"\r\n", {0x1C0D, 0x1C0D}},
        {"ab", {0x1E61, 0x3062}},
    });
}

TEST(TermDecode, CursorAndEditingKeysInEveryCommonForm) {
    check({
        {"\x1b[A", {0x4800}},  {"\x1b[B", {0x5000}},  {"\x1b[C", {0x4D00}},  {"\x1b[D", {0x4B00}},
        {"\x1bOA", {0x4800}},  {"\x1bOB", {0x5000}},  {"\x1bOC", {0x4D00}},  {"\x1bOD", {0x4B00}},
        {"\x1b[H", {0x4700}},  {"\x1b[F", {0x4F00}},  {"\x1bOH", {0x4700}},  {"\x1bOF", {0x4F00}},
        {"\x1b[1~", {0x4700}}, {"\x1b[4~", {0x4F00}}, {"\x1b[7~", {0x4700}}, {"\x1b[8~", {0x4F00}},
        {"\x1b[2~", {0x5200}}, {"\x1b[3~", {0x5300}}, {"\x1b[5~", {0x4900}}, {"\x1b[6~", {0x5100}},
        {"\x1b[Z", {0x0F00}},  {"\x1bOM", {0x1C0D}},
    });
}

TEST(TermDecode, FunctionKeys) {
    check({
        {"\x1bOP", {0x3B00}},   {"\x1bOQ", {0x3C00}},   {"\x1bOR", {0x3D00}},   {"\x1bOS", {0x3E00}},
        {"\x1b[11~", {0x3B00}}, {"\x1b[12~", {0x3C00}}, {"\x1b[13~", {0x3D00}}, {"\x1b[14~", {0x3E00}},
        {"\x1b[[A", {0x3B00}},  {"\x1b[[B", {0x3C00}},  {"\x1b[[C", {0x3D00}},  {"\x1b[[D", {0x3E00}},
        {"\x1b[[E", {0x3F00}},  {"\x1b[15~", {0x3F00}}, {"\x1b[17~", {0x4000}}, {"\x1b[18~", {0x4100}},
        {"\x1b[19~", {0x4200}}, {"\x1b[20~", {0x4300}}, {"\x1b[21~", {0x4400}}, {"\x1b[23~", {0x8500}},
        {"\x1b[24~", {0x8600}},
    });
}

TEST(TermDecode, ModifiedKeys) {
    check({
        // Ctrl on the grey keys
        {"\x1b[1;5H", {0x7700}}, {"\x1b[1;5F", {0x7500}}, {"\x1b[1;5D", {0x7300}}, {"\x1b[1;5C", {0x7400}},
        {"\x1b[5;5~", {0x8400}}, {"\x1b[6;5~", {0x7600}}, {"\x1b[1;5A", {0x8D00}}, {"\x1b[1;5B", {0x9100}},
        {"\x1b[2;5~", {0x9200}}, {"\x1b[3;5~", {0x9300}}, {"\x1b[7;5~", {0x7700}},
        // Alt on the grey keys, Shift changes nothing
        {"\x1b[1;3A", {0x9800}}, {"\x1b[1;3H", {0x9700}}, {"\x1b[3;3~", {0xA300}}, {"\x1b[1;2A", {0x4800}},
        {"\x1b[1;9C", {0x9D00}},  // meta counts as Alt
        // function keys with Shift, Ctrl, Alt
        {"\x1b[1;2P", {0x5400}}, {"\x1b[1;5P", {0x5E00}}, {"\x1b[1;3P", {0x6800}}, {"\x1b[1;2S", {0x5700}},
        {"\x1b[15;2~", {0x5800}}, {"\x1b[21;2~", {0x5D00}}, {"\x1b[21;5~", {0x6700}}, {"\x1b[21;3~", {0x7100}},
        {"\x1b[23;2~", {0x8700}}, {"\x1b[24;5~", {0x8A00}},
        {"\x1bO2P", {0x5400}}, {"\x1bO5Q", {0x5F00}},  // the older form with the modifier alone
        // rxvt: Ctrl as the final byte, Ctrl+arrows in SS3
        {"\x1b[7^", {0x7700}}, {"\x1b[5^", {0x8400}}, {"\x1b[11^", {0x5E00}}, {"\x1b[2$", {0x5200}},
        {"\x1bOd", {0x7300}}, {"\x1bOa", {0x8D00}}, {"\x1b[a", {0x4800}},
    });
}

TEST(TermDecode, MetaGivesAltKeys) {
    check({
        {"\x1bx", {0x2D00}}, {"\x1bX", {0x2D00}}, {"\x1b" "f", {0x2100}}, {"\x1b" "1", {0x7800}},
        {"\x1b" "0", {0x8100}}, {"\x1b\r", {0x1C00}}, {"\x1b\x7f", {0x0E00}},
        // no Alt word: the Esc key, then the key itself
        {"\x1b,", {0x011B, 0x332C}},
    });
}

TEST(TermDecode, EscAloneWaitsForThePause) {
    TdDecoder d;
    td_reset(d);
    std::vector<TdEvent> out;
    EXPECT_EQ(0, td_wait_ms(d));
    td_feed(d, "\x1b", 1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(TD_ESC_WAIT_MS, td_wait_ms(d));
    td_flush(d, out);
    EXPECT_EQ(std::vector<uint16_t>{0x011B}, words(out));
    EXPECT_EQ(0, td_wait_ms(d));

    // Esc twice: the first is a key at once, the second waits
    out.clear();
    td_feed(d, "\x1b\x1b", 2, out);
    EXPECT_EQ(std::vector<uint16_t>{0x011B}, words(out));
    EXPECT_EQ(TD_ESC_WAIT_MS, td_wait_ms(d));
    td_flush(d, out);
    EXPECT_EQ((std::vector<uint16_t>{0x011B, 0x011B}), words(out));

    // Esc O is Alt+O when nothing follows
    EXPECT_EQ(std::vector<uint16_t>{0x1800}, keys("\x1bO"));
}

TEST(TermDecode, SequencesSplitAcrossReads) {
    const std::string whole[] = {"\x1b[1;5H", "\x1bOP", "\x1b[21;3~", "\x1b[<2;10;5M", "\xc4\x85", "\xe2\x94\x80",
                                 "\x1b[M\x20\x2a\x25"};
    for (const std::string &s : whole) {
        std::vector<TdEvent> once = decode(s);
        ASSERT_FALSE(once.empty()) << testing::PrintToString(s);
        for (std::size_t cut = 1; cut < s.size(); ++cut) {
            TdDecoder d;
            td_reset(d);
            std::vector<TdEvent> out;
            td_feed(d, s.data(), cut, out);
            EXPECT_TRUE(out.empty());
            EXPECT_GT(td_wait_ms(d), 0);
            td_feed(d, s.data() + cut, s.size() - cut, out);
            EXPECT_EQ(0, td_wait_ms(d));
            ASSERT_EQ(once.size(), out.size()) << testing::PrintToString(s) << " cut at " << cut;
            for (std::size_t i = 0; i < out.size(); ++i) {
                EXPECT_EQ(once[i].kind, out[i].kind);
                EXPECT_EQ(once[i].key, out[i].key);
                EXPECT_EQ(once[i].x, out[i].x);
                EXPECT_EQ(once[i].button, out[i].button);
            }
        }
    }
}

TEST(TermDecode, UnknownOrBrokenSequencesNeverLeakLetters) {
    std::string longest = "\x1b[" + std::string(100, '1') + "~q";
    check({
        {"\x1b[200~ab", {0x1E61, 0x3062}},  // bracketed paste start
        {"\x1b[?1;2c", {}},                 // a device attributes answer
        {"\x1b[1;5X", {}},
        {"\x1b[99~", {}},
        {"\x1b[>0;1;2c", {}},
        {"\x1b[1 q", {}},
        {longest.c_str(), {0x1071}},
        {"\x1b[1;\r", {0x1C0D}},  // a control byte breaks the sequence off and counts itself
        {"\x1b[1\x1b[B", {0x5000}},
        {"\x1b[[Z", {}},
    });
    // A sequence cut off for good is dropped at the pause; what follows is read afresh.
    TdDecoder d;
    td_reset(d);
    std::vector<TdEvent> out;
    td_feed(d, "\x1b[1;", 4, out);
    EXPECT_EQ(TD_SEQ_WAIT_MS, td_wait_ms(d));
    td_flush(d, out);
    td_feed(d, "A", 1, out);
    EXPECT_EQ(std::vector<uint16_t>{0x1E41}, words(out));
}

TEST(TermDecode, Utf8LettersBecomeMazoviaBytes) {
    check({
        {"ąćęłńóśźż", {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7}},
        {"ĄĆĘŁŃÓŚŹŻ", {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1}},
        {"é", {0x82}},     // a CP437 letter keeps its byte
        {"Å", {}},         // its CP437 byte is Ą in Mazovia
        {"€日😀", {}},     // nothing stands for these
        {"\xc4" "a", {0x1E61}},  // a character cut short
        {"\x85\xff" "b", {0x3062}},
        {"\xc0\x81", {}},  // overlong
        {"zł", {0x2C7A, 0x92}},
    });
}

struct Mouse {
    TdKind kind;
    int x, y, button, down;
};

void check_mouse(const std::string &bytes, const std::vector<Mouse> &want) {
    std::vector<TdEvent> got = decode(bytes);
    ASSERT_EQ(want.size(), got.size()) << testing::PrintToString(bytes);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].kind, got[i].kind) << testing::PrintToString(bytes);
        EXPECT_EQ(want[i].x, got[i].x) << testing::PrintToString(bytes);
        EXPECT_EQ(want[i].y, got[i].y) << testing::PrintToString(bytes);
        if (want[i].kind == TD_MOUSE_BUTTON) {
            EXPECT_EQ(want[i].button, got[i].button) << testing::PrintToString(bytes);
            EXPECT_EQ(want[i].down, got[i].down) << testing::PrintToString(bytes);
        }
    }
}

TEST(TermDecode, SgrMouseReports) {
    check_mouse("\x1b[<0;10;5M\x1b[<0;10;5m", {{TD_MOUSE_BUTTON, 9, 4, 0, 1}, {TD_MOUSE_BUTTON, 9, 4, 0, 0}});
    check_mouse("\x1b[<2;1;1M", {{TD_MOUSE_BUTTON, 0, 0, 1, 1}});     // right
    check_mouse("\x1b[<1;80;25M", {{TD_MOUSE_BUTTON, 79, 24, 2, 1}});  // middle
    check_mouse("\x1b[<16;5;6M", {{TD_MOUSE_BUTTON, 4, 5, 0, 1}});     // with Ctrl held
    check_mouse("\x1b[<32;3;4M\x1b[<35;120;40M", {{TD_MOUSE_MOVE, 2, 3, 0, 0}, {TD_MOUSE_MOVE, 119, 39, 0, 0}});
    check_mouse("\x1b[<64;3;4M\x1b[<65;3;4M", {});  // wheel
    EXPECT_TRUE(keys("\x1b[<0;10M").empty());        // too few numbers: swallowed
}

TEST(TermDecode, LegacyMouseReports) {
    // bytes are value + 32; a release (3) names no button, so the held one goes up
    check_mouse(std::string("\x1b[M\x20\x2a\x25") + "\x1b[M\x23\x2a\x25",
                {{TD_MOUSE_BUTTON, 9, 4, 0, 1}, {TD_MOUSE_BUTTON, 9, 4, 0, 0}});
    check_mouse("\x1b[M\x22\x21\x21\x1b[M\x23\x22\x21", {{TD_MOUSE_BUTTON, 0, 0, 1, 1}, {TD_MOUSE_BUTTON, 1, 0, 1, 0}});
    check_mouse("\x1b[M\x20\x84\x21", {{TD_MOUSE_BUTTON, 99, 0, 0, 1}});  // column 100 is a byte above 127
    check_mouse("\x1b[M\x23\x21\x21", {});                                // release with nothing held
    check_mouse("\x1b[M\x60\x21\x21", {});                                // wheel
    check_mouse("\x1b[32;10;5M", {{TD_MOUSE_BUTTON, 9, 4, 0, 1}});         // rxvt's decimal form
}

}  // namespace
