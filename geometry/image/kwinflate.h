#ifndef KWINFLATE_H
#define KWINFLATE_H

// The library's own inflater for zlib-wrapped DEFLATE streams (the image data
// of PNG files); it uses no compression library.
//
// KwInflate reads the stream from memory or, piece by piece, from a
// KwInflateInput, and hands the decompressed bytes, in order, to a
// KwInflateOutput in spans of up to some 64 KiB; a result other than 1 from
// the output stops the inflation. How the input is cut into pieces does not
// change the result. It traces what it reads, and why it stops, on the log's
// verbose channel (the reader of the file reports the failure itself) and
// fails (KWERR) on every stream it cannot decode soundly:
// - a zlib header whose method is not 8, whose window is above 32 KiB, or
//   that asks for a preset dictionary;
// - a block of type 3, a stored block that runs past the data, data that end
//   inside a block or before the final block;
// - an over-subscribed code, a code-length repeat with nothing to repeat or
//   running past the code lengths, a code that leads to a missing node;
// - a distance symbol of 30 or 31, a distance reaching before the first byte
//   of output.
// Literal/length symbols 286 and 287 are skipped. The header check value and
// the Adler-32 trailer are not verified.
//
// After every call, successful or not, all Huffman trees it built are freed
// (KwHuffmanTreeLeakTracker is back where it was).

#include <stddef.h>

#include "core/kwresult.h"

#include <stdint.h>

class KwInflateOutput
{
public:
    virtual ~KwInflateOutput();
    virtual int Output(const unsigned char *bytes, size_t count) = 0;  // 1 = go on
};

class KwInflateInput
{
public:
    virtual ~KwInflateInput();
    // The next piece of the stream, valid until the next call: 1 with its
    // bytes, or 0 when the stream has no more (or cannot be read further).
    virtual int Next(const unsigned char *&bytes, size_t &count) = 0;
};

KWRESULT KwInflate(const unsigned char *data, size_t length, KwInflateOutput &output);
// length: the stream's size in bytes, for the trace only.
KWRESULT KwInflate(KwInflateInput &input, uint64_t length, KwInflateOutput &output);

#endif
