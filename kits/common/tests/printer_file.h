// Printed output in a file for the length of a test: VESTRAL_PRINTER names
// it while the object lives and is put back as it was afterwards.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

class PrinterFile {
public:
    explicit PrinterFile(const std::string &path) {
        if (const char *p = std::getenv("VESTRAL_PRINTER")) {
            had_ = true;
            saved_ = p;
        }
        point_to(path);
    }
    ~PrinterFile() {
        if (had_) setenv("VESTRAL_PRINTER", saved_.c_str(), 1);
        else unsetenv("VESTRAL_PRINTER");
    }
    PrinterFile(const PrinterFile &) = delete;
    PrinterFile &operator=(const PrinterFile &) = delete;

    void point_to(const std::string &path) {
        path_ = path;
        setenv("VESTRAL_PRINTER", path_.c_str(), 1);
    }
    const std::string &path() const { return path_; }
    // What the printer got so far ("" when nothing reached it).
    std::string printed() const {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

private:
    std::string path_;
    std::string saved_;
    bool had_ = false;
};
