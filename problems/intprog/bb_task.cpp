// The task in its two copies, their defaults and the copies between them,
// and the ".Z20" task file.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "consoleshell.h"
#include "intprog.h"
#include "tk_numtext.h"
#include "tk_state.h"

BbTask bb_work;
BbTask bb_task;

namespace {

constexpr int EDIT_WIDTH = 13, EDIT_DECIMALS = 2;
// The committed upper bound of a new task.
constexpr double NEW_TASK_UPPER = 1e11 - 0.1;
// Numbers in a task file: 5 decimals, right-aligned in 21 characters.
constexpr int FILE_FIELD = 21, FILE_DECIMALS = BB_FILE_DECIMALS;

void set_rel(char *rel, unsigned char c) {
    rel[0] = static_cast<char>(c);
    rel[1] = 0;
}

unsigned char reversed(unsigned char c) {
    if (c == BB_GREATER_EQUAL) return BB_LESS_EQUAL;
    if (c == BB_LESS_EQUAL) return BB_GREATER_EQUAL;
    return BB_EQUAL;
}

bool is_relation(int c) { return c == BB_EQUAL || c == BB_GREATER_EQUAL || c == BB_LESS_EQUAL; }

// ---- Formatted reading: white space (line ends included) is skipped
// before every item, so the line structure does not matter. ----

int next_non_blank(FILE *f) {
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)));
    return c;
}

bool read_char(FILE *f, char *out) {
    const int c = next_non_blank(f);
    if (c == EOF) return false;
    *out = static_cast<char>(c);
    return true;
}

// A decimal number: an optional sign, digits with an optional point, an
// optional exponent. The first character that cannot continue it stays in
// the file for the next item.
bool read_number_text(FILE *f, char *text, int size) {
    int len = 0;
    auto put = [&](int c) {
        if (len < size - 1) text[len++] = static_cast<char>(c);
    };
    int c = next_non_blank(f);
    if (c == '+' || c == '-') {
        put(c);
        c = std::fgetc(f);
    }
    int digits = 0;
    while (c != EOF && std::isdigit(c)) {
        put(c);
        ++digits;
        c = std::fgetc(f);
    }
    if (c == '.') {
        put(c);
        c = std::fgetc(f);
        while (c != EOF && std::isdigit(c)) {
            put(c);
            ++digits;
            c = std::fgetc(f);
        }
    }
    if (digits == 0) return false;
    if (c == 'e' || c == 'E') {
        put(c);
        c = std::fgetc(f);
        if (c == '+' || c == '-') {
            put(c);
            c = std::fgetc(f);
        }
        int exponent_digits = 0;
        while (c != EOF && std::isdigit(c)) {
            put(c);
            ++exponent_digits;
            c = std::fgetc(f);
        }
        if (exponent_digits == 0) return false;
    }
    if (c != EOF) std::ungetc(c, f);
    text[len] = 0;
    return len < size - 1;
}

// A number that its entry field of `width` places shows at least whole.
bool read_double(FILE *f, double *out, int width) {
    char text[400];
    if (!read_number_text(f, text, sizeof text)) return false;
    const double v = std::strtod(text, nullptr);
    if (!cs_whole_fits(v, width)) return false;
    *out = v;
    return true;
}

// Nothing but white space after the task. Within the file, text glued to
// a number fails as the item after it; after the last number there is no
// such item, and text glued to it ("0x10", "7,9") or a word after it is
// no part of any task.
bool at_end(FILE *f) { return next_non_blank(f) == EOF && !std::ferror(f); }

// A count 1..20, read wide and checked before it is narrowed.
bool read_count(FILE *f, int16_t *out) {
    char text[400];
    if (!read_number_text(f, text, sizeof text)) return false;
    if (std::strpbrk(text, ".eE")) {
        // An integer extraction stops at the point: what follows is not a
        // sense character, so such a file fails all the same.
        return false;
    }
    const long v = std::strtol(text, nullptr, 10);
    if (v < 1 || v > BB_MAX_VARS) return false;
    *out = static_cast<int16_t>(v);
    return true;
}

void write_number(FILE *f, double x) {
    char text[400 + FILE_FIELD];  // the digits of any number and the blanks before them
    bb_format_file_number(text, sizeof text, x);
    std::fputs(text, f);
}

}  // namespace

