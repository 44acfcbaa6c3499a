// Reads the input as an install script, with a fixed table for the folder
// macros; every text kept must fit its field and every name and target must
// stay inside its folder.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwlog.h"
#include "installer/kwinstscript.h"

namespace {

class QuietSink : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

KWRESULT Resolve(void *, const char *macro, char *value, int size)
{
    // Long enough that two of them overflow a path.
    const char *folder = strcmp(macro, "*WINDIR*") == 0
                             ? "C:\\WINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWS"
                               "WINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWSWINDOWS"
                             : "C:\\Folder";
    if ((int)strlen(folder) >= size) {
        return KWERR;
    }
    strcpy(value, folder);
    return KWOK;
}

void Check(int ok)
{
    if (!ok) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QuietSink quiet;
    KwSetLogSink(&quiet);
    KwInstMacroSource source = {Resolve, nullptr};
    InstallDescription d;
    InitDescription(d, source);
    ReadInstallScriptText(d, (const char *)data, size, source, "fuzz.def");
    Check(strlen(d.appName) <= KWINST_APPNAME_MAX);
    Check(strlen(d.installFolder) < KWINST_PATH_SIZE);
    Check(d.shortcuts.size() <= KWINST_RECORDS_MAX);
    for (const ShortcutRecord &s : d.shortcuts) {
        Check(KwInstIsPlainName(s.name) && KwInstIsPlainName(s.japaneseName));
        Check(s.target[0] == 0 || KwInstIsRelativeInside(s.target));
        Check(strlen(s.arguments) < KWINST_TEXT_SIZE);
    }
    for (const DeleteFileRecord &f : d.deleteFiles) {
        Check(KwInstIsRelativeInside(f.name));
    }
    for (const DeleteShortcutRecord &s : d.deleteShortcuts) {
        Check(KwInstIsPlainName(s.name));
    }
    return 0;
}
