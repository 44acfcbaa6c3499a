/*
 * Serves the bytes of an open file by position through one buffer, and presents a list of file
 * ranges as one input stream. At returns a pointer into the buffer and calls Load when the
 * position is not held; Read and KwPngImageData::Next both build on At. Such a pointer holds only
 * until another load, because everyone using the reader shares its block.
 */
#include "geometry/image/kwpngfile.h"

#include <limits.h>
#include <string.h>

#include <new>

#include "core/kwerror.h"

KwPngFileReader::KwPngFileReader(FILE *file, uint64_t fileSize)
    : fp(file), size(fileSize), block(nullptr), start(0), filled(0), filePos(0)
{
}

KwPngFileReader::~KwPngFileReader()
{
    delete[] block;
}

// The block from pos on; the stream seeks only when it stands elsewhere.
// The size came from ftell, so every position below it fits a long.
KWRESULT KwPngFileReader::Load(uint64_t pos)
{
    if (block == nullptr) {
        block = new (std::nothrow) unsigned char[KWPNGFILE_BLOCK];
        if (block == nullptr) {
            KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwPngFileReader::Load()");
            return KWERR;
        }
    }
    // Empties the block before anything can fail, so a failed seek makes the next At load again.
    filled = 0;
    if (pos != filePos && fseek(fp, (long)pos, SEEK_SET) != 0) {
        return KWERR;
    }
    uint64_t left = size - pos;
    size_t want = left < KWPNGFILE_BLOCK ? (size_t)left : (size_t)KWPNGFILE_BLOCK;
    filled = fread(block, 1, want, fp);
    start = pos;
    filePos = pos + filled;
    return filled > 0 ? KWOK : KWERR;
}

const unsigned char *KwPngFileReader::At(uint64_t pos, size_t &count)
{
    count = 0;
    if (pos >= size) {
        return nullptr;
    }
    // Testing pos < start first keeps the unsigned difference from wrapping. With start 65536 and
    // filled 1000, position 66000 is a hit at offset 464 and leaves 536 bytes.
    if ((block == nullptr || pos < start || pos - start >= filled) && Load(pos) != KWOK) {
        return nullptr;
    }
    count = (size_t)(start + filled - pos);
    return block + (pos - start);
}

KWRESULT KwPngFileReader::Read(uint64_t pos, unsigned char *to, size_t n)
{
    while (n > 0) {
        size_t count;
        const unsigned char *from = At(pos, count);
        if (from == nullptr) {
            return KWERR;
        }
        count = count < n ? count : n;
        memcpy(to, from, count);
        to += count;
        pos += count;
        n -= count;
    }
    return KWOK;
}

KwPngImageData::KwPngImageData(KwPngFileReader &reader) : file(reader), length(0), current(0), done(0)
{
}

KWRESULT KwPngImageData::Add(uint64_t pos, uint32_t n)
{
    if (pieces.Append(Piece{pos, n}) != KWOK) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, "KwPngImageData::Add()");
        return KWERR;
    }
    length += n;
    return KWOK;
}

int KwPngImageData::Next(const unsigned char *&bytes, size_t &count)
{
    // A loop rather than a single step, so that chunks of length 0 are passed over too.
    while (current < pieces.GetN() && done == pieces[current].length) {
        ++current;
        done = 0;
    }
    if (current >= pieces.GetN()) {
        return 0;
    }
    const Piece &p = pieces[current];
    bytes = file.At(p.pos + done, count);
    if (bytes == nullptr) {
        return 0;
    }
    uint32_t left = p.length - done;
    // The buffer may run on past the chunk; clipping keeps the file's other bytes out of the image
    // data.
    count = count < left ? count : (size_t)left;
    done += (uint32_t)count;
    return 1;
}
