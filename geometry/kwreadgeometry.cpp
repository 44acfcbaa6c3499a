/*
 * The functions that take a line pick three consecutive words and pass them to those that take
 * texts, so parsing numbers and clamping colour bytes happen in one place for both forms.
 */
#include "geometry/kwreadgeometry.h"

KwRgbColor KwReadColor(const char *red, const char *green, const char *blue)
{
    KwRgbColor color;
    color.SetClampedBytes(KwReadInteger(red), KwReadInteger(green), KwReadInteger(blue));
    return color;
}

KwVec3 KwReadVec3(const char *x, const char *y, const char *z)
{
    return KwVec3(KwReadReal(x), KwReadReal(y), KwReadReal(z));
}

KwRgbColor KwColorFromWords(const KwLineWords &words, int first)
{
    return KwReadColor(words.Word(first), words.Word(first + 1), words.Word(first + 2));
}

KwVec3 KwVec3FromWords(const KwLineWords &words, int first)
{
    return KwReadVec3(words.Word(first), words.Word(first + 1), words.Word(first + 2));
}
