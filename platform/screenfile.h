// The screen file: what a headless run shows, as text that tests can read.
//
// The file is UTF-8 with LF line ends:
//
//   25 lines           each row's 80 cells as the glyphs the character
//                      generator shows at the moment of writing (CP437, or
//                      with the Polish letters of the loaded driver);
//                      trailing blanks are kept, so every line has 80 glyphs
//   -- attributes
//   25 lines           160 lower-case hex digits each: two per cell
//   -- state
//   cursor <row> <col> shape <4 hex digits>    0-based; shape 2000 = hidden
//   mode <n>                                   3 colour text, 7 monochrome
//   charset cp437|mazovia|latin2
//   mouse <present 0/1> visible <0/1>          present: the program reset the
//                                              driver and found a mouse
//   beeps <count>
//   beep <hz> <ms>                             one line per beep, in order
//   printer <2 hex digits>                     status byte of the printer port
//                                              (90 ready, 28 not ready)
//   clock <ms>                                 virtual time since the start
//   -- graphics                                only once the graphics mode was opened
//   mode <n>                                   18 while the graphics mode is on, else
//                                              the text mode the program returned to
//                                              (the frame is then the last one shown)
//   frame <16 hex digits>                      FNV-1a (64 bits) of the 307200 index
//                                              bytes, rows from the top, each from the left
//   pointer <x> <y>                            the mouse in kit pixels (origin bottom left)
//   strings <count>
//   string <x> <y> <colour> <text>             one line per string drawn and still
//                                              intact, in drawing order: lower-left
//                                              corner of its first cell, colour 0-15,
//                                              the text as the font shows it (UTF-8)
//   -- console
//   what the program wrote on the plain console (messages before the screen
//   opened or after it closed, the text "type error" showed), through the
//   same glyphs; LF kept, CR dropped; no line end is added.
#pragma once
#include <string>

// The screen file's text for the machine as it is now.
std::string pl_screenfile_text();
// Writes the text to path (whole or not at all); 1 on success. Once the
// graphics mode was opened, the frame is written beside it as a PNG (see
// pl_screenfile_png_path).
int pl_screenfile_write(const char *path);
// The PNG beside a screen file: its extension replaced by ".png"
// ("out/screen.txt" -> "out/screen.png"), or ".png" appended.
std::string pl_screenfile_png_path(const std::string &path);
// Where "snap name" goes for a screen file at path: the name is inserted
// before the extension ("out/screen.txt" -> "out/screen-name.txt"), or
// appended when there is none ("out/screen" -> "out/screen-name").
std::string pl_screenfile_snap_path(const std::string &path, const std::string &name);
