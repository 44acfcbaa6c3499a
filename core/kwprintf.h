#ifndef KWPRINTF_H
#define KWPRINTF_H

// Text output of the library and the engine.
//
// KwPrintf is the base of every output sink: derived sinks override Output,
// which receives the whole formatted text of one print call (several lines,
// no line end, or a trailing carriage return). Every print formats into a
// 4096-byte stack buffer; longer texts are cut at 4095 characters.
//
// Every text that leaves without a sink of its own ends in the log
// (core/kwlog.h): a print statement while kwCurrentPrintf is null, a print
// to a null sink and the base Output go out at the info level;
// KwVerbosePrintf sends the library's own diagnostics at the verbose level
// while kwVerbose is 1 (0 by default: a program turns it on),
// KwShellItemPrintf at the info level while kwShellItemReport is 1.
// Messages name the function on one line and give the reason on the next,
// indented by two blanks.

#include <stdarg.h>

#if defined(__GNUC__)
#define KW_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KW_PRINTF_FORMAT(fmt, args)
#endif

enum { KWPRINTF_BUFFER_SIZE = 4096 };

class KwPrintf
{
public:
    int outputEnabled;  // 1 = output on; any other value silences this sink

    KwPrintf();  // output enabled
    // Print statement: formats and sends the text to kwCurrentPrintf
    // (the log, info level, while that is null); nothing is printed while the
    // current sink is silenced. The object itself is a throw-away.
    explicit KwPrintf(const char *fmt, ...) KW_PRINTF_FORMAT(2, 3);
    // Same, ignoring the leading integer and every enabled flag.
    KwPrintf(int ignored, const char *fmt, ...) KW_PRINTF_FORMAT(3, 4);

    virtual void Output(const char *text);  // base: the log, info level

    // Prints through this sink; returns the number of characters formatted,
    // or 0 while the sink is silenced.
    int Printf(const char *fmt, ...) KW_PRINTF_FORMAT(2, 3);
    // The same for a sink that may be absent: a null sink prints to the
    // log at the info level.
    static int PrintTo(KwPrintf *sink, const char *fmt, ...) KW_PRINTF_FORMAT(2, 3);
    static int VPrintTo(KwPrintf *sink, const char *fmt, va_list ap);

    void SetCurrent();                // kwCurrentPrintf = this
    static KwPrintf *GetCurrent();    // kwCurrentPrintf
};

extern KwPrintf *kwCurrentPrintf;  // null by default
extern int kwVerbose;              // 0 by default
extern int kwShellItemReport;      // 0 by default

int KwVerbosePrintf(const char *fmt, ...) KW_PRINTF_FORMAT(1, 2);
void KwVerboseOn();
void KwVerboseOff();

int KwShellItemPrintf(const char *fmt, ...) KW_PRINTF_FORMAT(1, 2);
void KwShellItemReportOn();
void KwShellItemReportOff();

// Formats into buf (size bytes, at least 1), cutting at the end; returns the
// formatter's count clamped to what was stored.
int KwFormatBounded(char *buf, int size, const char *fmt, va_list ap);

#endif
