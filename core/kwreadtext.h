#ifndef KWREADTEXT_H
#define KWREADTEXT_H

// The reader kit: what every text reader of the data files uses, so that each
// refuses the same bad input the same way.
//
// Opening: KwOpenForReading opens a file and refuses a folder with a message
// (on some systems a folder opens as an empty file, which a reader would take
// for a valid empty file). A file that does not exist gives null silently:
// callers that look for optional files rely on that.
//
// Place: a KwReadPlace names the file being read and its current line for as
// long as it lives; places nest (a package inside a field inside a field) and
// each gives the previous one back when it ends. KwReadError sends one data
// error naming that file and line through KwLogAt. Places belong to the
// thread that reads.
//
// Numbers: a whole number reads as atoi would (text that is no number gives
// 0) but is held to the int range, so an index check sees a huge number as
// out of range. A real reads as atof would, except that a value that is not
// finite (an overflow such as 1e999, "inf", "nan") reads as 0: no reader then
// stores a value that turns into a NaN box or an undefined conversion.
//
// Words: KwLineWords is one line cut at blanks and tabs (a word in double
// quotes keeps its blanks), optionally upper-cased, with the numbers above
// read from its words; a word beyond the count reads as "", hence as 0.
//
// Example: the line  POS 1.5 nan 1e999 16384  read with KwLineWords gives the
// reals 1.5, 0, 0 and the angle KwReadFileAngle("16384") = pi / 2.

#include <stdio.h>

#include "core/kwkeyword.h"
#include "core/kwlog.h"
#include "core/kwresult.h"
#include "core/kwstring.h"

FILE *KwOpenForReading(const char *path, const char *mode);
bool KwIsFolder(const char *path);

int KwReadInteger(const char *text);
unsigned int KwReadUnsigned(const char *text);  // the whole number taken modulo 2^32
double KwReadReal(const char *text);
double KwReadFileAngle(const char *text);  // file angle units to radians

// The position of a keyword in its null-terminated table, looked up in the
// name-sorted list built from it on first use; -1 for no keyword.
int KwLookUpKeyword(KwKeyWordList &list, const char *const table[], const char *word);

class KwReadPlace
{
public:
    explicit KwReadPlace(const char *source, int line = 0);
    ~KwReadPlace();
    KwReadPlace(const KwReadPlace &) = delete;
    KwReadPlace &operator=(const KwReadPlace &) = delete;

    void SetLine(int n)
    {
        line = n;
    }
    void NextLine()
    {
        ++line;
    }
    int Line() const
    {
        return line;
    }
    const char *Source() const
    {
        return source;
    }

private:
    const char *source;
    int line;
    KwReadPlace *up;
};

const KwReadPlace *KwCurrentReadPlace();  // null while no read names its file
// One data error about the current place (the text alone when there is none).
void KwReadError(const char *fmt, ...) KW_LOG_FORMAT(1, 2);

enum { KWLINEWORDS_MAX = 16 };

class KwLineWords
{
public:
    enum Case { KEEP_CASE = 0, UPPER_CASE = 1 };
    // A copy of the line cut after its last printable non-blank character
    // and split into at most KWLINEWORDS_MAX words.
    explicit KwLineWords(const char *line, Case letters = UPPER_CASE);
    KwLineWords(const KwLineWords &) = delete;
    KwLineWords &operator=(const KwLineWords &) = delete;

    bool Failed() const  // the copy could not be made (no words then)
    {
        return failed;
    }
    int Count() const
    {
        return count;
    }
    const char *Word(int i) const;           // "" outside 0..Count()-1
    bool Is(int i, const char *text) const;  // word i equals the text exactly
    int Integer(int i) const
    {
        return KwReadInteger(Word(i));
    }
    unsigned int Unsigned(int i) const
    {
        return KwReadUnsigned(Word(i));
    }
    double Real(int i) const
    {
        return KwReadReal(Word(i));
    }
    double Angle(int i) const
    {
        return KwReadFileAngle(Word(i));
    }

private:
    KwString copy;
    char *words[KWLINEWORDS_MAX + 1];
    int count;
    bool failed;
};

// A text file read line by line, lines of any length. The file is the
// current read place from its opening to its end, so whoever reads its lines
// reports on the line read last, and a check after the last line (a missing
// end mark) names the file and its last line.
class KwTextFile
{
public:
    explicit KwTextFile(const char *path);  // opened with KwOpenForReading
    ~KwTextFile();
    KwTextFile(const KwTextFile &) = delete;
    KwTextFile &operator=(const KwTextFile &) = delete;

    bool IsOpen() const
    {
        return fp != nullptr;
    }
    // Gives each line (without its line feed) to take, with the file's place
    // current and on that line, until take returns false or the file ends.
    // KWERR when no file is open, a line cannot be held in memory or the
    // file cannot be read to its end (each reported).
    template <class Take>
    KWRESULT ReadLines(Take take)
    {
        if (fp == nullptr) {
            return KWERR;
        }
        KwString line;
        KWRESULT whole = KWOK;
        while (line.Fgets(fp, &whole) != nullptr) {
            place.NextLine();
            if (whole != KWOK) {
                KwReadError("The line cannot be held in memory.");
                return KWERR;
            }
            if (!take(line.GetArray())) {
                return KWOK;
            }
        }
        return ReadToEnd();
    }

private:
    KwString path;
    KwReadPlace place;
    FILE *fp;

    KWRESULT ReadToEnd() const;  // KWERR (reported) when reading failed before the end
};

#endif
