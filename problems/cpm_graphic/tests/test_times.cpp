// The forward and backward passes, the critical activities, the order in
// which the program takes the activities and which picks of the student's
// are allowed. Expected times are worked out by hand from the examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cpmg_fixture.h"

namespace {

struct Times {
    float es, ef, ls, lf, slack;
    const char *critical;
};

void expect_times(const Times (&want)[6]) {
    for (int i = 0; i < 6; ++i) {
        const CpmActivityTimes &r = g_times[i];
        EXPECT_FLOAT_EQ(want[i].es, r.earliest_start) << i;
        EXPECT_FLOAT_EQ(want[i].ef, r.earliest_finish) << i;
        EXPECT_FLOAT_EQ(want[i].ls, r.latest_start) << i;
        EXPECT_FLOAT_EQ(want[i].lf, r.latest_finish) << i;
        EXPECT_FLOAT_EQ(want[i].slack, r.slack) << i;
        EXPECT_STREQ(want[i].critical, r.critical) << i;
    }
}

// Events 2 and 3 at 4 and 3, event 4 at max(4 + 5, 3 + 6) = 9, event 5 at
// max(4 + 7, 9 + 3) = 12; backwards: 4 at 9, 3 at 9 - 6 = 3, 2 at
// min(9 - 5, 12 - 7) = 4. Only D (2-5) has time to spare.
const Times BUDOWA_TIMES[6] = {
    {0, 4, 0, 4, 0, "Tak"}, {0, 3, 0, 3, 0, "Tak"},  {4, 9, 4, 9, 0, "Tak"},
    {4, 11, 5, 12, 1, "Nie"}, {3, 9, 3, 9, 0, "Tak"}, {9, 12, 9, 12, 0, "Tak"},
};

TEST(CpmgTimes, BothPassesOfTheExampleNetwork) {
    use_task(budowa());
    cpmg_set_durations(0);
    cpmg_compute_times();
    EXPECT_FLOAT_EQ(12.0f, g_project_time);
    expect_times(BUDOWA_TIMES);
}

TEST(CpmgTimes, TheEventTimesOfTheAnalysesAgreeWithThePasses) {
    use_task(budowa());
    cpmg_set_durations(0);
    cpmg_compute_event_times();
    EXPECT_FLOAT_EQ(12.0f, g_project_time);
    expect_times(BUDOWA_TIMES);
    const float earliest[] = {0, 4, 3, 9, 12}, latest[] = {0, 4, 3, 9, 12};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FLOAT_EQ(earliest[k - 1], g_event_times[k].earliest) << k;
        EXPECT_FLOAT_EQ(latest[k - 1], g_event_times[k].latest) << k;
    }
    // The tree: 2 through A, 3 through B, 4 through C (first of the two
    // equal ways in), 5 through F; D and E are left for the rows.
    const int16_t tree[] = {-1, 0, 1, 2, 5, 3, 4, -1};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(tree[k - 1], g_path_pred[k]) << k;
}

TEST(CpmgTimes, CrashTimesShortenTheProject) {
    use_task(budowa());
    cpmg_set_durations(1);
    cpmg_compute_times();
    // 2 + 3 and 2 + 4 into event 4, then max(2 + 5, 6 + 2) = 8.
    EXPECT_FLOAT_EQ(8.0f, g_project_time);
}

TEST(CpmgTimes, ANetworkOfZeroDurationsIsCriticalEverywhere) {
    use_task(make_task(4, {{1, 2, 0, 0, 0, 0}, {1, 3, 0, 0, 0, 0}, {2, 4, 0, 0, 0, 0}, {3, 4, 0, 0, 0, 0}}));
    cpmg_set_durations(0);
    cpmg_compute_times();
    EXPECT_FLOAT_EQ(0.0f, g_project_time);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(0.0f, g_times[i].slack);
        EXPECT_STREQ("Tak", g_times[i].critical);
    }
}

