// What a terminal sends, turned into what a PC keyboard and mouse driver
// would have said: BIOS key words and mouse reports in text cells. Pure: no
// terminal library, no clock. The caller decides when a pause has been long
// enough (td_wait_ms) and says so with td_flush, which is what tells a lone
// Esc key from the first byte of a sequence.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum TdKind : uint8_t { TD_KEY, TD_MOUSE_MOVE, TD_MOUSE_BUTTON };

struct TdEvent {
    TdKind kind;
    uint16_t key;  // TD_KEY: the BIOS word
    int x, y;      // mouse: 0-based text cell
    int button;    // TD_MOUSE_BUTTON: 0 left, 1 right, 2 middle, as the driver counts them
    int down;      // TD_MOUSE_BUTTON: 1 pressed, 0 released
};

// An Esc alone, or Esc O (which Alt+O sends as well as the F1..F4 prefix),
// becomes a key after this pause. Users type Esc then a letter slower than
// this; terminals send a sequence in one write.
constexpr int TD_ESC_WAIT_MS = 30;
// Anything longer that stops half-way is dropped after this pause, so that a
// sequence split by a slow line is still read whole but a broken one does not
// hold the keyboard for long.
constexpr int TD_SEQ_WAIT_MS = 300;
// Longer sequences are still read to their end but not kept.
constexpr int TD_SEQ_MAX = 32;

struct TdDecoder {
    int state;
    unsigned char seq[TD_SEQ_MAX];
    int len;
    bool overlong;
    char32_t cp;    // UTF-8 character being assembled
    int utf8_left;  // continuation bytes still expected
    char32_t utf8_min;
    int held;       // mouse buttons down (bit per driver button): a legacy release names none
};

void td_reset(TdDecoder &d);
// Decodes the bytes and appends what they complete to out. An unfinished
// sequence waits in the decoder for the next call.
void td_feed(TdDecoder &d, const char *bytes, std::size_t n, std::vector<TdEvent> &out);
// 0 when nothing waits, else how long after the last byte td_flush is due.
int td_wait_ms(const TdDecoder &d);
// No more bytes came: a lone Esc becomes the Esc key, Esc O becomes Alt+O,
// anything else unfinished is dropped.
void td_flush(TdDecoder &d, std::vector<TdEvent> &out);
