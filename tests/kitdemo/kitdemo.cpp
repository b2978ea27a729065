// A small text problem program over the kit and the whole shell, for the
// end-to-end tests. Its task is a list of up to five integers kept in a
// ".Z99" file; solving it reports their sum. A new task starts with a menu
// of the kit's dialogues (a list box, a question, a message) before the
// numbers are entered.
#include <cstdio>

#include "platform.h"
#include "textkit.h"
#include "textshell.h"
#include "tk_field.h"
#include "tk_numtext.h"

// The title set here is printed at the head of each report by prog_solve.
ProgramConfig g_config = ProgramConfig::text({
    .trace_name = "trace.!!!",
    .trace1_name = "trace1.!!!",
    .help_file = "tekst.hlp",
    .task_ext = ".Z99",
    .title = "PRÓBA ZESTAWU"_mz,
    .report_kinds = 1,
    .task_file_max = 4096,
});

namespace {

constexpr int MAX_NUMBERS = 5;
constexpr int NUMBER_MIN = -9999, NUMBER_MAX = 9999;

// The task: count numbers in use, up to MAX_NUMBERS; working is edited and committed is the copy
// prog_copy_task exchanges with it.
struct DemoTask {
    int16_t count;
    int16_t numbers[MAX_NUMBERS];
};
DemoTask working, committed;

// Turns a palette slot into the byte attribute the text calls take.
unsigned char attr(int slot) { return static_cast<unsigned char>(g_palette[slot]); }

void show_result(const char *text) { tk_print_field(20, 0, attr(PAL_NORMAL), 80, "%s", text); }

// The count and the numbers, each in a field that starts with the value it
// has. 1 when all were entered, 0 on Esc.
int enter_numbers() {
    pl_set_attr(attr(PAL_NORMAL));
    tk_print_at(11, 10, "Liczba pozycji (1-5):");
    // The count field starts at the current count, or 1 for an empty task; the count is stored
    // only after every number is entered, so Esc keeps the old count, though numbers already
    // entered stay changed.
    int16_t count = working.count > 0 ? working.count : 1;
    g_help_context = TK_HELP_FIELD;
    tk_input_int(&count, 11, 33, 1, 1, 1, MAX_NUMBERS, g_palette[PAL_INPUT]);
    if (g_last_key == tk_key::ESC) return 0;
    for (int i = 0; i < count; ++i) {
        pl_set_attr(attr(PAL_NORMAL));
        char label[20];
        std::snprintf(label, sizeof label, "Pozycja %d:", i + 1);
        tk_print_at(12 + i, 10, label);
        g_help_context = TK_HELP_FIELD;
        tk_input_int(&working.numbers[i], 12 + i, 28, 6, 0, NUMBER_MIN, NUMBER_MAX, g_palette[PAL_INPUT]);
        if (g_last_key == tk_key::ESC) return 0;
    }
    working.count = count;
    return 1;
}

}  // namespace

int prog_init() { return 1; }

void prog_clear_task() {
    working = DemoTask{};
    // Clearing also resets the real-number width and decimals.
    g_real_width = TK_REAL_WIDTH_MIN;
    g_real_decimals = 1;
}

