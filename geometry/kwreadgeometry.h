#ifndef KWREADGEOMETRY_H
#define KWREADGEOMETRY_H

// The geometry part of the reader kit (core/kwreadtext.h): colours and
// vectors read from the words of a line, with the kit's numbers (a value
// that is not finite reads as 0).
//
// A colour is three whole numbers, red, green and blue, each held to 0..255:
// "GND 0 300 -5" gives the ground colour (0, 255, 0).

#include "core/kwreadtext.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

KwRgbColor KwReadColor(const char *red, const char *green, const char *blue);
KwVec3 KwReadVec3(const char *x, const char *y, const char *z);

// From words first, first + 1 and first + 2 of the line.
KwRgbColor KwColorFromWords(const KwLineWords &words, int first);
KwVec3 KwVec3FromWords(const KwLineWords &words, int first);

#endif
