#ifndef KWBYTES_H
#define KWBYTES_H

// Byte-order helpers of the image readers and writers. Every multi-byte field
// of a BMP file is little-endian and every field of a PNG file big-endian,
// whatever the machine's own order, so fields are assembled byte by byte.
//
// The cursor forms read or write at *cursor and move it past the field; the
// caller guarantees that the bytes lie inside its buffer.

#include <stdint.h>

inline uint32_t KwGetLittleEndianInt(const unsigned char **cursor)
{
    const unsigned char *p = *cursor;
    *cursor += 4;
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) |
           ((uint32_t)p[3] << 24);
}

inline uint16_t KwGetLittleEndianShort(const unsigned char **cursor)
{
    const unsigned char *p = *cursor;
    *cursor += 2;
    return (uint16_t)(p[0] | (p[1] << 8));
}

inline void KwPutLittleEndianInt(unsigned char **cursor, uint32_t value)
{
    unsigned char *p = *cursor;
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    p[2] = (unsigned char)(value >> 16);
    p[3] = (unsigned char)(value >> 24);
    *cursor += 4;
}

inline void KwPutLittleEndianShort(unsigned char **cursor, uint16_t value)
{
    unsigned char *p = *cursor;
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    *cursor += 2;
}

// The 32-bit big-endian value at p (no cursor: PNG fields sit at fixed offsets).
inline uint32_t KwGetBigEndianInt(const unsigned char *p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) |
           (uint32_t)p[3];
}

#endif
