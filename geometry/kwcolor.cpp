/*
 * Converts colours between fractions, bytes and a packed 15-bit form, and supplies a colour scale
 * and fixed colours. Fractions and integers pass through clamping helpers before they are stored,
 * so the three bytes are the only state and reading them back needs no checks. The scale and the
 * fixed colours are built on the same setters and so share their truncation.
 */
#include "geometry/kwcolor.h"

static unsigned char FractionToByte(double f)
{
    double x = f * 255.0;
    // Written as a negated test because not-a-number fails every comparison and would otherwise
    // reach the cast, where its conversion is undefined.
    if (!(x >= 0.0)) {  // negative or not-a-number
        return 0;
    }
    if (x >= 255.0) {
        return 255;
    }
    // Truncates: 0.5 gives 127.5 and is stored as 127.
    return (unsigned char)(int)x;
}

static unsigned char ClampByte(int c)
{
    return (unsigned char)(c < 0 ? 0 : (c > 255 ? 255 : c));
}

void KwRgbColor::SetFractions(double r, double g, double b)
{
    red = FractionToByte(r);
    green = FractionToByte(g);
    blue = FractionToByte(b);
}

void KwRgbColor::SetClampedBytes(int r, int g, int b)
{
    red = ClampByte(r);
    green = ClampByte(g);
    blue = ClampByte(b);
}

void KwRgbColor::GetBytes(int &r, int &g, int &b) const
{
    r = red;
    g = green;
    b = blue;
}

void KwRgbColor::GetFractions(double &r, double &g, double &b) const
{
    r = red / 255.0;
    g = green / 255.0;
    b = blue / 255.0;
}

static unsigned char FiveBitsToByte(unsigned int k)
{
    // The mask drops neighbouring fields, so callers need only shift. For k = 16, 4080 / 31 gives
    // 131.
    return (unsigned char)((k & 31u) * 255u / 31u);
}

static unsigned int ByteToFiveBits(unsigned char c)
{
    // From 252 on, adding 4 would yield 32, a sixth bit that would spill into the next colour's
    // field.
    return c > 251 ? 31u : ((unsigned int)c + 4u) >> 3;
}

void KwRgbColor::SetFrom15Bit(unsigned int v)
{
    green = FiveBitsToByte(v >> 10);
    red = FiveBitsToByte(v >> 5);
    blue = FiveBitsToByte(v);
}

unsigned int KwRgbColor::To15Bit() const
{
    return (ByteToFiveBits(green) << 10) | (ByteToFiveBits(red) << 5) | ByteToFiveBits(blue);
}

// Each quarter of the range ramps one channel while the other two stay fixed: t = 0.125 gives (0,
// 127, 255) and t = 0.625 gives (127, 255, 0). Not-a-number fails every test and ends as red.
void KwRgbColor::SetColorScale(double t)
{
    if (t < 0.0) {
        SetClampedBytes(0, 0, 255);
    } else if (t < 0.25) {
        SetFractions(0.0, 4.0 * t, 1.0);
    } else if (t < 0.5) {
        SetFractions(0.0, 1.0, 1.0 - 4.0 * (t - 0.25));
    } else if (t < 0.75) {
        SetFractions(4.0 * (t - 0.5), 1.0, 0.0);
    } else if (t < 1.0) {
        SetFractions(1.0, 1.0 - 4.0 * (t - 0.75), 0.0);
    } else {
        SetClampedBytes(255, 0, 0);
    }
}

int operator==(const KwRgbColor &a, const KwRgbColor &b)
{
    return (a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue()) ? 1 : 0;
}

int operator!=(const KwRgbColor &a, const KwRgbColor &b)
{
    return (a == b) ? 0 : 1;
}

const KwRgbColor &KwColorByIndex(int i)
{
    static const KwRgbColor table[8] = {
        KwRgbColor(0.25, 0.25, 0.25), KwRgbColor(0.0, 0.0, 1.0), KwRgbColor(1.0, 0.0, 0.0),
        KwRgbColor(1.0, 0.0, 1.0),    KwRgbColor(0.0, 1.0, 0.0), KwRgbColor(0.0, 1.0, 1.0),
        KwRgbColor(1.0, 1.0, 0.0),    KwRgbColor(0.75, 0.75, 0.75),
    };
    // The remainder takes the sign of i, so -3 stays -3 and is raised to entry 0, while 10 gives
    // entry 2.
    int r = i % 8;
    return table[r > 0 ? r : 0];
}

KwRgbColor KwColorGreyLevel(double v)
{
    return KwRgbColor(v, v, v);
}

// The function-local static is built on the first call, so other static initialisers can use these
// colours whatever the order of initialisation.
#define KW_NAMED_COLOR(name, r, g, b)           \
    const KwRgbColor &name()                    \
    {                                           \
        static const KwRgbColor color(r, g, b); \
        return color;                           \
    }

KW_NAMED_COLOR(KwColorBlack, 0.0, 0.0, 0.0)
KW_NAMED_COLOR(KwColorBlue, 0.0, 0.0, 1.0)
KW_NAMED_COLOR(KwColorRed, 1.0, 0.0, 0.0)
KW_NAMED_COLOR(KwColorMagenta, 1.0, 0.0, 1.0)
KW_NAMED_COLOR(KwColorGreen, 0.0, 1.0, 0.0)
KW_NAMED_COLOR(KwColorCyan, 0.0, 1.0, 1.0)
KW_NAMED_COLOR(KwColorYellow, 1.0, 1.0, 0.0)
KW_NAMED_COLOR(KwColorWhite, 1.0, 1.0, 1.0)
KW_NAMED_COLOR(KwColorDarkBlue, 0.0, 0.0, 0.5)
KW_NAMED_COLOR(KwColorDarkRed, 0.5, 0.0, 0.0)
KW_NAMED_COLOR(KwColorDarkMagenta, 0.5, 0.0, 0.5)
KW_NAMED_COLOR(KwColorDarkGreen, 0.0, 0.5, 0.0)
KW_NAMED_COLOR(KwColorDarkCyan, 0.0, 0.5, 0.5)
KW_NAMED_COLOR(KwColorDarkYellow, 0.5, 0.5, 0.0)
KW_NAMED_COLOR(KwColorGrey, 0.5, 0.5, 0.5)
KW_NAMED_COLOR(KwColorDarkGrey, 0.25, 0.25, 0.25)
