/*
 * Keeps copies of log messages in the order sent and lets tests search, count or print them.
 * Construction installs the capture as the log's sink, Write appends to one list, and the readers
 * walk it. Captures must end in reverse order of their making, since each puts back the sink it
 * replaced.
 */
#include "tests/support/testlogsink.h"

namespace aerotest {

CaptureLog::CaptureLog() : saved(KwSetLogSink(this))
{
}

CaptureLog::~CaptureLog()
{
    KwSetLogSink(saved);
}

void CaptureLog::Write(const KwLogMessage &m)
{
    // A std::string cannot be built from null, so a missing source is kept as an empty one, which
    // Take turns back into null.
    entries.push_back({m.level, m.source != nullptr ? m.source : "", m.line, m.text});
}

const CaptureLog::Entry *CaptureLog::FindError(const std::string &fragment) const
{
    for (const Entry &e : entries) {
        if (e.level == KWLOG_ERROR && e.text.find(fragment) != std::string::npos) {
            // Points into the list, so it holds only until the next Write, Clear or Take.
            return &e;
        }
    }
    return nullptr;
}

std::string CaptureLog::AllText() const
{
    std::string all;
    for (const Entry &e : entries) {
        all += e.source + "(" + std::to_string(e.line) + "): " + e.text;
    }
    return all;
}

int CaptureLog::Errors() const
{
    int n = 0;
    for (const Entry &e : entries) {
        n += e.level >= KWLOG_ERROR ? 1 : 0;
    }
    return n;
}

std::string CaptureLog::Text(int level) const
{
    std::string t;
    for (const Entry &e : entries) {
        if (e.level >= level) {
            t += e.text;
            // Texts "a" and "b\n" give "a\nb\n"; an empty text gives an empty line.
            t += !e.text.empty() && e.text.back() == '\n' ? "" : "\n";
        }
    }
    return t;
}

std::string CaptureLog::Take()
{
    std::string taken;
    for (const Entry &e : entries) {
        if (e.level >= KWLOG_WARNING) {
            KwLogMessage m = {e.level, e.source.empty() ? nullptr : e.source.c_str(), e.line, e.text.c_str()};
            char line[KWLOG_TEXT_SIZE + 256];
            KwLogFormatMessage(line, (int)sizeof line, m);
            taken += line;
        }
    }
    entries.clear();
    return taken;
}

}  // namespace aerotest
