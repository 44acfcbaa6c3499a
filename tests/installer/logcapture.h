#ifndef INSTALLER_LOGCAPTURE_H
#define INSTALLER_LOGCAPTURE_H

// Collects every message of the log while alive and puts the previous sink
// back on destruction.

#include <string>
#include <vector>

#include "core/kwlog.h"

namespace aerotest {

class LogCapture final : public KwLogSink
{
public:
    struct Entry
    {
        int level;
        int line;
        std::string text;
    };

    LogCapture() : saved(KwSetLogSink(this))
    {
    }
    ~LogCapture() override
    {
        KwSetLogSink(saved);
    }
    void Write(const KwLogMessage &m) override
    {
        entries.push_back({m.level, m.line, m.text});
    }
    // Messages of at least this level, one a line.
    std::string Text(int level = KWLOG_WARNING) const
    {
        std::string t;
        for (const Entry &e : entries) {
            if (e.level >= level) {
                t += e.text + "\n";
            }
        }
        return t;
    }
    std::vector<Entry> entries;

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

private:
    KwLogSink *saved;
};

}  // namespace aerotest

#endif
