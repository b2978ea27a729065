// The task file ".Z72": what a reader takes and what it refuses, and a
// task written and read back. The screen is open on the kit's scripted
// backend: the reader shows the network (and its refusals) and waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gk_fixture.h"
#include "pertg_fixture.h"
#include "platform.h"

namespace {

using namespace std::string_literals;

// The four events of the examples' DWIEKRYT.Z72 and its activities, the
// first two in the wrong order and D's label at 0.4 of its arc.
const std::string EVENTS = "4\n4\n0.1500 0.5000 \n0.4375 0.8043 \n0.4375 0.1957 \n0.7500 0.5000 \n";
const std::string B = " 1  3   1.0  10.0  25.0 0.500000 B \n";
const std::string A = " 1  2   8.0  10.0  12.0 0.500000 A \n";
const std::string C = " 2  4  10.0  10.0  10.0 0.500000 C \n";
const std::string D = " 3  4   6.0   9.0  12.0 0.400000 D \n";
const std::string GOOD = EVENTS + B + A + C + D;

std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class PertgFileTest : public GkTest {
protected:
    std::filesystem::path dir, old;
    std::string seen;  // what the screen showed when the reader waited

    void SetUp() override {
        old = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() / ("pertg-file-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        GkTest::SetUp();
        nd_clear_drawing_area(0);
    }
    void TearDown() override {
        GkTest::TearDown();
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }

    // Reads `content` as the task file TEST.Z72; the first wait of the
    // reader (the network or a refusal) is answered with Esc after the
    // screen's strings are noted.
    int read(const std::string &content) {
        std::ofstream("TEST.Z72", std::ios::binary) << content;
        seen.clear();
        gscript::then([this] {
            for (const std::string &s : strings_shown()) seen += s + "\n";
            pl_input_key(pl_key::ESC);
        });
        prog_clear_task();
        std::snprintf(g_text_buffer, GK_TEXT_BUFFER_SIZE, "TEST.Z72");
        g_main_stream = pl_fopen_text("TEST.Z72", "r");
        const int result = prog_read_task();
        std::fclose(g_main_stream);
        g_main_stream = nullptr;
        return result;
    }
    bool showed(const std::string &text) const { return seen.find(":" + text + "\n") != std::string::npos; }
};

TEST_F(PertgFileTest, ReadsSortsAndShowsTheTask) {
    ASSERT_EQ(1, read(GOOD));
    const PertTask &t = g_pertg_task;
    EXPECT_EQ(4, t.vertex_count);
    ASSERT_EQ(4, t.activity_count);
    const char *names[] = {"A", "B", "C", "D"};
    for (int k = 0; k < 4; ++k) EXPECT_STREQ(names[k], t.activities[k].name);
    EXPECT_EQ(1, t.activities[0].start);
    EXPECT_EQ(2, t.activities[0].end);
    EXPECT_FLOAT_EQ(25.0f, t.activities[1].pessimistic);
    EXPECT_FLOAT_EQ(0.4f, t.activities[3].label_pos);
    // 0.15 of the 640 pixels, 0.5 of the 368 rows above y 80.
    EXPECT_EQ(96, t.vertices[0].x);
    EXPECT_EQ(264, t.vertices[0].y);
    EXPECT_FLOAT_EQ(11.0f, g_pertg_results[1].te);
    EXPECT_STREQ("TEST.Z72", g_task_name);
    EXPECT_TRUE(showed("Wczytanie zadania z pliku")) << seen;
}

TEST_F(PertgFileTest, RefusesWhatIsNotATask) {
    const std::string BAD = "Błędne dane w pliku"_mz;
    struct Case {
        const char *what;
        std::string content, message;
    } cases[] = {
        {"no events", replaced(GOOD, "4\n4\n", "0\n4\n"), BAD},
        {"ten events", replaced(GOOD, "4\n4\n", "10\n4\n"), BAD},
        {"sixteen activities", replaced(GOOD, "4\n4\n", "4\n16\n"), BAD},
        {"a word for a count", replaced(GOOD, "4\n4\n", "4\nx\n"), BAD},
        {"a backward activity", replaced(GOOD, " 3  4 ", " 4  3 "), BAD},
        {"an activity from an event to itself", replaced(GOOD, " 3  4 ", " 3  3 "), BAD},
        {"a start beyond 16 bits", replaced(GOOD, " 3  4 ", " 65539  65540 "), BAD},
        {"a time of 1000", replaced(GOOD, "25.0", "1000.0"), BAD},
        {"a negative time", replaced(GOOD, "  8.0", " -1.0"), BAD},
        {"a time that is no number", replaced(GOOD, "  6.0", "  nan"), BAD},
        {"an infinite time", replaced(GOOD, "  6.0", "  inf"), BAD},
        {"a time with two decimals", replaced(GOOD, "  9.0", "  9.25"), BAD},
        {"a time with a hundredth", replaced(GOOD, "  9.0", "  9.01"), BAD},
        // Judged as written: each of these is 9.0 as a float.
        {"a time with a hundred-millionth", replaced(GOOD, "  9.0", "  9.00000001"), BAD},
        {"a time with a billionth", replaced(GOOD, "  9.0", "  9.000000001"), BAD},
        {"two decimals by an exponent", replaced(GOOD, "  9.0", "  925e-2"), BAD},
        {"a time of more than 31 characters", replaced(GOOD, "  9.0", "  9." + std::string(40, '0')), BAD},
        {"a time with a second point", replaced(GOOD, "  9.0", "  9.0.5"), BAD},
        {"a name of four letters", replaced(GOOD, "0.500000 A", "0.500000 ABCD"), BAD},
        {"a label far off its arc", replaced(GOOD, "0.400000", "5.000000"), BAD},
        {"an event outside the area", replaced(GOOD, "0.1500 0.5000", "1.5000 0.5000"), BAD},
        {"a file that ends inside an activity", EVENTS + B + A + C + " 3 ", BAD},
        // A NUL byte would end the name or number it stands in: "D<NUL>EF"
        // would be D.
        {"a NUL inside a name", replaced(GOOD, "0.400000 D", "0.400000 D\0EF"s), BAD},
        {"a NUL inside a time", replaced(GOOD, "  9.0", "  9\000.5"s), BAD},
        {"a NUL after the last line", GOOD + "\0"s, BAD},
        // A CR that ends no line parts words as a blank does: a name ends
        // at it, and what follows is no event number.
        {"a lone CR inside a name", replaced(GOOD, "0.500000 B", "0.500000 B\rX"), BAD},
        {"an event number beyond the events", replaced(GOOD, " 3  4 ", " 5  6 "),
         "Nieprawidłowy numer zdarzenia początkowego dla czynności 5 - 6"_mz},
        {"an end beyond the events", replaced(GOOD, " 3  4 ", " 3  7 "),
         "Nieprawidłowy numer zdarzenia końcowego dla czynności 3 - 7"_mz},
        {"two activities between one pair", replaced(GOOD, " 3  4 ", " 1  2 "),
         "Czynność 1 - 2 jest zdefiniowana więcej niż raz"_mz},
        {"an event without activities",
         replaced(EVENTS, "4\n4\n", "5\n4\n") + "0.9000 0.5000 \n" + B + A + replaced(C, " 2  4 ", " 2  5 ") +
             replaced(D, " 3  4 ", " 3  5 "),
         "Zdarzenie 4 nie jest połączone z żadnym innym zdarzeniem"_mz},
        {"an event nothing leaves", replaced(EVENTS, "4\n4\n", "4\n3\n") + B + A + D,
         "Zdarzenie 2 nie może być zdarzeniem końcowym"_mz},
        {"an event nothing reaches", replaced(EVENTS, "4\n4\n", "4\n3\n") + A + C + D,
         "Zdarzenie 3 nie może być zdarzeniem początkowym"_mz},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, read(c.content));
        EXPECT_TRUE(showed(c.message)) << seen;
    }
}

// A CR that ends no line parts two numbers as a blank does: B's times are
// 10 and 25, not 10.025 with a stray ".0".
TEST_F(PertgFileTest, ALoneCrBetweenTwoNumbersPartsThem) {
    ASSERT_EQ(1, read(replaced(GOOD, "  10.0  25.0", "  10.0\r25.0")));
    const PertActivity &b = g_pertg_task.activities[1];
    EXPECT_STREQ("B", b.name);
    EXPECT_FLOAT_EQ(1.0f, b.optimistic);
    EXPECT_FLOAT_EQ(10.0f, b.most_likely);
    EXPECT_FLOAT_EQ(25.0f, b.pessimistic);
    EXPECT_FLOAT_EQ(0.5f, b.label_pos);
}

// A tenth written with more digits is still a tenth; the largest time too.
TEST_F(PertgFileTest, TimesOfWholeTenthsLoadHoweverWritten) {
    ASSERT_EQ(1, read(replaced(replaced(GOOD, "  9.0", "  9.500"), "  25.0", " 999.9")));
    EXPECT_FLOAT_EQ(9.5f, g_pertg_task.activities[3].most_likely);
    EXPECT_FLOAT_EQ(999.9f, g_pertg_task.activities[1].pessimistic);
    struct Case {
        const char *written;
        float time;
    } cases[] = {{"9.0000000000000000000000000", 9.0f}, {"95e-1", 9.5f}, {"0.95E1", 9.5f},
                 {"+9.", 9.0f},  {"9", 9.0f}, {"900e-2", 9.0f}, {"90000000000000000000e-19", 9.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written);
        ASSERT_EQ(1, read(replaced(GOOD, "  9.0", std::string("  ") + c.written)));
        EXPECT_EQ(c.time, g_pertg_task.activities[3].most_likely);
    }
}

TEST_F(PertgFileTest, ANameMissingAtTheEndStaysEmpty) {
    ASSERT_EQ(1, read(EVENTS + B + A + C + " 3  4   6.0   9.0  12.0 0.400000"));
    EXPECT_STREQ("", g_pertg_task.activities[3].name);
    EXPECT_FLOAT_EQ(0.4f, g_pertg_task.activities[3].label_pos);
}

TEST_F(PertgFileTest, WrittenAndReadBackTheSame) {
    set_budowa();
    PertTask &t = g_pertg_task;
    // Places on no round fraction of the area, and a dragged label.
    const Vertex places[] = {{61, 113, 0}, {133, 401, 0}, {287, 159, 0}, {351, 377, 0}, {467, 251, 0}, {541, 414, 0}};
    for (int i = 0; i < 6; ++i) t.vertices[i] = places[i];
    t.activities[3].label_pos = 0.1234f;
    t.activities[6].label_pos = -0.05f;
    const PertTask written = t;
    g_main_stream = pl_fopen_replace("ROUND.Z72", 1);
    ASSERT_EQ(1, prog_write_task());
    ASSERT_EQ(0, std::fclose(g_main_stream));
    g_main_stream = nullptr;

    std::ifstream in("ROUND.Z72", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, file.find(" 2  5   2.0   4.0  12.0 0.123400 D \r\n")) << file;

    ASSERT_EQ(1, read(file));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written.vertices[i].x, t.vertices[i].x);
        EXPECT_EQ(written.vertices[i].y, t.vertices[i].y);
    }
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(written.activities[k].start, t.activities[k].start);
        EXPECT_EQ(written.activities[k].end, t.activities[k].end);
        EXPECT_FLOAT_EQ(written.activities[k].most_likely, t.activities[k].most_likely);
        EXPECT_NEAR(written.activities[k].label_pos, t.activities[k].label_pos, 1e-6);
        EXPECT_STREQ(written.activities[k].name, t.activities[k].name);
    }
}

