#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "dos.h"
#include "textfile.h"

namespace {

// A stream's buffer of `size` bytes; 0 for none.
int set_buffer(FILE *f, size_t size) {
    return size == 0 ? std::setvbuf(f, nullptr, _IONBF, 0) : std::setvbuf(f, nullptr, _IOFBF, size);
}

class TextFile : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "vestral-textfile-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string raw(const std::string &name) {
        std::ifstream f(dir + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    void put(const std::string &name, const std::string &bytes) {
        std::ofstream f(dir + "/" + name, std::ios::binary);
        f << bytes;
    }
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir)) ++n;
        return n;
    }
};

TEST_F(TextFile, LinesAreWrittenWithCrLfAndReadBackWithout) {
    std::string path = dir + "/a.txt";
    FILE *f = pl_fopen_text(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "1 2\n3.5\n\f");
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ("1 2\r\n3.5\r\n\f", raw("a.txt"));

    f = pl_fopen_text(path.c_str(), "r");
    ASSERT_NE(nullptr, f);
    char line[32];
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("1 2\n", line);
    double a = 0;
    ASSERT_EQ(1, std::fscanf(f, "%lf", &a));
    EXPECT_EQ(3.5, a);
    std::fclose(f);
}

TEST_F(TextFile, ReadersAcceptBothLineEnds) {
    put("lf.txt", "ab\ncd\n");
    put("crlf.txt", "ab\r\ncd\r\n");
    for (const char *name : {"lf.txt", "crlf.txt"}) {
        FILE *f = pl_fopen_text((dir + "/" + name).c_str(), "r");
        ASSERT_NE(nullptr, f);
        std::string all;
        int c;
        while ((c = std::fgetc(f)) != EOF) all += static_cast<char>(c);
        std::fclose(f);
        EXPECT_EQ("ab\ncd\n", all) << name;
    }
}

// Only a CR straight before an LF belongs to a line end; any other CR is a
// byte of the text: "1<CR>4.0" must stay two numbers for its reader, never
// become 14.0.
TEST_F(TextFile, OnlyTheCrOfACrLfPairIsDropped) {
    struct Case {
        const char *what;
        std::string bytes, text;
    } cases[] = {
        {"CR LF line ends", "1 2\r\n3.5\r\n", "1 2\n3.5\n"},
        {"a lone CR inside a number", "1\r4.0\r\n", "1\r4.0\n"},
        {"a lone CR before the last digit", "4.0\r5", "4.0\r5"},
        {"a CR at the end of the file", "7\r", "7\r"},
        {"nothing but a CR", "\r", "\r"},
        {"CR CR LF", "a\r\r\nb", "a\r\nb"},
        {"LF CR", "a\n\rb\n", "a\n\rb\n"},
        {"CRs only", "\r\r\r", "\r\r\r"},
    };
    for (const Case &c : cases) {
        put("T.Z71", c.bytes);
        const std::string path = dir + "/T.Z71";
        for (int opened = 0; opened < 2; ++opened) {
            FILE *f = opened == 0 ? pl_fopen_text(path.c_str(), "r") : pl_fopen_read(path.c_str(), 1, 100);
            ASSERT_NE(nullptr, f) << c.what;
            std::string got;
            for (int ch; (ch = std::fgetc(f)) != EOF;) got += static_cast<char>(ch);
            EXPECT_FALSE(std::ferror(f)) << c.what;
            std::fclose(f);
            EXPECT_EQ(c.text, got) << c.what << (opened == 0 ? " (pl_fopen_text)" : " (pl_fopen_read)");
        }
        // Read as bytes, every CR stays.
        FILE *f = pl_fopen_read(path.c_str(), 0, 100);
        ASSERT_NE(nullptr, f);
        std::string got;
        for (int ch; (ch = std::fgetc(f)) != EOF;) got += static_cast<char>(ch);
        std::fclose(f);
        EXPECT_EQ(c.bytes, got) << c.what << " (bytes)";
    }
}

