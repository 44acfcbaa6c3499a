#ifndef HOSTILEFIELDS_H
#define HOSTILEFIELDS_H

// Small field files that ask for far more work than their size: the inputs
// of the field reader's bounds, shared by its test and its benchmark.

#include <string>
#include <vector>

namespace hostilefields {

struct File {
    std::string name;
    std::string text;
};

inline std::string Repeat(const std::string &text, int n)
{
    std::string all;
    for (int i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

inline int CountLines(const std::string &text)
{
    int n = 0;
    for (char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

inline std::string SubFieldBlock(const std::string &name)
{
    return "FLD\nFIL \"" + name + "\"\nEND\n";
}

// F0.FLD .. F16.FLD, each naming the next twice: 2^16 reads of the last.
inline std::vector<File> FanOutChain()
{
    std::vector<File> files;
    for (int i = 0; i < 16; ++i) {
        std::string next = "F" + std::to_string(i + 1) + ".FLD";
        files.push_back({"F" + std::to_string(i) + ".FLD", Repeat(SubFieldBlock(next), 2)});
    }
    files.push_back({"F16.FLD", "RGN\nEND\n"});
    return files;
}

// A field whose package P holds a field whose package P holds ... each level
// reading its package twice; about a kilobyte for sixteen levels.
inline std::string NestedPackages(int levels)
{
    std::string text = "RGN\nEND\n";
    for (int i = 0; i < levels; ++i) {
        text = "PCK \"P.FLD\" " + std::to_string(CountLines(text)) + "\n" + text + Repeat(SubFieldBlock("P.FLD"), 2);
    }
    return text;
}

// One package of the given lines, read by n sub-field blocks.
inline std::string PackageReadNTimes(const std::string &content, int n)
{
    return "PCK \"P.FLD\" " + std::to_string(CountLines(content)) + "\n" + content + Repeat(SubFieldBlock("P.FLD"), n);
}

// A level terrain of cells x cells, one line for each of its nodes.
inline std::string Terrain(int cells)
{
    std::string n = std::to_string(cells);
    return "TerrMesh\nNBL " + n + " " + n + "\nTMS 10 10\n" + Repeat("BLO 0\n", (cells + 1) * (cells + 1)) + "END\n";
}

// n terrain blocks that all name "T.TER".
inline std::string TerrainBlocks(int n)
{
    return Repeat("TER\nFIL \"T.TER\"\nEND\n", n);
}

// A terrain package "T.TER" of cells x cells, named by n terrain blocks.
inline std::string TerrainPackageNamedNTimes(int cells, int n)
{
    std::string terrain = Terrain(cells);
    return "PCK \"T.TER\" " + std::to_string(CountLines(terrain)) + "\n" + terrain + TerrainBlocks(n);
}

}  // namespace hostilefields

#endif