// Items are added again before every tk_menu_run. Choice 5 is the fifth item, "0. Rezygnacja", so
// it gives up like 0; the numbers choice returns enter_numbers' result, and the other choices show
// theirs and come back to the menu.
int prog_new_task() {
    ts_header("Próba zestawu: żółw, źdźbło, ĄĘŁŃÓŚŹŻĆ"_mz);
    int last = 1;
    for (;;) {
        g_help_context = TK_HELP_MAIN_MENU;
        tk_menu_add(5, 30, " 1. Lista pozycji  "_mz);
        tk_menu_add(6, 30, " 2. Pytanie        "_mz);
        tk_menu_add(7, 30, " 3. Komunikat      "_mz);
        tk_menu_add(8, 30, " 4. Liczby zadania "_mz);
        tk_menu_add(9, 30, " 0. Rezygnacja     "_mz);
        const int choice = tk_menu_run(last);
        if (choice == 0 || choice == 5) return 0;
        last = choice;
        char text[80];
        if (choice == 1) {
            // Thirty items are added at (0, 0) for the list box; its area is cleared after the
            // choice.
            for (int i = 1; i <= 30; ++i) {
                std::snprintf(text, sizeof text, "Pozycja %2d", i);
                tk_menu_add(0, 0, text);
            }
            const int item = tk_list_box(10, 50, 21, 70, 1, 0, 1, 0);
            MZ_SNPRINTF(text, sizeof text, "Wybrano pozycję %d", item);
            pl_fill(10, 50, 21, 70, ' ', attr(PAL_NORMAL));
            show_result(text);
        } else if (choice == 2) {
            const int yes = tk_ask_yes_no("Czy zapisać zadanie ?"_mz);
            show_result(yes ? "Odpowiedź: Tak"_mz : "Odpowiedź: Nie"_mz);
        } else if (choice == 3) {
            tk_message("Zadanie nie zostało jeszcze wprowadzone"_mz);
            show_result("Komunikat zamknięty"_mz);
        } else {
            return enter_numbers();
        }
    }
}

int prog_edit_task() {
    ts_header("Edycja zadania");
    return enter_numbers();
}

int prog_read_task() {
    char name[TS_TASK_NAME_SIZE];
    // "%.*s" with the size minus one copies at most what g_task_name can hold with its terminator.
    std::snprintf(name, sizeof name, "%.*s", TS_TASK_NAME_SIZE - 1, g_text_buffer);
    int16_t count = 0;
    // The count must be 1 to 5 and each number within ±9999; reading stops at the first failure
    // and working.count changes only on success.
    int ok = tk_read_int_token(g_main_stream, &count) && count >= 1 && count <= MAX_NUMBERS;
    for (int i = 0; ok && i < count; ++i)
        ok = tk_read_int_token(g_main_stream, &working.numbers[i]) && working.numbers[i] >= NUMBER_MIN &&
             working.numbers[i] <= NUMBER_MAX;
    if (!ok) {
        tk_message("Błędne dane w pliku zadania"_mz);
        return 0;
    }
    working.count = count;
    std::snprintf(g_task_name, TS_TASK_NAME_SIZE, "%s", name);
    return 1;
}

int prog_write_task() {
    std::fprintf(g_main_stream, "%d\n", working.count);
    for (int i = 0; i < working.count; ++i) std::fprintf(g_main_stream, "%d\n", working.numbers[i]);
    return std::ferror(g_main_stream) ? 0 : 1;
}

// Nonzero restores the saved task; 0 saves the working one.
void prog_copy_task(int to_working) {
    if (to_working) working = committed;
    else committed = working;
}

int prog_solve() {
    FILE *r = g_main_stream;
    // low and high start at the first number; 3, −2, 7 give sum 8, high 7, low −2.
    int sum = 0, low = working.numbers[0], high = working.numbers[0];
    std::fprintf(r, "                                 V E S T R A L\n\n");
    std::fprintf(r, "  %s\n  Zadanie: %s\n\n", g_config.title, g_task_name);
    MZ_FPRINTF(r, "  ┌─────┬────────┐\n  │ Nr  │ Liczba │\n  ├─────┼────────┤\n");
    for (int i = 0; i < working.count; ++i) {
        const int n = working.numbers[i];
        sum += n;
        if (n < low) low = n;
        if (n > high) high = n;
        MZ_FPRINTF(r, "  │ %3d │ %6d │\n", i + 1, n);
    }
    MZ_FPRINTF(r, "  └─────┴────────┘\n\n");
    MZ_FPRINTF(r, "  Łączna suma liczb: %d\n", sum);
    MZ_FPRINTF(r, "  Największa: %d, najmniejsza: %d\n", high, low);
    return std::ferror(r) ? 0 : 1;
}

int main(int argc, char **argv) {
    // pl_start runs before ts_main, which calls the prog_ hooks.
    pl_start(&argc, &argv);
    return ts_main(argc, argv);
}
