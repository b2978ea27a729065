// Reading a task file. A task file holds words - numbers, and in the
// graphic family short names - between blanks and line ends, and a task of
// its kind with the largest counts has a known number of them. No reader
// takes a word of more than 63 characters, so a file of more than 64 bytes
// a word, plus 4 KiB for blank lines and the like, holds no task of that
// kind that the program could read: it is refused at once, and a reading
// never goes beyond that size.
//
// A task file is text, and no character of it is a NUL byte. The readers
// hold a word as a C string, where a NUL would end it: "5<NUL>7" would be
// read as 5. So a reader first takes the file's bytes whole through
// CmTaskText, which refuses a file that holds a NUL anywhere, and parses
// what it hands over.
#pragma once
#include <cstdio>
#include <string>

constexpr unsigned long long CM_TASK_WORD_BYTES = 64;
constexpr unsigned long long CM_TASK_SPARE_BYTES = 4096;

// The largest task file of a kind whose largest task has `words` words.
constexpr unsigned long long cm_task_file_max(unsigned long long words) {
    return words * CM_TASK_WORD_BYTES + CM_TASK_SPARE_BYTES;
}

// The rest of a task stream, read to its end before it is parsed. The
// stream is only read forwards, never moved, so a text-mode stream of the
// platform (CR LF read as LF) hands over what its reader would have read.
class CmTaskText {
public:
    // Reads `in` from where it stands, at most max bytes; the reading stops
    // at the first NUL byte. A null stream gives a refused text.
    CmTaskText(FILE *in, unsigned long long max);
    ~CmTaskText();
    CmTaskText(const CmTaskText &) = delete;
    CmTaskText &operator=(const CmTaskText &) = delete;

    // The bytes read, as a stream at their start for the reader; null when
    // the file is refused: it holds a NUL byte, could not be read to its
    // end, or holds more than max bytes.
    FILE *stream() const { return stream_; }

private:
    std::string bytes_;
    FILE *stream_ = nullptr;
};
