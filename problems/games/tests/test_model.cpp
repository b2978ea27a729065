/*
 * Tests the linear programme of each player: gm_lp_size sets its dimensions for a player,
 * gm_lp_build_model writes the model into gm_tableau_b and gm_lp.in.cost, and gm_lp_check compares
 * the student's form in gm_tableau_c, gm_lp_user_rel and gm_lp_user_cost against it. gm_lp_size
 * for the same player comes before building, checking or filling the answer.
 */
#include <cstring>

#include "gm_fixture.h"

namespace {

// The student's programme: rows of the right-hand side and n coefficients,
// each with its relation character.
struct StudentRow {
    char rel;
    std::vector<double> values;  // column 0 (right-hand side), then 1..n
};

// Clears the whole form first, so each call leaves no rows or costs from an earlier case; costs
// and rows are written from index 1, relations into column 0 of gm_lp_user_rel.
void type_programme(const std::vector<double> &cost, const std::vector<StudentRow> &rows) {
    gm_lp_form_clear();
    for (size_t j = 0; j < cost.size(); ++j) gm_lp_user_cost[j + 1] = cost[j];
    for (size_t i = 0; i < rows.size(); ++i) {
        gm_lp_user_rel[i + 1][0] = rows[i].rel;
        for (size_t j = 0; j < rows[i].values.size(); ++j) gm_tableau_c[i + 1][j] = rows[i].values[j];
    }
}

// gm_lp_user_rel holds chars, so the relation codes are narrowed to compare and store them.
const char GE = static_cast<char>(GM_GREATER_EQUAL), LE = static_cast<char>(GM_LESS_EQUAL);

TEST(PlayersProgrammes, ModelOfEachPlayer) {
    load_game({{3, -1}, {-2, 4}, {0, 1}});
    gm_lp_size(GM_PLAYER_I);
    EXPECT_EQ(3, gm_lp.in.rows);  // a row for each of player II's two strategies and the sum
    EXPECT_EQ(4, gm_lp.in.cols);  // three probabilities and v
    gm_lp_build_model(GM_PLAYER_I);
    // 3 x1 - 2 x2 + 0 x3 - v >= 0 and -x1 + 4 x2 + x3 - v >= 0.
    const double expected_i[3][5] = {{0, 3, -2, 0, -1}, {0, -1, 4, 1, -1}, {1, 1, 1, 1, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= 4; ++j) EXPECT_EQ(expected_i[i][j], gm_tableau_b[i + 1][j]) << i << "," << j;
    EXPECT_EQ(-1, gm_lp.in.cost[4]);
    EXPECT_EQ(0, gm_lp.in.cost[1]);

    gm_lp_size(GM_PLAYER_II);
    EXPECT_EQ(4, gm_lp.in.rows);
    EXPECT_EQ(3, gm_lp.in.cols);
    gm_lp_build_model(GM_PLAYER_II);
    // Row k: payoffs of player I's strategy k, then -v, <= 0.
    const double expected_ii[4][4] = {{0, 3, -1, -1}, {0, -2, 4, -1}, {0, 0, 1, -1}, {1, 1, 1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= 3; ++j) EXPECT_EQ(expected_ii[i][j], gm_tableau_b[i + 1][j]) << i << "," << j;
    EXPECT_EQ(1, gm_lp.in.cost[3]);
}

// The cases expect each model row to appear exactly once, in any order, with its relation and with
// coefficients equal exactly: 2.999 fails though a cell shows it as 3.00, and a repeated row
// fails.
TEST(PlayersProgrammes, CheckTakesTheRowsInAnyOrderAndComparesExactly) {
    load_game({{3, -1}, {-2, 4}});
    gm_lp_size(GM_PLAYER_I);
    const std::vector<double> cost = {0, 0, -1};
    const StudentRow r1 = {GE, {0, 3, -2, -1}}, r2 = {GE, {0, -1, 4, -1}}, sum = {'=', {1, 1, 1, 0}};
    struct Case {
        const char *what;
        std::vector<double> cost;
        std::vector<StudentRow> rows;
        int right;
    } cases[] = {
        {"as the model", cost, {r1, r2, sum}, 1},
        {"inequalities swapped", cost, {r2, r1, sum}, 1},
        {"the sum first", cost, {sum, r2, r1}, 1},
        {"<= in an inequality", cost, {{LE, r1.values}, r2, sum}, 0},
        {"two = rows", cost, {{'=', r1.values}, r2, sum}, 0},
        {"no = row", cost, {r1, r2, {GE, sum.values}}, 0},
        {"a row twice", cost, {r1, r1, sum}, 0},
        {"3.01 for 3", cost, {{GE, {0, 3.01, -2, -1}}, r2, sum}, 0},
        {"2.999 for 3 (shown as 3.00)", cost, {{GE, {0, 2.999, -2, -1}}, r2, sum}, 0},
        {"3.00 for 3", cost, {{GE, {0, 3.00, -2, -1}}, r2, sum}, 1},
        {"objective maximised", {0, 0, 1}, {r1, r2, sum}, 0},
        {"right-hand side of the sum", cost, {r1, r2, {'=', {0, 1, 1, 0}}}, 0},
    };
    for (const Case &c : cases) {
        type_programme(c.cost, c.rows);
        EXPECT_EQ(c.right, gm_lp_check(GM_PLAYER_I)) << c.what;
    }

    // Player II: rows 3 y1 - y2 - v <= 0 and -2 y1 + 4 y2 - v <= 0.
    gm_lp_size(GM_PLAYER_II);
    type_programme({0, 0, 1}, {{LE, {0, -2, 4, -1}}, {'=', {1, 1, 1, 0}}, {LE, {0, 3, -1, -1}}});
    EXPECT_EQ(1, gm_lp_check(GM_PLAYER_II));
    gm_lp_user_rel[1][0] = GE;
    EXPECT_EQ(0, gm_lp_check(GM_PLAYER_II));
}

// For player II of a 2 × 2 game the answer has three rows, the two ≤ rows and then the = sum row,
// and the filled form passes the check.
TEST(PlayersProgrammes, AnswerFillsTheModelWithItsRelations) {
    load_game({{3, -1}, {-2, 4}});
    gm_lp_form_clear();
    gm_lp_size(GM_PLAYER_II);
    EXPECT_EQ(3, gm_lp_fill_answer(GM_PLAYER_II));
    EXPECT_EQ(LE, gm_lp_user_rel[1][0]);
    EXPECT_EQ(LE, gm_lp_user_rel[2][0]);
    EXPECT_EQ('=', gm_lp_user_rel[3][0]);
    EXPECT_EQ(1, gm_lp_user_cost[3]);
    EXPECT_EQ(1, gm_lp_check(GM_PLAYER_II));
}

// The cases expect width 7 for 2 and 7, 6 for 8 and 10, and 5 for 11 and 21.
TEST(PlayersProgrammes, CellWidthOfTheProgrammeScreens) {
    const int cases[][2] = {{2, 7}, {7, 7}, {8, 6}, {10, 6}, {11, 5}, {21, 5}};
    for (const auto &c : cases) EXPECT_EQ(c[1], gm_lp_cell_width(c[0])) << c[0];
}

}  // namespace
