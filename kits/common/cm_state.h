// The state that a task program's kit, shell and problem code share in
// every family: the program's constants, the log "error", the work buffer,
// the help section F1 shows, the key that ended the last wait and whether a
// mouse answered at start-up. The text, console and graphic kits all read
// and write it; it lives below them so that each name is one object, with
// one type, whatever a program links.
#pragma once
#include <cstdint>
#include <cstdio>
#include <limits>

// A member of a field list that has no default: a designated initialiser
// that leaves it out does not compile. The conversion from T is implicit so
// that ".title = \"…\"" reads as a plain assignment.
template <class T>
struct CmRequired {
    T value;
    constexpr CmRequired(T v) : value(v) {}
};

// The first member of each family's field list. It has a default and
// converts from nothing else, so a list without designators, whose values
// would land by position alone, does not compile.
struct CmByName {};

// The kind of network a graphic program draws and solves
// (ProgramConfig::program_kind). The numbers are the programs' own: PERT and
// the spanning tree share 1, and the label clearance goes by their order.
enum CmProgramKind : int16_t {
    CM_KIND_NONE = 0,  // a text program, which draws no network
    CM_KIND_PERT = 1,
    CM_KIND_SPANTREE = 1,
    CM_KIND_SHORTPATH = 2,
    CM_KIND_MAXFLOW = 3,
    CM_KIND_DYNPROG = 4,
    CM_KIND_CPM = 5,
};

// 1 when the network's edge labels keep 2 character heights away from
// other arcs (maximum flow, dynamic programming, critical path: every kind
// from maximum flow on), 0 when 2 character widths do (PERT, shortest
// paths, spanning tree).
constexpr bool cm_labels_keep_heights_away(CmProgramKind kind) { return kind >= CM_KIND_MAXFLOW; }

// The per-program constants of the text and graphic programs, one
// initialised g_config in every program (read-only while it runs, except
// that a solve may narrow report_kinds). Texts are Mazovia bytes ("…"_mz)
// where they hold Polish letters. The fields of the other family stay 0
// and are read by nobody.
//
// A program builds it with its family's named constructor, every field
// named, in the order below:
//
//     ProgramConfig g_config = ProgramConfig::graphic({.trace_name = "trace.!!!",
//                                                      ...
//                                                      .task_file_max = NETG_TASK_FILE_MAX});
//
// A field left out, an unknown one (the other family's), a list without
// designators or a designator out of order does not compile (clang++ warns of
// the last and still fills each field by its name; the tree builds without
// warnings).
struct ProgramConfig {
    const char *trace_name;   // full report, "trace.!!!"
    const char *trace1_name;  // short report, "trace1.!!!"
    const char *help_file;    // "tekst.hlp" in the text family, "sieci.hlp" in the graphic one
    const char *task_ext;     // task-file extension with its dot, e.g. ".Z71"
    const char *title;        // upper case; the text header shows at most 28 characters
    // Text family: 2 with a full and a short report, else 1. (The graphic
    // programs always write both.)
    int16_t report_kinds;
    // Graphic family: 1 when every arc ends in an arrow head (critical
    // path, PERT, dynamic programming); 0 for plain lines (the three network
    // programs).
    int16_t arrow_heads;
    // Graphic family: the kind of network. It sets the labels' clearance
    // (cm_labels_keep_heights_away), and the network programs' editor
    // picks its value entry by it.
    CmProgramKind program_kind;
    // The largest task file a load reads (cm_taskfile.h): no valid task of
    // the program's kind is longer.
    unsigned long long task_file_max;

    // A text program's fields.
    struct Text {
        CmByName by_name = {};
        CmRequired<const char *> trace_name, trace1_name, help_file, task_ext, title;
        CmRequired<int16_t> report_kinds;
        CmRequired<unsigned long long> task_file_max;
    };
    // A graphic program's fields.
    struct Graphic {
        CmByName by_name = {};
        CmRequired<const char *> trace_name, trace1_name, help_file, task_ext, title;
        CmRequired<int16_t> arrow_heads;
        CmRequired<CmProgramKind> program_kind;
        CmRequired<unsigned long long> task_file_max;
    };

    static constexpr ProgramConfig text(const Text &f) {
        return ProgramConfig(f.trace_name.value, f.trace1_name.value, f.help_file.value, f.task_ext.value,
                             f.title.value, f.report_kinds.value, 0, CM_KIND_NONE, f.task_file_max.value);
    }
    static constexpr ProgramConfig graphic(const Graphic &f) {
        return ProgramConfig(f.trace_name.value, f.trace1_name.value, f.help_file.value, f.task_ext.value,
                             f.title.value, 0, f.arrow_heads.value, f.program_kind.value, f.task_file_max.value);
    }

private:
    constexpr ProgramConfig(const char *trace, const char *trace1, const char *help, const char *ext,
                            const char *program_title, int16_t kinds, int16_t arrows, CmProgramKind kind,
                            unsigned long long file_max)
        : trace_name(trace), trace1_name(trace1), help_file(help), task_ext(ext), title(program_title),
          report_kinds(kinds), arrow_heads(arrows), program_kind(kind), task_file_max(file_max) {}
};
// Defined by each text and graphic program; the launcher and the console
// programs define none and read none.
extern ProgramConfig g_config;

// The log "error", open for the whole run. May be null (it could not be
// created): whoever writes into it checks first, and a fatal end then shows
// its message on the console instead.
extern FILE *g_error_log;

// The shared work buffer: typed numbers, formatted reals, question texts,
// chosen file names. Each kit names the bound its family writes it with
// (TK_TEXT_BUFFER_SIZE, GK_TEXT_BUFFER_SIZE); neither exceeds this size.
constexpr int CM_TEXT_BUFFER_SIZE = 80;
extern char g_text_buffer[CM_TEXT_BUFFER_SIZE];

// Help section that F1 shows; 0 = no help here. Each dialogue sets it
// before it waits; the family's help file gives the sections.
extern int16_t g_help_context;

// The key that ended the last wait, list box, menu, form or typed input,
// in the key codes of the family that waited: the text and console kits'
// (character, or 256 + scan code; the text kit's timed wait stores the
// keyboard's raw word, up to 0xFFFF) or the graphic kit's (character, or
// 400 + scan code; -1 when a wait ended by the mouse). Wide enough for
// every value of both, so each family reads back what it stored. Starts at
// 0; the graphic kit's screen start-up makes it -1.
extern int32_t g_last_key;
// Both families' stores fit unchanged: the graphic kit's codes as signed
// 16-bit values (-1 up to 400 + 255), the text kit's raw keyboard words as
// unsigned ones (up to 0xFFFF).
static_assert(std::numeric_limits<decltype(g_last_key)>::min() <= INT16_MIN &&
              std::numeric_limits<decltype(g_last_key)>::max() >= UINT16_MAX);

// 1 when a mouse driver answered the reset at start-up (the text shell's,
// the console screen's or the graphic kit's), 0 otherwise: every dialogue
// then works with the keyboard alone.
extern int16_t g_mouse_present;
