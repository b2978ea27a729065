/*
 * Draws the text, frame and box elements of the graphic screens with the pl_gr_ calls: filled text
 * cells, single or double outlined frames, the message line, the prompt area with its prompt,
 * error and yes/no boxes, and a stack of saved screen areas. The prompt boxes centre their text in
 * the area left of the keypad and record where each field starts in g_prompt_field_y/x, which the
 * field editors read afterwards. The error box saves the pixels under the prompt area, waits and
 * writes them back. gk_push_window and gk_pop_window keep g_windows as a last-in, first-out stack,
 * so pops must undo pushes in reverse order.
 */
#include "gk_boxes.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "gk_help.h"
#include "gk_internal.h"
#include "gk_keypad.h"
#include "gk_screen.h"
#include "gk_wait.h"
#include "graphics.h"
#include "platform.h"

using namespace gk_detail;

// Entries below g_window_count own their pixel strips; a pop frees its entry's strips and sets
// them to null.
SavedWindow g_windows[GK_WINDOWS] = {};
int16_t g_window_count = 0;

namespace {

// A null text counts as empty, so optional texts may be passed as nullptr.
int length(const char *text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Index of the last non-blank character; -1 for an all-blank text.
int last_non_blank(const char *text) {
    // For "AB  " the search starts at 3, skips the two blanks and returns 1.
    int k = length(text) - 1;
    while (k >= 0 && text[k] == ' ') --k;
    return k;
}

// The right end of the prompt area: the keypad's panel while it is shown.
int prompt_area_end(bool keypad) { return keypad ? g_keypad.panel.x1 : g_screen_width; }

// The framed box of the prompt, the error box and the message boxes: text
// centred in 0 ... a, three rows high at the bottom.
void text_box(const char *text, int a) {
    const int w = g_char_width, h = g_char_height;
    // The box is the text plus three cells of margin on each side: 10 characters with w = 8 give
    // width 128, and with a = 640 the box starts at x1 = 256.
    const int width = (length(text) + 6) * w, x1 = (a - width) / 2;
    // Style 1 insets one outline by half a cell, which leaves the middle row (h to 2h - 1) for the
    // text.
    gk_draw_frame(make_box(x1, 0, x1 + width - 1, 3 * h - 1), g_colours.menu_text, g_colours.menu_back, 1);
    gk_draw_text(h, x1 + 3 * w, text, g_colours.menu_text, g_colours.menu_back);
}

// Clears four text rows of the area, then fills a box three rows high for one prompt or four for
// two, as wide as the longer prompt plus six cells of margin.
void prompt_boxes(const char *prompt1, const char *prompt2, int a) {
    const int w = g_char_width, h = g_char_height;
    const int rows = prompt2 ? 4 : 3;
    pl_gr_fill_box(0, 0, a - 1, 4 * h - 1, g_colours.screen_back);
    int len = length(prompt1);
    if (prompt2 && length(prompt2) > len) len = length(prompt2);
    const int width = (len + 6) * w, x1 = (a - width) / 2;
    const Box box = make_box(x1, 0, x1 + width - 1, rows * h - 1);
    pl_gr_fill_box(box.x1, box.y1, box.x2, box.y2, g_colours.menu_back);
    const char *prompts[2] = {prompt1, prompt2};
    // The loop stops at a null second prompt, so a one-prompt box sets only field 0.
    for (int i = 0; i < 2 && prompts[i]; ++i) {
        // With two prompts the first goes on row 2h and the second on row h, which puts prompt 1
        // above prompt 2. A single prompt uses row h, the middle of its three rows.
        const int y = prompt2 ? (2 - i) * h : h;
        // The trailing blanks are the field's room: only the visible text is
        // drawn, on the box's own background.
        const int shown = last_non_blank(prompts[i]) + 1;
        char text[GK_TEXT_BUFFER_SIZE];
        // "%.*s" copies only the visible characters and is cut to the buffer's size.
        std::snprintf(text, sizeof text, "%.*s", shown, prompts[i]);
        gk_draw_text(y, x1 + 3 * w, text, g_colours.menu_text, g_colours.menu_back);
        g_prompt_field_y[i] = static_cast<int16_t>(y);
        // The field starts shown + 1 cells after the text, leaving one blank cell. For example, x1
        // = 100, w = 8 and four visible characters give 100 + 24 + 40 = 164.
        g_prompt_field_x[i] = static_cast<int16_t>(x1 + 3 * w + (shown + 1) * w);
    }
    // The outline is drawn after the text, half a cell inside the filled box.
    pl_gr_box(box.x1 + w / 2, box.y1 + h / 2, box.x2 - w / 2, box.y2 - h / 2, g_colours.menu_text);
}

void prompt_boxes_keypad(const char *prompt1, const char *prompt2) {
    // With a mouse the box keeps left of the keypad's planned panel even before it opens. The
    // keypad is opened only when it is not yet shown, so repeated prompts do not reopen it.
    prompt_boxes(prompt1, prompt2, g_mouse_present ? g_keypad_layout.panel_x : g_screen_width);
    if (g_mouse_present && !g_keypad_shown) gk_keypad_open(g_keypad_layout.panel_x, g_keypad_layout.panel_y);
}

}  // namespace

void gk_draw_text(int y, int x, const char *text, int text_colour, int fill_colour) {
    const int len = length(text);
    // Only len cells are filled, so older text wider than this one stays visible beyond them.
    if (len > 0) pl_gr_fill_box(x, y, x + len * g_char_width - 1, y + g_char_height - 1, fill_colour);
    if (text) pl_gr_text(x, y, text, text_colour);
}

void gk_draw_text_at_point(int y, int x, const char *text, int text_colour, int fill_colour) {
    // Doubles keep the quarter-cell fractions. With w = 8, h = 16 and three characters, the fill
    // runs from x - 2 to x + 25 and from y to y + 16.
    const double w = g_char_width, h = g_char_height, len = length(text);
    pl_gr_fill_box(static_cast<int>(x - w / 4), static_cast<int>(y - h / 16 + 1),
                   static_cast<int>(x + (len + 0.25) * w - 1), static_cast<int>(y + 17 * h / 16 - 1), fill_colour);
    if (text) pl_gr_text(x, y, text, text_colour);
}

void gk_draw_frame(Box box, int frame_colour, int fill_colour, int style) {
    const int w = g_char_width, h = g_char_height;
    pl_gr_fill_box(box.x1, box.y1, box.x2, box.y2, fill_colour);
    if (style == 1) {
        pl_gr_box(box.x1 + w / 2, box.y1 + h / 2, box.x2 - w / 2, box.y2 - h / 2, frame_colour);
        return;
    }
    // With w = 8 and h = 16 the outer outline is inset 2 and 6 pixels, and the inner one 5 and 9.
    const int dx = w / 2 - 2, dy = h / 2 - 2;
    pl_gr_box(box.x1 + dx, box.y1 + dy, box.x2 - dx, box.y2 - dy, frame_colour);
    pl_gr_box(box.x1 + dx + 3, box.y1 + dy + 3, box.x2 - dx - 3, box.y2 - dy - 3, frame_colour);
}

void gk_show_message(const char *text) {
    const int w = g_char_width, h = g_char_height, W = g_screen_width, H = g_screen_height;
    // The line spans the screen less one cell on each side, over the rows H - 3h to H - 2h - 1.
    pl_gr_fill_box(w, H - 3 * h, W - w - 1, H - 2 * h - 1, g_colours.drawing_back);
    pl_gr_box(w + w / 2, H - 3 * h + h / 2, W - w - 1 - w / 2, H - 2 * h - 1 - h / 2, g_colours.drawing_ink);
    gk_draw_text(H - 3 * h, w, text, g_colours.drawing_ink, g_colours.drawing_back);
}

void gk_show_prompt(const char *text) {
    const int a = prompt_area_end(g_keypad_shown);
    // Five rows are cleared, one more than the prompt boxes clear, so a four-row two-prompt box is
    // wiped entirely.
    pl_gr_fill_box(0, 0, a - 1, 5 * g_char_height - 1, g_colours.screen_back);
    if (length(text) > 0) text_box(text, a);
}

void gk_error_box(const char *text) {
    const int a = prompt_area_end(g_keypad_shown);
    // Only the four rows the box can cover are saved, clipped to the display. A failed allocation
    // is fatal.
    const Box area = clip_to_display(make_box(0, 0, a - 1, 4 * g_char_height - 1));
    uint8_t *saved = new (std::nothrow) uint8_t[pl_gr_image_size(area.x1, area.y1, area.x2, area.y2)];
    if (!saved) gk_fatal("Nie ma miejsca dla obszaru pod informacją o błędzie\n"_mz);
    pl_gr_read_image(area.x1, area.y1, area.x2, area.y2, saved);
    pl_gr_fill_box(area.x1, area.y1, area.x2, area.y2, g_colours.screen_back);
    if (length(text) > 0) text_box(text, a);
    // The beep comes after the box is drawn, and the saved pixels go back only after the wait.
    gk_beep_warning();
    gk_wait_any();
    pl_gr_write_image(area.x1, area.y1, area.x2, area.y2, saved);
    delete[] saved;
}

int gk_ask_yes_no(const char *question) {
    const int w = g_char_width, h = g_char_height, W = g_screen_width;
    g_help_context = GK_HELP_QUESTION;
    const int len = length(question);
    // The width is the question plus 17 cells: a 3-cell margin on each side, a gap and two 5-cell
    // buttons. With len = 10 and w = 8, the buttons start at x1 + 111 and x1 + 151.
    const int width = (len + 17) * w, x1 = (W - width) / 2;
    const Box box = make_box(x1, 0, x1 + width - 1, 3 * h - 1);
    pl_gr_fill_box(box.x1, box.y1, box.x2, box.y2, g_colours.menu_back);
    pl_gr_box(box.x1 + w / 2, box.y1 + h / 2, box.x2 - w / 2, box.y2 - h / 2, g_colours.menu_text);
    gk_draw_text(h, x1 + 3 * w, question, g_colours.menu_text, g_colours.menu_back);

    static const char *const labels[2] = {" TAK ", " NIE "};
    const int xs[2] = {x1 + (len + 4) * w - 1, x1 + (len + 4) * w - 1 + 5 * w};
    int choice = 0;  // 0 " TAK ", 1 " NIE "
    // The pointer starts in the middle of the " TAK " button.
    gk_mouse_show(xs[0] + 5 * w / 2, h + h / 2, display_box());
    bool done = false;
    while (!done) {
        // Both buttons are redrawn on every pass, so only the current choice shows the selection
        // colours.
        for (int i = 0; i < 2; ++i) {
            const bool on = i == choice;
            gk_draw_text(h, xs[i], labels[i], on ? g_colours.select_text : g_colours.menu_text,
                         on ? g_colours.select_back : g_colours.menu_back);
        }
        gk_wait_event();
        const int key = g_last_key;
        // Key -1 is a mouse event; only event 1 is acted on, and a click outside both buttons
        // beeps.
        if (key == -1) {
            if (g_mouse_event != 1) continue;
            int hit = -1;
            for (int i = 0; i < 2; ++i)
                if (g_mouse_y >= h && g_mouse_y <= 2 * h - 1 && g_mouse_x >= xs[i] && g_mouse_x <= xs[i] + 5 * w - 1)
                    hit = i;
            if (hit < 0) {
                gk_beep(BEEP_WRONG_PLACE);
            } else {
                choice = hit;
                // A clicked button ends the question as if Enter were pressed, so g_field_end_key
                // reports Enter.
                g_last_key = gk_key::ENTER;
                done = true;
            }
            continue;
        }
        switch (key) {
        case gk_key::UP:
        case gk_key::LEFT:
        case gk_key::RIGHT:
        // Each arrow key swaps between the two buttons.
        case gk_key::DOWN: choice = 1 - choice; break;
        case 't':
        case 'T':
            choice = 0;
            done = true;
            break;
        case 'n':
        case 'N':
            choice = 1;
            done = true;
            break;
        case gk_key::ENTER:
        // Esc ends the loop with the choice unchanged, but the return below gives 0 for it anyway.
        case gk_key::ESC: done = true; break;
        default: break;
        }
    }
    gk_mouse_hide(0, 0);
    // The empty prompt clears the area, which erases the question box.
    gk_show_prompt("");
    g_help_context = GK_HELP_NONE;
    g_field_end_key = g_last_key;
    if (g_last_key == gk_key::ESC) {
        g_mouse_event = 2;
        return 0;
    }
    return choice == 0 ? 1 : 0;
}

void gk_prompt_box(const char *prompt) {
    // Unlike gk_show_prompt, the keypad's panel bounds the box only when a mouse is present.
    prompt_boxes(prompt, nullptr, g_mouse_present && g_keypad_shown ? g_keypad.panel.x1 : g_screen_width);
}

void gk_prompt_box2(const char *prompt1, const char *prompt2) {
    // A null second prompt becomes the empty text, so a four-row box is still drawn and field 1 is
    // still set.
    prompt_boxes(prompt1, prompt2 ? prompt2 : "",
                 g_mouse_present && g_keypad_shown ? g_keypad.panel.x1 : g_screen_width);
}

void gk_prompt_box_keypad(const char *prompt) { prompt_boxes_keypad(prompt, nullptr); }

void gk_prompt_box2_keypad(const char *prompt1, const char *prompt2) {
    prompt_boxes_keypad(prompt1, prompt2 ? prompt2 : "");
}

void gk_push_window(Box box) {
    // A full stack ends the program before anything is saved.
    if (g_window_count == GK_WINDOWS) gk_fatal("Za duzo okien do zapamietania\n");
    SavedWindow &win = g_windows[g_window_count];
    // The entry is reset so that a box lying wholly off the display is pushed with no strips.
    win = SavedWindow{};
    // Only what lies on the display is saved: the rest has no pixels.
    const Box b = clip_to_display(box);
    if (!box_empty(b)) {
        const int width = b.x2 - b.x1 + 1, height = b.y2 - b.y1 + 1;
        const int32_t area = static_cast<int32_t>(width) * height;
        // One byte per pixel is assumed. A 640 x 480 area holds 307200 bytes, which gives 307200 /
        // 64000 + 1 = 5 strips with g = 96.
        int n = area <= GK_STRIP_BYTES ? 1 : static_cast<int>(area / GK_STRIP_BYTES) + 1;
        // Past GK_STRIPS strips the count is capped, so very large areas get strips above
        // GK_STRIP_BYTES.
        if (n > GK_STRIPS) n = GK_STRIPS;
        const int g = height / n;
        int y = b.y1;
        for (int i = 0; i < n; ++i) {
            // Each strip covers y to y + g inclusive, and the last one takes the rest. In the
            // 480-row example the strips start at rows 0, 97, 194, 291 and 388, and the last ends
            // at 479.
            const int top = i == n - 1 ? b.y2 : y + g;
            win.strips[i] = make_box(b.x1, y, b.x2, top);
            win.pixels[i] = new (std::nothrow) uint8_t[pl_gr_image_size(b.x1, y, b.x2, top)];
            if (!win.pixels[i]) gk_fatal("Brak miejsca do zapisania okna do pamieci\n");
            pl_gr_read_image(b.x1, y, b.x2, top, win.pixels[i]);
            // The count grows strip by strip, so pop writes back only the strips already saved.
            win.strip_count = static_cast<int16_t>(i + 1);
            y = top + 1;
        }
    }
    // The count rises even when nothing was saved, which keeps every push paired with a pop.
    ++g_window_count;
}

void gk_pop_window() {
    if (g_window_count == 0) return;
    SavedWindow &win = g_windows[--g_window_count];
    // Strips are written back in the order they were saved and freed at once.
    for (int i = 0; i < win.strip_count; ++i) {
        const Box &s = win.strips[i];
        pl_gr_write_image(s.x1, s.y1, s.x2, s.y2, win.pixels[i]);
        delete[] win.pixels[i];
        win.pixels[i] = nullptr;
    }
    win.strip_count = 0;
}
