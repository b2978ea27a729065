// How long an idle poll lets the backend wait: never on the first idle polls
// after input, then until input or the deadline of the wait in force on a
// backend that blocks, and a short step of the virtual clock on one that
// does not.
#include <gtest/gtest.h>

#include <vector>

#include "backend.h"
#include "clock.h"
#include "input.h"
#include "keyboard.h"

namespace {

uint64_t now = 0;
std::vector<int> timeouts;
bool key_on_block = false;  // a pump told to wait for input gets a key

void nothing() {}
int pump(int timeout_ms, const char *) {
    timeouts.push_back(timeout_ms);
    if (timeouts.size() > 50) {
        ADD_FAILURE() << "the polls never wait";
        pl_input_key(pl_key::ESC);  // ends whatever loop asks
        return 1;
    }
    if (timeout_ms < 0 && key_on_block) {
        pl_input_key(pl_key::ENTER);
        return 1;
    }
    return 0;
}
uint64_t clock_ms() { return now; }
void sleep_ms(unsigned ms) { now += ms; }
int colour() { return 1; }

const PlBackend recorder = {"recorder", nothing, nothing, nothing, pump,    clock_ms,
                            sleep_ms,   nullptr, colour,  nullptr, nullptr, nullptr};

class Poll : public ::testing::Test {
protected:
    void SetUp() override {
        now = 100'000;
        timeouts.clear();
        key_on_block = false;
        pl_input_clear();
        pl_input_activity();
    }
    void TearDown() override {
        pl_input_set_deadline(PL_NO_DEADLINE);
        pl_input_clear();
        pl_use_backend(nullptr);
    }
};

TEST_F(Poll, IdlePollsWaitForInputOrTheDeadline) {
    struct Case {
        const char *name;
        int blocks;
        uint64_t deadline;
        int waits;  // what the third idle poll in a row lets the backend wait
    } cases[] = {
        {"no deadline: until input", 1, PL_NO_DEADLINE, -1},
        {"until the deadline", 1, 100'750, 750},
        {"a deadline that has passed", 1, 99'000, 0},
        {"a virtual clock moves in short steps", 0, PL_NO_DEADLINE, 10},
        {"whatever the deadline", 0, 100'750, 10},
    };
    for (const Case &c : cases) {
        pl_use_backend(&recorder, c.blocks);
        timeouts.clear();
        pl_input_activity();
        PlInputDeadline until(c.deadline);
        pl_input_poll(false, "a key");
        for (int i = 0; i < 3; ++i) pl_input_poll(true, "a key");
        EXPECT_EQ((std::vector<int>{0, 0, 0, c.waits}), timeouts) << c.name;
    }
}

TEST_F(Poll, DeadlinesNestAndAKeyReadWaitsWithoutOne) {
    pl_use_backend(&recorder, 1);
    for (int i = 0; i < 2; ++i) pl_input_poll(true, "a key");  // past the free polls
    timeouts.clear();
    {
        PlInputDeadline outer(101'000);
        pl_input_poll(true, "a key");
        {
            PlInputDeadline inner(PL_NO_DEADLINE);
            pl_input_poll(true, "a key");
        }
        now = 100'400;
        pl_input_poll(true, "a key");

        // Once the outer wait's time is up, a read inside it still sleeps
        // until its key comes instead of spinning.
        now = 102'000;
        key_on_block = true;
        EXPECT_EQ(pl_key::ENTER, pl_key_read());
        for (int i = 0; i < 3; ++i) pl_input_poll(true, "a key");  // the key was input: two free polls
    }
    pl_input_poll(true, "a key");
    EXPECT_EQ((std::vector<int>{1000, -1, 600, -1, 0, 0, 0, -1}), timeouts);
}

}  // namespace
