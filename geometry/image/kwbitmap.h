#ifndef KWBITMAP_H
#define KWBITMAP_H

// KwRgbaBitmap: the library's in-memory picture, 8-bit red, green, blue and
// alpha per pixel in that byte order, rows following each other without
// gaps. Row 0 is the bottom line of the picture.
//
// Contract:
// - The bitmap owns its pixel buffer and row table; it is not copyable (Copy
//   and ScaleFrom copy pictures).
// - GetPixelBuffer, GetRow and PixelAddress do no range test; the Set
//   operations, Copy and Transfer clip; CopyRows copies only the source rows
//   that land inside the buffer.
// - Sizes are bounded (width x height at most KWPNG_MAX_PIXELS) and computed
//   in 64 bits before anything is allocated.
// - The loaders replace the picture only on success; on failure (result
//   KWERR, with a message on standard output) the bitmap stays as it was.
// - BMP files: uncompressed, 40-byte information header, 1, 4, 8 or 24 bits
//   per pixel read (1-bit pixels are black for 0 and white for 1, palette
//   indices beyond the palette are opaque black); 24 bits written, lines
//   bottom-up, each padded with zero bytes to a multiple of 4 bytes. Alpha
//   is not stored; read pixels are opaque.
// - CreateDibSection asks the window system through kwdibsection.h: null
//   where none is installed (the native build).

#include "core/kwresult.h"

// Windows handles kept opaque, so that this header stays platform-free: a
// device context (HDC) and a bitmap (HBITMAP).
typedef void *KWHDC;
typedef void *KWHBITMAP;

enum {
    KWBITMAP_MIRROR_X = 1,     // Transfer flags
    KWBITMAP_MIRROR_Y = 2,
    KWBITMAP_TRANSPOSE = 4,
    KWBITMAP_ALPHA_TEST = 0x80
};

class KwRgbaBitmap
{
public:
    KwRgbaBitmap();  // empty, 0 x 0
    ~KwRgbaBitmap();
    KwRgbaBitmap(const KwRgbaBitmap &) = delete;
    KwRgbaBitmap &operator=(const KwRgbaBitmap &) = delete;

    // New picture of (0, 0, 0, 255); a size of 0 gives the empty bitmap. On
    // failure (negative or too large a size, out of memory) the bitmap is
    // empty and the result KWERR.
    KWRESULT Create(int width, int height);
    void Clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void Flip();  // exchanges row i and row height - 1 - i
    // Moves the rows up by n (down for a negative n) and fills the rows left
    // behind with the colour; abs(n) >= height fills them all.
    KWRESULT Scroll(int n, unsigned char r, unsigned char g, unsigned char b, unsigned char a);

    // 0 without change when (x, y) lies outside, else 1.
    int SetR(int x, int y, unsigned char value);
    int SetG(int x, int y, unsigned char value);
    int SetB(int x, int y, unsigned char value);
    int SetA(int x, int y, unsigned char value);
    int SetRGBA(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a);

    int Width() const
    {
        return width;
    }
    int Height() const
    {
        return height;
    }
    unsigned char *GetPixelBuffer()
    {
        return pixels;
    }
    const unsigned char *GetPixelBuffer() const
    {
        return pixels;
    }
    unsigned char *GetRow(int y)
    {
        return rows[y];
    }
    const unsigned char *GetRow(int y) const
    {
        return rows[y];
    }
    unsigned char *PixelAddress(int x, int y)
    {
        return rows[y] + 4 * x;
    }
    const unsigned char *PixelAddress(int x, int y) const
    {
        return rows[y] + 4 * x;
    }

    KWRESULT SaveBmp(const char *fileName) const;  // KWERR when a write fails
    KWRESULT LoadBmp(const char *fileName);
    KWRESULT LoadPng(const char *fileName);
    // A 24-bit DIB section of the picture (row 0 at the bottom); null when
    // the window system refuses it or there is none (kwdibsection.h).
    KWHBITMAP CreateDibSection(KWHDC deviceContext) const;

    // Resamples source into a new width x height picture: bilinear when
    // enlarging both ways, box average when shrinking both ways, nearest
    // sample otherwise. Returns 1, also when the new picture cannot be made.
    KWRESULT ScaleFrom(int width, int height, const KwRgbaBitmap &source);
    // Source pixel (i, k) to (x + i, y + k) where that lies inside; returns 1.
    KWRESULT Copy(const KwRgbaBitmap &source, unsigned int x, unsigned int y);
    // Source row k, whole, to row y + k from column x, for the rows whose bytes
    // land inside the pixel buffer; returns 1.
    KWRESULT CopyRows(const KwRgbaBitmap &source, int x, int y);
    // Whole pixels, clipped on all sides, with the KWBITMAP_* flags: mirror
    // the source, transpose it (source row i to column x + i), copy only where
    // the source alpha is at least the target's. Returns 1.
    KWRESULT Transfer(const KwRgbaBitmap &source, int x, int y, unsigned int flags);

private:
    int width;
    int height;
    unsigned char *pixels;  // width x height x 4, owned
    unsigned char **rows;   // height pointers into pixels, owned

    void Free();
    void Swap(KwRgbaBitmap &other);
    KWRESULT TakeBuffer(unsigned char *buffer, int w, int h);
    void FillRows(int from, int to, unsigned char r, unsigned char g, unsigned char b,
                  unsigned char a);
};

#endif
