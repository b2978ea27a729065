/*
 * Drives a built program headless and reads back what it leaves behind. run_program makes a
 * scratch directory and fills it from RunOptions. It then forks a child that points the program at
 * keys.txt and screen.txt through environment variables, runs it, waits, and parses the screen
 * file. parse_screen_file splits that file into text rows, attribute rows, state lines (with an
 * optional graphics section) and console text, which ScreenFile and GraphicsSection then answer
 * lookups on. read_picture turns the PNG beside a screen into palette indices. Scratch directories
 * are recorded in run_dirs and removed at process exit unless VESTRAL_KEEP_E2E is set.
 */
#include "harness.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <png.h>

namespace {

// The lead byte sets the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, anything else
// four. So "aé" splits into "a" and the two-byte "é". A sequence cut short at the end gives a
// shorter last piece, because substr clips.
std::vector<std::string> utf8_chars(const std::string &s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Only blanks are stripped; tabs and line ends stay.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Run directories are removed when the test program ends (kept for a look
// when VESTRAL_KEEP_E2E is set).
std::vector<std::string> &run_dirs() {
    // The vector is allocated on first use and never freed, so it still exists when the atexit
    // handler registered here walks it at process exit.
    static std::vector<std::string> *dirs = [] {
        auto *d = new std::vector<std::string>;
        std::atexit([] {
            if (std::getenv("VESTRAL_KEEP_E2E")) return;
            std::error_code ec;
            // The error_code overload keeps a failed removal from throwing inside the exit
            // handler.
            for (const std::string &dir : run_dirs()) std::filesystem::remove_all(dir, ec);
        });
        return d;
    }();
    return *dirs;
}

// Binary mode writes the bytes unchanged; a file that cannot be opened is skipped silently.
void write_file(const std::string &path, const std::string &content) {
    std::ofstream f(path, std::ios::binary);
    f << content;
}

}  // namespace

// A file that cannot be opened reads as an empty string.
std::string read_file(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string source_dir() { return VESTRAL_SOURCE_DIR; }

std::string make_scratch_dir(const std::string &prefix) {
    const char *tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string path = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the six X's inside path's own buffer, so path then holds the name of the
    // directory it made.
    return mkdtemp(path.data()) ? path : "";
}

std::string written_at(const std::string &path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return "(no file)";
    std::tm t{};
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900 below.
    localtime_r(&st.st_mtime, &t);
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d  %02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
                  t.tm_min);
    return text;
}

// getline drops each '\n' but keeps a '\r'. A last line without a line end is still returned, and
// a final line end adds no empty line.
std::vector<std::string> split_lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int utf8_columns(const std::string &line) { return static_cast<int>(utf8_chars(line).size()); }

// Columns past the row's end are filled with blanks, so a row that is too short still yields count
// characters. A row index outside the file gives "".
std::string ScreenFile::text(int row, int col, int count) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) return "";
    auto chars = utf8_chars(rows[static_cast<size_t>(row)]);
    std::string out;
    for (int i = col; i < col + count; ++i) out += i < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(i)] : " ";
    return out;
}

// A row holds two hex digits per column, so column 3 is read from characters 6 and 7. A missing or
// too-short row gives -1.
int ScreenFile::attr(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(attributes.size())) return -1;
    const std::string &a = attributes[static_cast<size_t>(row)];
    if (static_cast<size_t>(col * 2 + 2) > a.size()) return -1;
    return static_cast<int>(std::strtol(a.substr(static_cast<size_t>(col * 2), 2).c_str(), nullptr, 16));
}

// The key is matched as a prefix, and the key plus the one separator character after it are
// dropped: "mouse 1 x 1" with key "mouse" gives "1 x 1". A line equal to the key gives "".
std::string ScreenFile::state_value(const std::string &key) const {
    for (const std::string &l : state)
        if (l.compare(0, key.size(), key) == 0) return l.size() > key.size() ? l.substr(key.size() + 1) : "";
    return "";
}

int ScreenFile::find_row(const std::string &needle) const {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].find(needle) != std::string::npos) return static_cast<int>(r);
    return -1;
}

// Each row is framed by a leading '|', so empty rows still show as lines in a failure message.
std::string ScreenFile::dump() const {
    std::string out;
    for (const std::string &r : rows) out += "|" + r + "\n";
    return out;
}

