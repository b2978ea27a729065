/*
 * Runs programs on a real terminal rather than through the headless screen file. PtySession opens
 * a pseudo-terminal and forks a child that becomes a session leader with the terminal as its
 * controlling terminal. The child waits on a pipe until any keys typed ahead have been echoed,
 * then runs the command, directly or through run_as_job, which reports the program's pid and stops
 * on a second pipe. Tests type into the master side, wait on everything read back into seen_, and
 * collect the exit code or stop signal; the destructor kills what is left. TmuxPane runs a program
 * in a detached tmux server on a private socket and reads the pane back.
 */
#include "terminal_harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 so poll never receives a negative, that is unlimited, timeout.
int ms_left(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

int exit_code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// In the child that leads the terminal's session: starts the program as its
// job, reports its process id and then the signal of each stop on `report`,
// and ends as the program does (128 + the signal when one ended it).
[[noreturn]] void run_as_job(char *const argv[], int alarm_seconds, int report) {
    const pid_t program = fork();
    if (program == 0) {
        close(report);
        // Both processes set the group and the foreground, so the setup holds whichever of them
        // runs first. SIGTTOU is ignored around tcsetpgrp because a process outside the foreground
        // group calling it would otherwise be stopped.
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        alarm(static_cast<unsigned>(alarm_seconds));
        execv(argv[0], argv);
        _exit(121);
    }
    if (program < 0) _exit(118);
    setpgid(program, program);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, program);
    (void)!write(report, &program, sizeof program);
    for (;;) {
        int status = 0;
        // WUNTRACED makes waitpid report stops as well as the end; each stop is sent as one byte
        // holding its signal, such as SIGTSTP.
        if (waitpid(program, &status, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            _exit(117);
        }
        if (WIFSTOPPED(status)) {
            const unsigned char sig = static_cast<unsigned char>(WSTOPSIG(status));
            (void)!write(report, &sig, 1);
            continue;
        }
        _exit(exit_code_of(status));
    }
}

// A word for the shell, whatever it holds ($TMPDIR names the folders).
std::string shell_word(const std::string &word) {
    std::string q = "'";
    // Each quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
    for (const char ch : word) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

}  // namespace

PtySession::PtySession(const std::vector<std::string> &command, const PtyOptions &options) {
    dir_ = make_scratch_dir("vestral-pty");
    if (dir_.empty() || command.empty()) return;
    winsize ws{};
    ws.ws_col = options.cols;
    ws.ws_row = options.rows;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    // The mode from before the program ran is saved for mode_as_before to compare against.
    have_mode_ = tcgetattr(slave_, &before_) == 0;
    // The child starts the command once the keys typed before are in.
    int go[2], job[2] = {-1, -1};
    // O_CLOEXEC closes the pipe ends in the executed program, so only the harness side and
    // run_as_job, which does not exec, keep them.
    if (pipe2(go, O_CLOEXEC) != 0) return;
    if (options.as_job && pipe2(job, O_CLOEXEC) != 0) {
        close(go[0]);
        close(go[1]);
        return;
    }
    std::vector<char *> argv;
    for (const std::string &word : command) argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        close(go[1]);
        // setsid and then TIOCSCTTY make the pty the controlling terminal of a new session, which
        // tcsetpgrp and job-control signals need.
        if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) != 0) _exit(120);
        if (dup2(slave_, 0) < 0 || dup2(slave_, 1) < 0 || dup2(slave_, 2) < 0) _exit(122);
        close(master_);
        close(slave_);
        char c;
        // The child waits here for the parent's "g"; if the parent closes the pipe without
        // writing, it exits with 119.
        if (read(go[0], &c, 1) != 1) _exit(119);
        if (chdir(dir_.c_str()) != 0) _exit(120);
        unsetenv("VESTRAL_KEYS");
        unsetenv("VESTRAL_SCREEN");
        setenv("TERM", options.term.c_str(), 1);
        if (options.no_core) {
            rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
        }
        // setup runs in the child, inside the run directory and before the exec.
        if (options.setup) options.setup(dir_);
        if (options.redirected) {
            // With redirected set, stdin reads /dev/null and stdout goes to the file "out", while
            // stderr stays on the terminal.
            const int in = open("/dev/null", O_RDONLY), out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(122);
        }
        if (options.as_job) run_as_job(argv.data(), options.alarm_seconds, job[1]);
        alarm(static_cast<unsigned>(options.alarm_seconds));
        execv(argv[0], argv.data());
        _exit(121);
    }
    close(go[0]);
    if (job[1] >= 0) close(job[1]);
    job_ = job[0];
    // Unless hold_terminal is set, the parent's copy of the slave is closed. Reads on the master
    // then fail once the command's side closes it, which ends waits early; holding it keeps
    // mode_as_before usable.
    if (!options.hold_terminal) {
        close(slave_);
        slave_ = -1;
    }
    if (pid_ > 0 && !options.typed_before.empty()) {
        type(options.typed_before);
        // The terminal echoes what it has taken in (a CR as a line end):
        // then all the keys wait in its input.
        std::string echo;
        // A CR is echoed as CR LF. Seeing the whole echo means every typed key is waiting in the
        // terminal's input before the command starts.
        for (char c : options.typed_before) echo += c == '\r' ? std::string("\r\n") : std::string(1, c);
        wait_for(echo, 5000);
    }
    if (pid_ > 0) (void)!write(go[1], "g", 1);
    close(go[1]);
    if (pid_ > 0 && options.as_job) {
        pollfd p{job_, POLLIN, 0};
        // Waits up to 10 s for the job's pid; without it, job_pid_ is -1.
        if (poll(&p, 1, 10000) <= 0 || read(job_, &job_pid_, sizeof job_pid_) != sizeof job_pid_) job_pid_ = -1;
    }
    // Cleared so the echo of the keys typed ahead does not count in later waits.
    seen_.clear();
}

