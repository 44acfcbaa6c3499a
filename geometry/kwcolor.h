#ifndef KWCOLOR_H
#define KWCOLOR_H

// KwRgbColor: a colour of red, green and blue bytes (0..255).
//
// Contract:
// - A fraction f becomes the byte f x 255 truncated toward zero and clamped
//   to 0..255 (not-a-number gives 0); a byte c becomes the fraction c / 255.
// - The 15-bit form packs green in bits 10-14, red in bits 5-9 and blue in
//   bits 0-4 (bit 15 unused); a 5-bit value k reads as k x 255 / 31, a byte c
//   packs as (c + 4) >> 3, at most 31.
// - Value type: no virtual operations; the default constructor leaves the
//   bytes unset. The named colours are built on first call and returned by
//   reference.

class KwRgbColor
{
public:
    KwRgbColor()
    {
    }
    KwRgbColor(double r, double g, double b)
    {
        SetFractions(r, g, b);
    }

    void SetFractions(double r, double g, double b);
    void SetClampedBytes(int r, int g, int b);
    void GetBytes(int &r, int &g, int &b) const;
    void GetFractions(double &r, double &g, double &b) const;
    int Red() const
    {
        return red;
    }
    int Green() const
    {
        return green;
    }
    int Blue() const
    {
        return blue;
    }
    double RedFraction() const
    {
        return red / 255.0;
    }
    double BlueFraction() const
    {
        return blue / 255.0;
    }

    void SetFrom15Bit(unsigned int v);
    unsigned int To15Bit() const;
    // Blue (t < 0) through cyan, green and yellow to red (t >= 1).
    void SetColorScale(double t);

private:
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// Equal when all three bytes are equal.
int operator==(const KwRgbColor &a, const KwRgbColor &b);
int operator!=(const KwRgbColor &a, const KwRgbColor &b);

// One of eight colours by the remainder of i / 8 (sign of i): 1 blue, 2 red,
// 3 magenta, 4 green, 5 cyan, 6 yellow, 7 light grey, any other dark grey.
const KwRgbColor &KwColorByIndex(int i);
KwRgbColor KwColorGreyLevel(double v);  // fractions (v, v, v)

const KwRgbColor &KwColorBlack();
const KwRgbColor &KwColorBlue();
const KwRgbColor &KwColorRed();
const KwRgbColor &KwColorMagenta();
const KwRgbColor &KwColorGreen();
const KwRgbColor &KwColorCyan();
const KwRgbColor &KwColorYellow();
const KwRgbColor &KwColorWhite();
const KwRgbColor &KwColorDarkBlue();
const KwRgbColor &KwColorDarkRed();
const KwRgbColor &KwColorDarkMagenta();
const KwRgbColor &KwColorDarkGreen();
const KwRgbColor &KwColorDarkCyan();
const KwRgbColor &KwColorDarkYellow();
const KwRgbColor &KwColorGrey();
const KwRgbColor &KwColorDarkGrey();

#endif
