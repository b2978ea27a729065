// Forms of typed fields placed anywhere on the screen: integers, reals and
// texts, each with its position, width, limits and neighbour links, edited
// in place by a one-line editor with insert mode, mouse selection of another
// field and a list of exit keys. One form exists at a time.
#pragma once
#include <cstdint>

// Most fields a form holds. A program may lower the limit it works with
// (g_form_field_limit), never raise it above the table.
constexpr int CK_FORM_FIELDS = 100;
// Keys that end a line edit as Enter does.
constexpr int CK_FORM_EXIT_KEYS = 32;

// Link directions of ck_form_link_field.
enum ConsoleLink : int { CK_LINK_LEFT = 0, CK_LINK_RIGHT = 1, CK_LINK_UP = 2, CK_LINK_DOWN = 3, CK_LINKS = 4 };

// A limit of an integer or of a real field.
union ConsoleLimit {
    int16_t i;
    double d;
};

struct ConsoleFormField {
    // 'i': int16_t, 'd': double, 's': char array of at least width + 1 bytes.
    void *value;
    char kind;
    int16_t row, column;
    int16_t width;      // characters shown and edited
    int16_t precision;  // decimals of a real
    ConsoleLimit min, max;
    const char *allowed;  // characters a text takes; null or empty: 32..255
    int16_t links[CK_LINKS];  // neighbour field, -1 = none
};
extern ConsoleFormField g_form_fields[CK_FORM_FIELDS];
extern int16_t g_form_field_limit;  // default CK_FORM_FIELDS
extern int16_t g_form_last;         // index of the last field, -1: empty
extern int16_t g_form_current;      // the field being edited
extern int16_t g_form_exit_keys[CK_FORM_EXIT_KEYS];  // ended by a 0 word unless full
extern int16_t g_insert_mode;       // 1 at start, kept for the whole run

void ck_form_clear();
// Appends a field with no links. min and max are taken as 16-bit integers
// for 'i' (clamped to that range), as doubles for 'd', not at all for 's'.
// 0 when the kind is unknown, the value is missing or the form is full.
int ck_form_add_field(void *value, char kind, int row, int column, int width, int precision, double min, double max,
                      const char *allowed);
// Sets link k of field a to field b. Returns a (nothing changed) when a is
// no field or b < 0; b when b is past the last field or k is no direction
// (nothing changed either) or when the link was set.
int ck_form_link_field(int a, int b, int k);
// Every field in the get colour.
void ck_form_draw();
// The list-like loop (Enter, Up and Down walk the fields in order, PgUp
// and PgDn leave) and the table-like loop (Home, End and the four arrows
// walk, End leaves). g_last_key tells how they ended.
void ck_form_run();
void ck_form_run_grid();
// The table-like loop for forms whose values must all lie within their
// limits when it ends (the counts of a task): a field that was never edited
// keeps whatever value it had, so leaving by End or by Enter past the last
// field sounds a short tone and puts the caret on the first number field
// outside its limits instead. Only Esc leaves with such a field.
void ck_form_run_grid_within_limits();
// Appends an exit key; key 0 empties the list. 0 when the list is full.
int ck_form_exit_key_add(int key);
int ck_form_is_exit_key(int key);

// The editors of one field: 1 when a new value was stored, 0 after Esc. A
// number outside its limits keeps the field open. A text field is edited
// over its whole width, at most the 79 characters of g_text_buffer; a
// longer text is cut to them when the edit is accepted.
int ck_edit_text_field(int field);
int ck_edit_int_field(int field);
int ck_edit_real_field(int field);

// Edits text in place at (row, column), at most `width` characters of it,
// taking the characters of `allowed` (null or empty: 32..255). 1 when the
// edit ended by Enter, an exit key, a full field or a click on another
// field of the form; 0 after Esc. g_last_key holds 13, 27 or the exit key.
int ck_line_edit(int column, int row, char *text, const char *allowed, int width);
