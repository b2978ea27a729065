// The graphic programs started where nothing can show a window (an SSH
// session, a text console): each says so in one line and ends with 1 at
// once, instead of running unseen and waiting for keys that never come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "harness.h"

namespace {

struct PlainRun {
    int exit_code = -1;
    std::string out, err;
};

// The programs lie beside the test program.
std::string bin_dir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

// Runs a program with no key script and no display of any kind (without
// XDG_RUNTIME_DIR the Wayland client library's probe complains on stderr,
// as in an SSH session). A run that has not ended after the alarm's time
// is killed by it, so the test cannot hang.
PlainRun run_without_display(const std::string &program) {
    PlainRun run;
    const std::string dir = make_scratch_dir("vestral-nodisplay"), exe = bin_dir() + "/" + program;
    if (dir.empty()) return run;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(120);
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "VESTRAL_KEYS",
                                 "VESTRAL_SCREEN", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
            unsetenv(name);
        int in = open("/dev/null", O_RDONLY);
        int out = open((dir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((dir + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(121);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        alarm(30);
        execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
        _exit(122);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(dir + "/stdout");
    run.err = read_file(dir + "/stderr");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

TEST(NoDisplay, EveryGraphicProgramSaysSoInOneLineAndEndsWithOne) {
    for (const char *program :
         {"cpm_graphic", "pert_graphic", "maxflow_graphic", "shortpath_graphic", "spantree_graphic", "dynprog_graphic"}) {
        SCOPED_TRACE(program);
        const PlainRun r = run_without_display(program);
        EXPECT_EQ(1, r.exit_code);  // 142 (128 + SIGALRM): it ran on where nobody sees it
        // The whole of stderr: the message and nothing of SDL's libraries,
        // in lines that an 80-column terminal shows unbroken.
        const std::vector<std::string> lines = split_lines(r.err);
        ASSERT_EQ(2u, lines.size()) << r.err;
        EXPECT_EQ("Brak ekranu graficznego: nie można otworzyć okna", lines[0]);
        EXPECT_EQ('(', lines[1].front()) << r.err;
        EXPECT_EQ(").", lines[1].substr(lines[1].size() - 2)) << r.err;
        for (const std::string &line : lines) EXPECT_LE(utf8_columns(line), 80) << line;
        EXPECT_EQ('\n', r.err.back());
        EXPECT_EQ("", r.out);
    }
}

}  // namespace
