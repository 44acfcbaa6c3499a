#ifndef AVSCALE_H
#define AVSCALE_H

// A value scaled into a small integer field (a byte of a record sample, a
// field of a network payload): value * scale cut toward zero and limited to
// lo..hi; lo when the product is not a number.
//   AvScaleToRange(0.8, 99.0, 0, 99) == 79    AvScaleToRange(-2.0, 99.0, -99, 99) == -99
int AvScaleToRange(double value, double scale, int lo, int hi);

#endif