// A CR LF pair may fall on the edge between two reads of the file, or of
// the stream's buffer: it is still one line end, and a lone CR at such an
// edge is still kept. The line ends stand close together, and the file is
// read from several shifts of them, so that some pair and some lone CR
// meet every edge. Every buffer size the stream may be given, down to none,
// reads the same text, which a plain replacement of CR LF by LF gives.
TEST_F(TextFile, ACrLfPairOnTheEdgeOfAReadIsStillALineEnd) {
    const char *const ends[] = {"\r\n", "\n", "\r", "\r\r\n", " \r\n"};
    std::string lines;
    for (int i = 0; lines.size() < 20000; ++i) lines += std::string(static_cast<size_t>(i % 4), 'x') + ends[i % 5];
    const std::string path = dir + "/LONG.TXT";
    for (const size_t shift : {0, 1, 2, 3}) {
        const std::string bytes = std::string(shift, 'y') + lines;
        std::string text = bytes;
        for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
        put("LONG.TXT", bytes);
        for (const size_t buffer : {0, 1, 2, 7, 4095, 4096, 4097, 8192}) {
            FILE *f = pl_fopen_text(path.c_str(), "r");
            ASSERT_NE(nullptr, f);
            ASSERT_EQ(0, set_buffer(f, buffer));
            std::string got;
            char chunk[333];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) got.append(chunk, n);
            EXPECT_FALSE(std::ferror(f)) << buffer;
            EXPECT_EQ(text, got) << "shift " << shift << ", buffer " << buffer;
            // Back at the start, the same text again: nothing read ahead
            // is left over from before.
            ASSERT_EQ(0, std::fseek(f, 0, SEEK_SET));
            got.clear();
            for (int ch; (ch = std::fgetc(f)) != EOF;) got += static_cast<char>(ch);
            EXPECT_EQ(text, got) << "shift " << shift << ", buffer " << buffer << ", read again";
            std::fclose(f);
        }
    }
}

TEST_F(TextFile, ReplacementIsAllOrNothing) {
    std::string path = dir + "/TASK.Z71";
    put("TASK.Z71", "old\r\n");
    FILE *f = pl_fopen_replace(path.c_str(), 1);
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "new\n");
    EXPECT_EQ("old\r\n", raw("TASK.Z71"));  // nothing visible before the close
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ("new\r\n", raw("TASK.Z71"));

    // A rename that fails (a folder has taken the name meanwhile) leaves
    // what stands there and no temporary behind.
    f = pl_fopen_replace(path.c_str(), 1);
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "partial\n");
    ASSERT_EQ(0, std::fflush(f));
    ASSERT_EQ(0, unlink(path.c_str()));
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    EXPECT_EQ(EOF, std::fclose(f));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(1, entries());  // no temporary file left behind

    // A writing given up by its caller replaces nothing either.
    ASSERT_EQ(0, rmdir(path.c_str()));
    put("TASK.Z71", "old\r\n");
    f = pl_fopen_replace(path.c_str(), 1);
    ASSERT_NE(nullptr, f);
    std::fprintf(f, "half a task\n");
    EXPECT_EQ(EOF, pl_fclose_replace(f, 0));
    EXPECT_EQ("old\r\n", raw("TASK.Z71"));
    EXPECT_EQ(1, entries());
}

// Sets a limit on the size of files this process writes until the end of
// the scope; writing beyond it then fails with EFBIG (its signal ignored),
// as a full disk fails a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : old_signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }

private:
    struct rlimit old_;
    void (*old_signal_)(int);
};

TEST_F(TextFile, AWriteThatFailsLeavesTheOldFile) {
    // The new task does not fit: the write itself fails, the close says so,
    // and the old task stays, with no temporary beside it.
    const std::string path = dir + "/TASK.Z71";
    put("TASK.Z71", "old\r\n");
    const std::string big(64 * 1024, '7');
    for (int text : {1, 0}) {
        FILE *f = pl_fopen_replace(path.c_str(), text);
        ASSERT_NE(nullptr, f);
        {
            FileSizeLimit limit(4096);
            std::fputs(big.c_str(), f);
            std::fputc('\n', f);
            std::fflush(f);
        }
        EXPECT_TRUE(std::ferror(f)) << text;
        EXPECT_EQ(EOF, std::fclose(f)) << text;
        EXPECT_EQ("old\r\n", raw("TASK.Z71")) << text;
        EXPECT_EQ(1, entries()) << text;
    }
    // A trace file written in place tells the same failure at its close.
    FILE *trace = pl_fopen_text((dir + "/trace.!!!").c_str(), "w");
    ASSERT_NE(nullptr, trace);
    {
        FileSizeLimit limit(4096);
        std::fputs(big.c_str(), trace);
        std::fflush(trace);
    }
    EXPECT_TRUE(std::ferror(trace));
    std::fclose(trace);
}

TEST_F(TextFile, BinaryReplacementKeepsBytes) {
    std::string path = dir + "/G.Z50";
    FILE *f = pl_fopen_replace(path.c_str(), 0);
    ASSERT_NE(nullptr, f);
    std::fwrite("a\nb\r", 1, 4, f);
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ(std::string("a\nb\r"), raw("G.Z50"));
}

