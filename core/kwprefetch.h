#ifndef KWPREFETCH_H
#define KWPREFETCH_H

// A hint that the memory at p will be read soon, so that the processor
// starts fetching it while other work goes on. It changes no value and
// never faults; a compiler without the hint makes it nothing.
//
// The empty volatile statement after the hint keeps it: the hint alone has
// no effect the compiler must keep, so a loop that only hints (a look-ahead)
// would be dropped whole.
inline void KwPrefetch(const void *p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
    __asm__ __volatile__("");
#else
    (void)p;
#endif
}

#endif
