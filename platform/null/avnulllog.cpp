/*
 * Holds one process-wide list of calls in the order made, plus a total that keeps rising once the
 * list is full. The lookups see only the list: after 1500 calls AvNullLogCount gives 1500, but
 * AvNullLogGet(1024) gives null.
 */
#include "platform/null/avnulllog.h"

#include <stdarg.h>
#include <string.h>

#include "core/kwarray.h"

namespace {

struct NullLog
{
    KwArray<AvNullCall, 4> records;
    int total = 0;
};

// Built on first use, so records made while other globals are constructed
// find the log ready.
NullLog &Log()
{
    static NullLog log;
    return log;
}

bool SameFunction(const AvNullCall &call, const char *function)
{
    // A null name matches nothing, even records made with a null name, which are stored as "".
    return function != nullptr && strcmp(call.function, function) == 0;
}

}  // namespace

void AvNullLogRecord(const char *function, const char *fmt, ...)
{
    NullLog &log = Log();
    // Counted before the limit check, so dropped calls still show in the total.
    ++log.total;
    if (log.records.GetN() >= AVNULLLOG_MAX_RECORDS) {
        return;
    }
    AvNullCall call;
    // Only the pointer is kept, so the name must outlive the log.
    call.function = function != nullptr ? function : "";
    va_list ap;
    va_start(ap, fmt);
    KwFormatBounded(call.detail, sizeof(call.detail), fmt, ap);
    va_end(ap);
    log.records.Append(call);
}

int AvNullLogCount()
{
    return Log().total;
}

const AvNullCall *AvNullLogGet(int i)
{
    NullLog &log = Log();
    if (i < 0 || i >= log.records.GetN()) {
        return nullptr;
    }
    return &log.records[i];
}

int AvNullLogCountOf(const char *function)
{
    NullLog &log = Log();
    int n = 0;
    for (int i = 0; i < log.records.GetN(); ++i) {
        n += SameFunction(log.records[i], function) ? 1 : 0;
    }
    return n;
}

const AvNullCall *AvNullLogLastOf(const char *function)
{
    NullLog &log = Log();
    for (int i = log.records.GetN() - 1; i >= 0; --i) {
        if (SameFunction(log.records[i], function)) {
            return &log.records[i];
        }
    }
    return nullptr;
}

void AvNullLogClear()
{
    NullLog &log = Log();
    log.records.Set(0, nullptr);
    log.total = 0;
}
