/*
 * Limits how often a running count is printed, by a clock that can be replaced. Show stores each
 * count but prints only once more than intervalMs has passed since lastPrintTime, which Begin and
 * each print set anew.
 */
#include "core/kwprogress.h"

#include <time.h>

static unsigned int DefaultClock()
{
    return (unsigned int)clock();
}

KwProgressClockFunc kwProgressClock = DefaultClock;
unsigned int kwProgressClockTicksPerSecond = (unsigned int)CLOCKS_PER_SEC;

// The sink is picked once, here; a later change of kwCurrentPrintf reaches this counter only
// through SetOutput.
KwProgressCounter::KwProgressCounter()
    : lastPrintTime(0), intervalMs(500), total(0), current(0), sink(kwCurrentPrintf)
{
}

void KwProgressCounter::Begin(int newTotal)
{
    total = newTotal;
    lastPrintTime = kwProgressClock();
    current = 0;
}

void KwProgressCounter::Show(int n)
{
    unsigned int now = kwProgressClock();
    current = n;
    // The unsigned difference would come out huge here, so the interval starts over without a
    // print.
    if (now < lastPrintTime) {  // the clock wrapped or was reset
        lastPrintTime = now;
        return;
    }
    // 64-bit product: a clock of a million ticks per second would overflow
    // 32 bits within seconds.
    unsigned long long ticks = now - lastPrintTime;
    // At 1000000 ticks per second, 600000 ticks make 600 ms, which passes the default 500.
    unsigned int elapsedMs = (unsigned int)(ticks * 1000u / kwProgressClockTicksPerSecond);
    if (elapsedMs <= (unsigned int)intervalMs) {
        return;
    }
    if (total != 0) {
        KwPrintf::PrintTo(sink, "%d/%d\r", n, total);
    } else {
        KwPrintf::PrintTo(sink, "%d\r", n);
    }
    lastPrintTime = now;
}

void KwProgressCounter::Increment()
{
    Show(current + 1);
}

void KwProgressCounter::End()
{
    if (total != 0) {
        KwPrintf::PrintTo(sink, "%d/%d\n", total, total);
    }
    KwPrintf::PrintTo(sink, "Done!\n");
}

void KwProgressCounter::SetOutput(KwPrintf *newSink)
{
    sink = newSink;
}

int KwProgressCounter::GetCount() const
{
    return current;
}
