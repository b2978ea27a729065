// The pickers' name sort and the file a task save replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cm_names.h"

namespace {

// The expected order compares bytes as unsigned values. So capitals come before lower case, "10"
// comes before "9", and a name that is a prefix of another comes first ("A" before "AB", the empty
// name before all). "\x86z" starts with byte 0x86, above the 0x7A of "z", so it lands last. The
// duplicate "A" keeps both copies.
TEST(SortNames, OrdersByUnsignedBytesWithThePrefixFirst) {
    std::vector<std::string> names = {"b", "B", "AB", "A", "ABC", "10", "9", "\x86z", "z", "", "A"};
    const std::vector<std::string> want = {"", "10", "9", "A", "A", "AB", "ABC", "B", "b", "z", "\x86z"};
    // The table is one-based: slot 0 stays null and the names fill slots 1..n, which is why every
    // index is offset by one.
    std::vector<char *> table(names.size() + 1, nullptr);
    for (size_t i = 0; i < names.size(); ++i) table[i + 1] = names[i].data();
    cm_sort_names(table.data(), static_cast<int>(names.size()));
    EXPECT_EQ(nullptr, table[0]);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i], table[i + 1]) << i;
}

TEST(SortNames, AgreesWithAnIndependentSortForManySizes) {
    std::mt19937 random(7);
    // A fixed seed of 7 makes every run draw the same names, and the counts run from an empty
    // table up to 200.
    for (int count : {0, 1, 2, 3, 4, 5, 7, 8, 16, 41, 80, 81, 200}) {
        std::vector<std::string> names(count);
        for (std::string &s : names) {
            s.resize(1 + random() % 8);
            // The ten-character alphabet holds two bytes above 0x7F, so a signed comparison would
            // misorder them. Names of 1 to 8 characters make duplicates and prefixes common.
            for (char &ch : s) ch = static_cast<char>("09AZaz_.\x86\xa7"[random() % 10]);
        }
        std::vector<char *> table(count + 1, nullptr);
        for (int i = 0; i < count; ++i) table[i + 1] = names[i].data();
        cm_sort_names(table.data(), count);
        std::vector<std::string> want = names;
        // The reference order comes from std::lexicographical_compare with an unsigned-char
        // comparator, built without cm_sort_names.
        std::sort(want.begin(), want.end(), [](const std::string &a, const std::string &b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(want[i], table[i + 1]) << count << " names, slot " << i + 1;
    }
}

// The same sort takes a table of FileEntry pointers and orders them by the name given first in
// each entry. Only the pointers move, so the result is checked by address.
TEST(SortNames, SortsFileEntriesByName) {
    FileEntry a{"Z.Z71", 1, 0, 0}, b{"A.Z71", 2, 0, 0}, c{"M.Z71", 3, 0, 0};
    FileEntry *table[] = {nullptr, &a, &b, &c};
    cm_sort_names(table, 3);
    EXPECT_EQ(&b, table[1]);
    EXPECT_EQ(&c, table[2]);
    EXPECT_EQ(&a, table[3]);
}

// The target found is the spelling already in the folder, for example "budowa.z71" for a save of
// BUDOWA.Z71. CM_SAVE_OWN comes only when that spelling is exactly the task's own file.
TEST(SaveTarget, OnlyTheTasksOwnSpellingIsReplacedWithoutTheQuestion) {
    // Folder contents, the task's own file ("-": none given at all), and
    // what a save of BUDOWA.Z71 finds.
    struct Case {
        const char *what;
        std::vector<std::string> folder;
        const char *own;
        CmSaveTarget want;
        const char *target;
    } cases[] = {
        {"an empty folder", {}, "", CM_SAVE_NEW, "BUDOWA.Z71"},
        {"another task's name only", {"KOPIA.Z71"}, "KOPIA.Z71", CM_SAVE_NEW, "BUDOWA.Z71"},
        {"a task never saved, a spelling there", {"budowa.z71"}, "", CM_SAVE_OTHER, "budowa.z71"},
        {"no own given, a spelling there", {"budowa.z71"}, "-", CM_SAVE_OTHER, "budowa.z71"},
        {"the own file", {"budowa.z71"}, "budowa.z71", CM_SAVE_OWN, "budowa.z71"},
        {"the own among three", {"Budowa.Z71", "BUDOWA.z71", "budowa.z71"}, "BUDOWA.z71", CM_SAVE_OWN, "BUDOWA.z71"},
        {"the own gone, another spelling there", {"BUDOWA.z71"}, "Budowa.Z71", CM_SAVE_OTHER, "BUDOWA.z71"},
        {"saved under another task's name", {"KOPIA.Z71", "BUDOWA.Z71"}, "KOPIA.Z71", CM_SAVE_OTHER, "BUDOWA.Z71"},
    };
    std::string tmpl = (std::filesystem::temp_directory_path() / "vestral-names-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so tmpl then names the created folder.
    ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
    const std::string dir = tmpl;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied before each case so that files from the previous case cannot count
        // as spellings.
        for (const auto &e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
        for (const std::string &name : c.folder) std::ofstream(dir + "/" + name) << name;
        const bool none = std::string(c.own) == "-";
        // "-" becomes a null own path, while an empty own stays an empty string.
        const std::string own = none || !*c.own ? "" : dir + "/" + c.own;
        char target[4096];
        const CmSaveTarget got =
            cm_save_target((dir + "/BUDOWA.Z71").c_str(), none ? nullptr : own.c_str(), target, sizeof target);
        EXPECT_EQ(c.want, got);
        EXPECT_EQ(dir + "/" + c.target, target);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
