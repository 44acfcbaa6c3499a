/*
 * Keeps the pixel block and its row table in step and builds the drawing operations on them.
 * Create and LoadPng both end in TakeBuffer, which points one table entry at each row of a single
 * gapless block; Scroll and CopyRows rely on that block, so no operation may reorder the table or
 * allocate rows separately. Free returns the bitmap to the empty state, where the sizes are 0 and
 * the loops and range tests below touch no memory. The channel setters share one range test, while
 * Copy, CopyRows and Transfer each limit the target area in their own way.
 */
#include "geometry/image/kwbitmap.h"

#include <string.h>

#include <algorithm>
#include <new>

#include "core/kwerror.h"
#include "geometry/image/kwpng.h"

KwRgbaBitmap::KwRgbaBitmap() : width(0), height(0), pixels(nullptr), rows(nullptr)
{
}

KwRgbaBitmap::~KwRgbaBitmap()
{
    Free();
}

// Leaves null pointers and zero sizes, so a second call does nothing and the object can be filled
// again.
void KwRgbaBitmap::Free()
{
    delete[] pixels;
    delete[] rows;
    pixels = nullptr;
    rows = nullptr;
    width = height = 0;
}

// Exchanges ownership without copying pixels. The row pointers point into the pixel block, so the
// four members must move together.
void KwRgbaBitmap::Swap(KwRgbaBitmap &other)
{
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(pixels, other.pixels);
    std::swap(rows, other.rows);
}

// Adopts a new[] buffer of w x h pixels; KWERR (buffer not adopted, bitmap
// unchanged) when the row table cannot be made.
KWRESULT KwRgbaBitmap::TakeBuffer(unsigned char *buffer, int w, int h)
{
    // Made before the old picture is freed, so that a failure here leaves the bitmap as it was.
    unsigned char **table = new (std::nothrow) unsigned char *[(size_t)h];
    if (table == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRgbaBitmap::TakeBuffer()");
        return KWERR;
    }
    Free();
    for (int y = 0; y < h; ++y) {
        table[y] = buffer + (size_t)y * (size_t)w * 4;
    }
    width = w;
    height = h;
    pixels = buffer;
    rows = table;
    return KWOK;
}

KWRESULT KwRgbaBitmap::Create(int w, int h)
{
    // The old picture goes first, so every failure below leaves an empty bitmap. A caller that
    // must keep its picture on failure creates into a separate bitmap and swaps, as LoadBmp does.
    Free();
    // The product is taken in 64 bits: 65536 x 65536 would not fit a 32-bit int.
    if (w < 0 || h < 0 || (long long)w * h > KWPNG_MAX_PIXELS) {
        return KWERR;
    }
    // Both sizes stay 0 even when just one was given as 0: Create(0, 5) leaves Height() at 0.
    if (w == 0 || h == 0) {
        return KWOK;
    }
    unsigned char *buffer = new (std::nothrow) unsigned char[(size_t)w * (size_t)h * 4];
    if (buffer == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwRgbaBitmap::Create()");
        return KWERR;
    }
    if (TakeBuffer(buffer, w, h) != KWOK) {
        // A failed TakeBuffer has not adopted the buffer, so it is still released here.
        delete[] buffer;
        return KWERR;
    }
    Clear(0, 0, 0, 255);
    return KWOK;
}

// Fills rows from..to-1; the caller keeps both bounds within 0..height, as there is no test here.
void KwRgbaBitmap::FillRows(int from, int to, unsigned char r, unsigned char g, unsigned char b,
                            unsigned char a)
{
    const unsigned char c[4] = {r, g, b, a};
    for (int y = from; y < to; ++y) {
        unsigned char *p = rows[y];
        for (int x = 0; x < width; ++x, p += 4) {
            memcpy(p, c, 4);
        }
    }
}

void KwRgbaBitmap::Clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    FillRows(0, height, r, g, b, a);
}

// Exchanges the pixel bytes and leaves the row table alone, so row order in memory still matches
// row numbers. With height 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
void KwRgbaBitmap::Flip()
{
    size_t rowBytes = (size_t)width * 4;
    for (int i = 0; i < height / 2; ++i) {
        std::swap_ranges(rows[i], rows[i] + rowBytes, rows[height - 1 - i]);
    }
}

// The rows are one block, so the moved rows go with one memmove.
KWRESULT KwRgbaBitmap::Scroll(int n, unsigned char r, unsigned char g, unsigned char b,
                              unsigned char a)
{
    // Widened before negating, because the negative of the smallest int does not fit an int.
    long long shift = n < 0 ? -(long long)n : n;
    // Also catches the empty bitmap (0 >= 0), whose row table is null and must not be indexed
    // below.
    if (shift >= height) {
        Clear(r, g, b, a);
        return KWOK;
    }
    size_t rowBytes = (size_t)width * 4;
    size_t kept = (size_t)(height - shift) * rowBytes;
    // With height 10, n = 3 moves rows 0..6 to 3..9 and fills 0..2; n = -3 moves rows 3..9 to 0..6
    // and fills 7..9. The ranges overlap, hence memmove, and the fill must follow the move or it
    // would overwrite rows still to be moved.
    if (n >= 0) {
        memmove(rows[shift], rows[0], kept);
        FillRows(0, (int)shift, r, g, b, a);
    } else {
        memmove(rows[0], rows[shift], kept);
        FillRows(height - (int)shift, height, r, g, b, a);
    }
    return KWOK;
}

