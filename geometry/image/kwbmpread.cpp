/*
 * Reads an uncompressed BMP file strictly in sequence: headers, palette, then one line after
 * another. LoadBmp opens the file and lets ReadBmp fill a local bitmap, which is swapped into the
 * object only when every step has succeeded. ReadHeaders settles the format, the picture size and
 * the palette count, and the later steps index their buffers without further tests on the strength
 * of it. File lines and bitmap rows both run bottom-up, so line y decodes straight into row y.
 */
#include <stdio.h>
#include <string.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwreadtext.h"
#include "geometry/image/kwbitmap.h"
#include "geometry/image/kwbmp.h"
#include "geometry/image/kwbytes.h"
#include "geometry/image/kwpng.h"

namespace {

// The header fields the reader uses, as they stand in the file; they may be relied on only after
// ReadHeaders has returned true.
struct BmpInfo {
    uint32_t headerSize;
    int32_t width;
    int32_t height;
    int bitCount;
    uint32_t compression;
    uint32_t colorsUsed;
};

// Palette entries as RGBA; entries the file does not give stay opaque black.
struct BmpPalette {
    unsigned char color[256][4];
};

void ReportShortFile()
{
    KwReadError("Unexpected end of file.");
}

// False for a read error as well as for the end of the file; callers do not tell them apart.
bool ReadExactly(FILE *fp, unsigned char *buf, size_t n)
{
    return fread(buf, 1, n, fp) == n;
}

// The file's length, the read position kept; KWERR when it cannot be known.
KWRESULT FileSize(FILE *fp, long long &size)
{
    long here = ftell(fp);
    if (here < 0 || fseek(fp, 0, SEEK_END) != 0) {
        return KWERR;
    }
    long end = ftell(fp);
    if (end < 0 || fseek(fp, here, SEEK_SET) != 0) {
        return KWERR;
    }
    size = end;
    return KWOK;
}

// Reads the fields in file order through one moving cursor, so no step may be dropped or
// reordered, even for unused fields. The caller supplies the full 40-byte header.
void ParseInfo(const unsigned char *h, BmpInfo *info)
{
    const unsigned char *p = h;
    info->headerSize = KwGetLittleEndianInt(&p);
    // Stored as signed: a negative width or height stays negative here and is refused by
    // ReadHeaders.
    info->width = (int32_t)KwGetLittleEndianInt(&p);
    info->height = (int32_t)KwGetLittleEndianInt(&p);
    KwGetLittleEndianShort(&p);  // planes
    info->bitCount = KwGetLittleEndianShort(&p);
    info->compression = KwGetLittleEndianInt(&p);
    p += 12;  // image size, resolutions
    info->colorsUsed = KwGetLittleEndianInt(&p);
}

bool IsSupported(const BmpInfo &info)
{
    bool bitsOk = info.bitCount == 1 || info.bitCount == 4 || info.bitCount == 8 ||
                  info.bitCount == 24;
    if (info.headerSize == KWBMP_INFO_HEADER_SIZE && bitsOk && info.compression == 0) {
        return true;
    }
    KwReadError("Unknown format\nNOTE : Compressed BMP format is not supported.\n  Header Size=%d\n  Bit Count=%d\n"
                "  Compression=%d",
                (int)info.headerSize, info.bitCount, (int)info.compression);
    return false;
}

// Entries in the file's palette: its colours-used field, or all that the
// bits can index when that is 0; never more than 256.
bool PaletteCount(const BmpInfo &info, uint32_t *count)
{
    *count = 0;
    // A 24-bit picture takes no palette entries, whatever its colours-used field says.
    if (info.bitCount == 24) {
        return true;
    }
    *count = info.colorsUsed != 0 ? info.colorsUsed : 1u << info.bitCount;
    // The count bounds the writes in ReadPalette, whose table has 256 entries. A field of 300 is
    // refused, not cut down; a field of 0 with 4 bits gives 1 << 4 = 16.
    if (*count > 256) {
        KwReadError("Invalid palette size %u.", (unsigned)*count);
        return false;
    }
    return true;
}

bool ReadPalette(FILE *fp, uint32_t count, BmpPalette *palette)
{
    // The whole table is preset, so an index beyond the file's entries still finds a defined
    // colour.
    for (auto &c : palette->color) {
        c[0] = c[1] = c[2] = 0;
        c[3] = 255;
    }
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char e[4];
        if (!ReadExactly(fp, e, 4)) {
            return false;
        }
        // The file stores blue, green, red; the fourth byte is ignored and alpha keeps its preset
        // 255.
        palette->color[i][0] = e[2];
        palette->color[i][1] = e[1];
        palette->color[i][2] = e[0];
    }
    return true;
}

