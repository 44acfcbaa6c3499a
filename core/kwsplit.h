#ifndef KWSPLIT_H
#define KWSPLIT_H

// Cutting a text line into words.
//
// KwSplitWords copies the words into KwString elements of a word array
// (emptied first). From the start, blanks and tabs are skipped. A word that
// starts with a double quote runs to the next quote and keeps its blanks and
// commas; a tab or other non-printable byte ends it; it is stored without its
// quotes, even when empty. Any other word runs up to a byte of the blank set,
// a byte of the comma set or a non-printable byte. A byte 0x80 to 0xFF takes
// the byte after it into the word whatever that is (two-byte characters),
// but never one beyond the given length. Commas: a comma ends a word; two
// commas in a row, or a comma at the start, add nothing; a comma that is the
// last non-blank character adds one empty last word. Non-printable bytes
// between words are dropped. Nothing is read at or beyond length.
//
// Example, blank set " \t", comma set ",":  PNT "a b",1.5 ,  gives the words
// PNT, a b, 1.5 and an empty last word.
//
// KwTokenizeLine cuts a writable line in place at blanks and tabs only:
// leading blanks and tabs are skipped, trailing non-printable bytes (line
// ends, tabs, bytes 0x80 and up) are cut off, a word in double quotes runs to
// the next quote or the end of the line and loses its quotes (a closing quote
// ends a word even with no blank after it). At most max words are stored;
// words[count] is set to null, so the array must hold max + 1 entries. The
// words point into the line. Returns 1.

#include "core/kwarray.h"
#include "core/kwstring.h"

void KwSplitWords(KwArray<KwString, 16> &words, const char *line, int length,
                  const char *blank, const char *comma);
// The same over the whole text of the line.
void KwSplitWords(KwArray<KwString, 16> &words, const char *line, const char *blank,
                  const char *comma);

int KwTokenizeLine(int &count, char *words[], int max, char *line);

#endif
