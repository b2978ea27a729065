// Programs on a terminal of their own, for the tests of what a program does
// with a real terminal: a pseudo-terminal whose other side the test holds,
// or a pane of a tmux server private to the test. Every wait is bounded, and
// whatever still runs at the end is killed.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>
#include <vector>

// How a command is started on its pseudo-terminal. It always leads a
// session of its own whose controlling terminal that is, in a fresh folder.
struct PtyOptions {
    using Setup = std::function<void(const std::string &dir)>;
    unsigned short cols = 80, rows = 25;
    std::string term = "xterm";
    // Standard input from /dev/null and standard output into the file
    // "out" of the command's folder; the terminal stays its controlling one.
    bool redirected = false;
    // Keys typed before the command starts: they wait in the terminal's
    // input, as keys typed while another program's window was open do.
    std::string typed_before{};
    // Runs in the command's folder just before it starts (files to put
    // there, its environment).
    Setup setup{};
    // As a shell's job: in a process group of its own, the terminal's
    // foreground, under a parent of the terminal's session that waits for
    // it (a stop signal stops only such a program; one whose group has no
    // such parent is not stopped).
    bool as_job = false;
    bool no_core = false;  // no core file when a signal ends it
    // The test keeps the terminal's own side open too, to read its mode
    // once the command has ended.
    bool hold_terminal = false;
    int alarm_seconds = 30;  // a command that still runs then gets SIGALRM
};

class PtySession {
public:
    PtySession(const std::vector<std::string> &command, const PtyOptions &options = {});
    ~PtySession();
    PtySession(const PtySession &) = delete;
    PtySession &operator=(const PtySession &) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0 && job_pid_ != -1 && have_mode_; }
    pid_t pid() const { return job_pid_ > 0 ? job_pid_ : pid_; }  // the job's when it runs as one
    int master() const { return master_; }
    const std::string &dir() const { return dir_; }
    const std::string &seen() const { return seen_; }  // all the command wrote so far

    // Reads what the command writes until `part` has come after the first
    // `from` bytes (true) or the time is up or the terminal closed (false).
    bool wait_for(const std::string &part, int ms, std::size_t from = 0);
    // The same until `part` has come `times` times.
    bool wait_for_times(const std::string &part, int times, int ms);
    // The same for any condition on everything the command wrote so far.
    bool wait_until(const std::function<bool(const std::string &seen)> &done, int ms);
    // Reads what the command writes for ms.
    void read_for(int ms);
    void type(const std::string &keys);
    void resize(unsigned short cols, unsigned short rows);  // the command gets SIGWINCH
    // The exit code (128 + the signal when one ended it) once the command
    // has ended within ms; -1 while it still runs.
    int exit_code(int ms);
    // The signal that stopped the job within ms, 0 when it did not stop.
    int stop_signal(int ms);
    // Whether the terminal's mode is again the one it had before the start
    // (held terminals only).
    bool mode_as_before() const;

private:
    bool read_some(int ms);
    void drain();
    std::string dir_, seen_;
    pid_t pid_ = -1;
    pid_t job_pid_ = 0;  // the program run as a job, -1 when it could not be started
    int master_ = -1, slave_ = -1, job_ = -1;
    bool ended_ = false, have_mode_ = false;
    termios before_{};
};

// A program in a pane of a tmux server of the test's own, its socket in the
// program's folder.
class TmuxPane {
public:
    TmuxPane(const std::string &program, const std::string &term, int cols, int rows);
    ~TmuxPane();
    TmuxPane(const TmuxPane &) = delete;
    TmuxPane &operator=(const TmuxPane &) = delete;

    static bool installed();  // whether there is a tmux to run
    bool started() const { return started_; }
    // The pane's text (escapes = true: with its colours as escapes).
    std::string capture(bool escapes = false);
    // The pane's rows, blanks at both sides trimmed.
    std::vector<std::string> rows();
    std::string cursor_flag();
    void keys(const std::string &names);  // tmux's key names
    // Asks done every 50 ms until it holds (true) or the time is up.
    bool wait_until(const std::function<bool()> &done, int ms);
    // Waits until what get() gives contains part.
    bool wait_for(const std::function<std::string()> &get, const std::string &part, int ms);
    // Waits until a row is `row` whole.
    bool wait_for_row(const std::string &row, int ms);

private:
    int tmux(const std::string &args);
    std::string output(const std::string &args);
    std::string dir_, socket_;
    bool started_ = false;
};