void DecodeLine(const unsigned char *line, int bitCount, int width, const BmpPalette &palette,
                unsigned char *out)
{
    for (int x = 0; x < width; ++x, out += 4) {
        switch (bitCount) {
        case 1: {
            // The leftmost pixel is the highest bit: x = 10 takes byte 1, shifted right by 7 - 2 =
            // 5.
            unsigned char v = ((line[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 255 : 0;
            out[0] = out[1] = out[2] = v;
            break;
        }
        case 4:
            // Two pixels share a byte, the even x in the high half: 0x3A gives index 3, then 10.
            memcpy(out, palette.color[(line[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 15], 3);
            break;
        case 8:
            memcpy(out, palette.color[line[x]], 3);
            break;
        default:
            out[0] = line[3 * x + 2];
            out[1] = line[3 * x + 1];
            out[2] = line[3 * x];
            break;
        }
        // Common to all depths; the cases above write just the three colour bytes.
        out[3] = 255;
    }
}

bool ReadLines(FILE *fp, const BmpInfo &info, const BmpPalette &palette, KwRgbaBitmap &bitmap)
{
    // Includes the padding, which has to be read to reach the next line but is not decoded. Ten
    // 1-bit pixels take (10 + 31) / 32 * 4 = 4 bytes.
    size_t lineBytes = (size_t)KwBmpLineBytes(info.width, info.bitCount);
    unsigned char *line = new (std::nothrow) unsigned char[lineBytes];
    if (line == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRgbaBitmap::LoadBmp()");
        return false;
    }
    bool ok = true;
    // A failed read ends the loop through ok instead of returning, so the line buffer is released
    // at the single exit below.
    for (int y = 0; y < info.height && ok; ++y) {
        ok = ReadExactly(fp, line, lineBytes);
        if (ok) {
            DecodeLine(line, info.bitCount, info.width, palette, bitmap.GetRow(y));
        } else {
            ReportShortFile();
        }
    }
    delete[] line;
    return ok;
}

// Checks the headers against what this reader handles and against the file's
// size before allocating anything.
bool ReadHeaders(FILE *fp, BmpInfo *info, uint32_t *paletteCount)
{
    long long fileSize = 0;
    KWRESULT sized = FileSize(fp, fileSize);
    unsigned char h[KWBMP_FILE_HEADER_SIZE + KWBMP_INFO_HEADER_SIZE];
    size_t got = fread(h, 1, sizeof(h), fp);
    if (got < 2 || h[0] != 'B' || h[1] != 'M') {
        return false;
    }
    if (got < sizeof(h)) {
        ReportShortFile();
        return false;
    }
    ParseInfo(h + KWBMP_FILE_HEADER_SIZE, info);
    if (!IsSupported(*info) || !PaletteCount(*info, paletteCount)) {
        return false;
    }
    // Must come before the size computation below, which casts width and height to unsigned.
    if (info->width <= 0 || info->height <= 0 ||
        (long long)info->width * info->height > KWPNG_MAX_PIXELS) {
        KwReadError("Could not prepare a bitmap.");
        return false;
    }
    // The least length a complete file can have. A 3 x 2 picture of 24 bits has lines of 12 bytes
    // and needs 54 + 0 + 24 = 78. A header claiming a huge picture in a tiny file is thus refused
    // before any pixel memory is requested.
    uint64_t need = sizeof(h) + 4 * (uint64_t)*paletteCount +
                    KwBmpLineBytes(info->width, info->bitCount) * (uint64_t)info->height;
    if (sized != KWOK || need > (uint64_t)fileSize) {
        ReportShortFile();
        return false;
    }
    return true;
}

bool ReadBmp(FILE *fp, KwRgbaBitmap &bitmap)
{
    BmpInfo info;
    uint32_t paletteCount = 0;
    BmpPalette palette;
    if (!ReadHeaders(fp, &info, &paletteCount)) {
        return false;
    }
    // Called for 1-bit files too: DecodeLine does not use their colours, but the entries must be
    // consumed to reach the first line.
    if (!ReadPalette(fp, paletteCount, &palette)) {
        ReportShortFile();
        return false;
    }
    if (bitmap.Create(info.width, info.height) != KWOK) {
        KwReadError("Could not prepare a bitmap.");
        return false;
    }
    return ReadLines(fp, info, palette, bitmap);
}

}  // namespace

KWRESULT KwRgbaBitmap::LoadBmp(const char *fileName)
{
    FILE *fp = KwOpenForReading(fileName, "rb");
    if (fp == nullptr) {
        return KWERR;
    }
    KwReadPlace place(fileName);
    KwRgbaBitmap loaded;
    bool ok = ReadBmp(fp, loaded);
    fclose(fp);
    if (!ok) {
        return KWERR;
    }
    // The previous picture passes to the local bitmap and is freed with it on return.
    Swap(loaded);
    return KWOK;
}
