/*
 * Writes and reads payloads through a cursor that moves on by the size of each value, so writer
 * and reader must name the same values in the same order. The reader checks the bytes left before
 * each fixed-size read, and after a failure its cursor stands still.
 */
#include "network/avpayloadio.h"

#include <math.h>

#include "core/avpack.h"

AvPayloadWriter::AvPayloadWriter(unsigned char *buf, int size, int command) : start(buf), p(buf)
{
    // Field, Text and Skip pass over bytes without writing them and rely on these zeros.
    memset(buf, 0, (size_t)size);
    U32((unsigned)command);
}

void AvPayloadWriter::U32(unsigned v)
{
    AvPackUnsignedInt(&p, v);
}

void AvPayloadWriter::U16(unsigned v)
{
    AvPackUnsignedShort(&p, v);
}

void AvPayloadWriter::U8(unsigned v)
{
    AvPackUnsignedChar(&p, v);
}

void AvPayloadWriter::F32(double v)
{
    AvPackFloat(&p, (float)v);
}

void AvPayloadWriter::Field(const char *text, int size)
{
    size_t n = text != nullptr ? strnlen(text, (size_t)size - 1) : 0;
    if (n > 0) {
        memcpy(p, text, n);
    }
    // The cursor moves by the whole field whatever the text's length: ABC in a field of 16 leaves
    // 13 zeros.
    p += size;
}

void AvPayloadWriter::Text(const char *text, int max)
{
    size_t n = text != nullptr ? strnlen(text, (size_t)max) : 0;
    if (n > 0) {
        memcpy(p, text, n);
    }
    p += n + 1;
}

AvPayloadReader::AvPayloadReader(const unsigned char *payload, int length, int command)
    : p(payload), end(payload + (length > 0 ? length : 0)), failed(payload == nullptr)
{
    // A payload under 4 bytes has already failed inside S32, so the 0 it returns cannot pass for a
    // command of 0.
    Require(S32() == command);
}

bool AvPayloadReader::Has(int n)
{
    Require(!failed && end - p >= n);
    return !failed;
}

unsigned AvPayloadReader::U32()
{
    unsigned v = 0;
    if (Has(4)) {
        AvUnpackUnsignedInt(v, &p, end);
    }
    return v;
}

unsigned AvPayloadReader::U16()
{
    unsigned short v = 0;
    if (Has(2)) {
        AvUnpackUnsignedShort(v, &p, end);
    }
    return v;
}

int AvPayloadReader::S16()
{
    short v = 0;
    if (Has(2)) {
        AvUnpackShort(v, &p, end);
    }
    return v;
}

unsigned AvPayloadReader::U8()
{
    unsigned char v = 0;
    if (Has(1)) {
        AvUnpackUnsignedChar(v, &p, end);
    }
    return v;
}

int AvPayloadReader::S8()
{
    signed char v = 0;
    if (Has(1)) {
        AvUnpackChar(v, &p, end);
    }
    return v;
}

float AvPayloadReader::F32()
{
    float v = 0.0f;
    if (Has(4)) {
        AvUnpackFloat(v, &p, end);
        Require(isfinite(v));
    }
    // v may hold an infinity or NaN here, which must not reach the caller.
    return failed ? 0.0f : v;
}

void AvPayloadReader::Field(char *out, int size)
{
    out[0] = 0;
    if (Has(size)) {
        size_t n = strnlen((const char *)p, (size_t)size - 1);
        memcpy(out, p, n);
        out[n] = 0;
        p += size;
    }
}

void AvPayloadReader::Text(char *out, int max)
{
    out[0] = 0;
    if (failed) {
        return;
    }
    size_t room = (size_t)(end - p);
    size_t n = strnlen((const char *)p, room);
    size_t kept = n < (size_t)max ? n : (size_t)max;
    memcpy(out, p, kept);
    out[kept] = 0;
    // Passes the whole text, not just the part kept: with max 4, ABCDEF gives ABCD and the cursor
    // moves 7 bytes. Without a zero it stops at the payload's end.
    p += n < room ? n + 1 : n;
}

void AvPayloadReader::Skip(int n)
{
    if (Has(n)) {
        p += n;
    }
}

unsigned AvPayloadWordAt(const unsigned char *payload, int length, int offset)
{
    unsigned v = 0;
    if (payload != nullptr && offset >= 0 && length - offset >= 4) {
        AvDecodeUnsignedInt(v, payload + offset, payload + length);
    }
    return v;
}
