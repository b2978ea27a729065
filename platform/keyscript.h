// Key scripts: the input of a headless run, one event a line.
//
//   Enter, F5, Ctrl+Home, Alt+X ...   a key, by the names pl_key_by_name knows
//                                     (case does not matter)
//   text <chars>                      types the rest of the line after the one
//                                     blank that follows "text", blanks included;
//                                     UTF-8 here, one Mazovia byte per character
//   click <col> <row>                 left click on a text cell (col 0-79, row 0-24)
//   rclick <col> <row>                right click on a text cell
//   gclick <x> <y>                    left click on a graphic pixel (x 0-639,
//                                     y 0-479, origin bottom left)
//   grclick <x> <y>                   right click on a graphic pixel
//   gdclick <x> <y>                   left double click on a graphic pixel (two
//                                     presses that the program sees at once)
//   gmove <x> <y>                     moves the mouse to a graphic pixel
//   wait <seconds>                    lets virtual time pass ("wait 300", "wait 0.35")
//   snap <name>                       writes the screen now (name: letters, digits,
//                                     '-', '_' and '.')
//   close                             the window's close button (pl_close_request)
//
// Blank lines and lines whose first non-blank character is '#' are skipped;
// leading blanks, a trailing CR and (except after "text") trailing blanks do
// not matter. Command words are matched without regard to case. Anything
// else is an error that names the line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class PlScriptOp : uint8_t { key, text, click, gclick, wait, snap, gmove, close };

struct PlScriptEvent {
    PlScriptOp op = PlScriptOp::key;
    int line = 0;          // 1-based line of the script
    uint16_t key = 0;      // key: the BIOS word
    int button = 0;        // click, gclick: 0 left, 1 right
    int clicks = 1;        // gclick: 2 for a double click
    int x = 0, y = 0;      // click: column and row; gclick, gmove: pixel, origin bottom left
    uint64_t ms = 0;       // wait: milliseconds
    std::string bytes;     // text: the Mazovia bytes; snap: the name
};

// Parses a whole script. On success fills events and returns true; on the
// first bad line returns false with error = "key script line N: <why>".
bool pl_keyscript_parse(std::string_view script, std::vector<PlScriptEvent> *events, std::string *error);
