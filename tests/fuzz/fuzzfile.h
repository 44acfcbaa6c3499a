#ifndef FUZZFILE_H
#define FUZZFILE_H

// For fuzz targets of readers that take a file name: one temporary file per
// process receives each input. The log, where the library's readers report,
// is silenced.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "tests/fuzz/fuzzlog.h"

class FuzzInputFile
{
public:
    explicit FuzzInputFile(const char *tag)
    {
        std::string pattern = std::string("/tmp/aerodrift-fuzz-") + tag + "-XXXXXX";
        int fd = mkstemp(&pattern[0]);
        if (fd >= 0) {
            close(fd);
        }
        path = pattern;
        aerofuzz::SilenceLog();
    }
    ~FuzzInputFile()
    {
        remove(path.c_str());
    }
    // The file name holding the input, or null when it cannot be written.
    const char *Write(const uint8_t *data, size_t size)
    {
        FILE *fp = path.empty() ? nullptr : fopen(path.c_str(), "wb");
        if (fp == nullptr) {
            return nullptr;
        }
        bool ok = fwrite(data, 1, size, fp) == size;
        ok = fclose(fp) == 0 && ok;
        return ok ? path.c_str() : nullptr;
    }

private:
    std::string path;
};

// Loads the input into a bitmap through one of its file readers and touches
// the first and the last pixel of what it loaded: a loaded bitmap must own
// every pixel.
template <class Bitmap, class Result>
void FuzzLoadBitmap(const char *tag, Result (Bitmap::*load)(const char *), const uint8_t *data,
                    size_t size)
{
    static FuzzInputFile input(tag);
    const char *path = input.Write(data, size);
    Bitmap bitmap;
    if (path != nullptr && (bitmap.*load)(path) == 1 && bitmap.Width() > 0) {
        volatile unsigned char first = bitmap.PixelAddress(0, 0)[0];
        volatile unsigned char last = bitmap.PixelAddress(bitmap.Width() - 1, bitmap.Height() - 1)[3];
        (void)first;
        (void)last;
    }
}

#endif
