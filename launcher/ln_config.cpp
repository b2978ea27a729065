/*
 * Runs the output-device dialogue on a copy of the option words. Each field is a menu of its
 * items, and Up and Down move between fields. Only leaving the Options field by a key other than
 * Up writes the copy back with to_option_words; Esc in any field returns 0 with the option words
 * untouched. ln_start_ini_line turns the option words into the line that ln_write_start_ini stores
 * in start_.ini, after which the Polish-letter driver may be loaded.
 */
#include <cstdio>
#include <cstring>

#include "consolekit.h"
#include "launcher.h"
#include "platform.h"

namespace {

constexpr int PANEL_COL = 3;

// The fields of the dialogue, numbered as the rows of the panel; their
// values are the numbers of their items.
enum Field : int { GENERATOR = 1, SCREEN_LETTERS = 2, PRINTER_TYPE = 3, PRINTER_LETTERS = 4, OPTIONS = 5 };
constexpr int INTERNAL = 1, EXTERNAL = 2;
constexpr int MAZOVIA = 1, NO_POLISH = 3;
constexpr int PCL = 1, OTHER_PRINTER = 2;
enum OptionsItem : int { CHOSEN = 1, STANDARD = 2, PREVIOUS = 3 };

struct Item {
    int column;
    const char *text;
    const char *description;  // what the choice does, on the line below the panel
};
struct FieldRow {
    int row;
    int count;
    Item items[3];
};
// Indexed by Field, so entry 0 is empty. count bounds the items, and column is where each item's
// text stands on its row.
const FieldRow FIELDS[] = {
    {},
    {7,
     2,
     {{21, " Wewnętrzny "_mz, "Programy wczytują zestaw znaków z polskimi literami w kodzie podanym niżej."_mz},
      {38, " Zewnętrzny "_mz, "Bez zestawu polskich liter: ekran pokaże je jako znaki strony kodowej 437."_mz}}},
    {9,
     3,
     {{21, " Mazovia ", "Polskie litery na ekranie w kodzie Mazovia."},
      {38, " Latin 2 ", "Polskie litery w kodzie Latin 2 (z generatorem wewnętrznym jak Mazovia)."_mz},
      {54, " Bez polskich liter ", "Litery bez ogonków na ekranie: \"ą\" jako \"a\", \"ł\" jako \"l\"."_mz}}},
    {13, 2, {{21, " Laserowa/Atramentowa (PCL) ", nullptr}, {54, " Inna ", nullptr}}},
    {15,
     3,
     {{21, " Mazovia ", "Polskie litery na wydruku w kodzie Mazovia."},
      {38, " Latin 2 ", "Polskie litery na wydruku w kodzie Latin 2."},
      {54, " Bez polskich liter ", "Wydruk bez ogonków, ramki tabel z kresek."_mz}}},
    {18, 3, {{21, " Wybrane ", nullptr}, {38, " Standardowe ", nullptr}, {54, " Poprzednio ustalone ", nullptr}}},
};
// The line that tells what the highlighted choice does.
constexpr int DESCRIPTION_ROW = 22, DESCRIPTION_COL = 2;

const char *const PANEL[] = {
    "┌──────────────┬─────────────────────────────────────────────────────────┐"_mz,
    "│ Ekran        │                                                         │"_mz,
    "│              │                                                         │"_mz,
    "│  Generator   │   Wewnętrzny       Zewnętrzny                           │"_mz,
    "│              │                                                         │"_mz,
    "│  Standard    │   Mazovia          Latin 2         Bez polskich liter   │"_mz,
    "├──────────────┼─────────────────────────────────────────────────────────┤"_mz,
    "│ Drukarka     │                                                         │"_mz,
    "│              │                                                         │"_mz,
    "│  Typ         │   Laserowa/Atramentowa (PCL)       Inna                 │"_mz,
    "│              │                                                         │"_mz,
    "│  Standard    │   Mazovia          Latin 2         Bez polskich liter   │"_mz,
    "├──────────────┼─────────────────────────────────────────────────────────┤"_mz,
    "│              │                                                         │"_mz,
    "│  Opcje       │   Wybrane          Standardowe     Poprzednio ustalone  │"_mz,
    "│              │                                                         │"_mz,
    "└──────────────┴─────────────────────────────────────────────────────────┘"_mz,
};
constexpr int PANEL_TOP = 4;

// The field values, indexed by Field.
struct Settings {
    int value[OPTIONS + 1];
};

// Option words become item numbers: a driver mode of 3 means the external generator, letter codes
// 0..2 become items 1..3, and printer mode 1 is PCL. The Options field is left at 0.
Settings from_option_words() {
    Settings s{};
    s.value[GENERATOR] = g_driver_mode == 3 ? EXTERNAL : INTERNAL;
    s.value[SCREEN_LETTERS] = g_screen_letters + 1;
    s.value[PRINTER_TYPE] = g_printer_mode == 1 ? PCL : OTHER_PRINTER;
    s.value[PRINTER_LETTERS] = g_printer_letters + 1;
    return s;
}

Settings standard() {
    Settings s{};
    s.value[GENERATOR] = INTERNAL;
    s.value[SCREEN_LETTERS] = MAZOVIA;
    s.value[PRINTER_TYPE] = OTHER_PRINTER;
    s.value[PRINTER_LETTERS] = NO_POLISH;
    return s;
}

// Screen letters are set before the driver mode, which copies them for the internal generator.
// Internal with Latin 2 (item 2) gives both words 1; the external generator gives driver mode 3.
void to_option_words(const Settings &s) {
    g_screen_letters = static_cast<int16_t>(s.value[SCREEN_LETTERS] - 1);
    g_driver_mode = static_cast<int16_t>(s.value[GENERATOR] == INTERNAL ? g_screen_letters : 3);
    g_printer_letters = static_cast<int16_t>(s.value[PRINTER_LETTERS] - 1);
    g_printer_mode = static_cast<int16_t>(s.value[PRINTER_TYPE] == PCL ? 1 : 0);
}

// A PCL printer is never given the Mazovia letters: its items start at
// Latin 2.
int first_item(int field, const Settings &s) {
    return field == PRINTER_LETTERS && s.value[PRINTER_TYPE] == PCL ? 2 : 1;
}

// The whole panel is redrawn on each turn, then the current item of each of fields 1..4 is shown
// in the normal colour; a value outside the field's items is left plain.
void draw(const Settings &s) {
    ck_use_colour(CK_BOX);
    for (int i = 0; i < static_cast<int>(sizeof PANEL / sizeof PANEL[0]); ++i) tk_print_at(PANEL_TOP + i, PANEL_COL, PANEL[i]);
    for (int f = GENERATOR; f <= PRINTER_LETTERS; ++f) {
        const FieldRow &row = FIELDS[f];
        const int v = s.value[f];
        if (v < 1 || v > row.count) continue;
        const Item &item = row.items[v - 1];
        const int width = static_cast<int>(std::strlen(item.text));
        ck_print_at(item.column, row.row, ck_colour(CK_NORMAL), width, "%s", item.text);
    }
}

}  // namespace

