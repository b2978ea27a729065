// A small graphic program over the graphic kit alone, for the end-to-end
// tests and the start-up benchmark. A status bar with "F1-pomoc" and a
// drawing area stand on the screen; a menu offers the kit's dialogues one
// by one, and what each gave back is shown on the message line.
#include <cstdio>

#include "graphickit.h"
#include "graphics.h"
#include "platform.h"

namespace {

// References rather than copies, so each use reads the character size current at that moment,
// including any value set after static initialisation.
const int16_t &w = g_char_width;
const int16_t &h = g_char_height;

// Repaints from the back: the whole screen first, then a status band two rows high at the bottom,
// then the drawing area between row 5 and that band, so each later fill covers the earlier one. It
// also sets g_help_box and clears the prompt, which is why pick calls it to restore the screen
// after the file picker.
void draw_screen() {
    const int W = g_screen_width, H = g_screen_height;
    pl_gr_fill_box(0, 0, W - 1, H - 1, g_colours.screen_back);
    pl_gr_fill_box(0, H - 2 * h, W - 1, H - 1, g_colours.status_back);
    pl_gr_text(2 * w, H - h, "F1-pomoc", g_colours.status_text);
    // g_help_box covers x from w to 11w-1 on the last row, around "F1-pomoc" drawn from 2w; with w
    // = 8 the box is 8..87 and the eight characters take 16..79.
    g_help_box = {static_cast<int16_t>(w), static_cast<int16_t>(H - h), static_cast<int16_t>(11 * w - 1),
                  static_cast<int16_t>(H - 1)};
    const char *title = "PRÓBA ZESTAWU GRAFICZNEGO"_mz;
    // The title has 25 characters, so (W - 25w)/2 centres it; with W = 640 and w = 8 it starts at
    // x = 220.
    pl_gr_text((W - 25 * w) / 2, H - h, title, g_colours.status_text);
    const Box area = {0, static_cast<int16_t>(5 * h), static_cast<int16_t>(W - 1), static_cast<int16_t>(H - 2 * h - 1)};
    pl_gr_fill_box(area.x1, area.y1, area.x2, area.y2, g_colours.drawing_back);
    // The frame sits half a character inside the filled area on every side.
    pl_gr_box(area.x1 + w / 2, area.y1 + h / 2, area.x2 - w / 2, area.y2 - h / 2, g_colours.drawing_ink);
    gk_show_prompt("");
}

void say(const char *text) { gk_show_message(text); }

void number_on_keypad() {
    // Static, so the number entered last is the field's starting value the next time this choice
    // is taken.
    static int16_t number = 10;
    gk_prompt_box_keypad("Podaj liczbę (1-99)    "_mz);
    g_help_context = GK_HELP_ELEMENT_COUNT;
    gk_edit_int(&number, g_prompt_field_y[0], g_prompt_field_x[0], 1, 99, {.width = 2});
    gk_keypad_close();
    gk_show_prompt("");
    char text[GK_TEXT_BUFFER_SIZE];
    // g_field_end_key is the key that ended the field, so Esc is reported as giving up while any
    // other ending reports the number.
    if (g_field_end_key == gk_key::ESC) std::snprintf(text, sizeof text, " Rezygnacja; liczba %d ", number);
    else MZ_SNPRINTF(text, sizeof text, " Wpisano liczbę %d ", number);
    say(text);
}

void real_number() {
    static float value = 2.5f;
    gk_prompt_box_keypad("Podaj wartość (0-100)      "_mz);
    g_help_context = GK_HELP_NUMBER_FIELD;
    gk_edit_real(&value, g_prompt_field_y[0], g_prompt_field_x[0], 0.0f, 100.0f, {.width = 6, .decimals = 2});
    gk_keypad_close();
    gk_show_prompt("");
    char text[GK_TEXT_BUFFER_SIZE];
    MZ_SNPRINTF(text, sizeof text, " Wartość %.2f ", static_cast<double>(value));
    say(text);
}

void question() {
    const int answer = gk_ask_yes_no("Czy zapisać zadanie ?"_mz);
    // g_last_key is tested before the answer, so Esc gets its own message instead of being shown
    // as TAK or NIE.
    say(g_last_key == gk_key::ESC ? " Odpowiedź: Esc "_mz : answer ? " Odpowiedź: TAK "_mz : " Odpowiedź: NIE "_mz);
}

void file_name() {
    // Eight spaces and the terminator give gk_edit_name an eight-character field to edit in place;
    // gk_trim_right then drops the trailing spaces, so a name "AB" prints as "AB".
    char name[9] = "        ";
    gk_prompt_box("Podaj nazwę pliku         "_mz);
    g_help_context = GK_HELP_FILE_NAME;
    gk_edit_name(name, g_prompt_field_y[0], g_prompt_field_x[0], 8, 1, g_colours.select_text, g_colours.select_back);
    gk_show_prompt("");
    gk_trim_right(name);
    char text[GK_TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, " Nazwa: %s ", g_field_end_key == gk_key::ESC ? "(rezygnacja)" : name);
    say(text);
}

void point() {
    gk_show_prompt("Wskaż punkt na rysunku"_mz);
    g_help_context = GK_HELP_POINT_AT_DRAWING;
    gk_wait_point();
    gk_mouse_hide(0, 0);
    gk_show_prompt("");
    char text[GK_TEXT_BUFFER_SIZE];
    if (g_last_key == gk_key::ESC) std::snprintf(text, sizeof text, " Punkt: rezygnacja ");
    else std::snprintf(text, sizeof text, " Punkt %d %d ", g_mouse_x, g_mouse_y);
    say(text);
}

void pick() {
    char text[GK_TEXT_BUFFER_SIZE];
    // %.12s prints at most 12 characters of g_text_buffer, whatever its length.
    if (gk_pick_file()) std::snprintf(text, sizeof text, " Wybrano plik %.12s ", g_text_buffer);
    else std::snprintf(text, sizeof text, " Nie wybrano pliku ");
    // The repaint comes before say, because draw_screen fills the whole screen and would wipe a
    // message written first.
    draw_screen();
    say(text);
}

}  // namespace

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    // The log may fail to open; main closes it only when it did.
    g_error_log = std::fopen("error", "w");
    gk_open_screen();
    gk_init_layout();
    g_gk_help_file = "sieci.hlp";
    g_gk_task_ext = ".Z80";
    draw_screen();
    say(" Zestaw gotowy ");

    // Items are separated by "|"; "0. Koniec" is the ninth item, which is why choice 9 ends the
    // loop like 0.
    const char *items =
        "1. Liczba z klawiatury ekranowej|2. Liczba rzeczywista|3. Komunikat o błędzie|4. Pytanie|"
        "5. Nazwa pliku|6. Wskazanie punktu|7. Wybór pliku|8. Pomoc|0. Koniec"_mz;
    // The previous choice becomes the menu's starting item, beginning with the first.
    int last = 1;
    for (;;) {
        g_help_context = GK_HELP_MAIN_MENU;
        const int choice = gk_popup_menu(static_cast<int>(0.6 * g_screen_height), items, last,
                                         " Próba zestawu "_mz, 1, 1);
        if (choice == 0 || choice == 9) break;
        last = choice;
        switch (choice) {
        case 1: number_on_keypad(); break;
        case 2: real_number(); break;
        case 3:
            gk_error_box("Zadanie nie zostało jeszcze wprowadzone"_mz);
            say(" Komunikat zamknięty "_mz);
            break;
        case 4: question(); break;
        case 5: file_name(); break;
        case 6: point(); break;
        case 7: pick(); break;
        case 8:
            g_help_context = GK_HELP_MAIN_MENU;
            gk_show_help();
            say(" Pomoc zamknięta "_mz);
            break;
        }
    }
    pl_gr_close();
    int code = 0;
    // The exit code is 1 only when closing the log fails, and 0 when it was never opened.
    if (g_error_log) code = std::fclose(g_error_log) == 0 ? 0 : 1;
    return code;
}