void bb_format_file_number(char *out, int size, double x) {
    char digits[400];
    const int n = std::snprintf(digits, sizeof digits, "%.*f", FILE_DECIMALS, x);
    // A number as wide as the field or wider would run into the one before
    // it; a blank always stands between two numbers.
    const int pad = n < FILE_FIELD ? FILE_FIELD - n : 1;
    std::snprintf(out, static_cast<size_t>(size), "%*s%s", pad, "", digits);
}

int bb_file_keeps(double x) { return tk_real_decimals(x) <= FILE_DECIMALS ? 1 : 0; }

int bb_relation_code(int c) {
    const unsigned char r = static_cast<unsigned char>(c);
    if (r == BB_EQUAL) return 1;
    if (r == BB_GREATER_EQUAL) return 2;
    return 0;
}

void bb_clear_work_task() {
    for (int i = 1; i <= BB_MAX_ROWS; ++i) {
        set_rel(bb_work.rel[i], BB_LESS_EQUAL);
        for (int j = 0; j <= BB_MAX_VARS; ++j) bb_work.a[i][j] = 0.0;
    }
    g_real_width = EDIT_WIDTH;
    g_real_decimals = EDIT_DECIMALS;
    const double upper = std::pow(10.0, g_real_width - g_real_decimals - 1);
    for (int j = 0; j <= BB_MAX_VARS; ++j) {
        bb_work.c[j] = 0.0;
        bb_work.lower[j] = 0.0;
        bb_work.upper[j] = upper;
        set_rel(bb_work.flag[j], 'T');
    }
}

void bb_default_task() {
    bb_task.n = bb_work.n;
    bb_task.m = bb_work.m;
    bb_task.c[0] = bb_work.c[0];
    for (int i = 1; i <= BB_MAX_ROWS; ++i) {
        set_rel(bb_task.rel[i], BB_LESS_EQUAL);
        for (int j = 0; j <= BB_MAX_VARS; ++j) bb_task.a[i][j] = 0.0;
    }
    g_real_width = EDIT_WIDTH;
    g_real_decimals = EDIT_DECIMALS;
    for (int j = 1; j <= BB_MAX_VARS; ++j) {
        bb_task.c[j] = 0.0;
        bb_task.lower[j] = 0.0;
        bb_task.upper[j] = NEW_TASK_UPPER;
        bb_task.integer[j] = 1;
        set_rel(bb_work.flag[j], 'C');
    }
}

int bb_sync_task(int restore) {
    if (restore) {
        BbTask &w = bb_work;
        const BbTask &t = bb_task;
        w.n = t.n;
        w.m = t.m;
        w.c[0] = t.c[0];
        const double sign = bb_is_max(t) ? -1.0 : 1.0;
        for (int j = 1; j <= t.n; ++j) w.c[j] = sign * t.c[j] + 0.0;
        for (int j = 0; j <= t.n; ++j) {
            for (int i = 1; i <= t.m; ++i) w.a[i][j] = t.a[i][j];
            w.lower[j] = t.lower[j];
            w.upper[j] = t.upper[j];
            set_rel(w.flag[j], t.integer[j] == 1 ? 'T' : 'N');
        }
        for (int i = 1; i <= t.m; ++i) std::memcpy(w.rel[i], t.rel[i], sizeof w.rel[i]);
        return 1;
    }
    BbTask &t = bb_task;
    const BbTask &w = bb_work;
    t.n = w.n;
    t.m = w.m;
    t.c[0] = w.c[0];
    const double sign = bb_is_max(w) ? -1.0 : 1.0;
    for (int j = 1; j <= w.n; ++j) t.c[j] = sign * w.c[j] + 0.0;
    for (int i = 1; i <= w.m; ++i) {
        const unsigned char rel = static_cast<unsigned char>(w.rel[i][0]);
        if (w.a[i][0] < 0.0) {
            for (int j = 0; j <= w.n; ++j) t.a[i][j] = -w.a[i][j] + 0.0;
            set_rel(t.rel[i], reversed(rel));
        } else {
            for (int j = 0; j <= w.n; ++j) t.a[i][j] = w.a[i][j];
            set_rel(t.rel[i], rel);
        }
    }
    for (int j = 1; j <= w.n; ++j) {
        t.lower[j] = w.lower[j];
        t.upper[j] = w.upper[j];
        t.integer[j] = w.flag[j][0] == 'N' ? 0 : 1;
    }
    g_task_solved = 0;
    return 1;
}

