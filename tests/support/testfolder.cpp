/*
 * Gives tests a folder of their own on disk and a way to work inside it. The constructor settles
 * one path, and the file helpers join their names to it. InFolder changes the current folder of
 * the whole process, so nested ones must end in reverse order, and one standing in a ScratchFolder
 * must end before that folder is removed.
 */
#include "tests/support/testfolder.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace aerotest {

namespace {
// A number that differs between runs and between folders of one run, so
// programs running at once do not share a folder.
std::string UniqueSuffix()
{
    // Two folders made within one clock tick still differ by this count.
    static int serial = 0;
    std::ostringstream s;
    s << fs::file_time_type::clock::now().time_since_epoch().count() << "-" << ++serial;
    return s.str();
}
}  // namespace

ScratchFolder::ScratchFolder(const char *name)
    : path(fs::temp_directory_path() / ("aerotest-" + std::string(name) + "-" + UniqueSuffix()))
{
    fs::remove_all(path);
    fs::create_directories(path);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string ScratchFolder::File(const char *name) const
{
    return (path / name).string();
}

void ScratchFolder::Write(const char *name, const std::string &text) const
{
    std::ofstream out(path / name, std::ios::binary);
    out << text;
}

std::string ScratchFolder::Read(const char *name) const
{
    std::ifstream in(path / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ScratchFolder::ReadText(const char *name) const
{
    std::string bytes = Read(name);
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Drops a CR only directly before an LF: CR CR LF becomes CR LF, and a CR as the last byte
        // stays.
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            text += bytes[i];
        }
    }
    return text;
}

bool ScratchFolder::Exists(const char *name) const
{
    return fs::exists(path / name);
}

InFolder::InFolder(const fs::path &folder) : saved(fs::current_path())
{
    fs::current_path(folder);
}

InFolder::~InFolder()
{
    std::error_code ignored;
    fs::current_path(saved, ignored);
}

}  // namespace aerotest