TEST_F(PertgFileTest, SmallestAndLargestTasksReadBackAsWritten) {
    // One activity between two events; and 9 events with 15 activities
    // (every event to the next two) whose times reach 999.9, with names of
    // 3 characters, labels at both ends of their range and events in the
    // corners of the drawing area.
    const Box &area = g_drawing_area;
    PertTask large{};
    large.vertex_count = PERTG_MAX_EVENTS;
    const int16_t xs[] = {area.x1, area.x2, area.x1, area.x2, 320, 1, 638, 100, 500};
    const int16_t ys[] = {area.y1, area.y1, area.y2, area.y2, 240, 200, 300, 90, 380};
    for (int i = 0; i < PERTG_MAX_EVENTS; ++i) large.vertices[i] = {xs[i], ys[i], 0};
    int k = 0;
    for (int e = 1; e < PERTG_MAX_EVENTS; ++e)
        for (int step = 1; step <= 2 && e + step <= PERTG_MAX_EVENTS; ++step, ++k) {
            PertActivity &a = large.activities[k];
            a.start = static_cast<int16_t>(e);
            a.end = static_cast<int16_t>(e + step);
            a.optimistic = k % 2 ? 0.0f : 0.5f + static_cast<float>(k);
            a.most_likely = 100.5f + static_cast<float>(k);
            a.pessimistic = k % 3 ? PERTG_MAX_TIME : 998.5f;
            a.label_pos = k % 2 ? -1.0f : k % 4 ? 2.0f : 0.125f;
            std::snprintf(a.name, sizeof a.name, "%c%02d", 'A' + k, k);
        }
    large.activity_count = static_cast<int16_t>(k);
    ASSERT_EQ(PERTG_MAX_ACTIVITIES, k);
    set_task(2, {{1, 2, 0, 0, 0, "A"}});
    g_pertg_task.activities[0].label_pos = 0.5f;
    const PertTask small = g_pertg_task;
    for (const PertTask &task : {small, large}) {
        SCOPED_TRACE(task.activity_count);
        g_pertg_task = task;
        g_main_stream = pl_fopen_replace("ROUND.Z72", 1);
        ASSERT_EQ(1, prog_write_task());
        ASSERT_EQ(0, std::fclose(g_main_stream));
        g_main_stream = nullptr;
        std::ifstream in("ROUND.Z72", std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(1, read(file)) << file << seen;
        const PertTask &t = g_pertg_task;
        ASSERT_EQ(task.vertex_count, t.vertex_count);
        for (int i = 0; i < task.vertex_count; ++i) {
            EXPECT_EQ(task.vertices[i].x, t.vertices[i].x) << i;
            EXPECT_EQ(task.vertices[i].y, t.vertices[i].y) << i;
        }
        ASSERT_EQ(task.activity_count, t.activity_count);
        for (int i = 0; i < task.activity_count; ++i) {
            const PertActivity &a = task.activities[i], &b = t.activities[i];
            EXPECT_EQ(a.start, b.start) << i;
            EXPECT_EQ(a.end, b.end) << i;
            EXPECT_EQ(a.optimistic, b.optimistic) << i;
            EXPECT_EQ(a.most_likely, b.most_likely) << i;
            EXPECT_EQ(a.pessimistic, b.pessimistic) << i;
            EXPECT_EQ(a.label_pos, b.label_pos) << i;
            EXPECT_STREQ(a.name, b.name) << i;
        }
    }
}

}  // namespace
