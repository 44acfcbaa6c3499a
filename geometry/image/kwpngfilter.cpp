#include "geometry/image/kwpng.h"

// The value among a, b and c nearest to a + b - c; ties go to the left
// value, then to the one above. The distances are |b - c|, |a - c| and
// |a + b - 2c|, and the choice is made without branches (the hot loop of
// photographic images, whose choices are unpredictable).
static inline int Paeth(int a, int b, int c)
{
    int pa = b - c;
    int pb = a - c;
    int pc = pa + pb;
    pa = pa < 0 ? -pa : pa;
    pb = pb < 0 ? -pb : pb;
    pc = pc < 0 ? -pc : pc;
    int best = a;
    int nearest = pa;
    if (pb < nearest) {
        best = b;
        nearest = pb;
    }
    return pc < nearest ? c : best;
}

int KwPngPaeth(int a, int b, int c)
{
    return Paeth(a, b, c);
}

static void UnfilterSub(unsigned char *line, size_t n, size_t bpp)
{
    for (size_t i = bpp; i < n; ++i) {
        line[i] = (unsigned char)(line[i] + line[i - bpp]);
    }
}

static void UnfilterUp(unsigned char *line, const unsigned char *above, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        line[i] = (unsigned char)(line[i] + above[i]);
    }
}

static void UnfilterAverage(unsigned char *line, const unsigned char *above, size_t n, size_t bpp)
{
    for (size_t i = 0; i < bpp && i < n; ++i) {
        line[i] = (unsigned char)(line[i] + (above[i] >> 1));
    }
    for (size_t i = bpp; i < n; ++i) {
        line[i] = (unsigned char)(line[i] + ((line[i - bpp] + above[i]) >> 1));
    }
}

static void UnfilterPaeth(unsigned char *line, const unsigned char *above, size_t n, size_t bpp)
{
    // With no left neighbour the predictor is the byte above.
    for (size_t i = 0; i < bpp && i < n; ++i) {
        line[i] = (unsigned char)(line[i] + above[i]);
    }
    for (size_t i = bpp; i < n; ++i) {
        line[i] = (unsigned char)(line[i] + Paeth(line[i - bpp], above[i], above[i - bpp]));
    }
}

void KwPngUnfilter(int filterType, unsigned char *line, const unsigned char *previous,
                   size_t lineBytes, int bytesPerPixel)
{
    size_t bpp = (size_t)bytesPerPixel;
    switch (filterType) {
    case 1:
        UnfilterSub(line, lineBytes, bpp);
        break;
    case 2:
        UnfilterUp(line, previous, lineBytes);
        break;
    case 3:
        UnfilterAverage(line, previous, lineBytes, bpp);
        break;
    case 4:
        UnfilterPaeth(line, previous, lineBytes, bpp);
        break;
    default:
        break;
    }
}
