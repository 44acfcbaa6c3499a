#ifndef KWPNGFILE_H
#define KWPNGFILE_H

// The file of one PNG decode, read through one block buffer, and the image
// data of its IDAT chunks as the inflater's input.
//
// KwPngFileReader hands out the bytes at a file position from its buffer
// and reads a new block (KWPNGFILE_BLOCK bytes from that position) only
// when the buffer does not hold the position, so a small file is read once
// and a large one block by block in the order it is walked.
//
// KwPngImageData lists where each IDAT chunk's data lie and gives them to
// the inflater piece by piece, each piece the part of a chunk that the
// buffer holds: the image data are never gathered into one block.

#include <stdint.h>
#include <stdio.h>

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/image/kwinflate.h"

enum { KWPNGFILE_BLOCK = 65536 };

class KwPngFileReader
{
public:
    KwPngFileReader(FILE *fp, uint64_t size);  // fp stays the caller's
    ~KwPngFileReader();
    KwPngFileReader(const KwPngFileReader &) = delete;
    KwPngFileReader &operator=(const KwPngFileReader &) = delete;

    uint64_t Size() const
    {
        return size;
    }
    // The bytes from pos on that the buffer holds, at least one; null and
    // count 0 at or past the end of the file, or when it cannot be read.
    const unsigned char *At(uint64_t pos, size_t &count);
    // n bytes from pos into to; KWERR when the file ends before them.
    KWRESULT Read(uint64_t pos, unsigned char *to, size_t n);

private:
    FILE *fp;
    uint64_t size;
    unsigned char *block;  // KWPNGFILE_BLOCK bytes, made on the first read
    uint64_t start;        // file position of block[0]
    size_t filled;         // bytes of block read
    uint64_t filePos;      // where the stream stands

    KWRESULT Load(uint64_t pos);
};

class KwPngImageData : public KwInflateInput
{
public:
    explicit KwPngImageData(KwPngFileReader &file);

    // The data of one more chunk: length bytes from pos. KWERR without memory.
    KWRESULT Add(uint64_t pos, uint32_t length);
    uint64_t Length() const
    {
        return length;
    }
    int Next(const unsigned char *&bytes, size_t &count) override;

private:
    struct Piece {
        uint64_t pos;
        uint32_t length;
    };
    KwPngFileReader &file;
    KwArray<Piece, 8> pieces;
    uint64_t length;  // of all pieces
    int current;      // the piece being read
    uint32_t done;    // its bytes given out
};

#endif
