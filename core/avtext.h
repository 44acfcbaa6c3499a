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

// Texts written as one word of a keyword line (names, tags, titles), so that
// the line splitter (KwTokenizeLine) gives them back whole. A word goes in
// double quotes where the file's format always quotes it, or where it must:
// it is empty, holds a blank, begins with a double quote, or ends in a byte
// that is no printable ASCII (the splitter drops such bytes from the end of a
// line; inside quotes they stay). In quotes a double quote cannot stand and
// becomes "_", as every control byte (tabs too) does anywhere.
//
// AvWordText is the text as such a word reads back, cut so that the word,
// quotes included, takes at most maxChars characters (the rest of the line
// after its keyword; 0 or less: no limit). It gives back what it is given
// (AvWordText of its own result is that result), so a reader that keeps a
// name in this form writes it back as it read it. AvWord is the word to
// write: AvWordText's text, in quotes where they are needed.
//
// Example: "NORTH APRON" is the word "\"NORTH APRON\"", AB"C the word AB"C,
// and a name ending in the byte 0x82 goes in quotes.
enum AvWordQuotes { AVWORD_QUOTED_WHEN_NEEDED = 0, AVWORD_ALWAYS_QUOTED = 1 };
KwString AvWordText(const char *text, int maxChars, AvWordQuotes quotes);
KwString AvWord(const char *text, int maxChars, AvWordQuotes quotes);

// KWTRUE when each of the n words occurs in the text as a substring (exact
// bytes; callers upper-case both sides first); KWTRUE for no words.
KWBOOL AvContainsAllWords(const KwString &text, int n, const KwString words[]);

#endif
