// Directory search as DOS did it: 8.3 names, wildcards per name part, packed
// dates. Names that do not fit 8.3 are skipped, never shortened, so a picker
// never offers a name it could not give back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"

namespace {

bool name_char(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Splits at the last dot; a name without a dot has an empty extension.
void split(std::string_view s, std::string_view *base, std::string_view *ext) {
    std::size_t dot = s.rfind('.');
    if (dot == std::string_view::npos) {
        *base = s;
        *ext = {};
    } else {
        *base = s.substr(0, dot);
        *ext = s.substr(dot + 1);
    }
}

// One part of a name against one part of a pattern: '*' takes the rest of
// the part (whatever follows it in the pattern is ignored, as in DOS), '?'
// takes one character, or nothing once the name part has ended.
bool match_part(std::string_view pat, std::string_view name) {
    std::size_t n = 0;
    for (char p : pat) {
        if (p == '*') return true;
        if (n >= name.size()) {
            if (p == '?') continue;
            return false;
        }
        if (p != '?' && upper(p) != upper(name[n])) return false;
        ++n;
    }
    return n == name.size();
}

uint16_t dos_date(const std::tm &t) {
    return static_cast<uint16_t>((t.tm_year + 1900 - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

uint16_t dos_time(const std::tm &t) {
    return static_cast<uint16_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
}

// Names compare as DOS listed them: without regard to case, then by bytes so
// that the order never depends on what readdir gave first.
bool name_before(const PlFileInfo &a, const PlFileInfo &b) {
    for (int i = 0;; ++i) {
        char x = upper(a.name[i]), y = upper(b.name[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        if (!x) break;
    }
    return std::strcmp(a.name, b.name) < 0;
}

}  // namespace

int pl_fits_83(const char *name) {
    if (!name) return 0;
    std::size_t len = std::strlen(name);
    const char *dot = std::strchr(name, '.');
    std::size_t base = dot ? static_cast<std::size_t>(dot - name) : len;
    std::size_t ext = dot ? len - base - 1 : 0;
    if (base < 1 || base > 8) return 0;
    if (dot && (ext < 1 || ext > 3)) return 0;
    for (std::size_t i = 0; i < len; ++i)
        if (name_char(static_cast<unsigned char>(name[i])) == false && name + i != dot) return 0;
    return 1;
}

int pl_wildcard_match(const char *pattern, const char *name) {
    if (!pattern || !name) return 0;
    std::string_view pat(pattern);
    std::string_view pb, pe, nb, ne;
    split(name, &nb, &ne);
    if (pat.find('.') == std::string_view::npos) {
        if (pat == "*") return 1;
        return ne.empty() && match_part(pat, nb) ? 1 : 0;
    }
    split(pat, &pb, &pe);
    return match_part(pb, nb) && match_part(pe, ne) ? 1 : 0;
}

std::vector<PlFileInfo> pl_dir_search(const char *pattern) {
    std::vector<PlFileInfo> found;
    if (!pattern) return found;
    std::string pat(pattern);
    std::replace(pat.begin(), pat.end(), '\\', '/');
    std::size_t slash = pat.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : pat.substr(0, slash);
    std::string files = slash == std::string::npos ? pat : pat.substr(slash + 1);
    if (files.empty()) return found;

    DIR *d = opendir(dir.c_str());
    if (!d) return found;
    while (const dirent *e = readdir(d)) {
        const char *name = e->d_name;
        if (!pl_fits_83(name) || !pl_wildcard_match(files.c_str(), name)) continue;
        std::string path = dir + "/" + name;
        struct stat sb;
        if (stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) continue;

        PlFileInfo info{};
        std::memcpy(info.name, name, std::strlen(name));  // at most 12 bytes: it fits 8.3
        info.size = sb.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(sb.st_size);
        std::tm t{};
        std::time_t mtime = sb.st_mtime;
        localtime_r(&mtime, &t);
        if (t.tm_year < 80) {
            // The packed date cannot say anything before 1980.
            info.date = (1 << 5) | 1;
            info.time = 0;
        } else if (t.tm_year > 80 + 127) {
            info.date = static_cast<uint16_t>(127 << 9 | 12 << 5 | 31);
            info.time = static_cast<uint16_t>(23 << 11 | 59 << 5 | 29);
        } else {
            info.date = dos_date(t);
            info.time = dos_time(t);
        }
        // Read-only is a property of the file as DOS saw it, so the mode bits
        // count even for a user (root) whom the system lets write anyway.
        bool read_only = (sb.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
        info.attrib = static_cast<uint8_t>(0x20 | (read_only ? 0x01 : 0));
        found.push_back(info);
    }
    closedir(d);
    std::sort(found.begin(), found.end(), name_before);
    return found;
}

int pl_find_file(const char *path, char *on_disk, std::size_t size, const char *own) {
    if (!on_disk || size == 0) return 0;
    on_disk[0] = 0;
    if (!path || !*path) return 0;
    std::snprintf(on_disk, size, "%s", path);
    const std::string p = path;
    const std::size_t slash = p.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    const std::string prefix = slash == std::string::npos ? "" : p.substr(0, slash + 1);
    const std::string wanted = slash == std::string::npos ? p : p.substr(slash + 1);
    auto plain_file = [&](const char *name) {
        struct stat sb;
        return stat((dir + "/" + name).c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
    };
    if (wanted.empty()) return 0;
    // Saving a task under its own name must rewrite the file it came from,
    // not another task that differs from it in case alone.
    if (own && *own) {
        const std::string o = own;
        const std::size_t own_slash = o.rfind('/');
        const std::string own_prefix = own_slash == std::string::npos ? "" : o.substr(0, own_slash + 1);
        const std::string own_name = own_slash == std::string::npos ? o : o.substr(own_slash + 1);
        if (own_prefix == prefix && strcasecmp(own_name.c_str(), wanted.c_str()) == 0 &&
            plain_file(own_name.c_str())) {
            std::snprintf(on_disk, size, "%s", own);
            return 1;
        }
    }
    if (plain_file(wanted.c_str())) return 1;
    DIR *d = opendir(dir.c_str());
    if (!d) return 0;
    std::string found;
    while (const dirent *e = readdir(d)) {
        if (strcasecmp(e->d_name, wanted.c_str()) != 0 || !plain_file(e->d_name)) continue;
        // Of several spellings the first by bytes, so the choice never
        // depends on the order readdir gives.
        if (found.empty() || std::strcmp(e->d_name, found.c_str()) < 0) found = e->d_name;
    }
    closedir(d);
    if (found.empty()) return 0;
    std::snprintf(on_disk, size, "%s", (prefix + found).c_str());
    return 1;
}