PtySession::~PtySession() {
    if (pid_ > 0 && !ended_) {
        if (job_pid_ > 0) kill(job_pid_, SIGKILL);
        // After setsid the child leads its own group, whose id is pid_, so -pid_ reaches
        // everything left in that group; waitpid then reaps the child.
        kill(-pid_, SIGKILL);  // the session's own group: what the command started there too
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (job_ >= 0) close(job_);
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool PtySession::wait_for(const std::string &part, int ms, std::size_t from) {
    // from is an offset into the text read so far, so output seen before it is skipped.
    return wait_until([&](const std::string &seen) { return seen.find(part, from) != std::string::npos; }, ms);
}

bool PtySession::wait_for_times(const std::string &part, int times, int ms) {
    return wait_until(
        [&](const std::string &seen) {
            int n = 0;
            // Counts occurrences that do not overlap: "aa" is found twice in "aaaa".
            for (std::size_t at = seen.find(part); at != std::string::npos; at = seen.find(part, at + part.size()))
                ++n;
            return n >= times;
        },
        ms);
}

bool PtySession::wait_until(const std::function<bool(const std::string &)> &done, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // The condition is tested before each read, so one already met returns true even when ms
        // is 0. When the master reads nothing more, the last test decides.
        if (done(seen_)) return true;
        const int left = ms_left(end);
        if (left <= 0) return false;
        pollfd p{master_, POLLIN, 0};
        // A poll timeout or interruption just loops; the deadline check ends the wait.
        if (poll(&p, 1, left) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return done(seen_);
        seen_.append(buf, static_cast<std::size_t>(n));
    }
}

void PtySession::read_for(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (int left = ms_left(end); left > 0; left = ms_left(end)) read_some(left);
}

void PtySession::type(const std::string &keys) {
    // The keys must go out in one write; a short write fails the test.
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master_, keys.data(), keys.size()));
}

void PtySession::resize(unsigned short cols, unsigned short rows) {
    winsize ws{};
    ws.ws_col = cols;
    ws.ws_row = rows;
    // Setting the size on the master makes the kernel send SIGWINCH to the terminal's foreground
    // group.
    ASSERT_EQ(0, ioctl(master_, TIOCSWINSZ, &ws));
}

