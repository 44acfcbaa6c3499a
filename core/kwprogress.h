#ifndef KWPROGRESS_H
#define KWPROGRESS_H

// Progress counter of long operations: construct, Begin(total), then
// Increment per item or Show(n), then End. Prints "%d/%d\r" (or "%d\r" with
// no total) at most every 500 ms, then "total/total\n" and "Done!\n".

#include "core/kwprintf.h"

// The clock the counter reads: ticks and ticks per second. Tests replace it
// with a clock of their own; the default is the C library's clock().
typedef unsigned int (*KwProgressClockFunc)();
extern KwProgressClockFunc kwProgressClock;
extern unsigned int kwProgressClockTicksPerSecond;

class KwProgressCounter
{
public:
    unsigned int lastPrintTime;  // clock reading at the last print or Begin
    int intervalMs;              // 500
    int total;                   // 0: no total
    int current;                 // the count last shown
    KwPrintf *sink;              // null: standard output

    KwProgressCounter();  // takes kwCurrentPrintf as its sink

    void Begin(int total);
    void Show(int n);
    void Increment();
    void End();
    void SetOutput(KwPrintf *sink);
    int GetCount() const;
};

#endif
