#ifndef KWINFLATEBITS_H
#define KWINFLATEBITS_H

// Bit reader of the inflater. DEFLATE packs bits from bit 0 of each byte
// upward, and a multi-bit field takes the first bit read as its lowest bit.
//
// Up to 64 bits are held ahead in bitBuffer, the next one in bit 0; bitCount
// of them are data. Bits above bitCount may hold copies of the bytes not yet
// counted, so readers mask what they take (and a later load of those bytes
// ORs the same bits). A read past the end of the data sets the sticky
// overrun flag and yields zeros; callers check the flag once after a group
// of reads.
//
// The data come in spans: the current one is data[0..length), and when it is
// used up the reader asks the input (KwInflateInput) for the next, until the
// input has none; a stream held whole in memory is one span without input.

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "core/kwresult.h"
#include "geometry/image/kwinflate.h"

class KwHuffmanTree;

struct KwInflateBitStream {
    const unsigned char *data;  // the current span
    size_t length;
    size_t bytePtr;  // next byte of the span not yet loaded into bitBuffer
    uint64_t bitBuffer;
    int bitCount;
    int overrun;
    KwInflateInput *input;  // the spans after this one; null after the last
    uint64_t spent;         // bytes of the spans before this one
};

inline void KwInflateBitStreamStart(KwInflateBitStream &s, const unsigned char *data, size_t length,
                                    KwInflateInput *input = nullptr)
{
    s.data = data;
    s.length = length;
    s.bytePtr = 0;
    s.bitBuffer = 0;
    s.bitCount = 0;
    s.overrun = 0;
    s.input = input;
    s.spent = 0;
}

// Moves to the input's next non-empty span; false (and no input from then
// on) when it has none.
bool KwInflateNextSpan(KwInflateBitStream &s);

inline uint64_t KwLoadLittleEndian64(const unsigned char *p)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint64_t w;
    memcpy(&w, p, 8);
    return w;
#else
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i) {
        w = (w << 8) | p[i];
    }
    return w;
#endif
}

// Byte by byte across the end of a span.
void KwInflateRefillSlowly(KwInflateBitStream &s);

// With 8 bytes left in the span, loads whole bytes until at least 56 bits
// are held (never more than 63, so shifts stay defined); false, loading
// nothing, with fewer.
inline bool KwInflateRefillFromSpan(KwInflateBitStream &s)
{
    if (s.length - s.bytePtr < 8) {
        return false;
    }
    s.bitBuffer |= KwLoadLittleEndian64(s.data + s.bytePtr) << s.bitCount;
    s.bytePtr += (size_t)((63 - s.bitCount) >> 3);
    s.bitCount |= 56;
    return true;
}

// Loads whole bytes until at least 56 bits are held or the data end.
inline void KwInflateRefill(KwInflateBitStream &s)
{
    if (!KwInflateRefillFromSpan(s)) {
        KwInflateRefillSlowly(s);
    }
}

inline void KwDropBits(KwInflateBitStream &s, int n)
{
    s.bitBuffer >>= n;
    s.bitCount -= n;
}

// n (0 to 32) bits, the first read lowest.
inline uint32_t KwReadBits(KwInflateBitStream &s, int n)
{
    if (s.bitCount < n) {
        KwInflateRefill(s);
        if (s.bitCount < n) {
            s.overrun = 1;
            s.bitBuffer = 0;
            s.bitCount = 0;
            return 0;
        }
    }
    uint32_t v = (uint32_t)(s.bitBuffer & ((1ull << n) - 1));
    KwDropBits(s, n);
    return v;
}

inline uint32_t KwReadBit(KwInflateBitStream &s)
{
    return KwReadBits(s, 1);
}

// Bits taken so far.
inline uint64_t KwInflateBitsRead(const KwInflateBitStream &s)
{
    return (s.spent + (uint64_t)s.bytePtr) * 8 - (uint64_t)s.bitCount;
}

// Steps of the inflater (kwinflate.cpp).
// The code-length tree is the caller's, so that it can serve block after block.
KWRESULT KwInflateReadDynamicHeader(KwInflateBitStream &s, KwHuffmanTree &literal,
                                    KwHuffmanTree &distance, KwHuffmanTree &lengthTree);

#endif
