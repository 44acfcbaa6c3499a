#include "core/kwlog.h"

#include <stdio.h>
#include <string.h>

#include "core/kwprintf.h"
#include "core/kwreadtext.h"

namespace {

// Until a program installs its own, messages go to the standard streams:
// trace and progress to standard output, warnings and errors to standard
// error, where they do not mix with a program's own output.
class KwStandardLogSink : public KwLogSink
{
public:
    void Write(const KwLogMessage &message) override
    {
        char buf[KWLOG_TEXT_SIZE + 256];
        KwLogFormatMessage(buf, (int)sizeof(buf), message);
        FILE *stream = message.level >= KWLOG_WARNING ? stderr : stdout;
        fputs(buf, stream);
        fflush(stream);
    }
};

KwStandardLogSink standardSink;
KwLogSink *currentSink = nullptr;

}  // namespace

KwLogSink *KwSetLogSink(KwLogSink *sink)
{
    KwLogSink *previous = currentSink;
    currentSink = sink;
    return previous;
}

KwLogSink *KwGetLogSink()
{
    return currentSink != nullptr ? currentSink : &standardSink;
}

int KwLogWanted(int level)
{
    return level != KWLOG_VERBOSE || kwVerbose == 1 ? 1 : 0;
}

void KwLogText(int level, const char *source, int line, const char *text)
{
    if (KwLogWanted(level) != 1) {
        return;
    }
    // A warning or error about no named place, given while a reader reads a
    // file, is about that file's current line: it gets the place, so that
    // messages a reader sends through older paths name file and line too.
    const KwReadPlace *place = KwCurrentReadPlace();
    if (source == nullptr && level >= KWLOG_WARNING && place != nullptr) {
        source = place->Source();
        line = place->Line();
    }
    KwLogMessage message;
    message.level = level;
    message.source = source;
    message.line = source != nullptr ? line : 0;
    message.text = text != nullptr ? text : "";
    KwGetLogSink()->Write(message);
}

void KwVLogAt(int level, const char *source, int line, const char *fmt, va_list ap)
{
    // The flag is tested before formatting so that a silent trace costs
    // nothing but the call.
    if (KwLogWanted(level) != 1) {
        return;
    }
    char buf[KWLOG_TEXT_SIZE];
    KwFormatBounded(buf, (int)sizeof(buf), fmt, ap);
    KwLogText(level, source, line, buf);
}

void KwVLog(int level, const char *fmt, va_list ap)
{
    KwVLogAt(level, nullptr, 0, fmt, ap);
}

void KwLog(int level, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    KwVLogAt(level, nullptr, 0, fmt, ap);
    va_end(ap);
}

void KwLogAt(int level, const char *source, int line, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    KwVLogAt(level, source, line, fmt, ap);
    va_end(ap);
}

void KwVLogLineAt(int level, const char *source, int line, const char *fmt, va_list ap)
{
    if (KwLogWanted(level) != 1) {
        return;
    }
    char buf[KWLOG_TEXT_SIZE];
    KwFormatBounded(buf, (int)sizeof(buf) - 1, fmt, ap);
    size_t n = strlen(buf);
    if (n == 0 || buf[n - 1] != '\n') {
        buf[n] = '\n';
        buf[n + 1] = 0;
    }
    KwLogText(level, source, line, buf);
}

void KwLogLineAt(int level, const char *source, int line, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    KwVLogLineAt(level, source, line, fmt, ap);
    va_end(ap);
}

void KwLogFormatMessage(char *buf, int size, const KwLogMessage &message)
{
    if (size < 1) {
        return;
    }
    if (message.source == nullptr) {
        snprintf(buf, (size_t)size, "%s", message.text);
    } else if (message.line > 0) {
        snprintf(buf, (size_t)size, "%s(%d): %s", message.source, message.line, message.text);
    } else {
        snprintf(buf, (size_t)size, "%s: %s", message.source, message.text);
    }
}
