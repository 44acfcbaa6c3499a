#ifndef TESTLOGSINK_H
#define TESTLOGSINK_H

// A log sink that keeps every message sent while it is alive, with its level,
// file and line; the sink it replaced comes back on destruction.

#include <string>
#include <vector>

#include "core/kwlog.h"

namespace aerotest {

class CaptureLog : public KwLogSink
{
public:
    struct Entry
    {
        int level;
        std::string source;
        int line;
        std::string text;
    };

    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog &) = delete;
    CaptureLog &operator=(const CaptureLog &) = delete;

    void Write(const KwLogMessage &message) override;
    const std::vector<Entry> &Entries() const
    {
        return entries;
    }
    void Clear()  // forgets what was kept so far
    {
        entries.clear();
    }
    // The first error whose text contains the fragment; null when none.
    const Entry *FindError(const std::string &fragment) const;
    std::string AllText() const;  // every text, for failure output
    int Errors() const;           // how many errors
    // The texts of the messages of at least this level, each ended by one
    // newline (its own, or one added).
    std::string Text(int level = KWLOG_WARNING) const;
    // The warnings and errors as the default sink prints them ("file(line): "
    // before a data error), emptying the capture.
    std::string Take();

private:
    std::vector<Entry> entries;
    KwLogSink *saved;
};

}  // namespace aerotest

#endif
