#ifndef KWPNGCONVERT_H
#define KWPNGCONVERT_H

// Row conversion of the PNG decoder: one unfiltered line of samples into RGBA
// pixels, by a function made for its colour type, bit depth and (for grey
// of 16 bits and truecolour) whether a tRNS key is set, so no sample pays a
// test of its width or of the key.
//
// The rules are those of KwRawPngDecoder (kwpng.h): grey of up to 8 bits and
// palette indices through the colour table, 16-bit samples give their high
// byte, a key makes a pixel transparent when every sample equals it at the
// file's depth. Pixels land advance bytes apart (4 for a whole line, more for
// the pixels of an interlace pass). A converter may read up to 3 bytes past
// the line's samples; the decoder's line buffers have that room.

#include <stddef.h>

enum { KWPNG_LINE_SLACK = 8 };

struct KwPngRowSource {
    const unsigned char *line;
    int pixels;
    const unsigned char (*colorTable)[4];  // 256 entries
    const int *key;                         // 3 samples
};

typedef void (*KwPngRowConverter)(const KwPngRowSource &row, unsigned char *out, size_t advance);

// The converter of a valid colour type and depth (null for any other);
// keyed: a tRNS key is set.
KwPngRowConverter KwPngChooseConverter(int colorType, int bitDepth, bool keyed);

#endif
