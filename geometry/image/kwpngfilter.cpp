#include <string.h>

#include "geometry/image/kwpng.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The value among a, b and c nearest to a + b - c; ties go to the left
// value, then to the one above. The distances are |b - c|, |a - c| and
// |a + b - 2c|, and the choice is made with selects rather than branches
// (the hot loop of photographic images, whose choices are unpredictable).
static inline int Paeth(int a, int b, int c)
{
    int pa = b - c;
    int pb = a - c;
    int pc = pa + pb;
    pa = pa < 0 ? -pa : pa;
    pb = pb < 0 ? -pb : pb;
    pc = pc < 0 ? -pc : pc;
    int smallest = pa < pb ? pa : pb;
    smallest = pc < smallest ? pc : smallest;
    int nearest = pb == smallest ? b : c;
    return pa == smallest ? a : nearest;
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

// Bytes from start on; those before it are already unfiltered.
static void AverageFrom(size_t start, unsigned char *line, const unsigned char *above, size_t n, size_t bpp)
{
    for (size_t i = start; i < bpp && i < n; ++i) {
        line[i] = (unsigned char)(line[i] + (above[i] >> 1));
    }
    for (size_t i = start > bpp ? start : bpp; i < n; ++i) {
        line[i] = (unsigned char)(line[i] + ((line[i - bpp] + above[i]) >> 1));
    }
}

static void PaethFrom(size_t start, unsigned char *line, const unsigned char *above, size_t n, size_t bpp)
{
    // With no left neighbour the predictor is the byte above.
    for (size_t i = start; i < bpp && i < n; ++i) {
        line[i] = (unsigned char)(line[i] + above[i]);
    }
    for (size_t i = start > bpp ? start : bpp; i < n; ++i) {
        line[i] = (unsigned char)(line[i] + Paeth(line[i - bpp], above[i], above[i - bpp]));
    }
}

// Pixels of one or two bytes: the left results stay in registers instead of
// being read back from the line just written, which would put a store and a
// load into the chain from one pixel to the next.
//
// The choice is Paeth's, made in a form whose chain from the left result a
// is short: a compiler turns the plain selects into a branch, which
// photographic lines mispredict at every other pixel, and everything that
// does not depend on a is worked out first. With d = b - c, a is not the
// nearest exactly when it lies strictly between b and c - 2d; otherwise
// the nearer of b and c goes by which side of c - d/2 a lies on, b's side
// (its end included) taking b. Checked equal to Paeth for every a, b, c.
static inline int PaethOfLeft(int a, int b, int c)
{
    int d = b - c;
    int t = c - 2 * d;
    int lo = b < t ? b : t;
    int hi = b < t ? t : b;
    int twiceMiddle = 2 * c - d;
    int sign = d >> 31;  // 0 or -1
    int notA = -(int)((a > lo) & (a < hi));
    int takeB = -(int)(((2 * a - twiceMiddle) ^ sign) >= sign);
    int other = (b & takeB) | (c & ~takeB);
    return (a & ~notA) | (other & notA);
}

int KwPngPaethOfLeft(int a, int b, int c)
{
    return PaethOfLeft(a, b, c);
}

template <int BPP>
static void PaethNarrow(unsigned char *line, const unsigned char *above, size_t n)
{
    int a[BPP] = {0};
    int c[BPP] = {0};
    for (size_t i = 0; i + BPP <= n; i += BPP) {
        for (int k = 0; k < BPP; ++k) {
            int b = above[i + k];
            a[k] = (line[i + k] + PaethOfLeft(a[k], b, c[k])) & 0xff;
            c[k] = b;
            line[i + k] = (unsigned char)a[k];
        }
    }
}

template <int BPP>
static void AverageNarrow(unsigned char *line, const unsigned char *above, size_t n)
{
    int a[BPP] = {0};
    for (size_t i = 0; i + BPP <= n; i += BPP) {
        for (int k = 0; k < BPP; ++k) {
            a[k] = (line[i + k] + ((a[k] + above[i + k]) >> 1)) & 0xff;
            line[i + k] = (unsigned char)a[k];
        }
    }
}

#if defined(__SSE2__)

// Pixels of 3, 4, 6 or 8 bytes, one at a time with every byte of the pixel
// in a 16-bit lane: the left pixel's result feeds the next pixel, so the
// parallel work is across the pixel's samples. A pixel is loaded as 4 or 8
// bytes (the loop stops while a load would pass the line's end, and the
// scalar loop finishes the line) and stored as its own bytes only, so the
// next pixel's filtered bytes stay as they are.
namespace {

template <int BPP>
struct PixelIo {
    enum { LOAD = BPP <= 4 ? 4 : 8 };
    static __m128i Load(const unsigned char *p)
    {
        if (LOAD == 4) {
            int v;
            memcpy(&v, p, 4);
            return _mm_cvtsi32_si128(v);
        }
        return _mm_loadl_epi64((const __m128i *)p);
    }
    static void Store(unsigned char *p, __m128i bytes)
    {
        unsigned char out[8];
        _mm_storel_epi64((__m128i *)out, bytes);
        memcpy(p, out, BPP);
    }
};

inline __m128i Abs16(__m128i v)
{
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

template <int BPP>
void PaethSse2(unsigned char *line, const unsigned char *above, size_t n)
{
    typedef PixelIo<BPP> Io;
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowByte = _mm_set1_epi16(0xff);
    __m128i a = zero;  // the left pixel's result
    __m128i c = zero;  // the pixel above that
    size_t i = 0;
    for (; i + Io::LOAD <= n; i += BPP) {
        __m128i b = _mm_unpacklo_epi8(Io::Load(above + i), zero);
        __m128i x = _mm_unpacklo_epi8(Io::Load(line + i), zero);
        __m128i pa = _mm_sub_epi16(b, c);
        __m128i pb = _mm_sub_epi16(a, c);
        __m128i pc = Abs16(_mm_add_epi16(pa, pb));
        pa = Abs16(pa);
        pb = Abs16(pb);
        __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        __m128i nearest = Select(_mm_cmpeq_epi16(smallest, pb), b, c);
        nearest = Select(_mm_cmpeq_epi16(smallest, pa), a, nearest);
        a = _mm_and_si128(_mm_add_epi16(x, nearest), lowByte);
        c = b;
        Io::Store(line + i, _mm_packus_epi16(a, a));
    }
    PaethFrom(i, line, above, n, BPP);
}

template <int BPP>
void AverageSse2(unsigned char *line, const unsigned char *above, size_t n)
{
    typedef PixelIo<BPP> Io;
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowByte = _mm_set1_epi16(0xff);
    __m128i a = zero;
    size_t i = 0;
    for (; i + Io::LOAD <= n; i += BPP) {
        __m128i b = _mm_unpacklo_epi8(Io::Load(above + i), zero);
        __m128i x = _mm_unpacklo_epi8(Io::Load(line + i), zero);
        a = _mm_and_si128(_mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(a, b), 1)), lowByte);
        Io::Store(line + i, _mm_packus_epi16(a, a));
    }
    AverageFrom(i, line, above, n, BPP);
}

}  // namespace

