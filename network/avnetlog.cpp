/*
 * Keeps a session's lines in fixed buffers; AddF cuts its text to 255 characters before Add logs
 * it, whereas text given straight to Add is passed to the engine's log uncut.
 */
#include "network/avnetlog.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

int AvNetLog::Add(const char *text)
{
    KwLog(KWLOG_INFO, "%s\n", text);
    if (count >= AVNETLOG_LINES) {
        return 0;
    }
    snprintf(lines[count], AVNETLOG_LINE_SIZE, "%s", text);
    ++count;
    return 1;
}

int AvNetLog::AddF(const char *fmt, ...)
{
    char text[AVNETLOG_LINE_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    return Add(text);
}

const char *AvNetLog::Line(int i) const
{
    return (0 <= i && i < count) ? lines[i] : "";
}
