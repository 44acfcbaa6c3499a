/*
 * Writes the picture as an uncompressed 24-bit BMP file. SaveBmp computes the file size, allocates
 * one line buffer and opens the file; WriteBmp then puts out the headers and packs each row into
 * that buffer before writing it. Rows go out from 0 upwards, which is the bottom-up order the
 * positive height in the header announces.
 */
#include <stdio.h>
#include <string.h>

#include <new>

#include "core/kwerror.h"
#include "geometry/image/kwbitmap.h"
#include "geometry/image/kwbmp.h"
#include "geometry/image/kwbytes.h"

// lineBytes must be at least 3 * width, or the padding length would wrap round to a huge size.
// With width 3 and lineBytes 12, 9 bytes are colours and 3 are zeros.
void KwBmpPackLine(const unsigned char *rgba, int width, unsigned char *line, size_t lineBytes)
{
    unsigned char *p = line;
    for (int x = 0; x < width; ++x, rgba += 4, p += 3) {
        p[0] = rgba[2];
        p[1] = rgba[1];
        p[2] = rgba[0];
    }
    memset(p, 0, lineBytes - (size_t)width * 3);
}

// Fills exactly 14 + 40 = 54 bytes at h. The order of the calls is the file layout.
static void MakeHeaders(unsigned char *h, int width, int height, uint32_t fileSize)
{
    unsigned char *p = h;
    *p++ = 'B';
    *p++ = 'M';
    KwPutLittleEndianInt(&p, fileSize);
    KwPutLittleEndianInt(&p, 0);  // reserved
    // Pixel data follow the headers directly, as 24-bit files written here have no palette.
    KwPutLittleEndianInt(&p, KWBMP_FILE_HEADER_SIZE + KWBMP_INFO_HEADER_SIZE);
    KwPutLittleEndianInt(&p, KWBMP_INFO_HEADER_SIZE);
    KwPutLittleEndianInt(&p, (uint32_t)width);
    KwPutLittleEndianInt(&p, (uint32_t)height);  // positive: bottom-up
    KwPutLittleEndianShort(&p, 1);               // planes
    KwPutLittleEndianShort(&p, 24);              // bits per pixel
    KwPutLittleEndianInt(&p, 0);                 // no compression
    KwPutLittleEndianInt(&p, 0);                 // image size, may be 0 uncompressed
    KwPutLittleEndianInt(&p, KWBMP_PIXELS_PER_METRE);
    KwPutLittleEndianInt(&p, KWBMP_PIXELS_PER_METRE);
    KwPutLittleEndianInt(&p, 0);  // colours used
    KwPutLittleEndianInt(&p, 0);  // important colours
}

// Headers and lines; false at the first failed write.
static bool WriteBmp(FILE *fp, const KwRgbaBitmap &bitmap, unsigned char *line, size_t lineBytes,
                     uint32_t fileSize)
{
    unsigned char headers[KWBMP_FILE_HEADER_SIZE + KWBMP_INFO_HEADER_SIZE];
    MakeHeaders(headers, bitmap.Width(), bitmap.Height(), fileSize);
    if (fwrite(headers, 1, sizeof(headers), fp) != sizeof(headers)) {
        return false;
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        KwBmpPackLine(bitmap.GetRow(y), bitmap.Width(), line, lineBytes);
        if (fwrite(line, 1, lineBytes, fp) != lineBytes) {
            return false;
        }
    }
    return true;
}

KWRESULT KwRgbaBitmap::SaveBmp(const char *fileName) const
{
    uint64_t lineBytes = KwBmpLineBytes(width, 24);
    // For 5 x 2 pixels a line takes (120 + 31) / 32 * 4 = 16 bytes and the file 54 + 32 = 86. An
    // empty bitmap gives the 54 header bytes alone.
    uint64_t fileSize = KWBMP_FILE_HEADER_SIZE + KWBMP_INFO_HEADER_SIZE + lineBytes * (uint64_t)height;
    // The header's size field has 32 bits, so a larger file could not state its own length.
    if (fileSize > UINT32_MAX) {
        return KWERR;
    }
    unsigned char *line = new (std::nothrow) unsigned char[(size_t)lineBytes + 1];
    if (line == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRgbaBitmap::SaveBmp()");
        return KWERR;
    }
    // Opened after the allocation, because "wb" empties an existing file: running out of memory
    // above leaves that file untouched.
    FILE *fp = fopen(fileName, "wb");
    bool written = false;
    if (fp != nullptr) {
        written = WriteBmp(fp, *this, line, (size_t)lineBytes, (uint32_t)fileSize);
        // Buffered data reach the file only now; a full disk shows here.
        written = fclose(fp) == 0 && written;
    }
    delete[] line;
    return written ? KWOK : KWERR;
}
