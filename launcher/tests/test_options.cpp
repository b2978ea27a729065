// The launcher's command line: each group of options a pass of its own,
// the first matching argument deciding, words in upper or lower case.
#include <string>
#include <vector>

#include "ln_fixture.h"

namespace {

class Options : public LauncherTest {};

TEST_F(Options, EachGroupTakesTheFirstArgumentThatMatchesIt) {
    struct Case {
        std::vector<std::string> args;
        Words want;
        int colours, title;
    } cases[] = {
        {{}, {0, 0, 2, 0}, 0, 0},
        // Letters and driver: "/E" means no driver whatever the letters.
        {{"/e", "/l"}, {1, 3, 2, 0}, 0, 0},
        {{"/l", "/e"}, {1, 3, 2, 0}, 0, 0},
        {{"/L"}, {1, 1, 2, 0}, 0, 0},
        {{"/N"}, {2, 2, 2, 0}, 0, 0},
        {{"/n", "/E"}, {2, 3, 2, 0}, 0, 0},
        {{"/E"}, {0, 3, 2, 0}, 0, 0},
        {{"/M", "/L"}, {0, 0, 2, 0}, 0, 0},
        {{"/L", "/M"}, {1, 1, 2, 0}, 0, 0},
        // Printer letters and printer: three characters count.
        {{"/DMX"}, {0, 0, 0, 0}, 0, 0},
        {{"/dm"}, {0, 0, 0, 0}, 0, 0},
        {{"/da"}, {0, 0, 2, 1}, 0, 0},
        {{"/DL", "/DA"}, {0, 0, 1, 1}, 0, 0},
        {{"/DI", "/DA"}, {0, 0, 2, 0}, 0, 0},
        {{"/DN", "/dm"}, {0, 0, 2, 0}, 0, 0},
        // "/DN" is no "/N", "/DM" no "/M".
        {{"/DN", "/L"}, {1, 1, 2, 0}, 0, 0},
        // A word spelt in mixed case is no option.
        {{"/Dm", "/dA", "/dN"}, {0, 0, 2, 0}, 0, 0},
        {{"-m", "M", "x/s"}, {0, 0, 2, 0}, 0, 0},
        {{"/c"}, {0, 0, 2, 0}, 1, 0},
        {{"/C", "/s"}, {0, 0, 2, 0}, 1, 1},
        {{"/S"}, {0, 0, 2, 0}, 0, 1},
        {{"/s"}, {0, 0, 2, 0}, 0, 1},
        // Everything at once, as "start_.ini" hands it over.
        {{"/L", "/E", "/DL", "/DA", "/C"}, {1, 3, 1, 1}, 1, 0},
    };
    for (const Case &c : cases) {
        std::vector<std::string> storage = {"launcher"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char *> argv;
        for (std::string &s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        const int argc = static_cast<int>(storage.size());
        std::string shown;
        for (const std::string &a : c.args) shown += a + " ";

        set_words({2, 1, 0, 1});  // whatever an earlier run left
        g_read_colors_def = 1;
        ln_read_options(argc, argv.data());
        EXPECT_EQ(c.want, words_now()) << shown;
        EXPECT_EQ(c.colours, g_read_colors_def) << shown;
        EXPECT_EQ(c.title, ln_title_screen_wanted(argc, argv.data())) << shown;
    }
}

}  // namespace
