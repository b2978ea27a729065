// A stream over the given bytes in a temporary file, opened for reading
// from its start as the readers open theirs; closed (and gone) at the end.
#pragma once
#include <cstdio>
#include <string>

struct TempStream {
    FILE *f;
    explicit TempStream(const std::string &bytes) {
        f = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
    }
    ~TempStream() { std::fclose(f); }
    TempStream(const TempStream &) = delete;
    TempStream &operator=(const TempStream &) = delete;
};
