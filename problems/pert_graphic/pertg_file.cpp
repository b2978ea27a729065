// The task file ".Z72": the event and activity counts, each event's place
// as fractions of the drawing area, and per activity its events, three
// times, label position and name.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pertg_task.h"

namespace {

// What one formatted read found.
enum class Read { VALUE, MISSING, BAD };

Read read_int(FILE *f, int *value) {
    const int got = std::fscanf(f, "%d", value);
    return got == 1 ? Read::VALUE : got == EOF ? Read::MISSING : Read::BAD;
}

Read read_float(FILE *f, float *value) {
    const int got = std::fscanf(f, "%f", value);
    return got == 1 ? Read::VALUE : got == EOF ? Read::MISSING : Read::BAD;
}

// The decimals a number holds as written: the digits after its point, less
// its trailing zeros, and moved by its exponent ("9.500" holds one, "125e-2"
// two, "0.0" none). The text is one strtof took whole.
long written_decimals(const char *text) {
    const char *p = text + (*text == '+' || *text == '-');
    long after_point = 0, trailing_zeros = 0;
    bool point = false, nonzero = false;
    for (; std::isdigit(static_cast<unsigned char>(*p)) || *p == '.'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        after_point += point;
        trailing_zeros = *p == '0' ? trailing_zeros + 1 : 0;
        nonzero = nonzero || *p != '0';
    }
    if (!nonzero) return 0;
    long exponent = 0;
    if (*p == 'e' || *p == 'E') exponent = std::clamp(std::strtol(p + 1, nullptr, 10), -1000L, 1000L);
    return after_point - exponent - trailing_zeros;
}

// A time as written: a decimal number of at most 31 characters, read whole
// and judged on its text. A time holds no more than the one decimal that
// the tables show and the file keeps: "1.25" would show as 1.2 while the
// times were counted with 1.3, and "5.00000001" would load as 5.0, another
// task than the file's.
Read read_time(FILE *f, float *value) {
    static const char number_chars[] = "+-0123456789.eE";
    char text[32];
    const int got = std::fscanf(f, " %31[-+0-9.eE]", text);
    if (got == EOF) return Read::MISSING;
    if (got != 1) return Read::BAD;
    // A longer number is refused, never read as two.
    const int next = std::fgetc(f);
    if (next != EOF) {
        std::ungetc(next, f);
        if (next != '\0' && std::strchr(number_chars, next)) return Read::BAD;
    }
    char *end = nullptr;
    const float t = std::strtof(text, &end);
    if (end == text || *end != '\0' || written_decimals(text) > 1) return Read::BAD;
    *value = t;
    return Read::VALUE;
}

// A time the program can hold: within its range, and a whole number of
// tenths.
bool time_valid(float t) {
    return std::isfinite(t) && t >= 0 && t <= PERTG_MAX_TIME && pertg_round(t, 5, 1) == t;
}

bool narrow(int value, int16_t *field) {
    if (value < INT16_MIN || value > INT16_MAX) return false;
    *field = static_cast<int16_t>(value);
    return true;
}

// The events and activities after the two counts. A value missing at the
// end of the file leaves its field (and every later one) as clearing left
// it; anything else that is not what the format holds is bad data.
bool read_body(FILE *f) {
    PertTask &t = g_pertg_task;
    for (int i = 0; i < t.vertex_count; ++i) {
        float fx = 0, fy = 0;
        const Read rx = read_float(f, &fx);
        if (rx == Read::MISSING) return true;
        if (rx == Read::BAD) return false;
        const Read ry = read_float(f, &fy);
        if (ry == Read::BAD) return false;
        if (ry == Read::MISSING) return true;
        if (!nd_vertex_from_fractions(fx, fy, &t.vertices[i])) return false;
    }
    for (int k = 0; k < t.activity_count; ++k) {
        PertActivity &a = t.activities[k];
        int start = 0, end = 0;
        Read r = read_int(f, &start);
        if (r == Read::BAD || (r == Read::VALUE && !narrow(start, &a.start))) return false;
        if (r == Read::VALUE) {
            r = read_int(f, &end);
            if (r == Read::BAD || (r == Read::VALUE && !narrow(end, &a.end))) return false;
        }
        float *times[] = {&a.optimistic, &a.most_likely, &a.pessimistic};
        for (int j = 0; j < 3 && r == Read::VALUE; ++j) {
            r = read_time(f, times[j]);
            if (r == Read::BAD) return false;
        }
        if (r == Read::VALUE) {
            r = read_float(f, &a.label_pos);
            if (r == Read::BAD) return false;
        }
        if (r == Read::VALUE) {
            // The name is one token of at most three characters.
            char name[16];
            const int got = std::fscanf(f, "%15s", name);
            if (got == 1) {
                if (std::strlen(name) >= sizeof a.name) return false;
                std::strcpy(a.name, name);
            } else if (got != EOF) {
                return false;
            }
        }
        // An activity must lead from a lower to a higher event: the passes
        // look only that way, and would leave any other out unnoticed.
        if (a.start >= a.end) return false;
        if (!time_valid(a.optimistic) || !time_valid(a.most_likely) || !time_valid(a.pessimistic)) return false;
        if (!nd_label_pos_valid(a.label_pos)) return false;
    }
    return true;
}

int bad_data() {
    gk_error_box("Błędne dane w pliku"_mz);
    return 0;
}

}  // namespace

int prog_read_task() {
    // "%15s" would take a NUL into a name and end the name there.
    const CmTaskText text(g_main_stream, PERTG_TASK_FILE_MAX);
    FILE *f = text.stream();
    char file_name[GS_TASK_NAME_SIZE];
    std::snprintf(file_name, sizeof file_name, "%.12s", g_text_buffer);
    PertTask &t = g_pertg_task;
    int n = 0, m = 0;
    if (!f || read_int(f, &n) != Read::VALUE || n < 1 || n > PERTG_MAX_EVENTS) return bad_data();
    t.vertex_count = static_cast<int16_t>(n);
    if (read_int(f, &m) != Read::VALUE || m < 1 || m > PERTG_MAX_ACTIVITIES) return bad_data();
    t.activity_count = static_cast<int16_t>(m);
    if (!read_body(f)) return bad_data();

    pertg_sort_activities();
    if (!prog_validate_task()) return 0;
    pertg_expected_times();

    std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "%s", file_name);
    nd_show_work_screen(1, "Wczytanie zadania z pliku");
    nd_redraw_network();
    gk_wait_event();
    if (g_last_key != gk_key::ESC) pertg_show_table();
    return 1;
}

int prog_write_task() {
    FILE *f = g_main_stream;
    const PertTask &t = g_pertg_task;
    std::fprintf(f, "%d\n", t.vertex_count);
    std::fprintf(f, "%d\n", t.activity_count);
    for (int i = 0; i < t.vertex_count; ++i) {
        float fx = 0, fy = 0;
        nd_vertex_fractions(t.vertices[i], &fx, &fy);
        std::fprintf(f, "%6.4f %6.4f \n", fx, fy);
    }
    for (int k = 0; k < t.activity_count; ++k) {
        const PertActivity &a = t.activities[k];
        std::fprintf(f, "%2d %2d %5.1f %5.1f %5.1f %f %s \n", a.start, a.end, a.optimistic, a.most_likely,
                     a.pessimistic, a.label_pos, a.name);
    }
    return std::ferror(f) ? 0 : 1;
}
