// The task of the graphic critical-path program: the network rules, the
// values the forms and the task file accept, the ".Z70" file written and
// read back, the order and names of the activities and their crash data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cpmg_fixture.h"
#include "mazovia.h"

namespace {

using namespace std::string_literals;

// Returns an empty string when cpmg_check_task accepts the task and otherwise the message it wrote
// into the buffer, so a passing task compares equal to "".
std::string check(const CpmTask &t) {
    char message[GK_TEXT_BUFFER_SIZE];
    return cpmg_check_task(t, message, sizeof message) ? "" : message;
}

// Each case breaks one rule, or none in the first. For example, in the fourth-from-last case event
// 3 has only the outgoing 3-4, so it is refused as a start event. In the next case it has only the
// incoming 1-3, so it is refused as an end event.
TEST(CpmgTask, TheFirstBrokenNetworkRuleIsReported) {
    struct Case {
        CpmTask task;
        std::string message;
    };
    const Case cases[] = {
        {make_task(3, {{1, 2, 1, 1, 0, 0}, {2, 3, 1, 1, 0, 0}}), ""},
        {make_task(3, {{1, 2, 1, 1, 0, 0}, {0, 3, 1, 1, 0, 0}}),
         "Nieprawidłowy numer zdarzenia początkowego dla czynności 0 - 3"_mz},
        {make_task(3, {{1, 2, 1, 1, 0, 0}, {2, 4, 1, 1, 0, 0}}),
         "Nieprawidłowy numer zdarzenia końcowego dla czynności 2 - 4"_mz},
        {make_task(3, {{1, 2, 1, 1, 0, 0}, {2, 2, 1, 1, 0, 0}}),
         "Nieprawidłowe numery zdarzeń dla czynności 2 - 2"_mz},
        // The same pair in the other direction counts as the same activity.
        {make_task(3, {{1, 2, 1, 1, 0, 0}, {2, 3, 1, 1, 0, 0}, {3, 2, 1, 1, 0, 0}}),
         "Czynność 2 - 3 jest zdefiniowana więcej niż raz"_mz},
        {make_task(4, {{1, 2, 1, 1, 0, 0}, {2, 4, 1, 1, 0, 0}}),
         "Zdarzenie 3 nie jest połączone z żadnym innym zdarzeniem"_mz},
        {make_task(4, {{1, 2, 1, 1, 0, 0}, {2, 4, 1, 1, 0, 0}, {3, 4, 1, 1, 0, 0}}),
         "Zdarzenie 3 nie może być zdarzeniem początkowym"_mz},
        {make_task(4, {{1, 2, 1, 1, 0, 0}, {1, 3, 1, 1, 0, 0}, {2, 4, 1, 1, 0, 0}}),
         "Zdarzenie 3 nie może być zdarzeniem końcowym"_mz},
        // A new task before its first activity: event 1 is alone.
        {make_task(3, {}), "Zdarzenie 1 nie jest połączone z żadnym innym zdarzeniem"_mz},
    };
    for (const Case &c : cases) EXPECT_EQ(c.message, check(c.task));
}

TEST(CpmgTask, ValuesAreTakenAsTheFormsTakeThem) {
    struct Case {
        Act a;
        int time_cost;
        bool valid;
    };
    const Case cases[] = {
        {{1, 2, 5, 3, 10, 20}, 1, true},
        {{1, 2, 999, 0, 0, 999}, 1, true},
        {{1, 2, 1000, 3, 10, 20}, 1, false},   // out of 0..999
        {{1, 2, 5, -1, 10, 20}, 1, false},
        {{1, 2, 5, 6, 10, 20}, 1, false},      // crash time above the normal one
        {{1, 2, 5, 3, 20, 20}, 1, false},      // shorter but not dearer
        {{1, 2, 5, 3, 20, 10}, 1, false},
        {{1, 2, 5, 5, 20, 20}, 1, true},       // not shortened: equal costs
        {{1, 2, 5, 5, 20, 25}, 1, false},
        // Without time-cost data the costs are not part of the task...
        {{1, 2, 5, 0, 0, 0}, 0, true},
        {{1, 2, 5, 5, 30, 10}, 0, true},
        // ... but every number is still a number of the forms.
        {{1, 2, 5, 6, 0, 0}, 0, false},
        {{1, 2, 5, 0, 0, 1000}, 0, false},
    };
    for (const Case &c : cases) {
        // A two-event task with the single activity, carrying the case's flag. The streamed
        // numbers identify the failing case.
        const CpmTask t = make_task(2, {c.a}, c.time_cost);
        EXPECT_EQ(c.valid ? 1 : 0, cpmg_values_valid(t.activities[0], c.time_cost))
            << c.a.normal_time << " " << c.a.crash_time << " " << c.a.normal_cost << " " << c.a.crash_cost;
    }
}

TEST(CpmgTask, ActivitiesAreSortedByTheirEventsAndNamedInThatOrder) {
    g_cpm_task = make_task(4, {{3, 4, 1, 1, 0, 0}, {1, 3, 2, 2, 0, 0}, {2, 4, 3, 3, 0, 0}, {1, 2, 4, 4, 0, 0}});
    // The names are cleared so that cpmg_name_activities assigns all of them. Naming runs before
    // sorting, yet the test expects A to D in sorted event order, not in input order (where 3-4
    // comes first).
    for (CpmActivity &a : g_cpm_task.activities) a.name[0] = 0;
    cpmg_name_activities();
    cpmg_sort_activities();
    const char *names[] = {"A", "B", "C", "D"};
    // The times travel with their activities: 1-2 was given 4, 1-3 was given 2, 2-4 was given 3
    // and 3-4 was given 1.
    const int starts[] = {1, 1, 2, 3}, ends[] = {2, 3, 4, 4}, times[] = {4, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(names[i], g_cpm_task.activities[i].name);
        EXPECT_EQ(starts[i], g_cpm_task.activities[i].start);
        EXPECT_EQ(ends[i], g_cpm_task.activities[i].end);
        EXPECT_EQ(times[i], g_cpm_task.activities[i].normal_time);
    }
}

// After use_task, the maximum reduction is normal minus crash time, and the unit cost is the cost
// difference over that reduction. An activity that cannot be shortened gets unit cost 0 instead of
// a division by zero, as in 2-3 (5, 5, 7, 7).
TEST(CpmgTask, CrashDataFollowTheTimesAndCosts) {
    use_task(make_task(3, {{1, 2, 4, 2, 10, 30}, {2, 3, 5, 5, 7, 7}, {1, 3, 9, 1, 10, 28}}));
    EXPECT_EQ(2, g_crash_data[0].max_reduction);
    EXPECT_FLOAT_EQ(10.0f, g_crash_data[0].unit_cost);  // 20 / 2
    EXPECT_EQ(0, g_crash_data[1].max_reduction);
    EXPECT_FLOAT_EQ(0.0f, g_crash_data[1].unit_cost);
    EXPECT_EQ(8, g_crash_data[2].max_reduction);
    EXPECT_FLOAT_EQ(2.25f, g_crash_data[2].unit_cost);  // 18 / 8
}

// ---------------------------------------------------------------------------
// The ".Z70" file.

struct ReadResult {
    // The return value of cpmg_read_task: 1 when the file was accepted, 0 when it was refused.
    int ok;
    CpmTask task;
};

// Writes the raw bytes to a temporary file and rewinds it so that the reader starts at its first
// byte. Using fwrite with the size keeps embedded NUL bytes, which the refusal cases need.
ReadResult read_text(const std::string &text) {
    FILE *f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    // The task starts value-initialised, so fields the reader leaves alone are zero.
    ReadResult r{0, {}};
    r.ok = cpmg_read_task(f, &r.task);
    std::fclose(f);
    return r;
}

std::string write_text(const CpmTask &t) {
    FILE *f = std::tmpfile();
    cpmg_write_task(f, t);
    std::rewind(f);
    std::string out;
    // Reads byte by byte up to EOF, so the whole written file comes back, including any NUL.
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

// Three events at (64, 263), (320, 355) and (576, 171) of the drawing area
// (0, 80) - (639, 447): x / 640 and (y - 80) / 368.
const std::string HEAD = "1\n3\n2\n0.1000 0.4973 \n0.5000 0.7473 \n0.9000 0.2473 \n";
// Field order is start, end, normal time, crash time, normal cost, crash cost, label position on
// the arc and name. Integers are right-aligned, the position has six decimals and a space ends the
// line.
const std::string ACT_A = " 1  2   4   2  10  30 0.500000 A \n";
const std::string ACT_B = " 2  3   5   3  30  50 0.250000 B \n";

// Replaces only the first occurrence. A pattern that is not found fails the calling test through
// EXPECT_NE and leaves the text unchanged.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(CpmgFile, ATaskIsReadWithEveryValue) {
    // Sets up the drawing area before reading, so the fractions in the file turn into the pixel
    // positions checked below.
    nd_clear_drawing_area(0);
    const ReadResult r = read_text(HEAD + ACT_A + ACT_B);
    ASSERT_EQ(1, r.ok);
    const CpmTask &t = r.task;
    EXPECT_EQ(1, t.time_cost);
    EXPECT_EQ(3, t.vertex_count);
    EXPECT_EQ(2, t.activity_count);
    // For example, 0.5000 * 640 = 320 and 0.7473 * 368 + 80 = 355.0064, which gives 355. Likewise
    // 0.9000 * 640 = 576 and 0.2473 * 368 + 80 gives 171.
    const int xs[] = {64, 320, 576}, ys[] = {263, 355, 171};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(xs[k], t.vertices[k].x) << k;
        EXPECT_EQ(ys[k], t.vertices[k].y) << k;
    }
    const CpmActivity &b = t.activities[1];
    EXPECT_EQ(2, b.start);
    EXPECT_EQ(3, b.end);
    EXPECT_EQ(5, b.normal_time);
    EXPECT_EQ(3, b.crash_time);
    EXPECT_EQ(30, b.normal_cost);
    EXPECT_EQ(50, b.crash_cost);
    EXPECT_FLOAT_EQ(0.25f, b.label_pos);
    EXPECT_STREQ("B", b.name);
}

