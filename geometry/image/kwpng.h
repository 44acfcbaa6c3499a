#ifndef KWPNG_H
#define KWPNG_H

// The library's PNG decoder, with its own inflater (kwinflate.h).
//
// KwGenericPngDecoder walks the chunks of a file (CRCs are not verified),
// takes in the header, palette, transparency and gamma, then inflates the
// image data of the IDAT chunks, read from each chunk where it lies, and
// hands every decompressed byte of the filtered image data, in order, to its
// output operations. KwRawPngDecoder
// implements the output side and builds an RGBA picture, top line first,
// which KwRgbaBitmap::LoadPng takes over.
//
// KwRawPngDecoder converts every valid PNG: grey of 1, 2, 4, 8 or 16 bits,
// truecolour and truecolour with alpha of 8 or 16, palette of 1, 2, 4 or 8,
// grey with alpha of 8 or 16, each plain or Adam7-interlaced. Samples of
// fewer than 8 bits are scaled to 0..255 (v * 255 / (2^depth - 1)), 16-bit
// samples give their high byte. A tRNS key makes the pixels whose samples
// equal it (compared at the file's depth) transparent; a palette tRNS gives
// the alpha of the palette entries it lists, 255 for the rest. A palette
// index beyond the palette gives opaque black.
//
// Decode results: -1 when the file cannot be opened or its size known, has
// no PNG signature or a PLTE chunk whose length is not a multiple of 3; 0 when the output side
// refuses the image (format, size, missing palette, image data too short for
// the size or for the picture's 4 bytes a pixel, out of memory), the inflation fails, or the image data end before
// the last line or run past it; 1 when the whole image was decoded.
//
// The decoder traces what it reads on standard output.

#include <stddef.h>
#include <stdint.h>

#include "core/kwresult.h"

// Largest picture, width x height, the decoder and the bitmap accept (1 GiB of
// RGBA): sizes are computed in 64 bits and bounded before any allocation.
#define KWPNG_MAX_PIXELS (1ll << 28)
// The picture (4 bytes a pixel) may be larger than the image data could give
// at one byte a pixel (1032 bytes for each compressed byte, see the decoder)
// only up to this size: a 32 KB one-bit file cannot make a 1 GiB picture.
#define KWPNG_FREE_OUTPUT_BYTES (1ll << 24)

struct KwPngHeader {
    int width;  // -1 when the file's value does not fit an int
    int height;
    int bitDepth;
    int colorType;
    int compressionMethod;
    int filterMethod;
    int interlaceMethod;
};

class KwPngPalette
{
public:
    int nEntry;
    unsigned char *entry;  // nEntry x (red, green, blue), owned

    KwPngPalette() : nEntry(0), entry(nullptr)
    {
    }
    ~KwPngPalette()
    {
        Free();
    }
    KwPngPalette(const KwPngPalette &) = delete;
    KwPngPalette &operator=(const KwPngPalette &) = delete;

    void Free();
    void Set(int n, const unsigned char *rgb);  // empty when memory runs out
};

class KwPngFileReader;
class KwPngImageData;
struct KwPngRowSource;

// One chunk of a file, its data read.
struct KwPngChunk {
    uint32_t length;
    unsigned char type[4];
    const unsigned char *data;
};

class KwGenericPngDecoder
{
public:
    KwPngHeader header;     // all 0 until an IHDR chunk is read
    KwPngPalette palette;
    int transparentKey[3];  // tRNS of grey (key 0) or truecolour; INT_MAX = none
    int paletteAlphaCount;  // tRNS of a palette: alphas of entries 0..count-1
    unsigned char paletteAlpha[256];
    int gamma;              // gAMA value (gamma x 100000), 100000 by default
    size_t imageDataLength; // bytes of compressed image data collected

    KwGenericPngDecoder();
    virtual ~KwGenericPngDecoder();
    KwGenericPngDecoder(const KwGenericPngDecoder &) = delete;
    KwGenericPngDecoder &operator=(const KwGenericPngDecoder &) = delete;

    int Decode(const char *fileName);  // -1, 0 or 1, see above

    // Called once after all chunks are read; 1 lets decoding go on.
    virtual KWRESULT PrepareOutput();
    // One decompressed byte; a result other than 1 stops the inflation.
    virtual int OutputByte(unsigned char byte);
    // Called after the inflation; 1 when the output is complete.
    virtual KWRESULT EndOutput();
    // The decompressed bytes in spans, as the inflater delivers them; the base
    // passes them to OutputByte one by one and stops at the first refusal.
    virtual int OutputBytes(const unsigned char *bytes, size_t count);

private:
    int DecodeFile(KwPngFileReader &file);
    KWRESULT WalkChunks(KwPngFileReader &file, KwPngImageData &imageData);
    KWRESULT ReadKeptChunk(const KwPngChunk &chunk);
    void ReadHeaderChunk(const unsigned char *data, uint32_t length);
};

class KwRawPngDecoder : public KwGenericPngDecoder
{
public:
    int width;             // of the picture in rgba
    int height;
    unsigned char *rgba;   // width x height x 4, top line first
    int ownsBuffer;        // 1: the destructor frees rgba; a taker sets 0

    KwRawPngDecoder();
    ~KwRawPngDecoder() override;

    KWRESULT PrepareOutput() override;
    int OutputByte(unsigned char byte) override;
    int OutputBytes(const unsigned char *bytes, size_t count) override;
    KWRESULT EndOutput() override;

    void Flip();  // exchanges row i and row height - 1 - i

private:
    // The line being received: its filter byte comes first, then lineBytes
    // bytes; previous holds the line above (zeros at the start of a pass).
    int pass;            // 0: not interlaced; 1..7: Adam7 pass
    int done;            // the last line of the image arrived
    int y;               // line within the image or the pass
    int linesInPass;
    int pixelsInLine;
    size_t lineBytes;
    size_t lineFill;     // bytes of the current line received so far
    int expectFilter;    // the next byte is a line's filter type
    int filterType;
    unsigned char *line;
    unsigned char *previous;
    int bitsPerPixel;
    unsigned char colorTable[256][4];  // grey up to 8 bits and palette
    void (*convert)(const KwPngRowSource &, unsigned char *, size_t);  // kwpngconvert.h

    void FreeBuffers();
    KWRESULT CheckImage();
    KWRESULT CheckOutputSize() const;
    KWRESULT AllocateBuffers();
    void MakeColorTable();
    void StartPass(int p);
    void FinishLine();
};

// A tRNS chunk taken in by the decoder.
void KwPngSetTransparency(KwGenericPngDecoder &decoder, const KwPngChunk &chunk);

// Reverses a line's filter (0 none, 1 Sub, 2 Up, 3 Average, 4 Paeth; other
// types leave it as it is) given the unfiltered line above (zeros for the
// first line of a pass) and the bytes per pixel, 1 for sub-byte pixels.
void KwPngUnfilter(int filterType, unsigned char *line, const unsigned char *previous,
                   size_t lineBytes, int bytesPerPixel);
// The Paeth predictor of left a, above b and upper-left c.
int KwPngPaeth(int a, int b, int c);
// The same (for bytes), in the form that lines of one-byte pixels use.
int KwPngPaethOfLeft(int a, int b, int c);

#endif
