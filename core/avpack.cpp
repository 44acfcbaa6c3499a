/*
 * Turns integers, floats and characters into little-endian bytes and back. Each public function
 * only picks a byte width and a conversion to or from a 32-bit pattern; the work is shared.
 * Multi-byte writes end in PutBytes, reached through Pack when a cursor has to move, and reads go
 * through Decode to GetBytes, with Unpack adding the cursor step. No state is kept and no type
 * tags are written, so a reader must ask for the same widths in the same order as the writer
 * packed them.
 */
#include "core/avpack.h"

#include <stdint.h>
#include <string.h>

namespace {

// Writes the low `width` bytes of v, least significant first.
void PutBytes(unsigned char *p, uint32_t v, int width)
{
    // With v = 0x12345678, width 4 stores 78 56 34 12 and width 2 stores 78 56, dropping the upper
    // half.
    for (int i = 0; i < width; ++i) {
        p[i] = (unsigned char)(v >> (8 * i));
    }
}

// Reads `width` bytes into v when they lie before end.
bool GetBytes(uint32_t &v, const unsigned char *p, const unsigned char *end, int width)
{
    // Cleared before the checks, because a failed read must yield 0 and the loop below only ORs
    // bits in.
    v = 0;
    // Comparing the distance left avoids forming a pointer beyond the buffer. A value that ends
    // exactly at end is accepted.
    if (p == nullptr || end == nullptr || end < p || end - p < width) {
        return false;
    }
    for (int i = 0; i < width; ++i) {
        // The cast comes before the shift: a byte of 0x80 or more, promoted to int, would reach
        // the sign bit when shifted by 24.
        v |= (uint32_t)p[i] << (8 * i);
    }
    return true;
}

uint32_t FloatBits(float f)
{
    // Copies the bit pattern, where a cast would convert the number: 1.0f gives 0x3F800000, sent
    // as 00 00 80 3F.
    uint32_t u;
    memcpy(&u, &f, sizeof(u));
    return u;
}

float BitsFloat(uint32_t u)
{
    float f;
    memcpy(&f, &u, sizeof(f));
    return f;
}

// Decodes a value of `width` bytes at p and converts it with `make`; the
// value is make(0) on failure.
template <class T, class Make>
KWRESULT Decode(T &value, const unsigned char *p, const unsigned char *end, int width, Make make)
{
    uint32_t v;
    bool ok = GetBytes(v, p, end, width);
    // Runs on failure too, so a default the caller put in value beforehand is lost.
    value = make(v);
    return ok ? KWOK : KWERR;
}

// The same at the cursor, moving it past the value on success.
template <class T, class Make>
KWRESULT Unpack(T &value, const unsigned char **cursor, const unsigned char *end, int width,
                Make make)
{
    // After a failure a narrower read can still succeed at the same place: with 2 bytes left an
    // int fails but a short is read. Callers must therefore check each result.
    if (Decode(value, *cursor, end, width, make) != KWOK) {
        return KWERR;
    }
    *cursor += width;
    return KWOK;
}

void Pack(unsigned char **cursor, uint32_t v, int width)
{
    PutBytes(*cursor, v, width);
    *cursor += width;
}

int32_t ToInt(uint32_t v)
{
    return (int32_t)v;  // two's complement on every target
}
short ToShort(uint32_t v)
{
    // Narrowing to 16 bits first makes bit 15 the sign: 0xFFFE becomes -2, not 65534.
    return (short)(int16_t)(uint16_t)v;
}
unsigned short ToUnsignedShort(uint32_t v)
{
    return (unsigned short)v;
}
signed char ToChar(uint32_t v)
{
    return (signed char)(int8_t)(uint8_t)v;
}
unsigned char ToUnsignedChar(uint32_t v)
{
    return (unsigned char)v;
}
unsigned ToUnsigned(uint32_t v)
{
    return v;
}

}  // namespace

unsigned char *AvEncodeInt(unsigned char *p, int value)
{
    PutBytes(p, (uint32_t)value, 4);
    return p;
}

