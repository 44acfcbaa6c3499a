#ifndef AVNULLLOG_H
#define AVNULLLOG_H

// The call log of the null platform layer.
//
// The null layer stands in for the Windows layer in the native build and in
// headless tests: where the real layer would show, play or draw something, a
// null function records the call here instead and returns at once. Tests read
// the log to see what the engine asked the platform to do.
//
// Each record holds the function's name (a static text, compared by content)
// and a detail text formatted by the caller, cut at AVNULLLOG_DETAIL_SIZE - 1
// characters. The first AVNULLLOG_MAX_RECORDS calls are kept; later calls are
// only counted, so a long headless run cannot grow the log without bound.
// The log is process-wide and not guarded: one thread at a time.

#include "core/kwprintf.h"

enum {
    AVNULLLOG_DETAIL_SIZE = 512,
    AVNULLLOG_MAX_RECORDS = 1024
};

struct AvNullCall
{
    const char *function;  // never null
    char detail[AVNULLLOG_DETAIL_SIZE];
};

void AvNullLogRecord(const char *function, const char *fmt, ...) KW_PRINTF_FORMAT(2, 3);

int AvNullLogCount();                          // calls made since the last clear
const AvNullCall *AvNullLogGet(int i);         // null outside the kept records
int AvNullLogCountOf(const char *function);    // kept records of that function
const AvNullCall *AvNullLogLastOf(const char *function);  // null when none kept
void AvNullLogClear();

#endif
