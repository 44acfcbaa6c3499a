#ifndef AVTEXT_H
#define AVTEXT_H

// Writing aids of the engine's keyword files and the word filter of its
// selection lists.

#include "core/kwresult.h"
#include "core/kwstring.h"

// "TRUE" for 1, "FALSE" for any other value; constant texts.
const char *AvTrueFalseString(int value);

// Rewrites in place every number of the text that has a decimal point so that
// its fraction keeps no useless trailing zeros, but at least one digit:
// "1.2500" becomes "1.25", "3.000" "3.0", "1.500e+03" "1.5e+03"; "3.0" and
// "3." stay. A number ends at a blank, tab, line feed, ',', 'e' or 'E' (so
// exponent digits are never trimmed); a number followed directly by another
// letter, such as a unit, is left as it is.
void AvTrimTrailingZeros(char *text);

// KWTRUE when each of the n words occurs in the text as a substring (exact
// bytes; callers upper-case both sides first); KWTRUE for no words.
KWBOOL AvContainsAllWords(const KwString &text, int n, const KwString words[]);

#endif
