#ifndef TESTLINES_H
#define TESTLINES_H

// Looking at the lines of a text a writer wrote.

#include <string>

namespace aerotest {

// True when a line of the text starts with the keyword followed by a blank
// or by the line's end (a text-mode file on Windows ends its lines with CR LF).
inline bool HasLine(const std::string &text, const char *keyword)
{
    const std::string k(keyword);
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, k.size(), k) == 0) {
            const char next = text[at + k.size()];
            if (next == ' ' || next == '\r' || next == '\n') {
                return true;
            }
        }
        const size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return false;
}

}  // namespace aerotest

#endif
