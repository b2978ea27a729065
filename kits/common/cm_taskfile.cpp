#include "cm_taskfile.h"

#include <cstring>

CmTaskText::CmTaskText(FILE *in, unsigned long long max) {
    if (!in) return;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
        if (std::memchr(chunk, 0, n) || n > max - bytes_.size()) return;
        bytes_.append(chunk, n);
    }
    if (std::ferror(in)) return;
    // An empty text is a stream that ends at once (the reader refuses it
    // as a file without a task).
    stream_ = fmemopen(bytes_.data(), bytes_.size(), "r");
}

CmTaskText::~CmTaskText() {
    if (stream_) std::fclose(stream_);
}
