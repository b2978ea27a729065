/*
 * Copies a report file to a target, reading it whole first. It optionally strips CRs, maps each
 * byte through the screen letter table or the printer conversion, then writes everything in one
 * fwrite. The result code names the step that failed, and cm_copy_failure_text turns that code
 * into a message.
 */
#include "cm_copy.h"

#include <cstdio>
#include <string>

#include "cm_letters.h"
#include "cm_options.h"
#include "cm_print.h"
#include "mazovia.h"
#include "platform.h"
#include "readfile.h"

CmCopyResult cm_copy_report(const char *source, const char *target, int text_lines, CmCopyLetters letters) {
    std::string bytes;
    // A null source or a failed read returns before the target is touched.
    if (!source || !pl_read_whole_file(source, &bytes)) return CM_COPY_UNREADABLE;
    if (text_lines) {
        // The writer turns every "\n" into CR LF, so the CRs read go.
        std::size_t kept = 0;
        // Compacts in place, so "a\r\nb" becomes "a\nb"; the text-mode writer then restores CR LF.
        for (char c : bytes)
            if (c != '\r') bytes[kept++] = c;
        bytes.resize(kept);
    }
    for (char &c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (letters == CM_COPY_SCREEN) {
            c = static_cast<char>(cm_letter(b, g_screen_letters));
        } else if (letters == CM_COPY_PRINTER && b != 0) {
            char one[2] = {c, 0};
            cm_printer_letters(one);
            c = one[0];
        }
    }
    FILE *out = target ? pl_fopen_replace(target, text_lines ? 1 : 0) : nullptr;
    if (!out) return CM_COPY_UNCREATED;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose is checked as well, since its flush can fail too.
    const bool closed = std::fclose(out) == 0;
    return written && closed ? CM_COPY_DONE : CM_COPY_UNWRITTEN;
}

const char *cm_copy_failure_text(CmCopyResult result) {
    switch (result) {
    case CM_COPY_UNREADABLE: return "Nie można odczytać zbioru do skopiowania"_mz;
    case CM_COPY_UNCREATED: return "Nie można utworzyć zbioru"_mz;
    case CM_COPY_UNWRITTEN: return "Błąd zapisu pliku"_mz;
    case CM_COPY_DONE: break;
    }
    // CM_COPY_DONE has no failure text, so it gets "".
    return "";
}
