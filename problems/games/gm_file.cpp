#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "consoleshell.h"
#include "gm.h"
#include "tk_state.h"

namespace {

// A payoff is typed on the table's typing line, in the widest real cell
// (qp_real_cell_format).
constexpr int TYPED_WIDTH = TK_REAL_WIDTH_MAX;

// The next word of the file (white space, CR included, between words);
// false at the end of the file or for a word too long to be a number.
bool next_word(FILE *f, char *word, size_t size) {
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
    }
    size_t n = 0;
    while (c != EOF && !std::isspace(c)) {
        if (n + 1 >= size) return false;
        word[n++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    word[n] = 0;
    return n > 0;
}

bool read_count(FILE *f, int16_t *count) {
    char word[32];
    if (!next_word(f, word, sizeof word)) return false;
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(word, &end, 10);
    if (errno || *end || value < 1 || value > GM_MAX_STRATEGIES) return false;
    *count = static_cast<int16_t>(value);
    return true;
}

// A decimal number: an optional sign, digits with an optional point, an
// optional exponent; what the conversion would take besides (hexadecimal
// numbers, "inf", "nan") is no number of a task file.
bool is_decimal(const char *p) {
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) ++digits;
    if (*p == '.')
        for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p) ++digits;
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    return *p == 0;
}

// A payoff that its entry field shows at least whole.
bool read_number(FILE *f, double *x) {
    char word[64];
    if (!next_word(f, word, sizeof word) || !is_decimal(word)) return false;
    char *end = nullptr;
    const double value = std::strtod(word, &end);
    if (*end || !cs_whole_fits(value, TYPED_WIDTH)) return false;
    *x = value;
    return true;
}

}  // namespace

int gm_write_game(FILE *f, const GameTask &task) {
    // Nothing the reader would refuse is written.
    if (task.rows < 1 || task.rows > GM_MAX_STRATEGIES || task.cols < 1 || task.cols > GM_MAX_STRATEGIES) return 0;
    std::fprintf(f, "%d %d \n", task.rows, task.cols);
    for (int i = 1; i <= task.rows; ++i) {
        for (int j = 1; j <= task.cols; ++j) {
            // The shortest text that reads back to the very same payoff.
            char text[64];
            const auto r = std::to_chars(text, text + sizeof text - 1, task.payoff[i][j]);
            *r.ptr = 0;
            std::fprintf(f, " %s", text);
        }
        std::fputc('\n', f);
    }
    std::fputc('\n', f);
    return std::ferror(f) ? 0 : 1;
}

int gm_read_game(FILE *file, GameTask &task) {
    const CmTaskText text(file, GM_TASK_FILE_MAX);
    FILE *f = text.stream();
    if (!f) return 0;
    GameTask read = task;
    if (!read_count(f, &read.rows) || !read_count(f, &read.cols)) return 0;
    for (int i = 1; i <= read.rows; ++i)
        for (int j = 1; j <= read.cols; ++j)
            if (!read_number(f, &read.payoff[i][j])) return 0;
    task = read;
    return 1;
}

int prog_read_task() { return cs_close_task_stream(g_task_stream && gm_read_game(g_task_stream, gm_work)); }

int prog_write_task() { return cs_close_task_stream(g_task_stream && gm_write_game(g_task_stream, gm_task)); }
