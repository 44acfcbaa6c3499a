#ifndef SDTREE_H
#define SDTREE_H

// The sample data folder held in memory, and the deterministic text helpers
// every part of the generator writes with.
//
// SdTree maps a path relative to the data folder ("aircraft/teamjet.dat",
// always with "/") to the file's bytes. The generator builds the whole tree
// first, checks it, then writes it out: files in path order, each opened in
// binary mode, so the bytes on disk are the bytes of the tree on every system.
//
// Numbers are formatted here and never through printf: the text must not
// depend on the C library, its locale or the sign of a zero. SdFixed rounds
// to a fixed number of decimals (half away from zero); SdNum gives the
// shortest text with at most four decimals ("32000", "0.25", "-1.4").
//
// SdWrittenBy runs one of the library's file writers on a scratch file and
// returns what it wrote, so that a format the library writes is written by
// the library. The writers write text files, which end their lines with CR LF
// on Windows; the folder keeps LF alone, the same on every system (every
// reader takes both).
//
// SdHashTree is a 64-bit FNV-1a over every path and content in path order:
// two trees with the same hash are, for all practical purposes, the same.

#include <stdint.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

typedef std::map<std::string, std::string> SdTree;

inline std::string SdFixed(double x, int decimals)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0;
    }
    long long n = std::llround(x * scale);
    bool negative = n < 0;
    unsigned long long u = negative ? (unsigned long long)(-n) : (unsigned long long)n;
    std::string digits = std::to_string(u);
    if ((int)digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    std::string text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) {
        text += "." + digits.substr(digits.size() - decimals);
    }
    return text;
}

inline std::string SdNum(double x)
{
    std::string text = SdFixed(x, 4);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

inline std::string SdInt(long long n)
{
    return std::to_string(n);
}

// Text of a whole file, built line by line.
class SdText
{
public:
    SdText &Line(const std::string &line)
    {
        text += line;
        text += '\n';
        ++lines;
        return *this;
    }
    SdText &Lines(const std::string &block)  // whole lines, each ending in "\n"
    {
        text += block;
        for (char c : block) {
            lines += (c == '\n');
        }
        return *this;
    }
    const std::string &Str() const
    {
        return text;
    }
    int LineCount() const
    {
        return lines;
    }

private:
    std::string text;
    int lines = 0;
};

// The bytes that save(fileName) writes; empty when it fails.
inline std::string SdWrittenBy(const std::function<int(const char *)> &save)
{
    static unsigned serial = 0;
    static const unsigned run = std::random_device()();
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("makesampledata-" + std::to_string(run) + "-" + std::to_string(++serial));
    std::string bytes;
    if (save(path.string().c_str()) == 1) {
        std::ifstream in(path, std::ios::binary);
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
            if (*it != '\r') {
                bytes += *it;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

inline uint64_t SdHashBytes(uint64_t h, const std::string &bytes)
{
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

inline uint64_t SdHashTree(const SdTree &tree)
{
    uint64_t h = 14695981039346656037ULL;
    for (const auto &file : tree) {
        h = SdHashBytes(h, file.first);
        h = SdHashBytes(h, std::string(1, '\0'));
        h = SdHashBytes(h, SdInt((long long)file.second.size()));
        h = SdHashBytes(h, std::string(1, '\0'));
        h = SdHashBytes(h, file.second);
    }
    return h;
}

// Reads every file below a folder into a tree (paths relative, with "/").
inline SdTree SdReadFolder(const std::filesystem::path &folder)
{
    SdTree tree;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) {
            continue;
        }
        std::string rel = std::filesystem::relative(it->path(), folder).generic_string();
        std::ifstream in(it->path(), std::ios::binary);
        tree[rel].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return tree;
}

// Writes the tree below a folder, making sub-folders as needed. Files of an
// earlier run that the tree does not name are removed first, so the folder
// holds exactly the tree. Returns false when a file cannot be written.
inline bool SdWriteFolder(const std::filesystem::path &folder, const SdTree &tree)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    for (const auto &file : tree) {
        std::filesystem::path path = folder / std::filesystem::path(file.first);
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out.write(file.second.data(), (std::streamsize)file.second.size());
        if (!out) {
            return false;
        }
    }
    return true;
}

#endif
