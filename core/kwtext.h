#ifndef KWTEXT_H
#define KWTEXT_H

// Free functions on zero-terminated 8-bit texts owned by the caller: trimming,
// case conversion, compact printing of a double, blank skipping.
//
// Case conversion changes only a-z (A-Z) and steps over Shift-JIS double-byte
// characters whole (kwchar.h); a lead byte just before the terminator ends the
// scan. Nothing here allocates.

#include <stddef.h>

#include "core/kwresult.h"

// Cuts the text after its last printable character that is neither blank nor
// tab; a Shift-JIS pair counts as printable. Control characters, 0x7F and the
// single bytes 0x80 and 0xA0 to 0xDF at the end go like blanks.
void KwStripTrailingBlanks(char *text);

void KwToUpperCase(char *text);  // a-z to A-Z in place
void KwToLowerCase(char *text);  // A-Z to a-z in place

// Prints the value with "%lf" and drops the trailing zeros of the fraction,
// and the point when nothing stays after it: 3.0 gives "3", 0.125 "0.125".
// The text never exceeds size bytes: when the fixed form does not fit, the
// value is written with 17 significant digits ("%.17g", which reads back to
// the same double); when that does not fit either, the buffer holds the empty
// text and the result is null. Otherwise the result is the buffer.
char *KwDoubleToText(char *buf, size_t size, double value);

template <size_t S>
char *KwDoubleToText(char (&buf)[S], double value)
{
    return KwDoubleToText(buf, S, value);
}

// Moves the cursor past blanks and non-printable bytes; it stops at the first
// printable non-blank character or at the terminator.
void KwSkipBlanks(const char **cursor);
void KwSkipBlanks(char **cursor);

// The number of bytes before the first zero, looking at no more than limit;
// 0 for a null text or a limit below 1.
int KwBoundedLength(const char *text, int limit);

// KWTRUE when c occurs in the text before its terminator.
KWBOOL KwContainsCharacter(const char *text, char c);

#endif
