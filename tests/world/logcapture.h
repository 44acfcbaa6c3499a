#ifndef WORLD_LOGCAPTURE_H
#define WORLD_LOGCAPTURE_H

// Collects the messages sent to the log while alive (errors with their file
// and line), in place of the default sink, and puts the previous sink back.

#include <string>
#include <vector>

#include "core/kwlog.h"

namespace aerotest {

class LogCapture : public KwLogSink
{
public:
    struct Entry {
        int level;
        std::string source;
        int line;
        std::string text;
    };
    std::vector<Entry> entries;

    LogCapture() : saved(KwSetLogSink(this))
    {
    }
    ~LogCapture() override
    {
        KwSetLogSink(saved);
    }
    void Write(const KwLogMessage &m) override
    {
        entries.push_back(Entry{m.level, m.source != nullptr ? m.source : "", m.line, m.text});
    }
    int Errors() const
    {
        int n = 0;
        for (const Entry &e : entries) {
            n += e.level >= KWLOG_ERROR ? 1 : 0;
        }
        return n;
    }
    std::string All() const
    {
        std::string s;
        for (const Entry &e : entries) {
            s += e.source + "(" + std::to_string(e.line) + "): " + e.text + "\n";
        }
        return s;
    }

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

private:
    KwLogSink *saved;
};

}  // namespace aerotest

#endif
