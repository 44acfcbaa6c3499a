/*
 * Scans a folder once, keeps the regular files whose names match at both ends, sorts them in a
 * std::vector and only then copies them to the caller's array. The prefix test, the suffix test
 * and the sort share one comparison, CompareNoCase.
 */
#include "world/data/avlistfiles.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

int CompareNoCase(const std::string &a, const std::string &b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // tolower takes an int in the unsigned char range; without the cast a byte above 127 could
        // arrive as a negative number.
        const int ca = tolower((unsigned char)a[i]), cb = tolower((unsigned char)b[i]);
        if (ca != cb) {
            return ca - cb;
        }
    }
    // The common part is equal, so length decides: "ab" against "abc" gives -1.
    return (int)a.size() - (int)b.size();
}

bool BeginsNoCase(const std::string &s, const char *prefix)
{
    const size_t n = strlen(prefix);
    return s.size() >= n && CompareNoCase(s.substr(0, n), prefix) == 0;
}

bool EndsNoCase(const std::string &s, const char *suffix)
{
    const size_t n = strlen(suffix);
    return s.size() >= n && CompareNoCase(s.substr(s.size() - n), suffix) == 0;
}

}  // namespace

void AvListFiles(KwArray<KwString> &names, const char *folder, const char *prefix, const char *extension)
{
    // Emptied before the folder is opened; if opening sets ec, the loop is skipped and the list
    // stays empty.
    names.Resize(0);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    std::vector<std::string> found;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && BeginsNoCase(name, prefix) && EndsNoCase(name, extension)) {
            found.push_back(name);
        }
    }
    // Names that differ only in case keep a fixed order by their bytes.
    std::sort(found.begin(), found.end(), [](const std::string &a, const std::string &b) {
        const int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    for (const std::string &name : found) {
        KwString s(name.c_str());
        names.Append(s);
    }
}
