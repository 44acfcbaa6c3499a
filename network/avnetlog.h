#ifndef AVNETLOG_H
#define AVNETLOG_H

// AvNetLog: the lines a network session keeps for its console, at most 16
// of at most 255 characters; the session's loop prints and empties them
// every frame. A line that comes while 16 wait is not kept, but every line,
// kept or not, also goes to the engine's log at the info level, so what a
// session refused is always on record.
//
// Texts from peers (user names, chat) are arguments of a format, never the
// format itself.

#include "core/kwlog.h"

enum { AVNETLOG_LINES = 16, AVNETLOG_LINE_SIZE = 256 };

class AvNetLog
{
public:
    AvNetLog() = default;

    // 1 when kept; 0 when the log was full.
    int Add(const char *text);
    int AddF(const char *fmt, ...) KW_LOG_FORMAT(2, 3);
    int Count() const
    {
        return count;
    }
    const char *Line(int i) const;  // "" out of range
    void Clear()
    {
        count = 0;
    }

private:
    char lines[AVNETLOG_LINES][AVNETLOG_LINE_SIZE];
    int count = 0;
};

#endif