TEST(CpmgFile, AWrittenTaskIsReadBackAsItWas) {
    nd_clear_drawing_area(0);
    CpmTask t = budowa();
    const int xs[] = {80, 200, 200, 360, 496}, ys[] = {263, 360, 170, 263, 263};
    for (int k = 0; k < 5; ++k) t.vertices[k] = {static_cast<int16_t>(xs[k]), static_cast<int16_t>(ys[k]), 0};
    // A label position and a name differing from the defaults show that written values, not
    // defaults, come back.
    t.activities[3].label_pos = 0.3f;
    std::snprintf(t.activities[5].name, sizeof t.activities[5].name, "XYZ");
    const std::string text = write_text(t);
    EXPECT_NE(std::string::npos, text.find(" 2  5   7   5  10  16 0.300000 D \n")) << text;
    // The head holds the flag, 5 events and 6 activities, then the first event as fractions: 80 /
    // 640 = 0.1250 and (263 - 80) / 368 = 0.49728, which prints as 0.4973.
    EXPECT_EQ(0u, text.find("1\n5\n6\n0.1250 0.4973 \n")) << text;
    const ReadResult r = read_text(text);
    ASSERT_EQ(1, r.ok);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(xs[k], r.task.vertices[k].x) << k;
        EXPECT_EQ(ys[k], r.task.vertices[k].y) << k;
    }
    for (int i = 0; i < 6; ++i) {
        const CpmActivity &a = t.activities[i], &b = r.task.activities[i];
        EXPECT_EQ(a.start, b.start);
        EXPECT_EQ(a.end, b.end);
        EXPECT_EQ(a.crash_cost, b.crash_cost);
        EXPECT_FLOAT_EQ(a.label_pos, b.label_pos);
        EXPECT_STREQ(a.name, b.name);
    }
}

