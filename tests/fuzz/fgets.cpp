// Reads the input as a file with KwString::Fgets and checks every line against
// a plain split of the bytes at line feeds, each line cut at its first zero.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/kwstring.h"

static std::vector<std::string> ReferenceLines(const uint8_t *data, size_t size)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < size) {
        const void *lf = memchr(data + start, '\n', size - start);
        size_t end = lf ? (size_t)((const uint8_t *)lf - data) : size;
        std::string line((const char *)data + start, end - start);
        lines.push_back(line.substr(0, line.find('\0')));
        start = end + 1;
    }
    return lines;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    FILE *fp = fmemopen((void *)data, size, "rb");
    if (fp == nullptr) {
        return 0;
    }
    std::vector<std::string> expect = ReferenceLines(data, size);
    KwString s;
    size_t i = 0;
    KWRESULT whole;
    const char *line;
    while ((line = s.Fgets(fp, &whole)) != nullptr) {
        if (whole != KWOK || i >= expect.size() || expect[i] != line ||
            (int)strlen(line) != s.Strlen()) {
            abort();
        }
        ++i;
    }
    if (i != expect.size() || s.GetN() != 1 || s.GetArray()[0] != 0) {
        abort();
    }
    fclose(fp);
    return 0;
}
