/*
 * Logs a failed KW_CHECK before any abort, so the report comes first; otherwise the returned 0
 * becomes the macro's value.
 */
#include "core/kwassert.h"

#include <stdlib.h>

#include "core/kwlog.h"

#ifdef NDEBUG
int kwCheckAborts = 0;
#else
int kwCheckAborts = 1;
#endif

int KwCheckFailed(const char *condition, const char *file, int line)
{
    KwLogAt(KWLOG_ERROR, file, line, "Check failed: %s\n", condition);
    if (kwCheckAborts == 1) {
        abort();
    }
    return 0;
}