TEST_F(TextFile, ReplacementInAMissingDirectoryFailsAtOnce) {
    EXPECT_EQ(nullptr, pl_fopen_replace((dir + "/none/X.TXT").c_str(), 1));
    EXPECT_EQ(nullptr, pl_fopen_text((dir + "/none/X.TXT").c_str(), "w"));
}

TEST_F(TextFile, OnlyAPlainFileIsOpened) {
    // A FIFO, a device or a folder under the name of a report, the log or
    // a task, directly or through a link, is refused at once, for reading
    // and for writing, in place or by replacement, each with the same
    // error; an alarm turns a hang into a failure.
    ASSERT_EQ(0, mkfifo((dir + "/trace.!!!").c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/zero", (dir + "/error").c_str()));
    ASSERT_EQ(0, symlink("trace.!!!", (dir + "/trace1.!!!").c_str()));
    ASSERT_EQ(0, mkdir((dir + "/TASK.Z71").c_str(), 0755));
    ASSERT_EQ(0, symlink("TASK.Z71", (dir + "/TASK.Z70").c_str()));
    const struct {
        const char *name;
        int error;
    } cases[] = {{"trace.!!!", EINVAL}, {"error", EINVAL}, {"trace1.!!!", EINVAL}, {"TASK.Z71", EISDIR}, {"TASK.Z70", EISDIR}};
    alarm(10);
    for (const auto &c : cases) {
        const std::string path = dir + "/" + c.name;
        for (const char *mode : {"r", "w"}) {
            errno = 0;
            EXPECT_EQ(nullptr, pl_fopen_text(path.c_str(), mode)) << c.name << " " << mode;
            EXPECT_EQ(c.error, errno) << c.name << " " << mode;
        }
        for (int text : {0, 1}) {
            errno = 0;
            EXPECT_EQ(nullptr, pl_fopen_read(path.c_str(), text, 1024)) << c.name;
            EXPECT_EQ(c.error, errno) << c.name;
            errno = 0;
            EXPECT_EQ(nullptr, pl_fopen_replace(path.c_str(), text)) << c.name;
            EXPECT_EQ(c.error, errno) << c.name;
        }
    }
    alarm(0);
    EXPECT_EQ(5, entries());  // nothing replaced, no temporary left
    // A plain file reads as before.
    put("PLAIN.TXT", "a\r\n");
    FILE *f = pl_fopen_text((dir + "/PLAIN.TXT").c_str(), "r");
    ASSERT_NE(nullptr, f);
    char line[8] = {};
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("a\n", line);
    std::fclose(f);
}

TEST_F(TextFile, NothingIsWrittenThroughALink) {
    // Links under the names of the files a program writes at its start and
    // for its reports lead out of the working folder: to a file, to nowhere,
    // round in a loop, or a second name of a file. Writing takes the link
    // away and writes a new file of its own; what it led to keeps its bytes.
    std::string outer = (std::filesystem::temp_directory_path() / "vestral-outer-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(outer.data()));
    const std::string kept = std::string(outer) + "/x.txt";
    {
        std::ofstream(kept, std::ios::binary) << "keep me\n";
    }
    ASSERT_EQ(0, symlink(kept.c_str(), (dir + "/trace.!!!").c_str()));
    ASSERT_EQ(0, symlink((std::string(outer) + "/none").c_str(), (dir + "/trace1.!!!").c_str()));
    ASSERT_EQ(0, symlink("error", (dir + "/error").c_str()));
    ASSERT_EQ(0, link(kept.c_str(), (dir + "/hard.txt").c_str()));
    for (const char *name : {"trace.!!!", "trace1.!!!", "error", "hard.txt"})
        for (const char *mode : {"w"}) {
            FILE *f = pl_fopen_text((dir + "/" + name).c_str(), mode);
            ASSERT_NE(nullptr, f) << name << " " << mode;
            std::fputs("report\n", f);
            ASSERT_EQ(0, std::fclose(f)) << name << " " << mode;
            struct stat st;
            ASSERT_EQ(0, lstat((dir + "/" + name).c_str(), &st));
            EXPECT_TRUE(S_ISREG(st.st_mode)) << name << " " << mode;
            EXPECT_EQ(1u, st.st_nlink) << name << " " << mode;
            EXPECT_EQ("report\r\n", raw(name)) << name << " " << mode;
        }
    EXPECT_EQ("keep me\n", [&] {
        std::ifstream in(kept, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }());
    EXPECT_FALSE(std::filesystem::exists(std::string(outer) + "/none"));
    std::filesystem::remove_all(outer);
}

TEST_F(TextFile, AReadStopsAtItsLimit) {
    // A file of exactly the limit is read whole; one byte more is refused
    // at the open, and a file that grows past the limit while it is read
    // fails the read instead of seeming to end there.
    put("EXACT.Z71", std::string(100, ' ') + "7\r\n");
    put("OVER.Z71", std::string(101, ' ') + "7\r\n");
    FILE *f = pl_fopen_read((dir + "/EXACT.Z71").c_str(), 1, 103);
    ASSERT_NE(nullptr, f);
    int n = 0;
    EXPECT_EQ(1, std::fscanf(f, "%d", &n));
    EXPECT_EQ(7, n);
    EXPECT_FALSE(std::ferror(f));
    std::fclose(f);
    errno = 0;
    EXPECT_EQ(nullptr, pl_fopen_read((dir + "/OVER.Z71").c_str(), 1, 103));
    EXPECT_EQ(EFBIG, errno);

    f = pl_fopen_read((dir + "/EXACT.Z71").c_str(), 0, 103);
    ASSERT_NE(nullptr, f);
    {
        std::ofstream grow(dir + "/EXACT.Z71", std::ios::binary | std::ios::app);
        grow << "8\r\n";
    }
    std::string all;
    for (int c; (c = std::fgetc(f)) != EOF;) all += static_cast<char>(c);
    EXPECT_TRUE(std::ferror(f));
    EXPECT_LE(all.size(), 103u);
    std::fclose(f);
}

// A reading stream stands, seeks and tells as fopen's stream does on a file
// of its text: in text mode the text a plain replacement of CR LF by LF
// gives, in byte mode the file's bytes. Random runs of reads, pushed-back
// letters, seeks from the start, from where the stream stands and from the
// end (before the start and beyond the end too) and ftell go to both
// streams, and every call must give the same answer (the same errno where
// it fails), for every buffer size the stream may be given, with and
// without a limit, on contents with lone CRs, CR CR LF, a CR at the end and
// a CR LF pair on the edge of the stream's own read-ahead.
TEST_F(TextFile, AReadingStreamActsAsFopenOnItsText) {
    std::mt19937 random(20261216);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::string> contents = {"", "no end", "hello\r\nworld\r\n", "1\r4.0\r\n\r\r\nx\ny\r", "\r", "\r\n"};
    for (int i = 0; i < 6; ++i) {
        std::string bytes;
        const char letters[] = {'a', 'b', '\r', '\n'};
        for (int n = pick(1, 40); n > 0; --n) bytes += letters[pick(0, 3)];
        contents.push_back(bytes);
    }
    std::string edge(4095, 'e');  // its CR the last byte of the first 4096
    edge += "\r\nf\r\n";
    contents.push_back(edge);
    const std::string ours = dir + "/OURS.TXT", theirs = dir + "/THEIRS.TXT";
    for (const std::string &bytes : contents) {
        put("OURS.TXT", bytes);
        for (const int text : {1, 0}) {
            std::string want = bytes;
            if (text)
                for (size_t at = 0; (at = want.find("\r\n", at)) != std::string::npos;) want.erase(at, 1);
            put("THEIRS.TXT", want);
            const int size = static_cast<int>(want.size());
            for (const unsigned long long limit : {static_cast<unsigned long long>(bytes.size()), PL_READ_ANY})
                for (const size_t buffer : {0, 1, 3, 4096}) {
                    for (int run = 0; run < 12; ++run) {
                        SCOPED_TRACE(::testing::Message() << "content of " << bytes.size() << " bytes \""
                                                          << bytes.substr(0, 40) << "\", text " << text << ", limit "
                                                          << limit << ", buffer " << buffer << ", run " << run);
                        FILE *f = pl_fopen_read(ours.c_str(), text, limit);
                        FILE *g = std::fopen(theirs.c_str(), "r");
                        ASSERT_NE(nullptr, f);
                        ASSERT_NE(nullptr, g);
                        ASSERT_EQ(0, set_buffer(f, buffer));
                        std::string calls;
                        // A letter has been pushed back since the last seek
                        // that succeeded: seeks go only where they succeed
                        // (the C library may keep the letter over a refused
                        // seek or give it up, as its buffer happens to be).
                        bool pushed = false;
                        for (int step = 0; step < 120; ++step) {
                            int a = 0, b = 0, error_a = 0, error_b = 0;
                            std::string got_a, got_b;
                            errno = 0;
                            switch (pick(0, 7)) {
                            case 0:
                                calls += "getc ";
                                a = std::fgetc(f);
                                b = std::fgetc(g);
                                break;
                            case 1: {
                                const int n = pick(1, 9);
                                calls += "fread " + std::to_string(n) + " ";
                                char x[16] = {}, y[16] = {};
                                a = static_cast<int>(std::fread(x, 1, static_cast<size_t>(n), f));
                                b = static_cast<int>(std::fread(y, 1, static_cast<size_t>(n), g));
                                got_a.assign(x, static_cast<size_t>(a));
                                got_b.assign(y, static_cast<size_t>(b));
                                break;
                            }
                            case 2: {
                                const int n = pick(2, 9);
                                calls += "fgets " + std::to_string(n) + " ";
                                char x[16] = {}, y[16] = {};
                                a = std::fgets(x, n, f) != nullptr;
                                b = std::fgets(y, n, g) != nullptr;
                                got_a = x;
                                got_b = y;
                                break;
                            }
                            case 3: {
                                // A letter pushed back at the start leaves no
                                // position (the C library's answers then
                                // depend on its buffer): none is pushed there.
                                if (std::ftell(g) <= 0) break;
                                const int c = pick(0, 1) ? 'c' : '\n';
                                calls += std::string("ungetc ") + (c == 'c' ? "c " : "LF ");
                                a = std::ungetc(c, f);
                                b = std::ungetc(c, g);
                                pushed = true;
                                break;
                            }
                            case 4:
                            case 5: {
                                const int whence = std::array<int, 3>{SEEK_SET, SEEK_CUR, SEEK_END}[pick(0, 2)];
                                const long offset = pick(pushed && whence != SEEK_END ? 0 : -size - 3, size + 3);
                                if (pushed && whence == SEEK_END && offset < -size) break;
                                calls += "fseek " + std::to_string(offset) + " " + std::to_string(whence) + " ";
                                errno = 0;
                                a = std::fseek(f, offset, whence);
                                error_a = errno;
                                errno = 0;
                                b = std::fseek(g, offset, whence);
                                error_b = errno;
                                if (b == 0) pushed = false;
                                break;
                            }
                            case 6:
                                calls += "ftell ";
                                errno = 0;
                                a = static_cast<int>(std::ftell(f));
                                error_a = a < 0 ? errno : 0;
                                errno = 0;
                                b = static_cast<int>(std::ftell(g));
                                error_b = b < 0 ? errno : 0;
                                break;
                            case 7:
                                calls += "rewind ";
                                std::rewind(f);
                                std::rewind(g);
                                pushed = false;
                                break;
                            }
                            if (a != b || got_a != got_b || error_a != error_b ||
                                (std::feof(f) != 0) != (std::feof(g) != 0) || std::ferror(f) || std::ferror(g)) {
                                ADD_FAILURE() << calls << ": " << a << " \"" << got_a << "\" errno " << error_a
                                              << " eof " << std::feof(f) << " error " << std::ferror(f)
                                              << ", fopen's " << b << " \"" << got_b << "\" errno " << error_b
                                              << " eof " << std::feof(g);
                                break;
                            }
                        }
                        std::fclose(f);
                        std::fclose(g);
                    }
                }
        }
    }

    // A letter pushed back, then a seek to the end: it is there, with
    // nothing more to read. A position before the start is refused, and the
    // stream reads on where it stood. From the end, found by reading the
    // text to it.
    put("HELLO.TXT", "hello\r\nworld\r\n");
    FILE *f = pl_fopen_text((dir + "/HELLO.TXT").c_str(), "r");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ('h', std::fgetc(f));
    ASSERT_EQ('e', std::fgetc(f));
    ASSERT_EQ('c', std::ungetc('c', f));
    EXPECT_EQ(1, std::ftell(f));
    ASSERT_EQ(0, std::fseek(f, 0, SEEK_END));
    EXPECT_EQ(12, std::ftell(f));
    EXPECT_EQ(EOF, std::fgetc(f));
    std::rewind(f);
    char line[8] = {};
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    errno = 0;
    EXPECT_EQ(-1, std::fseek(f, -13, SEEK_END));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(6, std::ftell(f));
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("world\n", line);
    ASSERT_EQ(0, std::fseek(f, -3, SEEK_END));
    EXPECT_EQ(9, std::ftell(f));
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("ld\n", line);
    std::fclose(f);
}

// A stream that writes writes on at its end and has no position: every
// seek and ftell is refused with EINVAL, and the writes after it follow
// on from those before. Random runs of writes (letters, line ends, text of
// several lines, a flush now and then) with seeks and ftell between go to
// the platform's stream and their writes alone to fopen's: the file must
// be fopen's, its line ends CR LF in text mode, whatever the buffer.
TEST_F(TextFile, AWritingStreamWritesOnAndHasNoPosition) {
    std::mt19937 random(61216);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto crlf = [](const std::string &t) {
        std::string bytes;
        for (char c : t) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return bytes;
    };
    const std::string ours = dir + "/OURS.TXT", theirs = dir + "/THEIRS.TXT";
    // The writes after a seek and an ftell land behind the ones before.
    FILE *f = pl_fopen_text(ours.c_str(), "w");
    ASSERT_NE(nullptr, f);
    ASSERT_NE(EOF, std::fputs("0123456789\n", f));
    errno = 0;
    EXPECT_EQ(-1, std::fseek(f, 2, SEEK_SET));
    EXPECT_EQ(EINVAL, errno);
    ASSERT_EQ('X', std::fputc('X', f));
    errno = 0;
    EXPECT_EQ(-1, std::fseek(f, 0, SEEK_CUR));
    EXPECT_EQ(EINVAL, errno);
    errno = 0;
    EXPECT_EQ(-1L, std::ftell(f));
    EXPECT_EQ(EINVAL, errno);
    ASSERT_EQ('#', std::fputc('#', f));
    ASSERT_EQ(0, std::fclose(f));
    EXPECT_EQ("0123456789\r\nX#", raw("OURS.TXT"));

    for (const int kind : {0, 1, 2})  // pl_fopen_text "w"; pl_fopen_replace in text mode, in byte mode
        for (const size_t buffer : {0, 1, 3, 4096})
            for (int run = 0; run < 25; ++run) {
                SCOPED_TRACE(::testing::Message() << "kind " << kind << ", buffer " << buffer << ", run " << run);
                f = kind == 0 ? pl_fopen_text(ours.c_str(), "w") : pl_fopen_replace(ours.c_str(), kind == 1 ? 1 : 0);
                FILE *g = std::fopen(theirs.c_str(), "w");
                ASSERT_NE(nullptr, f);
                ASSERT_NE(nullptr, g);
                ASSERT_EQ(0, set_buffer(f, buffer));
                for (int step = 0; step < 150; ++step) {
                    switch (pick(0, 6)) {
                    case 0: {
                        const int c = pick(0, 3) ? 'a' + pick(0, 25) : '\n';
                        ASSERT_EQ(c, std::fputc(c, f));
                        std::fputc(c, g);
                        break;
                    }
                    case 1: {
                        std::string line(static_cast<size_t>(pick(0, 30)), static_cast<char>('A' + pick(0, 25)));
                        line += pick(0, 1) ? "\n" : "\n\n";
                        ASSERT_NE(EOF, std::fputs(line.c_str(), f));
                        std::fputs(line.c_str(), g);
                        break;
                    }
                    case 2: {
                        const size_t length = static_cast<size_t>(pick(100, 5000));
                        const std::string block(length, static_cast<char>('a' + pick(0, 25)));
                        ASSERT_EQ(block.size(), std::fwrite(block.data(), 1, block.size(), f));
                        std::fwrite(block.data(), 1, block.size(), g);
                        break;
                    }
                    case 3:
                        ASSERT_LT(0, std::fprintf(f, "%d\n%5.2f", step, step / 4.0));
                        std::fprintf(g, "%d\n%5.2f", step, step / 4.0);
                        break;
                    case 4:
                        ASSERT_EQ(0, std::fflush(f));
                        break;
                    case 5: {
                        const int whence = std::array<int, 3>{SEEK_SET, SEEK_CUR, SEEK_END}[pick(0, 2)];
                        const long offset = pick(-3, 3);
                        errno = 0;
                        ASSERT_EQ(-1, std::fseek(f, offset, whence)) << offset << " " << whence;
                        ASSERT_EQ(EINVAL, errno);
                        break;
                    }
                    case 6:
                        errno = 0;
                        ASSERT_EQ(-1L, std::ftell(f));
                        ASSERT_EQ(EINVAL, errno);
                        break;
                    }
                }
                ASSERT_FALSE(std::ferror(f));
                ASSERT_EQ(0, std::fclose(f));
                ASSERT_EQ(0, std::fclose(g));
                const std::string written = raw("THEIRS.TXT");
                ASSERT_EQ(kind == 2 ? written : crlf(written), raw("OURS.TXT"));
            }
}

// The platform offers a stream to read and one to write a new file: any
// other mode is refused at once, and neither an existing file nor a
// missing name is touched.
TEST_F(TextFile, OnlyReadingAndWritingANewFileAreOffered) {
    put("KEEP.TXT", "keep\r\n");
    for (const char *mode : {"w+", "r+", "a", "a+", "rb", "wb", "x", "", "rw"}) {
        SCOPED_TRACE(mode);
        for (const char *name : {"KEEP.TXT", "NEW.TXT"}) {
            errno = 0;
            FILE *f = pl_fopen_text((dir + "/" + name).c_str(), mode);
            EXPECT_EQ(nullptr, f) << name;
            EXPECT_EQ(EINVAL, errno) << name;
            if (f) std::fclose(f);
        }
        EXPECT_EQ("keep\r\n", raw("KEEP.TXT"));
        EXPECT_FALSE(std::filesystem::exists(dir + "/NEW.TXT"));
    }
}

// The limit counts the file's bytes, not the reads: a file read whole and
// read again from its start is within it. A file that grows past the limit
// while it is read fails the read that would reach beyond it, and every
// read after that, seek or none: nothing from beyond the limit is ever
// handed over.
TEST_F(TextFile, TheLimitIsOnTheFileNotOnTheReads) {
    std::string bytes;
    for (int i = 0; bytes.size() < 62; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    bytes.resize(62);
    put("SIXTY.Z71", bytes);
    const std::string path = dir + "/SIXTY.Z71";
    for (const int text : {1, 0})
        for (const unsigned long long limit : {62ull, 100ull}) {
            SCOPED_TRACE(::testing::Message() << "text " << text << ", limit " << limit);
            FILE *f = pl_fopen_read(path.c_str(), text, limit);
            ASSERT_NE(nullptr, f);
            std::string first, second;
            for (int c; (c = std::fgetc(f)) != EOF;) first += static_cast<char>(c);
            EXPECT_FALSE(std::ferror(f));
            ASSERT_EQ(0, std::fseek(f, 0, SEEK_SET));
            for (int c; (c = std::fgetc(f)) != EOF;) second += static_cast<char>(c);
            EXPECT_FALSE(std::ferror(f));
            EXPECT_EQ(first, second);
            EXPECT_EQ(text ? 62u - 7u : 62u, second.size());  // 7 CR LF pairs within the 62 bytes
            std::fclose(f);
        }

    const std::string start = "0123456789";
    for (const int text : {1, 0})
        for (const size_t buffer : {0, 1, 4, 4096}) {
            SCOPED_TRACE(::testing::Message() << "text " << text << ", buffer " << buffer);
            put("GROWS.Z71", start);
            const std::string grows = dir + "/GROWS.Z71";
            FILE *f = pl_fopen_read(grows.c_str(), text, start.size());
            ASSERT_NE(nullptr, f);
            ASSERT_EQ(0, set_buffer(f, buffer));
            put("GROWS.Z71", start + "abcdefghij");  // the same file, written over
            std::string got;
            int failures = 0;
            for (int tries = 0; tries < 30; ++tries) {
                if (tries == 20) {
                    ASSERT_EQ(0, std::fseek(f, 0, SEEK_SET));
                }
                errno = 0;
                const int c = std::fgetc(f);
                if (c != EOF) {
                    got += static_cast<char>(c);
                    continue;
                }
                EXPECT_TRUE(std::ferror(f));
                EXPECT_EQ(EFBIG, errno);
                ++failures;
                std::clearerr(f);
            }
            EXPECT_EQ(start.substr(0, got.size()), got);
            EXPECT_LT(got.size(), start.size() + 1);
            EXPECT_EQ(30 - static_cast<int>(got.size()), failures);
            std::fclose(f);
        }
}

TEST_F(TextFile, AFolderUnderTheNameIsNoFileToReplace) {
    // A folder can never be replaced by a file: the replacement fails at
    // once, leaves no temporary behind, and the folder counts as no file.
    const std::string folder = dir + "/OUT.TXT";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    put("TASK.Z71", "old\r\n");
    EXPECT_EQ(nullptr, pl_fopen_replace(folder.c_str(), 1));
    EXPECT_EQ(2, entries());
    char found[4096];
    EXPECT_EQ(0, pl_find_file(folder.c_str(), found, sizeof found));
    EXPECT_EQ(1, pl_find_file((dir + "/TASK.Z71").c_str(), found, sizeof found));
    EXPECT_EQ(0, pl_find_file((dir + "/NONE.Z71").c_str(), found, sizeof found));
}

// Sets the umask until the end of the scope.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(umask(mask)) {}
    ~Umask() { umask(old_); }

private:
    mode_t old_;
};

TEST_F(TextFile, ANewFileFollowsTheUmaskAReplacedOneKeepsItsMode) {
    auto mode_of = [&](const std::string &name) {
        struct stat st;
        EXPECT_EQ(0, stat((dir + "/" + name).c_str(), &st)) << name;
        return st.st_mode & 07777;
    };
    auto replace = [&](const std::string &name) {
        FILE *f = pl_fopen_replace((dir + "/" + name).c_str(), 1);
        ASSERT_NE(nullptr, f) << name;
        std::fputs("report\n", f);
        ASSERT_EQ(0, std::fclose(f)) << name;
    };
    struct Case {
        mode_t umask;
        mode_t existing;  // 0: no file before
        mode_t expected;
    } cases[] = {
        {022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {027, 0, 0640},
        {022, 0600, 0600}, {022, 0640, 0640}, {077, 0664, 0664}, {000, 0400, 0400},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string name = "R" + std::to_string(n++) + ".TXT";
        Umask mask(c.umask);
        if (c.existing) {
            put(name, "old\r\n");
            ASSERT_EQ(0, chmod((dir + "/" + name).c_str(), c.existing));
        }
        replace(name);
        EXPECT_EQ(c.expected, mode_of(name)) << name << " umask " << std::oct << c.umask << " before " << c.existing;
    }
    // A link under the name is no file of this name: the file that takes
    // its place is new and follows the umask, not the mode of what the
    // link led to, which keeps its own.
    {
        Umask mask(022);
        put("target.sh", "echo\n");
        ASSERT_EQ(0, chmod((dir + "/target.sh").c_str(), 0750));
        ASSERT_EQ(0, symlink("target.sh", (dir + "/LINK.TXT").c_str()));
        replace("LINK.TXT");
        struct stat st;
        ASSERT_EQ(0, lstat((dir + "/LINK.TXT").c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(0644u, st.st_mode & 07777);
        EXPECT_EQ(0750u, mode_of("target.sh"));
        EXPECT_EQ("echo\n", raw("target.sh"));
    }
    // A trace file written in place follows the umask as well.
    Umask mask(077);
    FILE *f = pl_fopen_text((dir + "/trace.!!!").c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fclose(f);
    EXPECT_EQ(0600u, mode_of("trace.!!!"));
}

TEST_F(TextFile, TheFileASaveReplacesIsFoundInAnyCase) {
    char found[4096];
    auto find = [&](const std::string &name) -> std::string {
        const std::string path = dir + "/" + name;
        if (!pl_find_file(path.c_str(), found, sizeof found)) {
            EXPECT_EQ(path, found);  // the name itself when there is none
            return "";
        }
        return std::string(found).substr(dir.size() + 1);
    };
    put("budowa.z71", "1\r\n");
    put("Gra.Z50", "2\r\n");
    put("SIEC.Z80", "3\r\n");
    put("siec.z80", "4\r\n");
    put("NOREAD.Z71", "5\r\n");
    ASSERT_EQ(0, chmod((dir + "/NOREAD.Z71").c_str(), 0));
    ASSERT_EQ(0, mkdir((dir + "/folder.txt").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((dir + "/pipe.txt").c_str(), 0600));
    struct Case {
        const char *asked, *on_disk;
    } cases[] = {
        {"BUDOWA.Z71", "budowa.z71"}, {"budowa.z71", "budowa.z71"}, {"GRA.Z50", "Gra.Z50"},
        {"SIEC.Z80", "SIEC.Z80"},     {"siec.z80", "siec.z80"},      {"Siec.z80", "SIEC.Z80"},
        {"NOREAD.Z71", "NOREAD.Z71"}, {"noread.z71", "NOREAD.Z71"},  {"FOLDER.TXT", ""},
        {"PIPE.TXT", ""},             {"BUDOWA.Z7", ""},             {"NONE.Z71", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(c.on_disk, find(c.asked)) << c.asked;

    // Without a folder in the name the current one is searched.
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, chdir(dir.c_str()));
    EXPECT_EQ(1, pl_find_file("BUDOWA.Z71", found, sizeof found));
    EXPECT_STREQ("budowa.z71", found);
    ASSERT_EQ(0, chdir(cwd));
}

}  // namespace
