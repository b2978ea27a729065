// Checking the student's answers in the conversational mode and the
// yes/no questions of the solving steps.
#include <string>

#include "ck_help.h"
#include "cs_fixture.h"

namespace {

// Tests the answer checks and the yes/no questions on the blank screen and scripted input that
// ShellTest sets up.
class Answers : public ShellTest {};

const std::string WRONG = "Twoja odpowied\xA6 nie jest poprawna";  // ź is 0xA6 in Mazovia

// An answer is right when said_yes equals truth > 0. The result is truth > 0 either way, so
// said_yes 1 with truth 0 returns 0 and counts as wrong. A wrong answer shows WRONG on row 23,
// beeps once and waits for a key.
TEST_F(Answers, YesNoAnswerIsRightWhenItAgreesWithTheSignOfTheTruth) {
    struct Case {
        int said_yes, truth;
        int result;  // truth > 0
        bool right;
    } cases[] = {
        {1, 5, 1, true},   {1, 1, 1, true},   {0, 0, 0, true},   {0, -3, 0, true},
        {1, 0, 0, false},  {1, -1, 0, false}, {0, 2, 1, false},  {0, 32767, 1, false},
    };
    for (const Case &c : cases) {
        // Rows 22 and 23 are filled first so that the check below can see them cleared.
        ck_print_at(0, 22, NORMAL, 80, "%s", "the question of the step");
        ck_print_at(0, 23, NORMAL, 80, "%s", "Tak  Nie");
        std::string message;
        bool waited = false;
        const int beeps = script::beeps;
        when_waiting([&] {
            waited = true;
            message = screen_row(23);
        });
        // One space is queued in every case; it ends the wait of a wrong answer.
        script::key(ch(' '));
        EXPECT_EQ(c.result, cs_check_yes_no_answer(c.said_yes, c.truth)) << c.said_yes << " " << c.truth;
        EXPECT_EQ(!c.right, waited) << c.said_yes << " " << c.truth;
        if (!c.right) {
            EXPECT_NE(std::string::npos, message.find(WRONG)) << message;
            EXPECT_EQ(beeps + 1, script::beeps);
        } else {
            EXPECT_EQ(beeps, script::beeps);
            script::steps.clear();  // nothing waited for the key
        }
        // Rows 22 to 24 are cleared either way.
        for (int row = 22; row <= 24; ++row) EXPECT_EQ("", screen_row(row)) << row;
        EXPECT_EQ(NORMAL, cell_attr(23, 0));
    }
}

// script::clock_now advances with the scripted waits. The wait of a wrong answer that gets no key
// must last at least 300000 units and less than 400000.
TEST_F(Answers, ScoringReturnsTheVerdictAndAWrongAnswerWaitsAtMostFiveMinutes) {
    EXPECT_EQ(1, cs_score_answer(1));
    const uint64_t start = script::clock_now;
    EXPECT_EQ(0, cs_score_answer(0));  // no key comes
    EXPECT_GE(script::clock_now - start, 300000u);
    EXPECT_LT(script::clock_now - start, 400000u);  // not the 100 hours of an endless wait
}

// cs_ask_yes_no_scored returns 1 when the chosen answer matches expect_yes, 2 when it does not,
// and 0 on Esc. The expected answer is highlighted first. Typing n or t moves the highlight to Nie
// or Tak. "Czy to jest" fills columns 10 to 20, which puts Tak at 23 and Nie at 28.
TEST_F(Answers, StudentAnswersAYesNoQuestion) {
    struct Case {
        const char *name;
        int expect_yes;
        std::vector<uint16_t> keys;
        int result;
        int start_col;  // the answer highlighted first
    } cases[] = {
        // "Tak" two columns after the question, "Nie" seven after it.
        {"Tak as expected", 1, {pl_key::ENTER}, 1, 23},
        {"Nie against Tak", 1, {pl_key::RIGHT, pl_key::ENTER}, 2, 23},
        {"Nie as expected", 0, {pl_key::ENTER}, 1, 28},
        {"Nie typed", 0, {ch('n'), pl_key::ENTER}, 1, 28},
        {"Tak against Nie", 0, {pl_key::LEFT, pl_key::ENTER}, 2, 28},
        {"Tak typed against Nie", 0, {ch('t'), pl_key::ENTER}, 2, 28},
        {"Esc", 1, {pl_key::ESC}, 0, 23},
        {"Esc expecting Nie", 0, {pl_key::ESC}, 0, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char first = 0;
        std::string row;
        when_waiting([&] {
            first = cell_attr(12, c.start_col);
            row = screen_row(12);
        });
        for (uint16_t k : c.keys) script::key(k);
        // 12 characters from column 10.
        EXPECT_EQ(c.result, cs_ask_yes_no_scored(12, 10, "Czy to jest", c.expect_yes, 0, 0, 5));
        EXPECT_EQ(std::string(10, ' ') + "Czy to jest  Tak  Nie", row);
        EXPECT_EQ(PROMPT_ACTIVE, first);
        // The question keeps the box colour; only the highlighted answer uses PROMPT_ACTIVE.
        EXPECT_EQ(BOX, cell_attr(12, 10));
    }
}

// A non-zero shown makes the call answer by itself: 1 highlights the expected answer and 2 the
// other. It returns that value after the wait given as the last argument, 2.5 here and checked as
// at least 2500 clock units. A queued key ends the wait at once, and Esc returns 0.
TEST_F(Answers, AutomaticModeShowsTheAnswerAndGoesOnAfterItsTime) {
    struct Case {
        const char *name;
        int expect_yes, shown;
        bool key, esc;
        int result;
        bool yes_lit;  // "Tak" highlighted, else "Nie"
    } cases[] = {
        {"the expected Tak", 1, 1, false, false, 1, true},
        {"the other answer, Nie", 1, 2, false, false, 2, false},
        {"the expected Nie", 0, 1, false, false, 1, false},
        {"the other answer, Tak", 0, 2, false, false, 2, true},
        {"a key goes on at once", 1, 2, true, false, 2, false},
        {"Esc stops", 0, 1, true, true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char yes = 0, no = 0;
        std::string row;
        when_waiting([&] {
            yes = cell_attr(5, 23);
            no = cell_attr(5, 28);
            row = screen_row(5);
        });
        if (c.key) script::key(c.esc ? pl_key::ESC : ch(' '));
        const uint64_t start = script::clock_now;
        EXPECT_EQ(c.result, cs_ask_yes_no_scored(5, 10, "Czy to jest", c.expect_yes, c.shown, 0, 2.5));
        EXPECT_EQ(std::string(10, ' ') + "Czy to jest  Tak  Nie", row);
        EXPECT_EQ(c.yes_lit ? PROMPT_ACTIVE : PROMPT, yes);
        EXPECT_EQ(c.yes_lit ? PROMPT : PROMPT_ACTIVE, no);
        if (!c.key) { EXPECT_GE(script::clock_now - start, 2500u); }
        if (c.key) { EXPECT_LT(script::clock_now - start, 1000u); }
    }
}

// A question of 66 characters makes a frame of width 80 starting at column 0. One of 67 would need
// 81 columns, so it is printed unframed at the given column 3. The frame needs the rows above and
// below, so row 24 stays unframed while row 1 is framed from row 0.
TEST_F(Answers, QuestionIsFramedOnlyWhenItFits) {
    struct Case {
        int row, length;
        bool framed;
        int text_col;
        int top, bottom;  // rows of the frame
    } cases[] = {
        // Width = length + 14, from column 40 - width / 2; the text two further.
        {12, 20, true, 40 - 17 + 2, 10, 14},
        {12, 66, true, 0 + 2, 10, 14},
        {12, 67, false, 3, 0, 0},
        {23, 30, true, 40 - 22 + 2, 22, 24},
        {1, 30, true, 40 - 22 + 2, 0, 2},
        {24, 30, false, 3, 0, 0},
    };
    for (const Case &c : cases) {
        // The screen is blanked each time so that cells a case leaves unframed can be checked.
        pl_fill(0, 0, 24, 79, ' ', NORMAL);
        const std::string text(static_cast<size_t>(c.length), 'q');
        script::key(pl_key::ESC);
        EXPECT_EQ(0, cs_ask_yes_no_scored(c.row, 3, text.c_str(), 1, 0, 1, 5));
        EXPECT_EQ(text, screen_text(c.row, c.text_col, c.length)) << c.row << " " << c.length;
        if (c.framed) {
            // right is the last column of a frame that is length + 14 wide.
            const int left = c.text_col - 2, right = left + c.length + 13;
            EXPECT_EQ(0xDA, cell_char(c.top, left)) << c.row << " " << c.length;  // ┌
            EXPECT_EQ(0xD9, cell_char(c.bottom, right));                          // ┘
            EXPECT_EQ(BOX, cell_attr(c.top, left));
        } else {
            EXPECT_EQ(' ', cell_char(c.row - 1, 2)) << c.row << " " << c.length;
            EXPECT_EQ(NORMAL, cell_attr(c.row, 2));
        }
    }
}

// cs_ask_final_instead sets its own help context while asking and leaves CK_HELP_NONE afterwards,
// whatever it found. Only Enter on Tak returns 1; Nie, typed n and Esc all give 0.
TEST_F(Answers, FinalModeInsteadIsAskedWithTak) {
    struct Case {
        std::vector<uint16_t> keys;
        int result;
    } cases[] = {
        {{pl_key::ENTER}, 1},
        {{pl_key::RIGHT, pl_key::ENTER}, 0},
        {{ch('n'), pl_key::ENTER}, 0},
        {{pl_key::ESC}, 0},
    };
    for (const Case &c : cases) {
        std::string line22, line23;
        int help = 0;
        when_waiting([&] {
            line22 = screen_row(22);
            line23 = screen_row(23);
            help = g_help_context;
        });
        for (uint16_t k : c.keys) script::key(k);
        // A value the call must not restore.
        g_help_context = 77;
        EXPECT_EQ(c.result, cs_ask_final_instead());
        EXPECT_EQ(9004, help);
        EXPECT_EQ(CK_HELP_NONE, g_help_context);
        EXPECT_EQ("          \xBA Zadania nie mo\xA7na rozwi\x86za\x8D w trybie konwersacyjnym", line22.substr(0, 63));
        const std::string question = "Czy chcesz przej\x9E\x8D do rozwi\x86zania ko\xA4" "cowego ?  Tak  Nie";
        EXPECT_EQ(question, line23.substr(12, question.size()));
    }
}

}  // namespace
