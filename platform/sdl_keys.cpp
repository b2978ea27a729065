/*
 * Maps SDL key events and text input to what the DOS programs read: pl_sdl_key_word turns a key
 * code and modifier bits into a BIOS word, or 0 when the key should arrive as text, and
 * pl_sdl_text_bytes turns UTF-8 text into single bytes of the Mazovia code. The two work as a
 * pair, since printable keys without Ctrl or left Alt are left to the text path.
 */
#include "sdl_keys.h"

#include <cstring>

#include <SDL.h>

#include "codepage.h"
#include "keyboard.h"

uint16_t pl_sdl_key_word(int32_t sym, uint16_t mod) {
    bool shift = (mod & KMOD_SHIFT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    // Only the left Alt counts, so right Alt stays free to type letters.
    bool alt = (mod & KMOD_LALT) != 0;
    bool numlock = (mod & KMOD_NUM) != 0;

    // Function keys are handled before the other checks, so every modifier goes to pl_key_word_f;
    // F5 gives 5.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return pl_key_word_f(static_cast<int>(sym - SDLK_F1) + 1, shift, ctrl, alt);
    // The keypad's digits move the cursor while Num Lock is off, as on the PC.
    if (!numlock) {
        // The remapped codes fall into the grey-key switch below; with Num Lock on, keypad digits
        // reach no case and return 0.
        switch (sym) {
        case SDLK_KP_7: sym = SDLK_HOME; break;
        case SDLK_KP_8: sym = SDLK_UP; break;
        case SDLK_KP_9: sym = SDLK_PAGEUP; break;
        case SDLK_KP_4: sym = SDLK_LEFT; break;
        case SDLK_KP_6: sym = SDLK_RIGHT; break;
        case SDLK_KP_1: sym = SDLK_END; break;
        case SDLK_KP_2: sym = SDLK_DOWN; break;
        case SDLK_KP_3: sym = SDLK_PAGEDOWN; break;
        case SDLK_KP_0: sym = SDLK_INSERT; break;
        case SDLK_KP_PERIOD: sym = SDLK_DELETE; break;
        default: break;
        }
    }
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return pl_key::ENTER;
    case SDLK_ESCAPE: return pl_key::ESC;
    case SDLK_BACKSPACE: return pl_key::BACKSPACE;
    case SDLK_TAB: return shift ? pl_key::SHIFT_TAB : pl_key::TAB;
    case SDLK_UP: return pl_key::UP;
    case SDLK_DOWN: return pl_key::DOWN;
    case SDLK_LEFT: return ctrl ? pl_key::CTRL_LEFT : pl_key::LEFT;
    case SDLK_RIGHT: return ctrl ? pl_key::CTRL_RIGHT : pl_key::RIGHT;
    case SDLK_HOME: return ctrl ? pl_key::CTRL_HOME : pl_key::HOME;
    case SDLK_END: return ctrl ? pl_key::CTRL_END : pl_key::END;
    case SDLK_PAGEUP: return ctrl ? pl_key::CTRL_PGUP : pl_key::PGUP;
    case SDLK_PAGEDOWN: return ctrl ? pl_key::CTRL_PGDN : pl_key::PGDN;
    case SDLK_INSERT: return pl_key::INS;
    case SDLK_DELETE: return pl_key::DEL;
    default: break;
    }
    // Ctrl and Alt together are AltGr on some systems: that is typing.
    if (ctrl == alt) return 0;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Ctrl+letter becomes its control code: Ctrl+C gives 3.
        if (ctrl) return pl_key_word_for_char(static_cast<unsigned char>(sym - SDLK_a + 1));
        return pl_key_word_for_alt(static_cast<char>(sym));
    }
    // Digits, minus and equals count only with Alt; Ctrl with them gives 0.
    if (alt && ((sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_MINUS || sym == SDLK_EQUALS))
        return pl_key_word_for_alt(static_cast<char>(sym));
    return 0;
}

int pl_sdl_text_bytes(const char *utf8, unsigned char *out, int max) {
    if (!utf8 || !out) return 0;
    unsigned long n = std::strlen(utf8), i = 0;
    int count = 0;
    while (i < n && count < max) {
        char32_t cp = pl_cp::utf8_next(utf8, n, i);
        if (cp == 0xFFFFFFFFu || cp < 0x20 || cp == 0x7F) continue;
        int b = pl_cp::mazovia_byte(cp);
        // A byte of 0 or less means the character has no byte and is skipped. Once max bytes are
        // written the rest of the text is dropped.
        if (b > 0) out[count++] = static_cast<unsigned char>(b);
    }
    return count;
}
