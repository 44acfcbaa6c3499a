#ifndef KWBMP_H
#define KWBMP_H

// Layout of Windows BMP pictures, shared by the BMP reader, the BMP writer
// and the DIB section: a 14-byte file header ("BM", file size, 4 reserved
// bytes, pixel-data offset), a 40-byte information header, for 1, 4 and
// 8 bits a palette of 4-byte entries (blue, green, red, reserved), then the
// lines bottom-up, each padded to a multiple of 4 bytes.

#include <stddef.h>
#include <stdint.h>

enum {
    KWBMP_FILE_HEADER_SIZE = 14,
    KWBMP_INFO_HEADER_SIZE = 40,
    KWBMP_PIXELS_PER_METRE = 2048
};

// Bytes of one stored line.
inline uint64_t KwBmpLineBytes(int width, int bitsPerPixel)
{
    return ((uint64_t)bitsPerPixel * (uint64_t)width + 31) / 32 * 4;
}

// One 24-bit line from RGBA pixels: blue, green, red per pixel, then zero
// bytes up to lineBytes.
void KwBmpPackLine(const unsigned char *rgba, int width, unsigned char *line, size_t lineBytes);

#endif
