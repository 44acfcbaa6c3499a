/*
 * Turns the inflated bytes of a PNG into an RGBA picture. PrepareOutput checks the header,
 * allocates the buffers, picks the converter and starts the first pass, so it has to succeed
 * before OutputBytes is given data. OutputBytes collects one filter byte and one line at a time;
 * FinishLine then unfilters the line, converts it into place and moves to the next line or pass.
 * EndOutput reports whether the last line was reached. Plain and interlaced images share this
 * path, a plain one being pass 0 of the geometry table.
 */
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <new>

#include "core/kwerror.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwprintf.h"
#include "geometry/image/kwpng.h"
#include "geometry/image/kwpngconvert.h"

namespace {

// Adam7 passes 1..7 as (first column, column step, first row, row step);
// entry 0 is the whole image of a file that is not interlaced.
const int passGeometry[8][4] = {{0, 1, 0, 1}, {0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8},
                                {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};

// Counts the positions first, first + step, ... below size, rounding up. Size 10 with first 4 and
// step 8 gives (10 - 4 + 7) / 8 = 1; size 4 gives 0, as the pass starts outside the image.
int PassSpan(int size, int first, int step)
{
    return size > first ? (size - first + step - 1) / step : 0;
}

// Samples per pixel as stored in the file, so a palette image has one, its index. An unknown type
// gives 0.
int Channels(int colorType)
{
    switch (colorType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

bool IsValidCombination(int colorType, int bitDepth)
{
    switch (colorType) {
    case 0:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
        return bitDepth == 8 || bitDepth == 16;
    default:
        return false;
    }
}

uint64_t LineBytes(uint64_t pixels, int bitsPerPixel)
{
    // Lines are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    return (pixels * (uint64_t)bitsPerPixel + 7) / 8;
}

// Filtered bytes of the whole image: each line of each pass is a filter byte
// followed by its pixels.
uint64_t ImageDataSize(int width, int height, int interlaced, int bitsPerPixel)
{
    uint64_t total = 0;
    for (int p = interlaced ? 1 : 0; p <= (interlaced ? 7 : 0); ++p) {
        const int *g = passGeometry[p];
        uint64_t pixels = (uint64_t)PassSpan(width, g[0], g[1]);
        uint64_t lines = (uint64_t)PassSpan(height, g[2], g[3]);
        // A pass without columns has no lines at all, so its filter bytes must not be counted
        // either.
        if (pixels > 0) {
            total += lines * (1 + LineBytes(pixels, bitsPerPixel));
        }
    }
    return total;
}

// No DEFLATE stream expands one byte into more than 1032 (a 258-byte match
// coded in two bits).
const uint64_t maxInflateRatio = 1032;

}  // namespace

KwRawPngDecoder::KwRawPngDecoder()
    : width(0), height(0), rgba(nullptr), ownsBuffer(1), pass(0), done(0), y(0), linesInPass(0),
      pixelsInLine(0), lineBytes(0), lineFill(0), expectFilter(1), filterType(0),
      line(nullptr), previous(nullptr), bitsPerPixel(0), convert(nullptr)
{
}

KwRawPngDecoder::~KwRawPngDecoder()
{
    FreeBuffers();
}

void KwRawPngDecoder::FreeBuffers()
{
    // A buffer that is not owned is only forgotten, not freed. The flag then returns to 1 because
    // the next picture comes from AllocateBuffers.
    if (ownsBuffer == 1) {
        delete[] rgba;
    }
    rgba = nullptr;
    ownsBuffer = 1;
    delete[] line;
    delete[] previous;
    line = previous = nullptr;
}

KWRESULT KwRawPngDecoder::CheckImage()
{
    if (!IsValidCombination(header.colorType, header.bitDepth)) {
        KwReadError("Unsupported colorType-bitDepth combination.");
        return KWERR;
    }
    if (header.interlaceMethod != 0 && header.interlaceMethod != 1) {
        KwReadError("Unsupported interlace method.");
        return KWERR;
    }
    if (header.colorType == 3 && palette.nEntry == 0) {
        KwReadError("Palette image without a palette.");
        return KWERR;
    }
    // The product is taken in long long, since two valid int sides can overflow an int.
    if (header.width <= 0 || header.height <= 0 ||
        (long long)header.width * header.height > KWPNG_MAX_PIXELS) {
        KwReadError("Unsupported image size %d x %d.", header.width, header.height);
        return KWERR;
    }
    uint64_t need = ImageDataSize(header.width, header.height, header.interlaceMethod,
                                  bitsPerPixel);
    // Refuses sizes the data cannot fill before any memory is taken for them. A plain 100 x 100
    // image of 32 bits a pixel needs 100 * (1 + 400) = 40100 bytes, so 38 bytes of data (at most
    // 39216) fail and 39 (40248) pass.
    if (need > imageDataLength * maxInflateRatio) {
        KwReadError("Image data too short for %d x %d pixels.", header.width, header.height);
        return KWERR;
    }
    return CheckOutputSize();
}

// The picture is 4 bytes a pixel whatever the file's depth, so a file of
// fewer bits a pixel makes up to 32 times the bytes it inflates to. Beyond
// KWPNG_FREE_OUTPUT_BYTES the picture may not be larger than one of a byte a
// pixel would be from the same data; smaller pictures pass at any ratio.
KWRESULT KwRawPngDecoder::CheckOutputSize() const
{
    uint64_t output = (uint64_t)header.width * (uint64_t)header.height * 4;
    uint64_t bound = (uint64_t)imageDataLength * maxInflateRatio * 4;
    if (output > (uint64_t)KWPNG_FREE_OUTPUT_BYTES && output > bound) {
        KwLog(KWLOG_ERROR, "Image data of %llu bytes too short for a %d x %d picture of %d-bit samples.\n",
              (unsigned long long)imageDataLength, header.width, header.height, header.bitDepth);
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwRawPngDecoder::AllocateBuffers()
{
    size_t pixels = (size_t)header.width * (size_t)header.height;
    // Sized for the full width, which no pass exceeds, so both line buffers serve every pass and
    // can be swapped freely.
    size_t maxLine = (size_t)LineBytes((uint64_t)header.width, bitsPerPixel);
    rgba = new (std::nothrow) unsigned char[pixels * 4];
    line = new (std::nothrow) unsigned char[maxLine + KWPNG_LINE_SLACK]();
    previous = new (std::nothrow) unsigned char[maxLine + KWPNG_LINE_SLACK]();
    if (rgba == nullptr || line == nullptr || previous == nullptr) {
        FreeBuffers();
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRawPngDecoder::PrepareOutput()");
        KwVerbosePrintf("KwRawPngDecoder::PrepareOutput()\n");
        KwVerbosePrintf("  Out of memory!!!\n");
        return KWERR;
    }
    return KWOK;
}

// Grey of up to 8 bits and palette images convert through one table.
void KwRawPngDecoder::MakeColorTable()
{
    memset(colorTable, 0, sizeof(colorTable));
    for (int v = 0; v < 256; ++v) {
        unsigned char *c = colorTable[v];
        c[3] = 255;
        // An index past the end of the palette keeps the opaque black set above.
        if (header.colorType == 3 && v < palette.nEntry) {
            memcpy(c, palette.entry + 3 * v, 3);
            c[3] = v < paletteAlphaCount ? paletteAlpha[v] : 255;
        } else if (header.colorType == 0 && header.bitDepth <= 8 && v < (1 << header.bitDepth)) {
            // Stretches the samples over 0..255: at 2 bits the values 0, 1, 2, 3 become 0, 85,
            // 170, 255.
            int grey = v * 255 / ((1 << header.bitDepth) - 1);
            c[0] = c[1] = c[2] = (unsigned char)grey;
            c[3] = v == transparentKey[0] ? 0 : 255;
        }
    }
}

KWRESULT KwRawPngDecoder::PrepareOutput()
{
    FreeBuffers();
    // Stays 0 x 0 unless everything below succeeds, so a failed call does not leave the old size
    // beside a freed picture.
    width = height = 0;
    // Set before CheckImage and AllocateBuffers, which both compute line sizes from it.
    bitsPerPixel = Channels(header.colorType) * header.bitDepth;
    if (CheckImage() != KWOK || AllocateBuffers() != KWOK) {
        return KWERR;
    }
    width = header.width;
    height = header.height;
    MakeColorTable();
    convert = KwPngChooseConverter(header.colorType, header.bitDepth, transparentKey[0] != INT_MAX);
    done = 0;
    // Comes last because it reads width and height and clears the previous line, which must exist
    // by now.
    StartPass(header.interlaceMethod == 1 ? 1 : 0);
    return KWOK;
}

// Starts pass p, or the next one that has pixels; after pass 7 the image is
// complete.
void KwRawPngDecoder::StartPass(int p)
{
    // Small images skip passes: at 1 x 1 only pass 1 has a pixel, so asking for pass 2 runs
    // through to 8 and ends the image. Pass 0 is never skipped, as CheckImage requires positive
    // sides.
    for (;; ++p) {
        if (p > 7) {
            done = 1;
            return;
        }
        const int *g = passGeometry[p];
        pixelsInLine = PassSpan(width, g[0], g[1]);
        linesInPass = PassSpan(height, g[2], g[3]);
        if (pixelsInLine > 0 && linesInPass > 0) {
            break;
        }
    }
    if (p > 1) {
        KwLog(KWLOG_VERBOSE, "Interlace Pass %d\n", p);
    }
    pass = p;
    y = 0;
    lineBytes = (size_t)LineBytes((uint64_t)pixelsInLine, bitsPerPixel);
    lineFill = 0;
    expectFilter = 1;
    // The first line of a pass is filtered against a line of zeros, not against the last line of
    // the pass before.
    memset(previous, 0, lineBytes);
}

int KwRawPngDecoder::OutputByte(unsigned char byte)
{
    return OutputBytes(&byte, 1);
}

// Input may be cut anywhere, since expectFilter and lineFill carry the position between calls.
// With lineBytes 400, a first call of 250 bytes gives the filter byte and 249 line bytes; the next
// 151 complete the line. Returns 0 for bytes after the last line or without a prepared picture.
int KwRawPngDecoder::OutputBytes(const unsigned char *bytes, size_t count)
{
    while (count > 0) {
        if (done == 1 || rgba == nullptr) {
            KwReadError("Too much image data.");
            return 0;
        }
        if (expectFilter == 1) {
            filterType = *bytes++;
            --count;
            expectFilter = 0;
            lineFill = 0;
            continue;
        }
        size_t take = std::min(count, lineBytes - lineFill);
        memcpy(line + lineFill, bytes, take);
        lineFill += take;
        bytes += take;
        count -= take;
        if (lineFill == lineBytes) {
            FinishLine();
        }
    }
    return 1;
}

void KwRawPngDecoder::FinishLine()
{
    // Filters work on bytes, not pixels: below 8 bits a pixel the left neighbour is the byte
    // before, while 16-bit RGBA looks back 8 bytes.
    int bytesPerPixel = bitsPerPixel < 8 ? 1 : bitsPerPixel / 8;
    KwPngUnfilter(filterType, line, previous, lineBytes, bytesPerPixel);
    const int *g = passGeometry[pass];
    // Spreads the pass over the full picture. In pass 3, line y = 2 lands on row 4 + 2 * 8 = 20,
    // and its pixels are written 4 columns, or 16 bytes, apart.
    size_t row = (size_t)(g[2] + y * g[3]);
    KwPngRowSource source = {line, pixelsInLine, colorTable, transparentKey};
    convert(source, rgba + (row * (size_t)width + (size_t)g[0]) * 4, (size_t)g[1] * 4);
    // The next line's filter needs this line unfiltered, and swapping the pointers keeps it
    // without a copy. It must follow the conversion, which reads line.
    std::swap(line, previous);
    expectFilter = 1;
    if (++y < linesInPass) {
        return;
    }
    // Pass 0 is the whole image; going on to pass 1 would start the interlaced sequence.
    if (pass == 0) {
        done = 1;
    } else {
        StartPass(pass + 1);
    }
}

KWRESULT KwRawPngDecoder::EndOutput()
{
    KwLog(KWLOG_VERBOSE, "Final Position (%d,%d)\n", expectFilter == 1 ? -1 : (int)lineFill, y);
    if (done != 1) {
        KwReadError("Image data end before the last line.");
        return KWERR;
    }
    return KWOK;
}

void KwRawPngDecoder::Flip()
{
    if (rgba == nullptr) {
        return;
    }
    size_t rowBytes = (size_t)width * 4;
    // Swaps rows from both ends inwards; with an odd height the middle row stays where it is.
    for (int i = 0; i < height / 2; ++i) {
        unsigned char *a = rgba + (size_t)i * rowBytes;
        unsigned char *b = rgba + (size_t)(height - 1 - i) * rowBytes;
        std::swap_ranges(a, a + rowBytes, b);
    }
}
