/*
 * Turns typed or on-disk names into the shell's fixed-width task and file names, runs the
 * one-field form where a file name is typed, and reports when none was given. cs_normalise_name
 * builds on cs_name_base, upper-casing up to the first blank and then padding with blanks.
 * cs_task_name_from_file takes what precedes the first dot instead. cs_ask_name_field puts the
 * input colour in place of the edit colour and sets the help context while the form runs, then
 * restores both.
 */
#include "cs_names.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "consolekit.h"
#include "consoleshell.h"
#include "platform.h"

const char CS_NAME_CHARACTERS[] = "-_1234567890qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";

namespace {

constexpr int NAME_ROW = 23, NAME_COL = 46;

}  // namespace

void cs_name_base(char *target, size_t size, const char *source) {
    if (!target || size == 0) return;
    char base[CS_NAME_CHARS + 1];
    int n = 0;
    // Stops at the end, the first blank or CS_NAME_CHARS characters; "ab cd" gives "AB", and a
    // null source gives an empty name. The local copy lets target be source.
    for (; source && n < CS_NAME_CHARS && source[n] && source[n] != ' '; ++n)
        base[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(source[n])));
    base[n] = 0;
    std::snprintf(target, size, "%s", base);
}

void cs_normalise_name(char *target, size_t size, const char *source) {
    char base[CS_NAME_CHARS + 1];
    cs_name_base(base, sizeof base, source);
    // "%-*s" pads with blanks to CS_NAME_CHARS, so "AB" becomes "AB" followed by blanks.
    if (target && size > 0) std::snprintf(target, size, "%-*s", CS_NAME_CHARS, base);
}

void cs_task_name_from_file(char *target, size_t size, const char *file_name) {
    const char *dot = file_name ? std::strchr(file_name, '.') : nullptr;
    if (!dot) {
        if (target && size > 0) std::snprintf(target, size, "%s", "ZADANIE ");
        return;
    }
    char before[CS_NAME_CHARS + 1];
    // Only the first dot counts and the length is cut to CS_NAME_CHARS: "test.z50" gives "TEST",
    // and "a.b.c" gives "A".
    const int n = static_cast<int>(std::min<ptrdiff_t>(dot - file_name, CS_NAME_CHARS));
    std::memcpy(before, file_name, static_cast<size_t>(n));
    before[n] = 0;
    for (char *c = before; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    if (target && size > 0) std::snprintf(target, size, "%-*s", CS_NAME_CHARS, before);
}

bool cs_existing_file(char *target, size_t size, const char *name) {
    // Only a result of exactly 1 counts as found.
    return pl_find_file(name, target, size) == 1;
}

int cs_ask_name_field(char *name, int help_context) {
    ck_form_clear();
    ck_form_add_field(name, 's', NAME_ROW, NAME_COL, CS_NAME_CHARS, 0, 0, 0, CS_NAME_CHARACTERS);
    g_help_context = static_cast<int16_t>(help_context);
    const int16_t getread = g_console_colours[CK_GETREAD];
    g_console_colours[CK_GETREAD] = g_console_colours[CK_INPUT];
    ck_form_run();
    g_console_colours[CK_GETREAD] = getread;
    g_help_context = CK_HELP_NONE;
    // Esc is the only key that cancels; any other key that ends the form counts as accepting the
    // name.
    return g_last_key == tk_key::ESC ? 0 : 1;
}

void cs_refuse_empty_name() {
    ck_message(23, "Nie podano nazwy pliku", 0);
    ck_wait_timed(CK_MESSAGE_WAIT);
    ck_use_colour(CK_NORMAL);
    ck_clear_from(22, 0);
}
