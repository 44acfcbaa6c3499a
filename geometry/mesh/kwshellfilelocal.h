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
inline KwVec3 KwShellReadVec3(const char *x, const char *y, const char *z)
{
    return KwVec3(KwShellReadDouble(x), KwShellReadDouble(y), KwShellReadDouble(z));
}

// The words of one SRF line, split at blanks and tabs exactly as KwSplitWords
// splits them. Lines of plain printable text (the files as written) are cut
// in a copy without making a string per word; a line with a double quote or
// a byte from 0x80 up goes through KwSplitWords itself.
class KwShellSrfWords
{
public:
    void Split(const char *line);
    int Count() const
    {
        return word.GetN();
    }
    const char *Word(int i) const  // zero-terminated
    {
        return word[i];
    }

private:
    KwArray<char, 256> copy;
    KwArray<const char *, 16> word;
    KwArray<KwString, 16> strings;  // the words of a line KwSplitWords cut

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
