#include "cm_names.h"

#include <cstring>
#include <utility>

namespace {

// a comes before b or equals it, comparing unsigned bytes with the
// terminator, so that a prefix sorts before the longer name.
bool in_order(const char *a, const char *b) {
    const unsigned char *x = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *y = reinterpret_cast<const unsigned char *>(b);
    while (*x && *x == *y) ++x, ++y;
    return *x <= *y;
}

// Shell sort over slots 1..count with odd gaps (41, 21, 11, 5, 3, 1 for 80
// names): an even gap would compare the same halves again and again.
template <class T, class Name>
void shell_sort(T **table, int count, Name name) {
    if (!table) return;
    for (int g = count / 2; g != 0;) {
        const int gap = g % 2 ? g : g + 1;
        for (int i = gap + 1; i <= count; ++i)
            for (int j = i - gap; j >= 1 && !in_order(name(table[j]), name(table[j + gap])); j -= gap)
                std::swap(table[j], table[j + gap]);
        g = gap / 2;
    }
}

}  // namespace

void cm_sort_names(char **table, int count) {
    shell_sort(table, count, [](const char *s) { return s; });
}

void cm_sort_names(FileEntry **table, int count) {
    shell_sort(table, count, [](const FileEntry *e) { return e->name; });
}

void cm_sort_names(const PlFileInfo **table, int count) {
    shell_sort(table, count, [](const PlFileInfo *f) { return f->name; });
}

CmSaveTarget cm_save_target(const char *file, const char *own, char *target, std::size_t size) {
    if (pl_find_file(file, target, size, own) != 1) return CM_SAVE_NEW;
    return own && *own && std::strcmp(target, own) == 0 ? CM_SAVE_OWN : CM_SAVE_OTHER;
}
