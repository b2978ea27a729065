// The task file ".Z73": the event count, the activity count, then one line
// per activity with its two events and three times.
#include <algorithm>
#include <cstdio>

#include "pertt_task.h"
#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_arc_table.h"

namespace {

int fail(char *message, size_t size, const char *text) {
    std::snprintf(message, size, "%s", text);
    return 0;
}

}  // namespace

int pertt_read_stream(FILE *file, char *message, size_t size) {
    const char *const unreadable = "Błąd odczytu pliku"_mz;
    const char *const wrong = "Błędne dane w pliku"_mz;
    // A NUL byte anywhere spoils the file, as a malformed number does.
    const CmTaskText text(file, PERTT_TASK_FILE_MAX);
    FILE *stream = text.stream();
    if (!stream) return fail(message, size, unreadable);
    PertTextTask &t = g_pertt_task;
    int16_t n = 0, m = 0;
    if (!tk_read_int_token(stream, &n)) return fail(message, size, unreadable);
    if (n < 1 || n > PERTT_MAX_EVENTS) return fail(message, size, wrong);
    if (!tk_read_int_token(stream, &m)) return fail(message, size, unreadable);
    if (m < 1 || m > PERTT_MAX_ACTIVITIES) return fail(message, size, wrong);
    t.event_count = n;
    t.activity_count = m;

    int places = 0, decimals = 0;
    for (int k = 0; k < m; ++k) {
        PertTextActivity &a = t.activities[k];
        if (!tk_read_int_token(stream, &a.start) || !tk_read_int_token(stream, &a.end))
            return fail(message, size, unreadable);
        double *const times[3] = {&a.optimistic, &a.most_likely, &a.pessimistic};
        for (double *time : times) {
            int p = 0, d = 0;
            if (!tk_read_real_token(stream, time, &p, &d)) return fail(message, size, unreadable);
            // A time is a duration; the table refuses a negative one as it
            // is typed, and a file must not bring one in either.
            if (*time < 0.0) return fail(message, size, wrong);
            if (*time == 0.0) *time = 0.0;  // "-0" is written back as "0"
            // ".5" is shown "0.5": the places it is printed with count.
            places = std::max({places, p, tk_real_places(*time, d)});
            decimals = std::max(decimals, d);
        }
    }
    const int width = decimals > 0 ? places + decimals + 1 : places;
    if (width > TK_REAL_WIDTH_MAX) return fail(message, size, wrong);
    g_real_width = static_cast<int16_t>(std::max<int>(width, g_real_width));
    g_real_decimals = static_cast<int16_t>(decimals);

    if (!pertt_check_task(t, message, size)) return 0;
    pertt_fit_widths();
    return 1;
}

int pertt_write_stream(FILE *stream) {
    const PertTextTask &t = g_pertt_task;
    const int w = g_real_width, d = g_real_decimals;
    std::fprintf(stream, "%d\n", t.event_count);
    std::fprintf(stream, "%d\n", t.activity_count);
    for (int k = 0; k < std::clamp<int>(t.activity_count, 0, PERTT_MAX_ACTIVITIES); ++k) {
        const PertTextActivity &a = t.activities[k];
        std::fprintf(stream, "%2d %2d %*.*f %*.*f %*.*f \n", a.start, a.end, w, d, a.optimistic, w, d, a.most_likely, w,
                     d, a.pessimistic);
    }
    return std::ferror(stream) ? 0 : 1;
}

int prog_read_task() {
    // The chosen name is in the shared buffer, which reading may reuse.
    char name[TS_TASK_NAME_SIZE];
    std::snprintf(name, sizeof name, "%.12s", g_text_buffer);
    char message[TK_TEXT_BUFFER_SIZE];
    if (!pertt_read_stream(g_main_stream, message, sizeof message)) {
        tk_message(message);
        return 0;
    }
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%.12s", name);
    g_pertt_rows = pertt_offered_rows(g_pertt_task.event_count);
    pertt_frame(1, "Wczytanie zadania z pliku");
    tk_count_field(0, &g_pertt_task.event_count);
    pertt_grid(0);
    g_help_context = TK_HELP_TASK_TABLE;
    tk_wait_confirm();
    return 1;
}

int prog_write_task() { return pertt_write_stream(g_main_stream) ? 1 : 0; }