int ln_config_dialog() {
    Settings s = from_option_words();
    s.value[OPTIONS] = CHOSEN;
    ln_title_bar("Konfiguracja", "VESTRAL");
    ck_use_colour(CK_INFO);
    tk_print_at(2, 0, "  Ustalenie trybu pracy urządzeń wyjścia  "_mz);
    ck_use_colour(CK_NORMAL);
    g_help_context = CK_HELP_LAUNCHER_DEVICES;
    int field = GENERATOR;
    while (field <= OPTIONS) {
        draw(s);
        const FieldRow &row = FIELDS[field];
        // For a PCL printer's letters the menu starts at item 2, so menu positions are offset.
        // Value 3 (no Polish letters) is menu item 3 - 2 + 1 = 2, and menu item 2 comes back as 2
        // + 2 - 1 = 3.
        const int first = first_item(field, s);
        ck_menu_clear();
        g_desc_row = DESCRIPTION_ROW;
        g_desc_col = DESCRIPTION_COL;
        for (int i = first; i <= row.count; ++i)
            ck_menu_add_item_desc(row.row, row.items[i - 1].column, row.items[i - 1].text,
                                  row.items[i - 1].description ? row.items[i - 1].description : "");
        // Down and Up also end the menu, so the loop can step to the next or the previous field.
        // The first field takes no Up and Options takes no Down.
        if (field != OPTIONS) ck_menu_exit_key_add(tk_key::DOWN);
        if (field != GENERATOR) ck_menu_exit_key_add(tk_key::UP);
        const int item = ck_menu_run(s.value[field] - first + 1, 0, 0);
        ck_menu_exit_key_add(0);
        // On Esc the copy is dropped, so the option words keep what they held.
        if (item == 0) return 0;
        s.value[field] = item + first - 1;
        const bool up = g_last_key == tk_key::UP;

        // Choosing PCL while the printer letters are Mazovia moves them to no Polish letters,
        // because Mazovia is not offered for PCL.
        if (field == PRINTER_TYPE && s.value[PRINTER_TYPE] == PCL && s.value[PRINTER_LETTERS] == MAZOVIA)
            s.value[PRINTER_LETTERS] = NO_POLISH;
        if (field == OPTIONS) {
            const int chosen = s.value[OPTIONS];
            if (chosen == STANDARD || chosen == PREVIOUS) {
                // Standard loads the fixed defaults. Previous reloads the option words, which the
                // dialogue has not changed yet, so it gives back what was in force on entry.
                const Settings loaded = chosen == STANDARD ? standard() : from_option_words();
                for (int f = GENERATOR; f <= PRINTER_LETTERS; ++f) s.value[f] = loaded.value[f];
            }
            // Up from Options goes back to the printer letters with the loaded values shown; any
            // other ending commits them.
            if (!up) {
                to_option_words(s);
                return 1;
            }
        }
        field += up ? -1 : 1;
    }
    return 1;
}

