// The task file ".Z90": kind, S, the number of decisions and N on lines of
// their own; a line per state (its place as fractions of the drawing area
// and its boundary); a line per decision (start, end, value, label
// position, name).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dpg.h"
#include "platform.h"

namespace {

// Room for a word of at most 31 characters and its terminator, matching the %31s width in
// read_word.
constexpr int TOKEN = 32;

// The next blank-separated word, at most TOKEN - 1 characters; a longer
// one is no field of ours.
bool read_word(std::FILE *f, char *word) {
    if (std::fscanf(f, "%31s", word) != 1) return false;
    // fscanf stops after 31 characters, so the character after the word must be whitespace or end
    // of file; anything else means a longer word was cut, and the read fails instead of splitting
    // one word into two fields.
    const int c = std::fgetc(f);
    if (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    // The separator goes back so the next fscanf skips it as usual.
    if (c != EOF) std::ungetc(c, f);
    return true;
}

// Takes exactly one decimal integer: an empty parse, trailing characters such as "12x" and values
// outside the int16_t range (for example "40000", which strtol itself accepts) all give false.
bool read_int(std::FILE *f, int16_t *value) {
    char word[TOKEN];
    if (!read_word(f, word)) return false;
    char *end = nullptr;
    // strtol sets errno only on overflow, so it is cleared first; otherwise a stale value would
    // reject a good number.
    errno = 0;
    const long v = std::strtol(word, &end, 10);
    if (end == word || *end || errno || v < INT16_MIN || v > INT16_MAX) return false;
    *value = static_cast<int16_t>(v);
    return true;
}

// No range check here; the caller rejects a bad position through nd_vertex_from_fractions or
// nd_label_pos_valid.
bool read_float(std::FILE *f, float *value) {
    char word[TOKEN];
    if (!read_word(f, word)) return false;
    char *end = nullptr;
    const float v = std::strtof(word, &end);
    if (end == word || *end) return false;
    *value = v;
    return true;
}

}  // namespace

// Fields go straight into the working copy, so on a 0 result the fields read so far stay there;
// the first bad field ends the read.
int dpg_read_stream(std::FILE *file) {
    const CmTaskText text(file, DPG_TASK_FILE_MAX);
    std::FILE *f = text.stream();
    if (!f) return 0;
    DpTask &t = g_dpg_task;
    if (!read_int(f, &t.kind) || !read_int(f, &t.state_count) || !read_int(f, &t.decision_count) ||
        !read_int(f, &t.stage_count))
        return 0;
    // The four counts are checked before the loops use them as bounds, so states[] and decisions[]
    // are never indexed past their sizes.
    if (t.kind != DPG_KIND_MAX && t.kind != DPG_KIND_MIN) return 0;
    if (t.state_count < 1 || t.state_count > DPG_MAX_STATES) return 0;
    if (t.decision_count < 1 || t.decision_count > DPG_MAX_DECISIONS) return 0;
    if (t.stage_count < 1 || t.stage_count > DPG_MAX_STAGES) return 0;
    for (int s = 0; s < t.state_count; ++s) {
        float fx, fy;
        Vertex &v = t.states[s];
        if (!read_float(f, &fx) || !read_float(f, &fy) || !read_int(f, &v.boundary)) return 0;
        if (!nd_vertex_from_fractions(fx, fy, &v)) return 0;
        // Only the range is checked here; the numbering order of boundaries is left to
        // dpg_file_layout_sound.
        if (v.boundary < 0 || v.boundary > t.stage_count) return 0;
    }
    for (int i = 0; i < t.decision_count; ++i) {
        DpDecision &d = t.decisions[i];
        char name[TOKEN];
        if (!read_int(f, &d.start) || !read_int(f, &d.end) || !read_int(f, &d.value) || !read_float(f, &d.label_pos) ||
            !read_word(f, name))
            return 0;
        // A name must be exactly one character; distinct capital letters are checked later by
        // dpg_file_layout_sound.
        if (!nd_label_pos_valid(d.label_pos) || std::strlen(name) != 1) return 0;
        d.name[0] = name[0];
        d.name[1] = 0;
        // The label box is not stored in the file and starts zeroed.
        d.label_box = Box{0, 0, 0, 0};
    }
    return dpg_file_layout_sound();
}

// Writes the layout dpg_read_stream reads; positions keep four decimals, so a reread position can
// differ slightly from the drawn one.
void dpg_write_stream(std::FILE *f) {
    const DpTask &t = g_dpg_task;
    std::fprintf(f, "%d\n%d\n%d\n%d\n", t.kind, t.state_count, t.decision_count, t.stage_count);
    for (int s = 0; s < t.state_count; ++s) {
        float fx, fy;
        nd_vertex_fractions(t.states[s], &fx, &fy);
        std::fprintf(f, "%6.4f %6.4f %1d \n", fx, fy, t.states[s].boundary);
    }
    for (int i = 0; i < t.decision_count; ++i) {
        const DpDecision &d = t.decisions[i];
        std::fprintf(f, "%2d %2d %3d %f %s \n", d.start, d.end, d.value, d.label_pos, d.name);
    }
}

int prog_read_task() {
    // The chosen file's name, before anything else uses the shared buffer.
    char name[GS_TASK_NAME_SIZE];
    // The name is saved first, cut to 12 characters by %.12s.
    std::snprintf(name, sizeof name, "%.12s", g_text_buffer);
    if (!dpg_read_stream(g_main_stream)) {
        gk_error_box("Błędne dane w pliku"_mz);
        return 0;
    }
    // The boundary counts are not in the file and are derived here; the sort orders decisions by
    // start, then end, before validation.
    dpg_count_boundaries();
    dpg_sort_decisions();
    if (!prog_validate_task()) return 0;
    // The task name is replaced only after the task passed validation.
    std::snprintf(g_task_name, GS_TASK_NAME_SIZE, "%s", name);

    dpg_show_work_screen(1, "Wczytanie zadania z pliku"_mz);
    nd_redraw_network();
    gk_wait_event();
    // Esc on the drawing skips the data table.
    if (g_last_key != gk_key::ESC) dpg_show_data_table();
    return 1;
}

int prog_write_task() {
    dpg_write_stream(g_main_stream);
    // Success is judged only by the stream's error flag after all writes.
    return std::ferror(g_main_stream) ? 0 : 1;
}
