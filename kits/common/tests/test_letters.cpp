// The letter table of the three letter sets and the conversion into them.
#include <gtest/gtest.h>

#include <string>

#include "cm_letters.h"
#include "codepage.h"
#include "mazovia.h"

namespace {

TEST(LetterTable, RowsHoldTheEighteenLettersOfEachSet) {
    // Rows 0 and 1 against the platform's code-page tables, row 2 against
    // the plain letters; each row ends with a zero byte.
    for (int i = 0; i < CM_LETTERS; ++i) {
        EXPECT_EQ(pl_cp::kPolishMazovia[i], g_letter_table[0][i]) << i;
        EXPECT_EQ(pl_cp::kPolishLatin2[i], g_letter_table[1][i]) << i;
    }
    EXPECT_EQ(std::string("ACELNOSZZacelnoszz"), reinterpret_cast<const char *>(g_letter_table[2]));
    EXPECT_STREQ("ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_mz, reinterpret_cast<const char *>(g_letter_table[0]));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(0, g_letter_table[row][CM_LETTERS]) << row;
}

}  // namespace