TEST(CpmgTimes, EveryEventKeepsAnActivityOfItsOwnInTheTreeWhateverCameBefore) {
    // Every way into events 2 and 3 takes no time. A tree left by an earlier
    // task must not survive: an entry naming an activity that does not end
    // at its event would send the path walk astray.
    use_task(make_task(4, {{1, 2, 0, 0, 0, 0}, {1, 3, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0}, {2, 4, 3, 1, 5, 9},
                           {3, 4, 2, 2, 4, 4}}));
    std::fill(std::begin(g_path_pred), std::end(g_path_pred), static_cast<int16_t>(3));
    cpmg_set_durations(1);
    cpmg_compute_event_times();
    EXPECT_EQ(-1, g_path_pred[1]);
    for (int k = 2; k <= 4; ++k) {
        ASSERT_GE(g_path_pred[k], 0) << k;
        EXPECT_EQ(k, g_cpm_task.activities[g_path_pred[k]].end) << k;
    }
    EXPECT_EQ(1, g_path_pred[3]);  // the first of the equal ways in
    EXPECT_FLOAT_EQ(2.0f, g_project_time);
}

TEST(CpmgTimes, TheProgramTakesActivitiesByStartEventForwardAndByEndEventBackward) {
    // Sorted as the program keeps them: A 1-2, B 1-3, C 2-4, D 2-5, E 3-4,
    // F 4-5.
    use_task(budowa());
    std::fill(std::begin(g_step_marks), std::end(g_step_marks), 0);
    std::string forward, backward;
    for (int step = 0; step < 6; ++step) {
        const int i = cpmg_forward_choice();
        ASSERT_TRUE(cpmg_forward_allowed(i));
        forward += g_cpm_task.activities[i].name;
        g_step_marks[i] = 1;
    }
    EXPECT_EQ(-1, cpmg_forward_choice());
    std::fill(std::begin(g_step_marks), std::end(g_step_marks), 0);
    for (int step = 0; step < 6; ++step) {
        const int i = cpmg_backward_choice();
        ASSERT_TRUE(cpmg_backward_allowed(i));
        backward += g_cpm_task.activities[i].name;
        g_step_marks[i] = 1;
    }
    EXPECT_EQ("ABCDEF", forward);
    EXPECT_EQ("FDECBA", backward);
}

TEST(CpmgTimes, TheStudentMayTakeAnyActivityWhosePredecessorsAreDone) {
    use_task(budowa());
    std::fill(std::begin(g_step_marks), std::end(g_step_marks), 0);
    enum { A, B, C, D, E, F };
    // Forward: at first only A and B; B first is as good as A first.
    EXPECT_TRUE(cpmg_forward_allowed(B));
    EXPECT_FALSE(cpmg_forward_allowed(E));  // its start event waits for B
    g_step_marks[B] = 1;
    EXPECT_TRUE(cpmg_forward_allowed(E));
    EXPECT_FALSE(cpmg_forward_allowed(B));  // done already
    EXPECT_FALSE(cpmg_forward_allowed(C));  // waits for A
    g_step_marks[A] = g_step_marks[E] = 1;
    EXPECT_TRUE(cpmg_forward_allowed(D));
    EXPECT_FALSE(cpmg_forward_allowed(F));  // C still ends at its start event
    EXPECT_FALSE(cpmg_forward_allowed(-1));
    EXPECT_FALSE(cpmg_forward_allowed(6));
    // Backward: D and F end at event 5; A waits for C and D.
    std::fill(std::begin(g_step_marks), std::end(g_step_marks), 0);
    EXPECT_TRUE(cpmg_backward_allowed(D));
    EXPECT_TRUE(cpmg_backward_allowed(F));
    EXPECT_FALSE(cpmg_backward_allowed(C));
    g_step_marks[F] = g_step_marks[C] = 1;
    EXPECT_FALSE(cpmg_backward_allowed(A));
    g_step_marks[D] = 1;
    EXPECT_TRUE(cpmg_backward_allowed(A));
}

TEST(CpmgTimes, AnswersWithinTheToleranceAreEqual) {
    EXPECT_TRUE(cpmg_equal(12, 12.0009));
    EXPECT_FALSE(cpmg_equal(12, 12.0011));
    EXPECT_FALSE(cpmg_equal(11, 12));
}

}  // namespace