#define KWPNG_WIDE_PAETH(bpp) PaethSse2<bpp>
#define KWPNG_WIDE_AVERAGE(bpp) AverageSse2<bpp>
#else
#define KWPNG_WIDE_PAETH(bpp) nullptr
#define KWPNG_WIDE_AVERAGE(bpp) nullptr
#endif

// Average and Paeth for the pixel sizes that have a loop of their own;
// false leaves the line to the general loops.
static bool UnfilterSpecial(int filterType, unsigned char *line, const unsigned char *above, size_t n, int bpp)
{
    typedef void (*Unfilter)(unsigned char *, const unsigned char *, size_t);
    static const Unfilter paeth[9] = {nullptr,
                                      PaethNarrow<1>,
                                      PaethNarrow<2>,
                                      KWPNG_WIDE_PAETH(3),
                                      KWPNG_WIDE_PAETH(4),
                                      nullptr,
                                      KWPNG_WIDE_PAETH(6),
                                      nullptr,
                                      KWPNG_WIDE_PAETH(8)};
    static const Unfilter average[9] = {nullptr,
                                        AverageNarrow<1>,
                                        AverageNarrow<2>,
                                        KWPNG_WIDE_AVERAGE(3),
                                        KWPNG_WIDE_AVERAGE(4),
                                        nullptr,
                                        KWPNG_WIDE_AVERAGE(6),
                                        nullptr,
                                        KWPNG_WIDE_AVERAGE(8)};
    if (bpp < 0 || bpp > 8 || (filterType != 3 && filterType != 4)) {
        return false;
    }
    Unfilter f = filterType == 4 ? paeth[bpp] : average[bpp];
    if (f == nullptr) {
        return false;
    }
    f(line, above, n);
    return true;
}

void KwPngUnfilter(int filterType, unsigned char *line, const unsigned char *previous,
                   size_t lineBytes, int bytesPerPixel)
{
    size_t bpp = (size_t)bytesPerPixel;
    if (UnfilterSpecial(filterType, line, previous, lineBytes, bytesPerPixel)) {
        return;
    }
    switch (filterType) {
    case 1:
        UnfilterSub(line, lineBytes, bpp);
        break;
    case 2:
        UnfilterUp(line, previous, lineBytes);
        break;
    case 3:
        AverageFrom(0, line, previous, lineBytes, bpp);
        break;
    case 4:
        PaethFrom(0, line, previous, lineBytes, bpp);
        break;
    default:
        break;
    }
}