// The pointer points into strings and stays valid only while the section is unchanged.
const GraphicString *GraphicsSection::find(const std::string &text, bool whole) const {
    for (const GraphicString &s : strings)
        if (whole ? s.text == text : s.text.find(text) != std::string::npos) return &s;
    return nullptr;
}

std::string GraphicsSection::row_text(int y) const {
    std::vector<const GraphicString *> row;
    for (const GraphicString &s : strings)
        if (s.y == y) row.push_back(&s);
    // stable_sort keeps strings with the same x in the order the file listed them.
    std::stable_sort(row.begin(), row.end(), [](const GraphicString *a, const GraphicString *b) { return a->x < b->x; });
    std::string out;
    for (const GraphicString *s : row) out += (out.empty() ? "" : " ") + s->text;
    return out;
}

namespace {

// Each line is a key followed by its values; unknown keys are ignored. A string line holds x, y
// and colour, then the rest of the line as the text.
void parse_graphics_line(GraphicsSection &g, const std::string &line) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "mode") {
        in >> g.mode;
    } else if (key == "frame") {
        in >> g.frame;
    } else if (key == "pointer") {
        in >> g.pointer_x >> g.pointer_y;
    } else if (key == "string") {
        GraphicString s;
        in >> s.x >> s.y >> s.colour;
        std::getline(in, s.text);
        if (!s.text.empty() && s.text[0] == ' ') s.text.erase(0, 1);  // the separator; the text's own blanks stay
        g.strings.push_back(s);
    }
}

}  // namespace

ScreenFile parse_screen_file(const std::string &content) {
    ScreenFile sf;
    std::istringstream in(content);
    std::string line;
    // The parts are: 0 text rows, 1 attributes, 2 state, 3 console. "-- attributes" is recognised
    // only before any other marker; "-- state" and "-- console" switch from anywhere.
    int part = 0;
    bool graphics = false;
    while (std::getline(in, line)) {
        if (part == 0 && line == "-- attributes") { part = 1; continue; }
        if (line == "-- state") { part = 2; continue; }
        if (line == "-- console") { part = 3; continue; }
        switch (part) {
        // Rows beyond 25 are dropped, but attribute lines are not capped. That lets valid reject a
        // file with too many attribute lines.
        case 0: if (sf.rows.size() < 25) sf.rows.push_back(rtrim(line)); break;
        case 1: sf.attributes.push_back(line); break;
        case 2:
            sf.state.push_back(line);
            // Lines after "-- graphics" are parsed into the graphics section and also kept in
            // state.
            if (line == "-- graphics") graphics = sf.graphics.present = true;
            else if (graphics) parse_graphics_line(sf.graphics, line);
            break;
        default: sf.console += line + "\n"; break;
        }
    }
    std::istringstream mouse(sf.state_value("mouse"));
    std::string word;
    // The mouse line is read as a present flag, a skipped word and a visible flag; without such a
    // line, both stay 0.
    mouse >> sf.graphics.mouse_present >> word >> sf.graphics.mouse_visible;
    sf.valid = sf.rows.size() == 25 && sf.attributes.size() == 25;
    return sf;
}

namespace {

// A screen file with the PNG that the headless backend writes beside it.
ScreenFile read_screen(const std::string &path) {
    ScreenFile sf = parse_screen_file(read_file(path));
    // The extension after the last '.' is replaced, so screen.txt pairs with screen.png.
    std::string png = path.substr(0, path.rfind('.')) + ".png";
    if (std::filesystem::exists(png)) sf.png = png;
    return sf;
}

}  // namespace

// Only an 8-bit palette image fills the Picture; any other PNG gives a 0 by 0 picture.
Picture read_picture(const std::string &path) {
    Picture pic;
    FILE *f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return pic;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows;
    // libpng reports a read error by jumping back here with setjmp returning nonzero. That branch
    // frees the structs, closes the file and returns an empty picture.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
        std::fclose(f);
        return Picture{};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8) {
        pic.width = static_cast<int>(png_get_image_width(png, info));
        pic.height = static_cast<int>(png_get_image_height(png, info));
        pic.colours.resize(static_cast<size_t>(pic.width) * pic.height);
        // The row pointers point straight into pic.colours, so png_read_image writes the indices
        // in place, top row first.
        for (int y = 0; y < pic.height; ++y) rows.push_back(pic.colours.data() + static_cast<size_t>(y) * pic.width);
        png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return pic;
}