TEST(CpmgFile, FilesWithValuesTheEntryRefusesAreRefused) {
    nd_clear_drawing_area(0);
    const std::string good = HEAD + ACT_A + ACT_B;
    // Each text changes one value of the good file. The limits tried, 10 events and 16 activities,
    // lie one above the largest task the last test writes. Values outside 0..999 are refused the
    // way the forms refuse them. The last three cases put a NUL inside a name, inside a coordinate
    // and after the final line.
    const std::string bad[] = {
        replaced(good, "1\n3\n2\n", "2\n3\n2\n"),                    // time-cost flag
        replaced(good, "1\n3\n2\n", "1\n0\n2\n"),                    // no events
        replaced(good, "1\n3\n2\n", "1\n10\n2\n"),                   // too many events
        replaced(good, "1\n3\n2\n", "1\n3\n0\n"),                    // no activities
        replaced(good, "1\n3\n2\n", "1\n3\n16\n"),                   // too many activities
        replaced(good, "1\n3\n2\n", "1\n3\n99999999999\n"),          // no 16-bit number
        replaced(good, "0.9000 0.2473", "1.5000 0.2473"),            // off the drawing area
        replaced(good, "0.250000 B", "nan B"),                       // no position on the arc
        replaced(good, "0.250000 B", "0.250000 BCDE"),               // a name longer than 3
        replaced(good, " 2  3   5   3  30  50", " 3  2   5   3  30  50"),  // running backwards
        replaced(good, " 2  3   5   3  30  50", " 2  3   5   3  30  99999"),
        replaced(good, " 2  3   5   3  30  50", " 2  3 1000   3  30  50"),
        replaced(good, " 2  3   5   3  30  50", " 2  3   5   6  30  50"),  // crash above normal
        replaced(good, " 2  3   5   3  30  50", " 2  3   5   3  50  30"),  // shorter and cheaper
        replaced(good, " 2  3   5   3  30  50", " 2  3   5   5  30  50"),  // equal times, costs differ
        replaced(good, " 2  3   5   3  30  50", " 2  3   5   3  30 -50"),
        replaced(good, ACT_B, " 2  3   5   3"),                      // the file ends early
        // A NUL byte, which would end a name or a number, anywhere.
        replaced(good, "0.250000 B", "0.250000 B\0X"s),
        replaced(good, "0.5000 0.7473", "0.5000 0.74\00073"s),
        good + "\0"s,
    };
    for (const std::string &text : bad) EXPECT_EQ(0, read_text(text).ok) << text;
}