KWRESULT AvDecodeInt(int &value, const unsigned char *p, const unsigned char *end)
{
    return Decode(value, p, end, 4, ToInt);
}

void AvEncodeUnsignedInt(unsigned char *p, unsigned value)
{
    PutBytes(p, value, 4);
}

KWRESULT AvDecodeUnsignedInt(unsigned &value, const unsigned char *p, const unsigned char *end)
{
    return Decode(value, p, end, 4, ToUnsigned);
}

short AvEncodeShort(unsigned char *p, short value)
{
    PutBytes(p, (uint16_t)value, 2);
    return value;
}

KWRESULT AvDecodeShort(short &value, const unsigned char *p, const unsigned char *end)
{
    return Decode(value, p, end, 2, ToShort);
}

unsigned short AvEncodeUnsignedShort(unsigned char *p, unsigned short value)
{
    PutBytes(p, value, 2);
    return value;
}

KWRESULT AvDecodeUnsignedShort(unsigned short &value, const unsigned char *p,
                               const unsigned char *end)
{
    return Decode(value, p, end, 2, ToUnsignedShort);
}

unsigned char *AvEncodeFloat(unsigned char *p, float value)
{
    PutBytes(p, FloatBits(value), 4);
    return p;
}

KWRESULT AvDecodeFloat(float &value, const unsigned char *p, const unsigned char *end)
{
    return Decode(value, p, end, 4, BitsFloat);
}

char AvEncodeChar(unsigned char *p, char c)
{
    p[0] = (unsigned char)c;
    return c;
}

KWRESULT AvDecodeChar(signed char &value, const unsigned char *p, const unsigned char *end)
{
    return Decode(value, p, end, 1, ToChar);
}

void AvPackInt(unsigned char **cursor, int value)
{
    Pack(cursor, (uint32_t)value, 4);
}

void AvPackUnsignedInt(unsigned char **cursor, unsigned value)
{
    Pack(cursor, value, 4);
}

void AvPackShort(unsigned char **cursor, int value)
{
    // Out-of-range values wrap without an error: 70000 is stored as 4464.
    Pack(cursor, (uint32_t)value, 2);
}

void AvPackUnsignedShort(unsigned char **cursor, unsigned value)
{
    Pack(cursor, value, 2);
}

void AvPackFloat(unsigned char **cursor, float value)
{
    Pack(cursor, FloatBits(value), 4);
}

void AvPackChar(unsigned char **cursor, int value)
{
    Pack(cursor, (uint32_t)value, 1);
}

void AvPackUnsignedChar(unsigned char **cursor, unsigned value)
{
    Pack(cursor, value, 1);
}

KWRESULT AvUnpackInt(int &value, const unsigned char **cursor, const unsigned char *end)
{
    return Unpack(value, cursor, end, 4, ToInt);
}

KWRESULT AvUnpackUnsignedInt(unsigned &value, const unsigned char **cursor,
                             const unsigned char *end)
{
    return Unpack(value, cursor, end, 4, ToUnsigned);
}

KWRESULT AvUnpackShort(short &value, const unsigned char **cursor, const unsigned char *end)
{
    return Unpack(value, cursor, end, 2, ToShort);
}

KWRESULT AvUnpackUnsignedShort(unsigned short &value, const unsigned char **cursor,
                               const unsigned char *end)
{
    return Unpack(value, cursor, end, 2, ToUnsignedShort);
}

KWRESULT AvUnpackFloat(float &value, const unsigned char **cursor, const unsigned char *end)
{
    return Unpack(value, cursor, end, 4, BitsFloat);
}

KWRESULT AvUnpackChar(signed char &value, const unsigned char **cursor, const unsigned char *end)
{
    return Unpack(value, cursor, end, 1, ToChar);
}

KWRESULT AvUnpackUnsignedChar(unsigned char &value, const unsigned char **cursor,
                              const unsigned char *end)
{
    // Gives 0 to 255: the byte 0xC8 is 200 here but -56 from AvUnpackChar.
    return Unpack(value, cursor, end, 1, ToUnsignedChar);
}
