#ifndef WIREBYTES_H
#define WIREBYTES_H

// Payloads written out by hand, field by field, as a peer that reads the
// protocol's tables would lay them: each field at its offset, of its size,
// little-endian, the value as it travels (angles already in steps of
// pi/32768, scaled values already scaled and cut, floats as their IEEE
// single bits). Lay checks that the fields follow each other without gap or
// overlap, so a table whose offsets disagree with its sizes fails at once.

#include <vector>

#include <gtest/gtest.h>

#include "core/kwconstants.h"

typedef std::vector<unsigned char> Bytes;

// Field sizes, by the type the tables give.
enum WireSize { S8 = 1, U8 = 1, S16 = 2, U16 = 2, I32 = 4, F32 = 4 };

struct WireField {
    int offset;
    int size;             // WireSize
    long long value;      // integers as they travel; F32: the single's bits
};

// The payload of the fields, then zero bytes up to length (the byte some
// layouts count beyond their last field).
inline Bytes Lay(int length, const std::vector<WireField> &fields)
{
    Bytes b((size_t)length, 0);
    int next = 0;
    for (const WireField &f : fields) {
        EXPECT_EQ(next, f.offset) << "the table's field at " << f.offset << " does not follow the one before";
        for (int i = 0; i < f.size && f.offset + i < length; ++i) {
            b[(size_t)(f.offset + i)] = (unsigned char)((unsigned long long)f.value >> (8 * i));
        }
        next = f.offset + f.size;
    }
    EXPECT_LE(next, length);
    return b;
}

// n steps of a travelling angle or rate (pi/32768 rad each).
inline double AngleSteps(int n)
{
    return n * KW_PI / 32768.0;
}

// The first n bytes of b.
inline Bytes Cut(const Bytes &b, int n)
{
    return Bytes(b.begin(), b.begin() + n);
}

#endif
