// The pickers' name sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cm_names.h"

namespace {

TEST(SortNames, OrdersByUnsignedBytesWithThePrefixFirst) {
    std::vector<std::string> names = {"b", "B", "AB", "A", "ABC", "10", "9", "\x86z", "z", "", "A"};
    const std::vector<std::string> want = {"", "10", "9", "A", "A", "AB", "ABC", "B", "b", "z", "\x86z"};
    std::vector<char *> table(names.size() + 1, nullptr);
    for (size_t i = 0; i < names.size(); ++i) table[i + 1] = names[i].data();
    cm_sort_names(table.data(), static_cast<int>(names.size()));
    EXPECT_EQ(nullptr, table[0]);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i], table[i + 1]) << i;
}

TEST(SortNames, AgreesWithAnIndependentSortForManySizes) {
    std::mt19937 random(7);
    for (int count : {0, 1, 2, 3, 4, 5, 7, 8, 16, 41, 80, 81, 200}) {
        std::vector<std::string> names(count);
        for (std::string &s : names) {
            s.resize(1 + random() % 8);
            for (char &ch : s) ch = static_cast<char>("09AZaz_.\x86\xa7"[random() % 10]);
        }
        std::vector<char *> table(count + 1, nullptr);
        for (int i = 0; i < count; ++i) table[i + 1] = names[i].data();
        cm_sort_names(table.data(), count);
        std::vector<std::string> want = names;
        std::sort(want.begin(), want.end(), [](const std::string &a, const std::string &b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(want[i], table[i + 1]) << count << " names, slot " << i + 1;
    }
}

TEST(SortNames, SortsFileEntriesByName) {
    FileEntry a{"Z.Z71", 1, 0, 0}, b{"A.Z71", 2, 0, 0}, c{"M.Z71", 3, 0, 0};
    FileEntry *table[] = {nullptr, &a, &b, &c};
    cm_sort_names(table, 3);
    EXPECT_EQ(&b, table[1]);
    EXPECT_EQ(&c, table[2]);
    EXPECT_EQ(&a, table[3]);
}

}  // namespace
