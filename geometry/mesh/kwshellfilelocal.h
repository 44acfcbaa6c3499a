#ifndef KWSHELLFILELOCAL_H
#define KWSHELLFILELOCAL_H

// What the mesh file readers share: number reading, the SRF word splitter
// and the line reader of the SRF files.

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwvec.h"

// A whole number as atoi reads it (text that is no number gives 0), held to
// the int range, so that an index check sees a huge number as out of range.
long KwShellReadInteger(const char *text);
// A number as atof reads it, to the same double: plain decimals of up to 15
// digits are converted directly (one exact division, so rounded alike),
// anything else by the C library.
double KwShellReadDouble(const char *text);
// The same of the length bytes at text, which need no terminator.
long KwShellReadInteger(const char *text, int length);
double KwShellReadDouble(const char *text, int length);
// The numbers after the first word of a terminated line of plain words, each
// in the plain form that the two readers above convert directly, as they
// would read it: their count, or -1 when a word is anything else (the line
// is then read word by word), a byte of the line only KwSplitWords judges,
// or more than room numbers follow.
int KwShellScanIntegers(const char *line, long *out, int room);
int KwShellScanReals(const char *line, double *out, int room);
inline KwVec3 KwShellReadVec3(const char *x, const char *y, const char *z)
{
    return KwVec3(KwShellReadDouble(x), KwShellReadDouble(y), KwShellReadDouble(z));
}

// The words of one SRF line, split at blanks and tabs exactly as KwSplitWords
// splits them. A line of plain printable text (the files as written) is split
// where it lies: a word is its place in the line and its length, no byte is
// copied, and nothing is allocated once the word table has grown to the
// line with the most words. A line with a double quote or a byte from 0x80
// up goes through KwSplitWords itself. The line must stay while its words
// are read.
class KwShellSrfWords
{
public:
    KwShellSrfWords() : count(0)
    {
    }
    void Split(const char *line);
    int Count() const
    {
        return count;
    }
    char First(int i) const  // words are never empty
    {
        return word[i].text[0];
    }
    long Integer(int i) const  // as KwShellReadInteger reads the word
    {
        return KwShellReadInteger(word[i].text, word[i].length);
    }
    double Real(int i) const  // as KwShellReadDouble reads the word
    {
        return KwShellReadDouble(word[i].text, word[i].length);
    }
    KwVec3 Vec3(int i) const  // words i to i + 2
    {
        return KwVec3(Real(i), Real(i + 1), Real(i + 2));
    }

private:
    struct Word {
        const char *text;
        int length;
    };
    KwArray<Word, 16> word;  // its count is the room; count words are in use
    int count;
    KwArray<KwString, 16> strings;  // the words of a line KwSplitWords cut

    bool Add(const char *text, int length);
    bool SplitPlain(const char *line);
};

// Lines of a text file of any length, read in large blocks. The line feed
// goes; a zero byte ends a line's text as it does for KwString::Fgets.
class KwShellTextLines
{
public:
    explicit KwShellTextLines(FILE *fp);
    const char *Next();  // null at the end of the file

private:
    FILE *fp;
    KwArray<char, 1> block;  // data from begin to end, one spare byte after it
    int begin;
    int end;
    bool atEof;
    KwArray<char, 256> longLine;  // a line that runs past one block

    void Refill();
};

#endif
