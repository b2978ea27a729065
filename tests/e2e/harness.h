// Runs a built program headless, the way the tests drive every program: a
// key script in, the screen file, the exit code and stderr out.
#pragma once
#include <map>
#include <string>
#include <vector>

// A string the graphics section lists: drawn and still intact on screen.
struct GraphicString {
    int x = 0, y = 0;  // lower-left corner of its first cell, origin bottom left
    int colour = 0;
    std::string text;  // UTF-8
};

// The screen file's graphics section (graphic programs only).
struct GraphicsSection {
    bool present = false;
    int mode = -1;                 // 18 while the graphics mode is on, else the text mode
    std::string frame;             // the frame's hash, 16 hex digits
    int pointer_x = -1, pointer_y = -1;  // the mouse in kit pixels
    int mouse_present = 0, mouse_visible = 0;  // from the state section's mouse line
    std::vector<GraphicString> strings;

    // The first string whose text is text (or, with whole false, contains
    // it), nullptr when none.
    const GraphicString *find(const std::string &text, bool whole = true) const;
    bool shows(const std::string &text) const { return find(text) != nullptr; }
    // The strings at the row whose lower edge is y, left to right, joined
    // by one blank each.
    std::string row_text(int y) const;
};

struct ScreenFile {
    std::vector<std::string> rows;        // 25 rows of UTF-8 text, trailing blanks removed
    std::vector<std::string> attributes;  // 25 rows of 160 hex digits
    std::vector<std::string> state;       // the lines after "-- state" (the graphics section's too)
    std::string console;                  // what went to the plain console
    GraphicsSection graphics;
    std::string png;                      // the PNG of the frame beside the file, "" when there is none
    bool valid = false;

    // Text of row r from column c, count characters (UTF-8 aware).
    std::string text(int row, int col, int count) const;
    // Attribute byte at (row, col).
    int attr(int row, int col) const;
    // The first state line that starts with key, without the key.
    std::string state_value(const std::string &key) const;
    // Number (0-based) of the first row containing needle, or -1.
    int find_row(const std::string &needle) const;
    bool contains(const std::string &needle) const { return find_row(needle) >= 0; }
    std::string dump() const;
};

ScreenFile parse_screen_file(const std::string &content);

// The frame of a graphic screen as its PNG holds it: one colour number
// (0..15, the palette index) a pixel. Empty when there is no PNG or it is
// not the headless backend's 8-bit palette image.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> colours;  // rows from the top
    // The colour at (x, y) in kit pixels (origin bottom left), -1 outside.
    int at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? -1 : colours[(height - 1 - y) * width + x];
    }
};
Picture read_picture(const std::string &png);

struct RunResult {
    int exit_code = -1;
    std::string err;
    ScreenFile screen;
    std::string dir;  // the working directory the program ran in
    std::string file(const std::string &name) const;       // a file the program left there
    // Such a file read as text: its CR LF line ends made plain.
    std::string text_file(const std::string &name) const;
    ScreenFile snap(const std::string &name) const;        // a screen written by `snap <name>`
};

struct RunOptions {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;         // extra environment
    std::map<std::string, std::string> files;       // files put into the working directory first
    std::map<std::string, long long> sparse_files;  // files of that many bytes (holes only) put there first
    std::vector<std::string> dirs;                  // empty directories made there first
    std::vector<std::string> copy_from_examples;    // examples/ files copied in first
    std::vector<std::string> fifos;                 // named pipes made there first (nobody writes to them)
    std::map<std::string, std::string> links;       // symbolic links made there first: name -> target
    std::vector<std::string> unset_env;             // variables the harness sets that the run goes without
    // When not negative, the size no file may grow beyond (the soft
    // RLIMIT_FSIZE, as a full disk): set in the child before the program
    // starts, with SIGXFSZ at its default action.
    long long file_size_limit = -1;
    int timeout_seconds = 60;
};

// Runs bin/<program> with the given script in a fresh working directory.
RunResult run_program(const std::string &program, const std::string &script, const RunOptions &options = {});

std::string read_file(const std::string &path);
inline bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }
// Whether a string drawn and still intact on a graphic screen contains part.
inline bool drawn(const ScreenFile &s, const std::string &part) { return s.graphics.find(part, false) != nullptr; }
std::string source_dir();  // the repository's top
// A fresh folder "<prefix>-XXXXXX" where the programs put their own
// scratch files: in $TMPDIR, else in /tmp. "" when none could be made.
std::string make_scratch_dir(const std::string &prefix);
std::string program_path(const std::string &program);  // bin/<program> of this build
// What a picker's details line shows for a file's date and time: its last
// write in local time, "dd-mm-yyyy  hh:mm".
std::string written_at(const std::string &path);

// The lines of a text without their line ends, and the columns a UTF-8
// line takes on a terminal (every letter one column).
std::vector<std::string> split_lines(const std::string &text);
int utf8_columns(const std::string &line);
