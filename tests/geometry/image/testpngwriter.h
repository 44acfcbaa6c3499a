#ifndef TESTPNGWRITER_H
#define TESTPNGWRITER_H

// A small PNG and DEFLATE writer for the image tests: it makes the in-house
// fixtures that the decoder reads, in every colour type, bit depth and
// interlace method, compressed with stored blocks, fixed codes or dynamic
// codes built from the data's own symbol counts. Its pixel samples are the
// oracle: ExpectedRgba turns them into the RGBA pixels a decoder must give.

#include <stdint.h>

#include <string>
#include <vector>

namespace imagetest {

typedef std::vector<unsigned char> Bytes;

// Deterministic generator, so fixtures are the same in every build.
class Rng
{
public:
    explicit Rng(uint32_t seed) : state(seed != 0 ? seed : 1)
    {
    }
    uint32_t Next();
    int Below(int n)
    {
        return (int)(Next() % (uint32_t)n);
    }

private:
    uint32_t state;
};

// DEFLATE bit packing: fields from bit 0 of each byte upward, Huffman codes
// highest bit first.
class BitWriter
{
public:
    void Bits(uint32_t value, int count);
    void Code(uint32_t code, int length);
    void AlignToByte();
    void Byte(unsigned char b);
    Bytes Finish();

private:
    Bytes bytes;
    uint32_t pending = 0;
    int pendingBits = 0;
};

enum DeflateMode { DEFLATE_STORED, DEFLATE_FIXED, DEFLATE_DYNAMIC };

// Canonical DEFLATE codes for the given code lengths.
std::vector<uint32_t> CanonicalCodes(const std::vector<int> &lengths);
uint32_t Crc32(const unsigned char *p, size_t n);
uint32_t Adler32(const Bytes &data);

// A zlib stream (header 78 01, blocks of at most blockSize input bytes,
// Adler-32 trailer).
Bytes Zlib(const Bytes &raw, DeflateMode mode, size_t blockSize = 65535);
// The same wrapper around DEFLATE blocks made by hand.
Bytes ZlibWrap(const Bytes &deflate, const Bytes &raw);

struct PngImage {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = 0;
    int interlace = 0;
    std::vector<int> samples;  // Channels() per pixel, row-major, top line first
    Bytes palette;             // PLTE data
    Bytes trns;                // tRNS data; empty: no chunk

    int Channels() const;
};

// An image of the given header fields and no samples yet.
PngImage ImageHeader(int width, int height, int bitDepth, int colorType, int interlace);
// Smooth ramps with a little noise, so that the data both compress and vary;
// palette images get a palette and, when transparent, a tRNS of some entries;
// grey and truecolour images get a tRNS key taken from one of their pixels.
PngImage MakeImage(int colorType, int bitDepth, int width, int height, int interlace,
                   bool transparent, Rng &rng);
// Pixels c0, c0 + dx, ... of one row, packed at the image's depth: sub-byte
// samples high bits first, 16-bit samples big-endian.
Bytes PackLine(const PngImage &image, int row, int c0, int dx);
// The filtered image data: every line of every pass, its filter type chosen
// in turn from 0 to 4.
Bytes FilteredData(const PngImage &image);
Bytes Chunk(const char *type, const Bytes &data);
// Signature, IHDR, PLTE and tRNS when present, the image data split into
// idatPieces IDAT chunks, IEND.
Bytes PngFile(const PngImage &image, DeflateMode mode, int idatPieces = 1);
Bytes PngFileFromData(const PngImage &image, const Bytes &zlibData);
// The RGBA pixels, top line first.
Bytes ExpectedRgba(const PngImage &image);

// A path in the tests' scratch folder, removed when the program ends.
std::string TempPath(const std::string &name);
// A file in that folder; returns its path.
std::string WriteTempFile(const std::string &name, const Bytes &data);
Bytes ReadFileBytes(const std::string &path);

}  // namespace imagetest

#endif