static bool Inside(int x, int y, int width, int height)
{
    // The casts fold the test for negatives into the upper bound: -1 becomes 4294967295, which is
    // beyond any width.
    return (unsigned int)x < (unsigned int)width && (unsigned int)y < (unsigned int)height;
}

static int SetChannel(KwRgbaBitmap &bitmap, int x, int y, int channel, unsigned char value)
{
    if (!Inside(x, y, bitmap.Width(), bitmap.Height())) {
        return 0;
    }
    bitmap.PixelAddress(x, y)[channel] = value;
    return 1;
}

int KwRgbaBitmap::SetR(int x, int y, unsigned char value)
{
    return SetChannel(*this, x, y, 0, value);
}

int KwRgbaBitmap::SetG(int x, int y, unsigned char value)
{
    return SetChannel(*this, x, y, 1, value);
}

int KwRgbaBitmap::SetB(int x, int y, unsigned char value)
{
    return SetChannel(*this, x, y, 2, value);
}

int KwRgbaBitmap::SetA(int x, int y, unsigned char value)
{
    return SetChannel(*this, x, y, 3, value);
}

int KwRgbaBitmap::SetRGBA(int x, int y, unsigned char r, unsigned char g, unsigned char b,
                          unsigned char a)
{
    if (!Inside(x, y, width, height)) {
        return 0;
    }
    unsigned char *p = PixelAddress(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    return 1;
}

KWRESULT KwRgbaBitmap::Copy(const KwRgbaBitmap &source, unsigned int x, unsigned int y)
{
    // An offset outside the target, which includes every offset into an empty target, copies
    // nothing and still counts as success. Past this test x and y fit an int.
    if (x >= (unsigned int)width || y >= (unsigned int)height) {
        return KWOK;
    }
    // Clips at the right and at the last row: with a target 10 wide, x = 7 and a source 5 wide, 3
    // columns are copied.
    int columns = std::min(source.width, width - (int)x);
    int lines = std::min(source.height, height - (int)y);
    for (int k = 0; k < lines; ++k) {
        memmove(PixelAddress((int)x, (int)y + k), source.GetRow(k), (size_t)columns * 4);
    }
    return KWOK;
}

// A source row wider than what is left of the target row runs on into the
// next rows, as the rows are one block; rows that would leave the block are
// not copied.
KWRESULT KwRgbaBitmap::CopyRows(const KwRgbaBitmap &source, int x, int y)
{
    long long rowBytes = (long long)source.width * 4;
    long long total = (long long)width * height * 4;
    for (int k = 0; k < source.height; ++k) {
        // Byte offset into the whole block. In a 4 x 3 target (48 bytes), a 3-pixel row at x = 2,
        // y = 0 covers bytes 8..19, so its last pixel lands in row 1, column 0; at y = 2 it would
        // end at byte 52 and is skipped.
        long long start = (((long long)y + k) * width + x) * 4;
        if (start >= 0 && start + rowBytes <= total) {
            memmove(pixels + start, source.GetRow(k), (size_t)rowBytes);
        }
    }
    return KWOK;
}

KWRESULT KwRgbaBitmap::Transfer(const KwRgbaBitmap &source, int x, int y, unsigned int flags)
{
    for (int i = 0; i < source.height; ++i) {
        // Mirroring changes which source pixel is read, transposing changes where it lands, so the
        // two combine freely. With a source 3 wide, MIRROR_X and TRANSPOSE at (0, 0), source pixel
        // (2, 0) goes to (0, 0) and (0, 0) goes to (0, 2).
        int si = (flags & KWBITMAP_MIRROR_Y) != 0 ? source.height - 1 - i : i;
        for (int j = 0; j < source.width; ++j) {
            int sj = (flags & KWBITMAP_MIRROR_X) != 0 ? source.width - 1 - j : j;
            long long tx = (long long)x + ((flags & KWBITMAP_TRANSPOSE) != 0 ? i : j);
            long long ty = (long long)y + ((flags & KWBITMAP_TRANSPOSE) != 0 ? j : i);
            // Tested per pixel in 64 bits, so that x + j cannot overflow near the int limits.
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                continue;
            }
            const unsigned char *s = source.PixelAddress(sj, si);
            unsigned char *t = PixelAddress((int)tx, (int)ty);
            // Equal alpha also copies, so among equally opaque pictures the last one transferred
            // wins.
            if ((flags & KWBITMAP_ALPHA_TEST) == 0 || s[3] >= t[3]) {
                memcpy(t, s, 4);
            }
        }
    }
    return KWOK;
}

// Takes over the decoder's buffer, upside down so that the top line of the
// image lands in the last row.
KWRESULT KwRgbaBitmap::LoadPng(const char *fileName)
{
    KwRawPngDecoder decoder;
    if (decoder.Decode(fileName) != 1) {
        return KWERR;
    }
    decoder.Flip();
    if (TakeBuffer(decoder.rgba, decoder.width, decoder.height) != KWOK) {
        return KWERR;
    }
    // Given up only after TakeBuffer has succeeded; on the failure return above, the buffer is
    // still the decoder's.
    decoder.ownsBuffer = 0;
    return KWOK;
}
