// A command line for the tests: the words after a program name, in the
// argc / argv form a program's entry gets.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct Args {
    std::vector<std::string> words;
    std::vector<char *> argv;
    explicit Args(std::vector<std::string> w) : words(std::move(w)) {
        words.insert(words.begin(), "program");
        for (std::string &s : words) argv.push_back(s.data());
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
};
