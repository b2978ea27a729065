// DOS services: directory search, argument expansion, the command
// interpreter and the process end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlFileInfo {
    char name[13];     // "NAME.EXT" as it is on disk, fits 8.3
    uint32_t size;
    uint16_t date;     // DOS packed: (year-1980)<<9 | month<<5 | day
    uint16_t time;     // DOS packed: hour<<11 | minute<<5 | second/2
    uint8_t attrib;    // 0x20 archive for every regular file, 0x01 read-only
};

// 1 when the name fits the 8.3 form of DOS (1-8 characters, optional dot and
// 1-3 characters of extension, characters DOS allows in names).
int pl_fits_83(const char *name);
// 1 when name matches the DOS wildcard pattern ("*.Z71", "TASK?.*"), without
// regard to case. Pattern and name are split at their last dot into base and
// extension, and the parts are matched separately: '*' matches the rest of
// its part (pattern characters after it are ignored), '?' matches one
// character, or nothing once the name's part has ended ("TASK?" matches
// "TASK" and "TASK1", not "TASK12"). "*.*" matches every name, with or
// without an extension; "*." only names without one. A pattern without a dot
// matches only names without an extension, except "*" alone, which matches
// every name.
int pl_wildcard_match(const char *pattern, const char *name);
// Regular files matching the pattern (which may start with a directory),
// sorted by name; names that do not fit 8.3 are skipped.
std::vector<PlFileInfo> pl_dir_search(const char *pattern);

// The file a save of `path` would replace: a plain file (stat tells; read
// permission does not count) in path's folder whose name equals path's last
// part without regard to case, as the pickers and DOS saw names. A folder
// may hold several such spellings, each another file: `own`, the file the
// task came from as this function gave it back (nullptr or "" for none),
// goes first when it is one of them, then the exact spelling, then the
// first by bytes. 1 when there is one, and on_disk receives its path as on
// disk; 0 with on_disk = path when there is none.
int pl_find_file(const char *path, char *on_disk, std::size_t size, const char *own = nullptr);

// The exit code of a program whose "@NAME" argument was refused. The
// launcher's codes 0 to 18 name the programs, 97 and 98 are the headless
// backend's; this one says only that the command line could not be read.
constexpr int PL_EXIT_ARGUMENT_FILE = 64;

// Replaces every "@NAME" argument by the words of the environment variable
// NAME or, failing that, of the file NAME; the result holds at most 32
// words (argv[0] included). "@NAME" stays as it is when nothing at all
// stands under NAME; when something does that is not a regular file of at
// most 64 KiB that can be read (a folder, a FIFO, a device, a link that
// leads nowhere or round in a loop), the program says why in one Polish
// line on stderr and ends with PL_EXIT_ARGUMENT_FILE.
std::vector<std::string> pl_expand_args(int argc, char **argv);

// The command interpreter. It knows "cls", "type error" and the Polish-letter
// driver "qv_pl__.com /M" or "/L" (which switches the character generator);
// anything else is refused with -1 and never reaches a shell. 0 on success.
int pl_command(const char *line);
