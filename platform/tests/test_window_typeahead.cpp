// Keys typed into the terminal a graphic program was started from: the
// program reads its window only, so what waits in the terminal, typed
// before the window showed or while it was open, is thrown away, and the
// launcher that reads the terminal next never sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend.h"
#include "graphics.h"

namespace {

// Reads what the terminal shows until `part` has come or 5 s have passed.
bool shows(int master, const std::string &part) {
    std::string seen;
    while (seen.find(part) == std::string::npos) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return false;
        char buf[256];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<size_t>(n));
    }
    return true;
}

// Types a line into the terminal and waits for its echo: then it waits in
// the terminal's input.
void type_line(int master, const char *line) {
    const std::string keys = std::string(line) + "\r";
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master, keys.data(), keys.size()));
    ASSERT_TRUE(shows(master, std::string(line) + "\r\n"));
}

char wait_for(int fd) {
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : 0;
}

TEST(WindowTypeahead, KeysWaitingInTheTerminalAreThrownAwayWhenTheWindowOpensAndCloses) {
    int master = -1, slave = -1;
    ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
    int to_child[2], to_parent[2];
    ASSERT_EQ(0, pipe(to_child));
    ASSERT_EQ(0, pipe(to_parent));
    const pid_t pid = fork();
    if (pid == 0) {
        // What waits in the terminal's input (whole lines) is told to the
        // test as one byte after each step.
        auto tell = [&] {
            int waiting = -1;
            ioctl(STDIN_FILENO, FIONREAD, &waiting);
            const char c = static_cast<char>('0' + (waiting > 9 ? 9 : waiting < 0 ? 9 : waiting));
            (void)!write(to_parent[1], &c, 1);
        };
        close(to_child[1]);
        close(to_parent[0]);
        dup2(slave, STDIN_FILENO);
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "VESTRAL_KEYS"}) unsetenv(name);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pl_use_backend(&pl_window_backend);
        if (wait_for(to_child[0]) != 'o') std::_Exit(2);
        pl_gr_open();
        tell();
        if (wait_for(to_child[0]) != 'c') std::_Exit(2);
        pl_gr_close();
        tell();
        // _Exit: the video driver's leftovers are no leak to report.
        std::_Exit(0);
    }
    ASSERT_GT(pid, 0);
    // A child that dies makes the reads below end, not wait.
    close(to_child[0]);
    close(to_parent[1]);
    // Typed before the window opened.
    type_line(master, "7");
    ASSERT_EQ(1, write(to_child[1], "o", 1));
    EXPECT_EQ('0', wait_for(to_parent[0]));
    // Typed into the terminal while the window was open.
    type_line(master, "1");
    ASSERT_EQ(1, write(to_child[1], "c", 1));
    EXPECT_EQ('0', wait_for(to_parent[0]));
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {master, slave, to_child[1], to_parent[0]}) close(fd);
}

}  // namespace