std::string RunResult::file(const std::string &name) const { return read_file(dir + "/" + name); }

std::string RunResult::text_file(const std::string &name) const {
    std::string out;
    // Every '\r' is dropped, not only those before a '\n'.
    for (char ch : file(name))
        if (ch != '\r') out += ch;
    return out;
}

ScreenFile RunResult::snap(const std::string &name) const { return read_screen(dir + "/screen-" + name + ".txt"); }

std::string program_path(const std::string &program) { return std::string(VESTRAL_BIN_DIR) + "/" + program; }

// Without a scratch directory, the result comes back with an empty dir and exit_code -1. The
// directory is registered for removal before anything is written into it.
RunResult run_program(const std::string &program, const std::string &script, const RunOptions &options) {
    RunResult result;
    result.dir = make_scratch_dir("vestral-e2e");
    if (result.dir.empty()) return result;
    run_dirs().push_back(result.dir);
    write_file(result.dir + "/keys.txt", script);
    for (const auto &[name, content] : options.files) write_file(result.dir + "/" + name, content);
    for (const auto &[name, size] : options.sparse_files) {
        write_file(result.dir + "/" + name, "");
        // The empty file is extended to size bytes, so it holds only a hole and no data blocks.
        std::filesystem::resize_file(result.dir + "/" + name, static_cast<std::uintmax_t>(size));
    }
    for (const std::string &name : options.dirs) std::filesystem::create_directories(result.dir + "/" + name);
    for (const std::string &name : options.copy_from_examples)
        write_file(result.dir + "/" + name, read_file(source_dir() + "/examples/" + name));
    for (const std::string &name : options.fifos)
        if (mkfifo((result.dir + "/" + name).c_str(), 0600) != 0) std::perror(name.c_str());
    for (const auto &[name, target] : options.links)
        if (symlink(target.c_str(), (result.dir + "/" + name).c_str()) != 0) std::perror(name.c_str());

    const std::string exe = std::string(VESTRAL_BIN_DIR) + "/" + program;
    const std::string err_path = result.dir + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(result.dir.c_str()) != 0) _exit(120);
        setenv("VESTRAL_KEYS", (result.dir + "/keys.txt").c_str(), 1);
        setenv("VESTRAL_SCREEN", (result.dir + "/screen.txt").c_str(), 1);
        setenv("VESTRAL_HELP_DIR", (source_dir() + "/help").c_str(), 1);
        // Printed reports land in the run directory, never on a real printer.
        setenv("VESTRAL_PRINTER", (result.dir + "/printer.out").c_str(), 1);
        // options.env is applied after the defaults so it can override them, and unset_env comes
        // last so it can remove even those.
        for (const auto &[k, v] : options.env) setenv(k.c_str(), v.c_str(), 1);
        for (const std::string &k : options.unset_env) unsetenv(k.c_str());
        int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // stderr goes to stderr.txt, while stdin and stdout go to /dev/null. The program therefore
        // gets its keys only from the script.
        if (fd >= 0) dup2(fd, 2);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 0);
            dup2(devnull, 1);
        }
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(exe.c_str()));
        for (const std::string &a : options.args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        // As from a shell: whatever the test process does with SIGXFSZ,
        // the program starts with the default action.
        signal(SIGXFSZ, SIG_DFL);
        if (options.file_size_limit >= 0) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit changes; the hard limit read by getrlimit is kept.
            limit.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
        }
        // The alarm survives execv, so a program still running after timeout_seconds dies of
        // SIGALRM, and the parent sees 128 plus its number.
        alarm(static_cast<unsigned>(options.timeout_seconds));
        execv(exe.c_str(), argv.data());
        // The codes 120, 121 and 122 mark that chdir, exec or setrlimit failed in the child.
        _exit(121);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is mapped to 128 + the signal number, as shells report it.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.err = read_file(err_path);
    result.screen = read_screen(result.dir + "/screen.txt");
    return result;
}
