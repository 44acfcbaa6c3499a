/*
 * Formats each print call into a stack buffer through KwFormatBounded, then hands the text to a
 * sink's virtual Output or to KwLogText. The print-statement constructors find their sink in the
 * global kwCurrentPrintf, while Printf and PrintTo meet in VPrintTo, which is given one. The
 * verbose and shell-item channels pass by the sinks: LogIfFlag sends them straight to the log,
 * each behind its own global switch.
 */
#include "core/kwprintf.h"

#include <stdio.h>

#include "core/kwlog.h"

KwPrintf *kwCurrentPrintf = nullptr;
int kwVerbose = 0;
int kwShellItemReport = 0;

int KwFormatBounded(char *buf, int size, const char *fmt, va_list ap)
{
    // vsnprintf returns the length the full text would have had, so the count is clamped below:
    // 5000 characters into 4096 bytes give 4095. A formatting error leaves an empty string, which
    // callers can still pass on.
    int n = vsnprintf(buf, (size_t)size, fmt, ap);
    if (n < 0) {
        buf[0] = 0;
        return 0;
    }
    return n < size ? n : size - 1;
}

KwPrintf::KwPrintf() : outputEnabled(1)
{
}

static void SendToCurrent(const char *fmt, va_list ap)
{
    char buf[KWPRINTF_BUFFER_SIZE];
    KwFormatBounded(buf, sizeof(buf), fmt, ap);
    if (kwCurrentPrintf != nullptr) {
        kwCurrentPrintf->Output(buf);
    } else {
        KwLogText(KWLOG_INFO, nullptr, 0, buf);
    }
}

// The print-statement constructors leave the object's flag unset: the object
// is dropped at once and never used as a sink.
KwPrintf::KwPrintf(const char *fmt, ...)
{
    // SendToCurrent does not look at the flag, so the test has to stand here.
    if (kwCurrentPrintf != nullptr && kwCurrentPrintf->outputEnabled != 1) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    SendToCurrent(fmt, ap);
    va_end(ap);
}

KwPrintf::KwPrintf(int, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    SendToCurrent(fmt, ap);
    va_end(ap);
}

void KwPrintf::Output(const char *text)
{
    KwLogText(KWLOG_INFO, nullptr, 0, text);
}

int KwPrintf::VPrintTo(KwPrintf *sink, const char *fmt, va_list ap)
{
    // A silenced sink returns before any formatting is done; a null sink has no flag and goes on
    // to the log.
    if (sink != nullptr && sink->outputEnabled != 1) {
        return 0;
    }
    char buf[KWPRINTF_BUFFER_SIZE];
    int n = KwFormatBounded(buf, sizeof(buf), fmt, ap);
    if (sink != nullptr) {
        sink->Output(buf);
    } else {
        KwLogText(KWLOG_INFO, nullptr, 0, buf);
    }
    return n;
}

int KwPrintf::PrintTo(KwPrintf *sink, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = VPrintTo(sink, fmt, ap);
    va_end(ap);
    return n;
}

int KwPrintf::Printf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = VPrintTo(this, fmt, ap);
    va_end(ap);
    return n;
}

void KwPrintf::SetCurrent()
{
    // Only the pointer is kept, so the object must outlive its time as the current sink.
    kwCurrentPrintf = this;
}

KwPrintf *KwPrintf::GetCurrent()
{
    return kwCurrentPrintf;
}

static int LogIfFlag(int flag, int level, const char *fmt, va_list ap)
{
    // Exactly 1 switches a channel on; any other value, nonzero ones included, keeps it off.
    if (flag != 1) {
        return 0;
    }
    char buf[KWPRINTF_BUFFER_SIZE];
    int n = KwFormatBounded(buf, sizeof(buf), fmt, ap);
    KwLogText(level, nullptr, 0, buf);
    return n;
}

int KwVerbosePrintf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = LogIfFlag(kwVerbose, KWLOG_VERBOSE, fmt, ap);
    va_end(ap);
    return n;
}

void KwVerboseOn()
{
    kwVerbose = 1;
}

void KwVerboseOff()
{
    kwVerbose = 0;
}

int KwShellItemPrintf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    // The live-item report has a switch of its own; once switched on it is
    // plain output, whatever the verbose channel says.
    int n = LogIfFlag(kwShellItemReport, KWLOG_INFO, fmt, ap);
    va_end(ap);
    return n;
}

void KwShellItemReportOn()
{
    kwShellItemReport = 1;
}

void KwShellItemReportOff()
{
    kwShellItemReport = 0;
}
