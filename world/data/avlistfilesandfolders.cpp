/*
 * Fills two lists for a folder: the sub-folders by a directory scan made here, the files by a call
 * to AvListFiles. The folder is opened before either list is filled, so a failure to open it is
 * reported at once.
 */
#include "world/data/avlistfilesandfolders.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/kwresult.h"
#include "world/data/avlistfiles.h"

namespace {

std::string Lower(std::string s)
{
    for (char &c : s) {
        c = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
    }
    return s;
}

// The same order as AvListFiles: without regard to case, ties by bytes.
void SortNames(std::vector<std::string> &names)
{
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
}

}  // namespace

int AvListFilesAndFolders(KwArray<KwString> &files, KwArray<KwString> &folders, const char *folder,
                          const char *extension)
{
    files.Resize(0);
    folders.Resize(0);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) {
        return KWERR;
    }
    std::vector<std::string> found;
    for (; !ec && it != end; it.increment(ec)) {
        // is_directory follows symbolic links, so a link to a folder is listed too.
        if (it->is_directory(ec)) {
            found.push_back(it->path().filename().string());
        }
    }
    // Sorting comes before the two dot entries are put in front, since a name such as "-a" would
    // otherwise sort ahead of ".".
    SortNames(found);
    // The chooser steps up through "..", as through the system's own entries.
    found.insert(found.begin(), {".", ".."});
    for (const std::string &name : found) {
        KwString s(name.c_str());
        folders.Append(s);
    }
    // The dot is added here, so the caller passes "cfg" and "acfg" does not match.
    const std::string suffix = std::string(".") + extension;
    AvListFiles(files, folder, "", suffix.c_str());
    return KWOK;
}
