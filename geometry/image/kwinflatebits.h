#ifndef KWINFLATEBITS_H
#define KWINFLATEBITS_H

// Bit reader of the inflater. DEFLATE packs bits from bit 0 of each byte
// upward, and a multi-bit field takes the first bit read as its lowest bit.
//
// Up to 64 bits are held ahead in bitBuffer, the next one in bit 0; bitCount
// of them are data. Bits above bitCount may hold copies of the bytes not yet
// counted, so readers mask what they take. A read past the end of the data
// sets the sticky overrun flag and yields zeros; callers check the flag once
// after a group of reads.

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "core/kwresult.h"

class KwHuffmanTree;

struct KwInflateBitStream {
    const unsigned char *data;
    size_t length;
    size_t bytePtr;  // next byte not yet loaded into bitBuffer
    uint64_t bitBuffer;
    int bitCount;
    int overrun;
};

inline void KwInflateBitStreamStart(KwInflateBitStream &s, const unsigned char *data,
                                    size_t length)
{
    s.data = data;
    s.length = length;
    s.bytePtr = 0;
    s.bitBuffer = 0;
    s.bitCount = 0;
    s.overrun = 0;
}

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
// Steps of the inflater (kwinflate.cpp).
int KwInflateLength(KwInflateBitStream &s, int symbol);    // symbol 257..285
int KwInflateDistance(KwInflateBitStream &s, int symbol);  // symbol 0..29
KWRESULT KwInflateReadDynamicHeader(KwInflateBitStream &s, KwHuffmanTree &literal,
                                    KwHuffmanTree &distance);

#endif
}

// Loads whole bytes until at least 56 bits are held or the data end (never
// more than 63, so shifts stay defined).
inline void KwInflateRefill(KwInflateBitStream &s)
{
    if (s.length - s.bytePtr >= 8) {
        s.bitBuffer |= KwLoadLittleEndian64(s.data + s.bytePtr) << s.bitCount;
        s.bytePtr += (size_t)((63 - s.bitCount) >> 3);
        s.bitCount |= 56;
        return;
    }
    while (s.bitCount < 56 && s.bytePtr < s.length) {
        s.bitBuffer |= (uint64_t)s.data[s.bytePtr++] << s.bitCount;
        s.bitCount += 8;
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
    return (uint64_t)s.bytePtr * 8 - (uint64_t)s.bitCount;
}

// Steps of the inflater (kwinflate.cpp).
int KwInflateLength(KwInflateBitStream &s, int symbol);    // symbol 257..285
int KwInflateDistance(KwInflateBitStream &s, int symbol);  // symbol 0..29
KWRESULT KwInflateReadDynamicHeader(KwInflateBitStream &s, KwHuffmanTree &literal,
                                    KwHuffmanTree &distance);

#endif