// ---- Task file ----

int prog_write_task() {
    FILE *f = g_task_stream;
    const BbTask &t = bb_task;
    // Nothing the reader would refuse is written.
    if (t.n < 1 || t.n > BB_MAX_VARS || t.m < 1 || t.m > BB_MAX_ROWS) return cs_close_task_stream(0);
    std::fprintf(f, "%d %d %c", t.n, t.m, bb_is_max(t) ? '-' : '+');
    for (int j = 1; j <= t.n; ++j) std::fprintf(f, " %c", t.integer[j] == 1 ? 'C' : 'R');
    std::fputc('\n', f);
    const double sign = bb_is_max(t) ? -1.0 : 1.0;
    for (int j = 1; j <= t.n; ++j) write_number(f, sign * t.c[j] + 0.0);
    std::fputc('\n', f);
    for (int i = 1; i <= t.m; ++i) {
        for (int j = 1; j <= t.n; ++j) write_number(f, t.a[i][j]);
        std::fputc(' ', f);
        std::fputc(static_cast<unsigned char>(t.rel[i][0]), f);
        write_number(f, t.a[i][0]);
        std::fputc('\n', f);
    }
    std::fputc('\n', f);
    for (int j = 1; j <= t.n; ++j) write_number(f, t.lower[j]);
    std::fputc('\n', f);
    for (int j = 1; j <= t.n; ++j) write_number(f, t.upper[j]);
    std::fputc('\n', f);
    return cs_close_task_stream(1);
}

int prog_read_task() {
    // A NUL byte anywhere refuses the file: read_char would take one for a
    // flag.
    const CmTaskText text(g_task_stream, BB_TASK_FILE_MAX);
    FILE *f = text.stream();
    BbTask &w = bb_work;
    char sense = 0;
    bool ok = f && read_count(f, &w.n) && read_count(f, &w.m) && read_char(f, &sense) &&
              (sense == '+' || sense == '-');
    for (int j = 1; ok && j <= w.n; ++j) {
        char flag;
        ok = read_char(f, &flag);
        if (ok) set_rel(w.flag[j], static_cast<unsigned char>(flag));
    }
    for (int j = 1; ok && j <= w.n; ++j) ok = read_double(f, &w.c[j], BB_TYPED_WIDTH);
    for (int i = 1; ok && i <= w.m; ++i) {
        for (int j = 1; ok && j <= w.n; ++j) ok = read_double(f, &w.a[i][j], BB_TYPED_WIDTH);
        char rel = 0;
        ok = ok && read_char(f, &rel) && is_relation(static_cast<unsigned char>(rel));
        if (ok) set_rel(w.rel[i], static_cast<unsigned char>(rel));
        ok = ok && read_double(f, &w.a[i][0], BB_TYPED_WIDTH);
    }
    // Bounds are not negative, as the entry screen takes them: every
    // variable of the relaxation is (x >= 0 beside its bound rows), so a
    // negative bound would be listed as read and solved as 0.
    for (int j = 1; ok && j <= w.n; ++j) ok = read_double(f, &w.lower[j], BB_BOUND_WIDTH) && w.lower[j] >= 0.0;
    for (int j = 1; ok && j <= w.n; ++j) ok = read_double(f, &w.upper[j], BB_BOUND_WIDTH) && w.upper[j] >= 0.0;
    if (!ok || !at_end(f)) return cs_close_task_stream(0);
    w.c[0] = sense == '-' ? 1.0 : 0.0;
    return cs_close_task_stream(1);
}

void prog_commit_task() {
    BbTask &t = bb_task;
    BbTask &w = bb_work;
    t.n = w.n;
    t.m = w.m;
    t.c[0] = w.c[0];
    const double sign = bb_is_max(t) ? -1.0 : 1.0;
    for (int j = 1; j <= t.n; ++j) t.c[j] = sign * w.c[j] + 0.0;
    for (int j = 0; j <= t.n; ++j) {
        for (int i = 1; i <= t.m; ++i) t.a[i][j] = w.a[i][j];
        t.lower[j] = w.lower[j];
        t.upper[j] = w.upper[j];
        t.integer[j] = w.flag[j][0] == 'R' ? 0 : 1;
    }
    for (int i = 1; i <= t.m; ++i) std::memcpy(t.rel[i], w.rel[i], sizeof t.rel[i]);
    g_task_solved = 0;
}