void ln_start_ini_line(char *line, size_t size) {
    static const char *const SCREEN[] = {" /M", " /L", " /N"};
    static const char *const PRINTER_LETTERS_WORDS[] = {" /DM", " /DL", " /DN"};
    // A value outside 0..2 takes the first word.
    auto pick = [](const char *const *words, int v) { return words[v >= 0 && v <= 2 ? v : 0]; };
    // Screen letters 1, an internal driver, printer letters 2 and a non-PCL printer give " /L /DN
    // /DI".
    std::snprintf(line, size, "%s%s%s%s", pick(SCREEN, g_screen_letters), g_driver_mode == 3 ? " /E" : "",
                  pick(PRINTER_LETTERS_WORDS, g_printer_letters), g_printer_mode == 1 ? " /DA" : " /DI");
}

int ln_write_start_ini() {
    char line[32];
    ln_start_ini_line(line, sizeof line);
    // Written whole or not at all. The options stay in force for this run
    // either way, but the next programs take theirs from the file, so a
    // file that could not be written is said.
    bool written = false;
    if (FILE *f = pl_fopen_replace("start_.ini", 1)) {
        const bool put = std::fprintf(f, "%s\n", line) > 0;
        // The file counts as written only when the line went out and closing succeeded; whether
        // the line went out is passed to pl_fclose_replace.
        written = pl_fclose_replace(f, put ? 1 : 0) == 0 && put;
    }
    if (!written) {
        ck_message(23, "Błąd zapisu pliku start_.ini"_mz, 0);
        ck_wait_timed(CK_MESSAGE_WAIT);
    }
    // The driver is loaded only on an EGA or better adapter with the internal generator. Any
    // driver mode but 1, including no Polish letters (2), takes the /M form.
    if (pl_adapter() >= PL_ADAPTER_EGA && g_driver_mode != 3)
        pl_command(g_driver_mode == 1 ? "qv_pl__.com /L" : "qv_pl__.com /M");
    return 1;
}
