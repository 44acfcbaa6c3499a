#ifndef FUZZINPUT_H
#define FUZZINPUT_H

// Helpers of the fuzz targets whose readers take a file name: the input is
// written to a file of its own per process, and the log is silenced
// (tests/fuzz/fuzzlog.h).

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "tests/fuzz/fuzzlog.h"

namespace aerofuzz {

inline void SilenceErrors()
{
    SilenceLog();
}

// A path in the temporary folder unique to this process and tag. The
// process number takes ten digits whatever it is: a path of another length
// could take another way through a reader (a name past a built-in buffer),
// and a fuzz run must go the same way on every machine.
inline std::string TempPath(const char *tag)
{
    char pid[16];
    snprintf(pid, sizeof pid, "%010ld", (long)getpid());
    return "/tmp/fuzz-" + std::string(tag) + "-" + pid;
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

// The whole file, or "" when it cannot be read.
inline std::string ReadFile(const std::string &path)
{
    std::string text;
    FILE *fp = fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        return text;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) {
        text.append(buf, n);
    }
    fclose(fp);
    return text;
}

// Stops the run when a writer's second file differs from its first: what
// was read from the first must write the very same file again.
inline void CheckSameWriting(const std::string &first, const std::string &second)
{
    if (first != second) {
        fprintf(stderr, "written first:\n%s\nwritten again:\n%s\n", first.c_str(), second.c_str());
        abort();
    }
}

}  // namespace aerofuzz

#endif