TEST(CpmgFile, CostRulesApplyOnlyToATaskWithTimeCostData) {
    nd_clear_drawing_area(0);
    // B has crash time 0 at no extra cost. With the flag set that would be "shorter but not
    // dearer" and refused, but with the flag at 0 the file is accepted.
    const std::string without = replaced(HEAD, "1\n3\n2\n", "0\n3\n2\n") + ACT_A +
                                " 2  3   5   0   0   0 0.500000 B \n";
    EXPECT_EQ(1, read_text(without).ok);
    // A name a student did not give is kept as the file has it.
    EXPECT_STREQ("QQ", read_text(replaced(without, "0.500000 B", "0.500000 QQ")).task.activities[1].name);
}

TEST(CpmgFile, SmallestAndLargestTasksReadBackAsWritten) {
    // One activity between two events, without time-cost data; and 9
    // events with 15 activities (every event to the next two) carrying
    // the largest values, names of 3 characters, labels at both ends of
    // their range and events in the corners of the drawing area.
    nd_clear_drawing_area(0);
    const Box &area = g_drawing_area;
    CpmTask large{};
    large.time_cost = 1;
    large.vertex_count = CPMG_MAX_EVENTS;
    // Besides the four corners, events sit one pixel inside the left and right edges (1 and 638)
    // and one row inside the top and bottom.
    const int16_t xs[] = {area.x1, area.x2, area.x1, area.x2, 320, 1, 638, 100, 500};
    const int16_t ys[] = {area.y1, area.y1, area.y2, area.y2, 240, 200, 300, static_cast<int16_t>(area.y1 + 1),
                          static_cast<int16_t>(area.y2 - 1)};
    for (int k = 0; k < CPMG_MAX_EVENTS; ++k) large.vertices[k] = {xs[k], ys[k], 0};
    int i = 0;
    // Step 1 makes the 8 activities e to e + 1 and step 2 the 7 activities e to e + 2, so i ends
    // at 15.
    for (int step = 1; step <= 2; ++step)
        for (int e = 1; e + step <= CPMG_MAX_EVENTS; ++e, ++i) {
            CpmActivity &a = large.activities[i];
            a.start = static_cast<int16_t>(e);
            a.end = static_cast<int16_t>(e + step);
            a.normal_time = static_cast<int16_t>(CPMG_MAX_VALUE - i);
            // When i is a multiple of 3 the activity is not shortened and both costs are the
            // largest value. Otherwise crash time i stays far below the normal time, and the crash
            // cost, the largest value, exceeds 100 + i. Either way every activity meets the cost
            // rules.
            a.crash_time = static_cast<int16_t>(i % 3 ? i : a.normal_time);
            a.normal_cost = static_cast<int16_t>(i % 3 ? 100 + i : CPMG_MAX_VALUE);
            a.crash_cost = static_cast<int16_t>(i % 3 ? CPMG_MAX_VALUE : a.normal_cost);
            // Odd i gets -1. Even i that is not a multiple of 4 (2, 6, 10, 14) gets 2. Multiples
            // of 4 get 0.125. All three are exact binary floats, so the plain EXPECT_EQ on
            // label_pos below can hold after the round trip.
            a.label_pos = i % 2 ? -1.0f : i % 4 ? 2.0f : 0.125f;
            // A letter from the index plus its two digits, for example i = 12 gives "M12".
            const char name[] = {static_cast<char>('A' + i), static_cast<char>('0' + i / 10),
                                 static_cast<char>('0' + i % 10), 0};
            std::memcpy(a.name, name, sizeof name);
        }
    large.activity_count = static_cast<int16_t>(i);
    ASSERT_EQ(CPMG_MAX_ACTIVITIES, i);
    // The loops leave 1-3 after 8-9. Sorting by start event, then end event, gives 1-2, 1-3, 2-3,
    // 2-4, and so on.
    std::sort(large.activities, large.activities + i, [](const CpmActivity &a, const CpmActivity &b) {
        return a.start < b.start || (a.start == b.start && a.end < b.end);
    });
    // One activity with crash time 0 and no costs. It is valid only because the time-cost flag is
    // 0.
    const CpmTask small = make_task(2, {{1, 2, 1, 0, 0, 0}}, 0);
    for (const CpmTask &t : {small, large}) {
        // Both tasks must pass the checker before writing and again after reading. The ASSERTs on
        // the counts stop the test before the loops index past what was read.
        ASSERT_EQ("", check(t));
        const ReadResult r = read_text(write_text(t));
        ASSERT_EQ(1, r.ok) << write_text(t);
        EXPECT_EQ("", check(r.task));
        EXPECT_EQ(t.time_cost, r.task.time_cost);
        ASSERT_EQ(t.vertex_count, r.task.vertex_count);
        for (int k = 0; k < t.vertex_count; ++k) {
            EXPECT_EQ(t.vertices[k].x, r.task.vertices[k].x) << k;
            EXPECT_EQ(t.vertices[k].y, r.task.vertices[k].y) << k;
        }
        ASSERT_EQ(t.activity_count, r.task.activity_count);
        for (int k = 0; k < t.activity_count; ++k) {
            const CpmActivity &a = t.activities[k], &b = r.task.activities[k];
            EXPECT_EQ(a.start, b.start) << k;
            EXPECT_EQ(a.end, b.end) << k;
            EXPECT_EQ(a.normal_time, b.normal_time) << k;
            EXPECT_EQ(a.crash_time, b.crash_time) << k;
            EXPECT_EQ(a.normal_cost, b.normal_cost) << k;
            EXPECT_EQ(a.crash_cost, b.crash_cost) << k;
            EXPECT_EQ(a.label_pos, b.label_pos) << k;
            EXPECT_STREQ(a.name, b.name) << k;
        }
    }
}

}  // namespace
