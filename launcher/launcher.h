// The launcher: the package's first program. It shows the title screen
// ("/s") or the menus of problem classes and programs, keeps the output
// devices' configuration in "start_.ini", and ends with the number of the
// chosen program as its exit code, which the package's command script
// turns into the program to run.
#pragma once
#include <cstddef>

// Exit codes: the program chosen.
enum LauncherProgram : int {
    LN_END = 0,
    LN_LINEAR = 1,  // outside the package
    LN_INTEGER = 2,
    LN_TRANSPORT = 3,  // outside the package
    LN_GOAL = 4,       // outside the package
    LN_GAMES = 5,
    LN_QUADRATIC = 6,
    LN_CPM_GRAPHIC = 7,
    LN_CPM_TEXT = 8,
    LN_PERT_GRAPHIC = 9,
    LN_PERT_TEXT = 10,
    LN_SPANTREE_GRAPHIC = 11,
    LN_SPANTREE_TEXT = 12,
    LN_SHORTPATH_GRAPHIC = 13,
    LN_SHORTPATH_TEXT = 14,
    LN_MAXFLOW_GRAPHIC = 15,
    LN_MAXFLOW_TEXT = 16,
    LN_DYNPROG_GRAPHIC = 17,
    LN_DYNPROG_TEXT = 18,
};

// The exit code of a launcher that cannot run where it was started (a
// terminal it cannot handle), after a line on stderr that says why: no
// program's number, so the command script stops instead of taking it for a
// choice and starting the launcher again.
constexpr int LN_CANNOT_RUN = 69;

// The program: options, screen, then the title screen (returns 0) or the
// menus, which end the process through ln_exit_with_program.
int ln_main(int argc, char **argv);

// Sets the option words (the package's four, as cm_read_options reads
// them, and the console kit's g_read_colors_def from "/C") from arguments
// 1 .. argc - 1, starting from their defaults. Each group of options is a
// pass of its own in which the first argument that begins with one of the
// group's words, all in upper or all in lower case, decides.
void ln_read_options(int argc, char **argv);
// 1 when an argument begins with "/S" or "/s": the title screen only.
int ln_title_screen_wanted(int argc, char **argv);

// Gives the screen back (start-up cursor shape, cleared) and ends the
// process with the program's number.
[[noreturn]] void ln_exit_with_program(int code);

// The two header rows: title centred on row 0, the menu's name on row 1.
void ln_title_bar(const char *menu_name, const char *title);

// The dialogue "Ustalenie trybu pracy urządzeń wyjścia". 1 when it was
// accepted (the option words then hold the new configuration), 0 after Esc
// (nothing changed).
int ln_config_dialog();
// Writes "start_.ini" from the option words and loads the Polish-letter
// driver in the chosen form. Returns 1: the new options stay in force all
// the same when the file cannot be written, which a message says (the
// programs started next would not have them).
int ln_write_start_ini();
// The line of "start_.ini" without its line end, e.g. " /M /DN /DI".
void ln_start_ini_line(char *line, size_t size);
