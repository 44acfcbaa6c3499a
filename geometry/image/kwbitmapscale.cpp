#include <string.h>

#include "geometry/image/kwbitmap.h"

namespace {

unsigned char Cap(double v)
{
    return v >= 255.0 ? 255 : (unsigned char)(int)v;
}

// Each source cell (i, j)-(i + 1, j + 1) spans target rows b..c-1 and
// columns d..e-1, interpolated between its four corners. Needs w, h >= 2.
void Bilinear(KwRgbaBitmap &target, const KwRgbaBitmap &source)
{
    long long W = target.Width(), H = target.Height();
    int w = source.Width(), h = source.Height();
    for (int i = 0; i < h - 1; ++i) {
        int b = (int)(i * H / (h - 1)), c = (int)((i + 1) * H / (h - 1));
        for (int row = b; row < c; ++row) {
            double g = (double)(row - b) / (c - b);
            for (int j = 0; j < w - 1; ++j) {
                int d = (int)(j * W / (w - 1)), e = (int)((j + 1) * W / (w - 1));
                const unsigned char *s00 = source.PixelAddress(j, i);
                const unsigned char *s01 = source.PixelAddress(j + 1, i);
                const unsigned char *s10 = source.PixelAddress(j, i + 1);
                const unsigned char *s11 = source.PixelAddress(j + 1, i + 1);
                for (int col = d; col < e; ++col) {
                    double f = (double)(col - d) / (e - d);
                    unsigned char *t = target.PixelAddress(col, row);
                    for (int k = 0; k < 4; ++k) {
                        t[k] = Cap((1 - g) * ((1 - f) * s00[k] + f * s01[k]) +
                                   g * ((1 - f) * s10[k] + f * s11[k]));
                    }
                }
            }
        }
    }
}

// Target pixel (d, i) is the integer mean of the source pixels it covers.
void BoxAverage(KwRgbaBitmap &target, const KwRgbaBitmap &source)
{
    long long W = target.Width(), H = target.Height();
    long long w = source.Width(), h = source.Height();
    for (long long i = 0; i < H; ++i) {
        int r0 = (int)(i * h / H), r1 = (int)((i + 1) * h / H);
        for (long long d = 0; d < W; ++d) {
            int c0 = (int)(d * w / W), c1 = (int)((d + 1) * w / W);
            long long sum[4] = {0, 0, 0, 0};
            for (int r = r0; r < r1; ++r) {
                for (int c = c0; c < c1; ++c) {
                    const unsigned char *s = source.PixelAddress(c, r);
                    for (int k = 0; k < 4; ++k) {
                        sum[k] += s[k];
                    }
                }
            }
            long long count = (long long)(r1 - r0) * (c1 - c0);
            unsigned char *t = target.PixelAddress((int)d, (int)i);
            for (int k = 0; k < 4; ++k) {
                t[k] = (unsigned char)(sum[k] / count > 255 ? 255 : sum[k] / count);
            }
        }
    }
}

// A target of one column or row samples the source's first column or row.
void Nearest(KwRgbaBitmap &target, const KwRgbaBitmap &source)
{
    long long W = target.Width(), H = target.Height();
    long long w = source.Width(), h = source.Height();
    for (long long i = 0; i < H; ++i) {
        int si = H > 1 ? (int)(i * (h - 1) / (H - 1)) : 0;
        for (long long j = 0; j < W; ++j) {
            int sj = W > 1 ? (int)(j * (w - 1) / (W - 1)) : 0;
            memcpy(target.PixelAddress((int)j, (int)i), source.PixelAddress(sj, si), 4);
        }
    }
}

}  // namespace

// Built aside and swapped in, so the source may be this bitmap. A source of
// one column or row has nothing to interpolate between and, when enlarged,
// takes the nearest sample.
KWRESULT KwRgbaBitmap::ScaleFrom(int newWidth, int newHeight, const KwRgbaBitmap &source)
{
    KwRgbaBitmap result;
    if (result.Create(newWidth, newHeight) == KWOK && result.width > 0 && source.width > 0 &&
        source.height > 0) {
        int w = source.width, h = source.height;
        if (w < newWidth && h < newHeight && w > 1 && h > 1) {
            Bilinear(result, source);
        } else if (newWidth < w && newHeight < h) {
            BoxAverage(result, source);
        } else {
            Nearest(result, source);
        }
    }
    Swap(result);
    return KWOK;
}
