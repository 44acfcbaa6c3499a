#ifndef FUZZ_WORLDFOLDER_H
#define FUZZ_WORLDFOLDER_H

// For the fuzz targets of the world's readers: a data folder of this process
// made current, holding one airplane type, one ground type and one field, so
// that inputs can name them; every log message is dropped.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/kwlog.h"
#include "tests/fuzz/fuzzinput.h"

namespace aerofuzz {

class DropLog : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

// The folder's path, made current; empty when it cannot be made.
inline std::string MakeWorldFolder(const char *tag)
{
    static DropLog drop;
    KwSetLogSink(&drop);
    SilenceErrors();
    if (freopen("/dev/null", "w", stdout) == nullptr) {
        return "";
    }
    std::string folder = TempPath(tag);
    if ((mkdir(folder.c_str(), 0700) != 0 && access(folder.c_str(), W_OK) != 0) || chdir(folder.c_str()) != 0) {
        return "";
    }
    const char *files[][2] = {
        {"jet.dat", "IDENTIFY JET\nCATEGORY FIGHTER\nTHRMILIT 1000N\n"},
        {"tank.dat", "IDENTIFY TANK\nGRNDTYPE TANK\n"},
        {"a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n"},
        {"f.fld", "FIELD\nENDF\n"},
        {"f.stp", "N RW\nC POSITION 0m 0m 100m\nN DECK\nP CARRIER CV 0m 20m 0m 0deg 0deg 0deg\n"},
    };
    for (const auto &f : files) {
        if (!WriteFile(f[0], (const uint8_t *)f[1], std::string(f[1]).size())) {
            return "";
        }
    }
    return folder;
}

}  // namespace aerofuzz

#endif
