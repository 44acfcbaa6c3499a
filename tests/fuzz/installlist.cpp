// Reads the input as an uninstall list; every entry kept must be a bounded
// path with a known tag, and a list is taken only with an application name.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwlog.h"
#include "installer/kwinstlist.h"
#include "installer/kwinstscript.h"

namespace {

class QuietSink : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QuietSink quiet;
    KwSetLogSink(&quiet);
    KwInstList list;
    const char *roots[] = {"C:\\Menu"};
    if (KwInstParseList(list, (const char *)data, size, "fuzz.lst") != KWOK) {
        if (!list.entries.empty()) {
            abort();
        }
        return 0;
    }
    if (!KwInstIsAppName(list.appName)) {
        abort();
    }
    for (const KwInstListEntry &e : list.entries) {
        if ((e.tag != 'F' && e.tag != 'D') || strlen(e.path) >= KWINST_PATH_SIZE) {
            abort();
        }
        if (KwInstMayDelete(e, "C:\\Inst\\kwuninst0000.lst", roots, 1) &&
            !KwInstIsBelow(e.path, "C:\\Inst") && !KwInstIsBelow(e.path, "C:\\Menu")) {
            abort();
        }
    }
    return 0;
}
