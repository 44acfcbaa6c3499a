#ifndef KWSCENERYTEXT_H
#define KWSCENERYTEXT_H

// What the text readers of the scenery formats (field, Pict2 and TerrMesh
// files) share: lines of any length read from a file, and one line cut into
// upper-cased words with numbers read from them.
//
// Numbers: a whole number reads as atoi would (text that is no number gives
// 0) but is held to the int range; a real reads as atof would, except that
// a value that is not finite (an overflow, "INF", "NAN") reads as 0, so that
// no reader stores a value that later turns into an undefined conversion.
// A word beyond the line's count reads as the empty text, hence as 0: a line
// with fewer words than its keyword takes gets zeros for the missing ones.

#include <stdio.h>

#include "core/kwprintf.h"
#include "core/kwresult.h"
#include "core/kwstring.h"

enum { KWSCENERY_MAX_WORDS = 16 };

class KwSceneryWords
{
public:
    // A copy of the line, upper-cased, cut after its last printable
    // non-blank character and split at blanks and tabs into at most 16
    // words (a word in double quotes keeps its blanks).
    explicit KwSceneryWords(const char *line);
    KwSceneryWords(const KwSceneryWords &) = delete;
    KwSceneryWords &operator=(const KwSceneryWords &) = delete;

    bool Failed() const  // the copy could not be made (no words then)
    {
        return failed;
    }
    int Count() const
    {
        return count;
    }
    const char *Word(int i) const;  // "" outside 0..Count()-1
    bool Is(int i, const char *text) const;  // word i equals the text exactly
    int Integer(int i) const;
    unsigned int Unsigned(int i) const;  // the whole number taken modulo 2^32
    double Real(int i) const;

private:
    KwString copy;
    char *words[KWSCENERY_MAX_WORDS + 1];
    int count;
    bool failed;
};

double KwSceneryReadReal(const char *text);
int KwSceneryReadInteger(const char *text);

// A text file opened for reading line by line, lines of any length.
class KwSceneryTextFile
{
public:
    explicit KwSceneryTextFile(const char *path)
        : fp(path != nullptr ? fopen(path, "r") : nullptr)
    {
    }
    ~KwSceneryTextFile()
    {
        if (fp != nullptr) {
            fclose(fp);
        }
    }
    KwSceneryTextFile(const KwSceneryTextFile &) = delete;
    KwSceneryTextFile &operator=(const KwSceneryTextFile &) = delete;

    bool IsOpen() const
    {
        return fp != nullptr;
    }
    // Gives each line (without its line feed) to take until take returns
    // false or the file ends. KWERR when no file is open or a line cannot
    // be held in memory.
    template <class Take>
    KWRESULT ReadLines(Take take)
    {
        if (fp == nullptr) {
            return KWERR;
        }
        KwString line;
        KWRESULT whole = KWOK;
        while (line.Fgets(fp, &whole) != nullptr) {
            if (whole != KWOK) {
                return KWERR;
            }
            if (!take(line.GetArray())) {
                break;
            }
        }
        return KWOK;
    }

private:
    FILE *fp;
};

// A text file written line by line, counting the lines.
class KwSceneryTextWriter
{
public:
    explicit KwSceneryTextWriter(const char *path);  // created as text
    ~KwSceneryTextWriter();                          // closes a file not finished
    KwSceneryTextWriter(const KwSceneryTextWriter &) = delete;
    KwSceneryTextWriter &operator=(const KwSceneryTextWriter &) = delete;

    bool IsOpen() const
    {
        return fp != nullptr;
    }
    void Line(const char *fmt, ...) KW_PRINTF_FORMAT(2, 3);  // one whole line, "\n" included
    // Closes the file; KWERR when a write or the close failed.
    KWRESULT Close();
    // Close; on success prints "Wrote %d lines." and gives the count.
    KWRESULT Finish(int &lineCount);

private:
    FILE *fp;
    int lines;
};

#endif
