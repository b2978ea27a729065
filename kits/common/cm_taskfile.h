// How much of a task file is read. A task file holds words - numbers, and
// in the graphic family short names - between blanks and line ends, and a
// task of its kind with the largest counts has a known number of them. No
// reader takes a word of more than 63 characters, so a file of more than
// 64 bytes a word, plus 4 KiB for blank lines and the like, holds no task
// of that kind that the program could read: it is refused at once, and a
// reading never goes beyond that size.
#pragma once

constexpr unsigned long long CM_TASK_WORD_BYTES = 64;
constexpr unsigned long long CM_TASK_SPARE_BYTES = 4096;

// The largest task file of a kind whose largest task has `words` words.
constexpr unsigned long long cm_task_file_max(unsigned long long words) {
    return words * CM_TASK_WORD_BYTES + CM_TASK_SPARE_BYTES;
}
