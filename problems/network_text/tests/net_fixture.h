// Common ground of the network programs' tests: the text programs' fixture
// (the kit's state as a program has it after start-up, a working directory
// of the test's own, the steps backend) with keys handed to the program in
// advance.
#pragma once
#include <initializer_list>

#include "shell_fixture.h"

class NetTest : public TextProgramTest {
protected:
    // Keys the program will find waiting, in this order.
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pl_input_key(w);
    }
};
