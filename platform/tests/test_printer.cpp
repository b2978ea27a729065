#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "backend.h"
#include "printer.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using test_env::TempDir;
using test_env::Var;

// A stand-in for the spooler: this test program itself, started under the
// name "lp" through a link, copies the file it is given to the path in
// VESTRAL_TEST_LP_COPY and ends before any test runs. It fails (code 1) when
// it cannot, and with code 2 when it was not called as "lp FILE". With
// VESTRAL_TEST_LP_PID it first writes its process id to that file and
// takes 10 seconds.
const bool acting_as_lp = [] {
    const char *copy_to = std::getenv("VESTRAL_TEST_LP_COPY");
    if (!copy_to) return false;
    std::string cmdline = test_env::read_file("/proc/self/cmdline");
    std::vector<std::string> args;
    for (std::size_t i = 0; i < cmdline.size();) {
        std::size_t end = cmdline.find('\0', i);
        if (end == std::string::npos) end = cmdline.size();
        args.push_back(cmdline.substr(i, end - i));
        i = end + 1;
    }
    if (args.size() != 2 || args[0] != "lp") _exit(2);
    if (const char *pid_file = std::getenv("VESTRAL_TEST_LP_PID")) {
        test_env::write_file(pid_file, std::to_string(getpid()));
        sleep(10);
    }
    std::string job = test_env::read_file(args[1]);
    int fd = ::open(copy_to, O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (fd < 0) _exit(1);
    bool ok = ::write(fd, job.data(), job.size()) == static_cast<ssize_t>(job.size());
    ::close(fd);
    _exit(ok ? 0 : 1);
}();

TEST(Printer, FileReceivesExactlyTheBytesWritten) {
    TempDir dir;
    fs::path file = dir / "printer.txt";
    Var printer("VESTRAL_PRINTER", file.c_str());
    EXPECT_EQ(PL_PRINTER_READY, pl_printer_status());
    EXPECT_FALSE(fs::exists(file));  // asking leaves no empty printout behind
    const char first[] = "Raport\r\n";
    const char second[] = {'\0', '\xA7', '\x0C'};  // a NUL, a Mazovia letter, a form feed
    EXPECT_EQ(1, pl_printer_write(first, 8));
    EXPECT_EQ(1, pl_printer_write(second, 3));
    EXPECT_EQ(1, pl_printer_end_job());
    EXPECT_EQ(std::string("Raport\r\n\0\xA7\x0C", 11), test_env::read_file(file));
    EXPECT_EQ(1, pl_printer_write("more", 4));  // appended to what is there
    EXPECT_EQ(std::string("Raport\r\n\0\xA7\x0Cmore", 15), test_env::read_file(file));
    EXPECT_EQ(PL_PRINTER_READY, pl_printer_status());
}

TEST(Printer, AFileThatCannotBeWrittenIsNotReady) {
    TempDir dir;
    for (fs::path bad : {dir / "missing" / "printer.txt", dir.path, fs::path()}) {
        Var printer("VESTRAL_PRINTER", bad.c_str());
        EXPECT_EQ(PL_PRINTER_NOT_READY, pl_printer_status()) << bad;
        EXPECT_EQ(0, pl_printer_write("x", 1)) << bad;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(Printer, WithoutAFileOrASpoolerThePrinterIsNotReady) {
    TempDir dir;
    Var printer("VESTRAL_PRINTER", nullptr);
    Var path("PATH", dir.path.c_str());
    EXPECT_EQ(PL_PRINTER_NOT_READY, pl_printer_status());
    EXPECT_EQ(0, pl_printer_write("x", 1));
    EXPECT_EQ(1, pl_printer_end_job());  // nothing was spooled
}

TEST(Printer, OnlyAbsolutePathEntriesAreSearchedForLp) {
    // An lp in the working folder and in a folder below it: PATH entries
    // that name them relative to the working folder ("", ".", "bin",
    // "./bin", "../x/bin") never reach them; the same folder named from the
    // root does.
    TempDir dir;
    fs::create_directory(dir / "bin");
    for (fs::path lp : {dir / "lp", dir / "bin" / "lp"}) fs::create_symlink(fs::read_symlink("/proc/self/exe"), lp);
    test_env::Cwd cwd(dir.path);
    Var printer("VESTRAL_PRINTER", nullptr);
    const std::string up = "../" + dir.path.filename().string() + "/bin";
    for (const std::string &entries : {std::string(":/nonexistent"), std::string("."), std::string(".:bin"),
                                       std::string("./bin:/nonexistent"), up, std::string("bin:") + up}) {
        Var path("PATH", entries.c_str());
        EXPECT_EQ(PL_PRINTER_NOT_READY, pl_printer_status()) << entries;
        EXPECT_EQ(0, pl_printer_write("x", 1)) << entries;
    }
    Var path("PATH", (".:" + (dir / "bin").string()).c_str());
    EXPECT_EQ(PL_PRINTER_READY, pl_printer_status());
}

// A directory on PATH holding the stand-in spooler, and a spool directory
// whose emptiness shows that jobs are cleaned up.
struct Spooler {
    TempDir dir;
    fs::path copy = dir / "printed";
    Var printer{"VESTRAL_PRINTER", nullptr};
    Var path;
    Var tmp;
    Spooler() : path("PATH", (dir / "bin").c_str()), tmp("TMPDIR", (dir / "spool").c_str()) {
        fs::create_directory(dir / "bin");
        fs::create_directory(dir / "spool");
        fs::create_symlink(fs::read_symlink("/proc/self/exe"), dir / "bin" / "lp");
    }
};

TEST(Printer, AJobGoesToLpWhenItEnds) {
    Spooler sp;
    Var copy("VESTRAL_TEST_LP_COPY", sp.copy.c_str());
    EXPECT_EQ(PL_PRINTER_READY, pl_printer_status());
    EXPECT_EQ(1, pl_printer_write("abc", 3));
    EXPECT_EQ(1, pl_printer_write("def\r\n", 5));
    EXPECT_EQ(1, test_env::files_in(sp.dir / "spool"));
    EXPECT_FALSE(fs::exists(sp.copy));  // nothing printed before the job ends
    EXPECT_EQ(1, pl_printer_end_job());
    EXPECT_EQ("abcdef\r\n", test_env::read_file(sp.copy));
    EXPECT_EQ(0, test_env::files_in(sp.dir / "spool"));
    EXPECT_EQ(1, pl_printer_end_job());  // a second end has nothing to hand over
    EXPECT_EQ("abcdef\r\n", test_env::read_file(sp.copy));
}

TEST(Printer, AFailingLpFailsTheJob) {
    Spooler sp;
    Var copy("VESTRAL_TEST_LP_COPY", (sp.dir / "missing" / "printed").c_str());
    EXPECT_EQ(1, pl_printer_write("abc", 3));
    EXPECT_EQ(0, pl_printer_end_job());
    EXPECT_EQ(0, test_env::files_in(sp.dir / "spool"));
}

// The spooler may take its time, not forever: one that has not ended
// within the limit is killed, and the job fails without waiting longer.
TEST(Printer, ASpoolerThatDoesNotEndInTimeIsKilledAndTheJobFails) {
    Spooler sp;
    Var copy("VESTRAL_TEST_LP_COPY", sp.copy.c_str());
    Var pid_file("VESTRAL_TEST_LP_PID", (sp.dir / "pid").c_str());
    pl_printer_set_spooler_limit(300);
    EXPECT_EQ(1, pl_printer_write("abc", 3));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, pl_printer_end_job());
    const auto took = std::chrono::steady_clock::now() - start;
    pl_printer_set_spooler_limit(PL_SPOOLER_LIMIT_MS);
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_FALSE(fs::exists(sp.copy));
    EXPECT_EQ(0, test_env::files_in(sp.dir / "spool"));
    // Ended and reaped: this process has no child left, running or not.
    // (On a busy machine the stand-in may be killed before it has even
    // written its pid file, so the check does not rest on that file.)
    EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
    EXPECT_EQ(ECHILD, errno);
    const std::string pid = test_env::read_file(sp.dir / "pid");
    if (!pid.empty()) {
        EXPECT_EQ(-1, kill(std::atoi(pid.c_str()), 0));
        EXPECT_EQ(ESRCH, errno);
    }
}

// A job ends after the program said so on its screen: the screen is shown
// before the wait for the spooler, which may be long.
TEST(Printer, TheScreenIsShownBeforeTheSpoolerRuns) {
    Spooler sp;
    Var copy("VESTRAL_TEST_LP_COPY", sp.copy.c_str());
    static std::string shown_to;
    shown_to = sp.copy.string();
    auto show = [] { test_env::write_file(shown_to, "shown "); };
    auto nothing = [] {};
    auto no_input = [](int, const char *) { return 0; };
    auto no_clock = []() -> uint64_t { return 0; };
    auto no_sleep = [](unsigned) {};
    auto colour = [] { return 1; };
    const PlBackend showing = {"showing", nothing, nothing, show,    no_input, no_clock,
                               no_sleep,  nullptr, colour,  nullptr, nullptr,  nullptr};
    EXPECT_EQ(1, pl_printer_write("abc", 3));
    pl_use_backend(&showing);
    EXPECT_EQ(1, pl_printer_end_job());
    pl_use_backend(nullptr);
    EXPECT_EQ("shown abc", test_env::read_file(sp.copy));
}

TEST(PrinterDeathTest, AnUnfinishedJobIsPrintedAtExit) {
    Spooler sp;
    Var copy("VESTRAL_TEST_LP_COPY", sp.copy.c_str());
    EXPECT_EXIT(
        {
            pl_printer_write("xyz", 3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("xyz", test_env::read_file(sp.copy));
    EXPECT_EQ(0, test_env::files_in(sp.dir / "spool"));
}

}  // namespace
