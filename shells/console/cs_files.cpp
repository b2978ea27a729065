#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "consoleshell.h"
#include "platform.h"

namespace {

constexpr int ATTRIBUTE_MASK = 0x3F;
constexpr int READ_ONLY = 0x01, ARCHIVE = 0x20;

bool name_greater(const char *a, const char *b) {
    // strcmp compares the bytes as unsigned characters.
    return std::strcmp(a, b) > 0;
}

bool taken(int file_attributes, int wanted) {
    if (wanted != 0) return (file_attributes & wanted) != 0;
    // Plain files: no attribute but archive. Read-only counts as plain:
    // a task file handed out write-protected is still a task to load.
    return (file_attributes & ~(ARCHIVE | READ_ONLY)) == 0;
}

}  // namespace

int cs_scan_task_files(const char *pattern, int attributes) {
    attributes &= ATTRIBUTE_MASK;
    // Every match first, so that the table holds the first names in order
    // and not whichever the directory gave first.
    std::vector<FileEntry> found;
    for (const PlFileInfo &f : pl_dir_search(pattern)) {
        if (!taken(f.attrib, attributes)) continue;
        FileEntry e{};
        std::snprintf(e.name, sizeof e.name, "%s", f.name);
        e.size = f.size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(f.size);
        e.date = f.date;
        e.time = f.time;
        found.push_back(e);
    }
    std::sort(found.begin(), found.end(),
              [](const FileEntry &a, const FileEntry &b) { return name_greater(b.name, a.name); });
    const int count = static_cast<int>(std::min<size_t>(found.size(), CS_FILE_ENTRIES));
    std::copy(found.begin(), found.begin() + count, g_file_entries);
    return count;
}

void cs_sort_file_entries(int count) {
    count = std::clamp(count, 0, CS_FILE_ENTRIES);
    // Shell sort with odd gaps; entries are counted from 1 here.
    auto at = [](int k) -> FileEntry & { return g_file_entries[k - 1]; };
    auto odd = [](int g) { return g % 2 == 0 ? g + 1 : g; };
    int half = count / 2;
    if (half == 0) return;
    for (int gap = odd(half); half != 0; half = gap / 2, gap = odd(half)) {
        for (int i = gap + 1; i <= count; ++i) {
            for (int j = i - gap; j > 0 && name_greater(at(j).name, at(j + gap).name); j -= gap)
                std::swap(at(j), at(j + gap));
        }
    }
}
