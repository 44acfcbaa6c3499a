#ifndef KWLOG_H
#define KWLOG_H

// The one path of every message of the library and the engine.
//
// Every diagnostic (progress, warnings, errors, the verbose trace of the
// library, data errors of the readers) ends in KwLog or KwLogAt, which hand
// one formatted message to the current log sink. The sink decides where the
// text goes: the default sink writes verbose and info texts to standard
// output, warnings and errors to standard error, each data error prefixed
// with "file(line): ". Programs and the platform layer install their own
// sink (the error file and box of the engine, a console, a test capture).
//
// A warning or error sent without a file while a reader has a read place
// (core/kwreadtext.h) is sent with that place's file and line.
//
// Levels: a verbose text is formatted and sent only while the verbose
// channel is on (KwVerboseOn; off by default, a program turns it on).
// Texts are cut at KWLOG_TEXT_SIZE - 1 bytes. Nothing here allocates.
// The sink is process-wide; it is set at start-up or by a test, never while
// another thread prints.

#include <stdarg.h>

#if defined(__GNUC__)
#define KW_LOG_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KW_LOG_FORMAT(fmt, args)
#endif

enum KwLogLevel
{
    KWLOG_VERBOSE = 0,  // the library's trace, only while verbose is on
    KWLOG_INFO = 1,     // progress and plain output
    KWLOG_WARNING = 2,  // something odd that was worked around
    KWLOG_ERROR = 3     // an operation failed (a data error among them)
};

enum { KWLOG_TEXT_SIZE = 4096 };

struct KwLogMessage
{
    int level;           // a KwLogLevel
    const char *source;  // the file the message is about, or null
    int line;            // 1-based line in that file; 0 when unknown
    const char *text;    // the whole formatted text as printed, never null
};

class KwLogSink
{
public:
    virtual void Write(const KwLogMessage &message) = 0;
    virtual ~KwLogSink() {}
};

// Installs the sink and returns the one it replaces; null brings the default
// sink back (and is what the first call returns).
KwLogSink *KwSetLogSink(KwLogSink *sink);
KwLogSink *KwGetLogSink();  // never null: the default sink when none is set

void KwLog(int level, const char *fmt, ...) KW_LOG_FORMAT(2, 3);
void KwVLog(int level, const char *fmt, va_list ap);
// A message about a place in a file (a data error names file and line).
void KwLogAt(int level, const char *source, int line, const char *fmt, ...)
    KW_LOG_FORMAT(4, 5);
void KwVLogAt(int level, const char *source, int line, const char *fmt, va_list ap);
// KwLogAt for a message of whole lines: a line end is added to a text that
// has none, so that a sink that writes texts one after another (the error
// file, a console) never runs it into the next message.
void KwLogLineAt(int level, const char *source, int line, const char *fmt, ...) KW_LOG_FORMAT(4, 5);
void KwVLogLineAt(int level, const char *source, int line, const char *fmt, va_list ap);

// Sends an already formatted text (no further formatting of its % signs).
void KwLogText(int level, const char *source, int line, const char *text);

// 1 when a text of that level would reach the sink now (verbose texts only
// while the verbose channel is on; every other level always).
int KwLogWanted(int level);

// Writes "file(line): text" or the text alone into buf (size bytes, at least
// 1), cut to fit; the form the default sink prints, for sinks that want it.
void KwLogFormatMessage(char *buf, int size, const KwLogMessage &message);

#endif
