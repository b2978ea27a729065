// The command line: four passes, each taking the first argument that
// begins with one of its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cm_options.h"
#include "test_args.h"

namespace {

TEST(Options, FourPassesSetTheFourWords) {
    struct Case {
        std::vector<std::string> args;
        int screen, driver, printer, mode;
    } cases[] = {
        {{}, 0, 0, 2, 0},
        {{"/E", "/L"}, 1, 3, 2, 0},
        {{"/L", "/E"}, 1, 3, 2, 0},  // "/E" wins in whatever place
        {{"/e", "/n"}, 2, 3, 2, 0},
        {{"/N", "/M"}, 2, 2, 2, 0},  // the first of a pass wins
        {{"/M"}, 0, 0, 2, 0},
        {{"/l"}, 1, 1, 2, 0},
        {{"/dm"}, 0, 0, 0, 0},
        {{"/DL"}, 0, 0, 1, 0},
        {{"/DN", "/DM"}, 0, 0, 2, 0},
        {{"/da"}, 0, 0, 2, 1},
        {{"/DA", "/DI"}, 0, 0, 2, 1},
        {{"/DI", "/DA"}, 0, 0, 2, 0},
        {{"/DAx"}, 0, 0, 2, 1},  // compared over the word's length
        {{"/Lanything", "/dlx"}, 1, 1, 1, 0},
        {{"x", "/X", "-L", "/", "/D"}, 0, 0, 2, 0},  // no option word
        {{"/Dm", "/dA", "/dN"}, 0, 0, 2, 0},         // spelt in mixed case: no option word
        {{"/E", "/L", "/DM", "/DA", "/N", "/DL", "/DI"}, 1, 3, 0, 1},
    };
    for (const Case &c : cases) {
        Args a(c.args);
        std::string name;
        for (const std::string &w : c.args) name += w + " ";
        g_screen_letters = g_driver_mode = g_printer_letters = g_printer_mode = 9;
        cm_read_options(a.argc(), a.argv.data());
        EXPECT_EQ(c.screen, g_screen_letters) << name;
        EXPECT_EQ(c.driver, g_driver_mode) << name;
        EXPECT_EQ(c.printer, g_printer_letters) << name;
        EXPECT_EQ(c.mode, g_printer_mode) << name;
    }
}

}  // namespace