int PtySession::exit_code(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Keeps the terminal's buffer from filling up while the command ends.
        drain();
        int status = 0;
        // Polled every 20 ms with WNOHANG, draining between checks; -1 if the command has not
        // ended by the deadline. ended_ keeps the destructor from killing an already reaped
        // process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            drain();
            return exit_code_of(status);
        }
        if (Clock::now() >= end) return -1;
        usleep(20000);
    }
}

int PtySession::stop_signal(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        drain();
        pollfd p{job_, POLLIN, 0};
        unsigned char sig = 0;
        // One byte from the job pipe is one stop; 0 at the deadline. Without as_job, job_ is -1,
        // poll ignores it, and the call returns 0.
        if (poll(&p, 1, 20) > 0 && read(job_, &sig, 1) == 1) {
            drain();
            return sig;
        }
        if (Clock::now() >= end) return 0;
    }
}

bool PtySession::mode_as_before() const {
    termios now{};
    // Only the four flag words are compared, not control characters or speeds; with the slave
    // closed, the answer is false.
    if (slave_ < 0 || tcgetattr(slave_, &now) != 0) return false;
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag && now.c_lflag == before_.c_lflag &&
           now.c_cflag == before_.c_cflag;
}

bool PtySession::read_some(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    seen_.append(buf, static_cast<std::size_t>(n));
    return true;
}

void PtySession::drain() {
    // Reads until nothing is ready at once.
    while (read_some(0)) {
    }
}

TmuxPane::TmuxPane(const std::string &program, const std::string &term, int cols, int rows) {
    dir_ = make_scratch_dir("vestral-tmux");
    if (dir_.empty()) return;
    socket_ = dir_ + "/socket";
    // exec lets the program replace the shell as the pane's process, and env sets TERM only for
    // it.
    const std::string command = "cd " + shell_word(dir_) + " && exec env TERM=" + shell_word(term) +
                                " " + shell_word(program_path(program));
    // -f /dev/null skips any user configuration; -d starts the session detached, at the given
    // size.
    started_ = tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
                    shell_word(command)) == 0;
}

TmuxPane::~TmuxPane() {
    // The server is private to this socket, so kill-server ends only this pane.
    if (started_) tmux("kill-server");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool TmuxPane::installed() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// -e keeps the escape sequences for colours and attributes.
std::string TmuxPane::capture(bool escapes) { return output(std::string("capture-pane -p") + (escapes ? " -e" : "")); }

std::vector<std::string> TmuxPane::rows() {
    std::vector<std::string> rows = split_lines(capture());
    for (std::string &row : rows) {
        const std::size_t first = row.find_first_not_of(' ');
        // Leading blanks are trimmed too, not only trailing ones; a row of blanks becomes "".
        row = first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
    }
    return rows;
}

std::string TmuxPane::cursor_flag() { return output("display-message -p '#{cursor_flag}'"); }

// names reach the shell unquoted, so tmux key names such as Enter pass as they are, and literal
// text needs its own quoting.
void TmuxPane::keys(const std::string &names) { tmux("send-keys " + names); }

bool TmuxPane::wait_until(const std::function<bool()> &done, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    // Tested at least once, then every 50 ms until the deadline.
    do {
        if (done()) return true;
        usleep(50000);
    } while (Clock::now() < end);
    return false;
}

bool TmuxPane::wait_for(const std::function<std::string()> &get, const std::string &part, int ms) {
    return wait_until([&] { return get().find(part) != std::string::npos; }, ms);
}

bool TmuxPane::wait_for_row(const std::string &row, int ms) {
    return wait_until(
        [&] {
            for (const std::string &r : rows())
                if (r == row) return true;
            return false;
        },
        ms);
}

int TmuxPane::tmux(const std::string &args) {
    // env -u TMUX keeps a surrounding tmux session from affecting the call. The result is system's
    // raw status, 0 on success.
    return std::system(("env -u TMUX tmux -S " + shell_word(socket_) + " " + args + " >/dev/null 2>&1").c_str());
}

std::string TmuxPane::output(const std::string &args) {
    std::string out;
    // Only stdout is captured; stderr is discarded.
    if (FILE *p = popen(("env -u TMUX tmux -S " + shell_word(socket_) + " " + args + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}
