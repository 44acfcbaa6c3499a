#ifndef AVPAYLOADIO_H
#define AVPAYLOADIO_H

// The cursors every payload codec writes and reads with (avnetpayload.h,
// avairplanestatecodec.h, avgroundstatecodec.h, avweaponlaunchcodec.h),
// over core/avpack.h's little-endian packing.
//
// AvPayloadWriter zeroes the whole buffer first, so every byte of a payload
// is defined (a text field is zero after its text, reserved words are 0) and
// the same record always gives the same bytes. The caller sizes the buffer
// for the layout it writes.
//
// AvPayloadReader reads a peer's payload with a sticky error flag: a value
// beyond the payload's end, a float that is not finite or a check that
// fails marks the whole record bad, later reads give 0, and the caller
// tests Ok() once at the end. Texts never run past their field or the
// payload's end, and always come back terminated.

#include <string.h>

class AvPayloadWriter
{
public:
    AvPayloadWriter(unsigned char *buf, int size, int command);
    void U32(unsigned v);
    void U16(unsigned v);  // low 16 bits
    void U8(unsigned v);   // low 8 bits
    void S32(int v)
    {
        U32((unsigned)v);
    }
    void S16(int v)  // low 16 bits, two's complement
    {
        U16((unsigned)v);
    }
    void S8(int v)  // low 8 bits, two's complement
    {
        U8((unsigned)v);
    }
    void F32(double v);  // as a single
    // A fixed field of size bytes: at most size - 1 characters, zeros after.
    void Field(const char *text, int size);
    // A text of at most max characters and its zero.
    void Text(const char *text, int max);
    void Skip(int n)  // bytes left zero
    {
        p += n;
    }
    int Length() const
    {
        return (int)(p - start);
    }

private:
    unsigned char *start;
    unsigned char *p;
};

class AvPayloadReader
{
public:
    // Fails at once unless the payload holds at least its command word and
    // that word is the command.
    AvPayloadReader(const unsigned char *payload, int length, int command);
    unsigned U32();
    int S32()
    {
        return (int)U32();
    }
    unsigned U16();
    int S16();
    unsigned U8();
    int S8();
    float F32();  // a value that is not finite fails the record
    // A fixed field of size bytes: the text up to its first zero, at most
    // size - 1 characters, into out (size bytes).
    void Field(char *out, int size);
    // A zero-terminated text: at most max characters into out (max + 1
    // bytes), up to its zero or the payload's end; the cursor passes the zero.
    void Text(char *out, int max);
    void Skip(int n);
    void Require(bool condition)  // fails the record unless the condition holds
    {
        failed = failed || !condition;
    }
    int Remaining() const
    {
        return (int)(end - p);
    }
    bool Ok() const
    {
        return !failed;
    }

private:
    const unsigned char *p;
    const unsigned char *end;
    bool failed;

    bool Has(int n);
};

// The u32 at offset of a payload (an object id the frame carries), 0 when
// the payload is shorter: for the dispatch before a payload is decoded.
unsigned AvPayloadWordAt(const unsigned char *payload, int length, int offset);

#endif
