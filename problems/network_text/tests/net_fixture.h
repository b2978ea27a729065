// Common ground of the network programs' tests: the text programs' fixture
// (the kit's state as a program has it after start-up, a working directory
// of the test's own, the steps backend) with keys handed to the program in
// advance (keys(), from the platform's test input).
#pragma once
#include "screen_support.h"
#include "shell_fixture.h"

class NetTest : public TextProgramTest, protected PlatformTestInput {};
