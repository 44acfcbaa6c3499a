#ifndef FUZZINPUT_H
#define FUZZINPUT_H

// Helpers of the fuzz targets whose readers take a file name: the input is
// written to a file of its own per process, and the log is silenced
// (tests/fuzz/fuzzlog.h).

#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "tests/fuzz/fuzzlog.h"

namespace aerofuzz {

inline void SilenceErrors()
{
    SilenceLog();
}

// A path in the temporary folder unique to this process and tag.
inline std::string TempPath(const char *tag)
{
    return "/tmp/fuzz-" + std::string(tag) + "-" + std::to_string((long)getpid());
}

// Writes the bytes to the path; false when the file cannot be made.
inline bool WriteFile(const std::string &path, const uint8_t *data, size_t size)
{
    FILE *fp = fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        return false;
    }
    fwrite(data, 1, size, fp);
    fclose(fp);
    return true;
}

}  // namespace aerofuzz

#endif
