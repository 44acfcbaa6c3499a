/*
 * Turns one line of unfiltered samples into RGBA pixels with template functions whose depth,
 * channel count and key test are fixed at compile time. KwPngChooseConverter maps colour type,
 * depth and key to one instantiation, and the caller runs the returned pointer on its rows. A
 * converter writes four bytes a pixel and then steps by advance, so the same code fills a whole
 * line or the spread-out pixels of an interlace pass. No state is kept between calls.
 */
#include "geometry/image/kwpngconvert.h"

#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The high bytes of 16-bit big-endian samples, the even bytes of the line,
// sixteen at a time (four RGBA pixels from 32 bytes); the samples left over
// are the caller's. How many bytes were written.
size_t HighBytes(const unsigned char *p, unsigned char *out, size_t samples)
{
    size_t done = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi16(0x00FF);
    // Each round reads 32 bytes and writes 16, and the bound keeps both within the given samples;
    // fewer than 16 samples are left to the caller.
    for (; done + 16 <= samples; done += 16) {
        __m128i first = _mm_loadu_si128((const __m128i *)(p + 2 * done));
        __m128i second = _mm_loadu_si128((const __m128i *)(p + 2 * done + 16));
        // In a little-endian 16-bit lane the sample's high byte, which comes first in the line, is
        // the low half. The mask leaves values of 0 to 255, which the saturating pack passes
        // unchanged; unmasked lanes would be clamped.
        __m128i high = _mm_packus_epi16(_mm_and_si128(first, low), _mm_and_si128(second, low));
        _mm_storeu_si128((__m128i *)(out + done), high);
    }
#else
    (void)p;
    (void)out;
    (void)samples;
#endif
    return done;
}

// Palette indices and grey of DEPTH bits (1, 2, 4, 8), packed high bits
// first, through the colour table.
template <int DEPTH>
void Indexed(const KwPngRowSource &r, unsigned char *out, size_t advance)
{
    const int perByte = 8 / DEPTH;
    const unsigned mask = (1u << DEPTH) - 1;
    const unsigned char *p = r.line;
    int i = 0;
    for (; i + perByte <= r.pixels; i += perByte, ++p) {
        unsigned v = *p;
        for (int k = 0; k < perByte; ++k, out += advance) {
            // At depth 2 the byte 0xB4 (10 11 01 00) is shifted by 6, 4, 2 and 0 and selects
            // entries 2, 3, 1 and 0.
            memcpy(out, r.colorTable[(v >> (8 - DEPTH * (k + 1))) & mask], 4);
        }
    }
    // A last byte used in part: of 10 pixels at depth 1, the final 2 come from the top bits of the
    // second byte. With no pixels left, p is not read.
    for (int k = 0; i < r.pixels; ++i, ++k, out += advance) {
        memcpy(out, r.colorTable[(*p >> (8 - DEPTH * (k + 1))) & mask], 4);
    }
}

template <int BYTES>
inline int SampleAt(const unsigned char *p)
{
    return BYTES == 2 ? (p[0] << 8) | p[1] : p[0];
}

// Grey of 16 bits (CHANNELS 1) and truecolour (3) of 8 or 16 bits.
template <int CHANNELS, int BYTES, bool KEYED>
void Opaque(const KwPngRowSource &r, unsigned char *out, size_t advance)
{
    const unsigned char *p = r.line;
    for (int i = 0; i < r.pixels; ++i, p += CHANNELS * BYTES, out += advance) {
        if (CHANNELS == 3 && BYTES == 1) {
            memcpy(out, p, 4);  // the fourth byte is overwritten below
        } else if (CHANNELS == 3) {
            out[0] = p[0];
            out[1] = p[2];
            out[2] = p[4];
        } else {
            out[0] = out[1] = out[2] = p[0];
        }
        bool keyed = false;
        if (KEYED) {
            // The whole sample is compared: 0x1234 and 0x1235 both come out as 0x12, yet a key of
            // 0x1234 matches just the first.
            keyed = SampleAt<BYTES>(p) == r.key[0];
            if (CHANNELS == 3) {
                keyed = keyed && SampleAt<BYTES>(p + BYTES) == r.key[1] &&
                        SampleAt<BYTES>(p + 2 * BYTES) == r.key[2];
            }
        }
        out[3] = keyed ? 0 : 255;
    }
}

// Grey with alpha (CHANNELS 2) and truecolour with alpha (4).
template <int CHANNELS, int BYTES>
void WithAlpha(const KwPngRowSource &r, unsigned char *out, size_t advance)
{
    const unsigned char *p = r.line;
    if (CHANNELS == 4 && BYTES == 1) {
        if (advance == 4) {
            memcpy(out, p, (size_t)r.pixels * 4);
            return;
        }
        for (int i = 0; i < r.pixels; ++i, p += 4, out += advance) {
            memcpy(out, p, 4);
        }
        return;
    }
    int i = 0;
    if (CHANNELS == 4 && advance == 4) {  // a whole line: its high bytes are its pixels
        size_t done = HighBytes(p, out, (size_t)r.pixels * 4);
        // done is a multiple of 16, so it ends on a pixel boundary: 7 pixels are 28 samples, 16 of
        // them done, and the loop below starts at pixel 4. Without SSE2 done is 0 and that loop
        // converts the whole line.
        i = (int)(done / 4);
        p += 8 * i;
        out += 4 * i;
    }
    for (; i < r.pixels; ++i, p += CHANNELS * BYTES, out += advance) {
        if (CHANNELS == 2) {
            out[0] = out[1] = out[2] = p[0];
            out[3] = p[BYTES];
        } else {
            out[0] = p[0];
            out[1] = p[2];
            out[2] = p[4];
            out[3] = p[6];
        }
    }
}

KwPngRowConverter IndexedOf(int bitDepth)
{
    switch (bitDepth) {
    case 1:
        return Indexed<1>;
    case 2:
        return Indexed<2>;
    case 4:
        return Indexed<4>;
    case 8:
        return Indexed<8>;
    default:
        return nullptr;
    }
}

}  // namespace

KwPngRowConverter KwPngChooseConverter(int colorType, int bitDepth, bool keyed)
{
    bool wide = bitDepth == 16;
    // The switch below tells 16 bits from the rest, so without this test a truecolour depth of 4
    // would get an 8-bit converter.
    if (bitDepth != 8 && (colorType == 2 || colorType == 4 || colorType == 6) && !wide) {
        return nullptr;
    }
    switch (colorType) {
    case 0:
        if (wide) {
            return keyed ? Opaque<1, 2, true> : Opaque<1, 2, false>;
        }
        // keyed plays no part here: alpha comes from the colour table, so a grey key must already
        // be worked into its entries.
        return IndexedOf(bitDepth);
    case 3:
        return IndexedOf(bitDepth);
    case 2:
        if (wide) {
            return keyed ? Opaque<3, 2, true> : Opaque<3, 2, false>;
        }
        return keyed ? Opaque<3, 1, true> : Opaque<3, 1, false>;
    case 4:
        return wide ? WithAlpha<2, 2> : WithAlpha<2, 1>;
    case 6:
        return wide ? WithAlpha<4, 2> : WithAlpha<4, 1>;
    default:
        return nullptr;
    }
}
