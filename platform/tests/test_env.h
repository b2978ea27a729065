// Helpers for tests that touch the process environment, the working
// directory or the file system. Tests run in parallel, so every test gets
// its own directory and puts back whatever it changed.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace test_env {

namespace fs = std::filesystem;

// Sets (or, with nullptr, removes) an environment variable until the end of
// the scope.
class Var {
public:
    Var(const char *name, const char *value) : name_(name) {
        const char *old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Var() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }
    Var(const Var &) = delete;
    Var &operator=(const Var &) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "vestral-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    fs::path operator/(const char *name) const { return path / name; }
};

// Changes the working directory until the end of the scope.
class Cwd {
public:
    explicit Cwd(const fs::path &dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~Cwd() {
        std::error_code ec;
        fs::current_path(old_, ec);
    }
    Cwd(const Cwd &) = delete;
    Cwd &operator=(const Cwd &) = delete;

private:
    fs::path old_;
};

inline std::string read_file(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_file(const fs::path &p, const std::string &bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline int files_in(const fs::path &dir) {
    int n = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace test_env
