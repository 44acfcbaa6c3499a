#ifndef TESTFOLDER_H
#define TESTFOLDER_H

// Scratch folders for tests that write files.
//
// ScratchFolder makes a fresh empty folder under the system's temporary
// folder and removes it with its contents on destruction. InFolder makes a
// folder the current one for its lifetime (for code that writes into the
// current folder, such as the error sink's "averr.txt") and restores the
// previous one.

#include <filesystem>
#include <string>

namespace aerotest {

class ScratchFolder
{
public:
    explicit ScratchFolder(const char *name);
    ~ScratchFolder();
    const std::filesystem::path &Path() const
    {
        return path;
    }
    std::string File(const char *name) const;  // the path of a file inside it

    // Writes text to a file of the folder (binary, so line ends stay as given).
    void Write(const char *name, const std::string &text) const;
    // The whole content of a file of the folder; empty when it is missing.
    std::string Read(const char *name) const;
    // The same with every CR LF pair read as LF: what a text-mode write
    // gives on either system.
    std::string ReadText(const char *name) const;
    bool Exists(const char *name) const;

private:
    std::filesystem::path path;
};

class InFolder
{
public:
    explicit InFolder(const std::filesystem::path &folder);
    ~InFolder();

private:
    std::filesystem::path saved;
};

}  // namespace aerotest

#endif
