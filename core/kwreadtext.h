#ifndef KWREADTEXT_H
#define KWREADTEXT_H

// The reader kit: what every text reader of the tree uses (the library's
// model and field files, the engine's keyword files, the saver's settings,
// the installer's script), so that each refuses the same bad input the same
// way and each writer writes the keywords its reader knows.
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
// thread that reads. A warning or error sent while a place lives takes its
// file and line (core/kwlog.h), so a reader that has none keeps its messages
// by not making one.
//
// Numbers: a whole number reads as atoi would (text that is no number gives
// 0) but is held to the int range, so an index check sees a huge number as
// out of range. A real reads as atof would, except that a value that is not
// finite (an overflow such as 1e999, "inf", "nan") reads as 0: no reader then
// stores a value that turns into a NaN box or an undefined conversion.
// KwReadFiniteReal reads the same but says when the number was not finite,
// for a reader that refuses such a line instead of storing 0.
// KwReadWholeNumber and KwReadFixedReal are the strict forms: the whole word
// one number in range.
//
// Lines, in two forms. A library file's line is read whole, whatever its
// length (KwTextFile). An engine keyword file's line is its first
// KWDATALINE_MAX_CHARS characters, carriage returns before the line feed
// removed (KwReadDataLine, or KwTextFile with DATA_LINES), so CR LF and LF
// files read the same. KwTextLines walks the lines of a text held in memory.
//
// Words: KwLineWords is one line cut at blanks and tabs (a word in double
// quotes keeps its blanks), with the numbers above read from its words; a
// word beyond the count reads as "", hence as 0. The library's form takes
// the whole line, trailing blanks cut, optionally upper-cased, at most
// KWLINEWORDS_MAX words; the data form (KwDataWords) takes a data line's
// first KWDATALINE_MAX_CHARS characters as they are, at most the words asked.
//
// Keywords: a reader's table is an array whose positions are the meanings,
// either of keyword texts (null-terminated) or of rules, each with a member
// "keyword". KwLookUpKeyword and KwLookUpRule find a word's position in a
// name-sorted list built from the table on first use; KwFindRule takes the
// first keyword that begins the word, for the older languages. The writer
// of the same file takes its keywords from that table (by position, or by
// walking the rules), so the two cannot drift apart.
//
// Example: the line  POS 1.5 nan 1e999 16384  read with KwLineWords gives the
// reals 1.5, 0, 0 and the angle KwReadFileAngle("16384") = pi / 2.

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwlog.h"
#include "core/kwresult.h"
#include "core/kwstring.h"

FILE *KwOpenForReading(const char *path, const char *mode);
bool KwIsFolder(const char *path);

int KwReadInteger(const char *text);
unsigned int KwReadUnsigned(const char *text);  // the whole number taken modulo 2^32
double KwReadReal(const char *text);
// 1 with the value as KwReadReal reads it ("12.5s" gives 12.5, text that is
// no number 0); 0 when the number is not finite, the value unchanged.
int KwReadFiniteReal(double &value, const char *text);
double KwReadFileAngle(const char *text);  // file angle units to radians
// 1 with the value when the whole text is one decimal whole number (leading
// blanks, an optional sign, digits, nothing after) within low..high; 0
// otherwise, the value unchanged.
int KwReadWholeNumber(int &value, const char *text, int low, int high);
// The largest magnitude of a real that an engine data file may hold where
// its writer prints it in fixed-point form ("%f"): no position, angle, speed
// or time of a flight comes near it, and printed in full a larger value
// would overrun the line that the reader takes back.
const double KWREAD_MAX_FIXED_REAL = 1.0e9;
// 1 with the value when the whole text is one real (strtod's form, nothing
// after it) within -KWREAD_MAX_FIXED_REAL..KWREAD_MAX_FIXED_REAL; 0
// otherwise (not finite, too large, no number), the value unchanged.
int KwReadFixedReal(double &value, const char *text);

// The position of a keyword in its null-terminated table, looked up in the
// name-sorted list built from it on first use; -1 for no keyword.
int KwLookUpKeyword(KwKeyWordList &list, const char *const table[], const char *word);

// The same for a table of rules, each with a member "keyword".
template <class Rule, size_t N>
int KwLookUpRule(KwKeyWordList &list, const Rule (&rules)[N], const char *word)
{
    if (list.GetN() == 0) {
        const char *names[N + 1];  // the list keeps copies of the names
        for (size_t i = 0; i < N; ++i) {
            names[i] = rules[i].keyword;
        }
        names[N] = nullptr;
        list.MakeList(names);
    }
    return list.GetId(word);
}

// The position of the first rule whose keyword begins the word (compared
// over the keyword's length, as KwFindKeyword does), -1 for none: for the
// older languages whose lines are known by a keyword at their start.
template <class Rule, size_t N>
int KwFindRule(const Rule (&rules)[N], const char *word)
{
    for (size_t i = 0; i < N; ++i) {
        if (strncmp(word, rules[i].keyword, strlen(rules[i].keyword)) == 0) {
            return (int)i;
        }
    }
    return -1;
}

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

enum {
    KWDATALINE_MAX_CHARS = 255,  // the characters of an engine keyword line that count
    KWLINEWORDS_MAX = 16,        // the words of a library line
    // The most words a data line can hold: one character and one blank each.
    KWLINEWORDS_CAPACITY = KWDATALINE_MAX_CHARS / 2 + 1
};

// Reads one line of an engine keyword file: the whole line is read,
// whatever its length, and cut to its first KWDATALINE_MAX_CHARS characters;
// the line feed and the carriage returns before it are removed. Returns the
// text (held in line), or null at the end of the file.
const char *KwReadDataLine(KwString &line, FILE *fp);

// The data form of KwLineWords: the line's first KWDATALINE_MAX_CHARS
// characters as they are (case kept, trailing blanks kept inside an open
// quote), at most maxWords words (held to 0..KWLINEWORDS_CAPACITY).
struct KwDataWords
{
    explicit KwDataWords(int maxWords) : maxWords(maxWords)
    {
    }
    int maxWords;
};

class KwLineWords
{
public:
    enum Case { KEEP_CASE = 0, UPPER_CASE = 1 };
    // The library's form: a copy of the line cut after its last printable
    // non-blank character and split into at most KWLINEWORDS_MAX words.
    explicit KwLineWords(const char *line, Case letters = UPPER_CASE);
    KwLineWords(const char *line, KwDataWords form);
    KwLineWords(const KwLineWords &) = delete;
    KwLineWords &operator=(const KwLineWords &) = delete;

    // Splits another line in the same form; the words of the last one go.
    void Split(const char *line);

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
    // The words in order, Count() of them and a null after the last, for
    // readers that hand a word array on. They point into this object.
    char **Words()
    {
        return words;
    }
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
    KwArray<char, KWDATALINE_MAX_CHARS + 1> copy;  // a data line never needs the heap
    char *words[KWLINEWORDS_CAPACITY + 1];
    int count;
    bool failed;
    bool data;  // the data form, else the library's
    Case letters;
    int maxWords;
};

// A text file read line by line. The file is the current read place from its
// opening to its end, so whoever reads its lines reports on the line read
// last, and a check after the last line (a missing end mark) names the file
// and its last line.
class KwTextFile
{
public:
    enum Lines {
        WHOLE_LINES = 0,  // each line whole, whatever its length
        DATA_LINES = 1    // each line as KwReadDataLine gives it
    };
    // Opened with KwOpenForReading.
    explicit KwTextFile(const char *path, Lines form = WHOLE_LINES);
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
        while (Next(line, whole) != nullptr) {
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
    Lines form;

    const char *Next(KwString &line, KWRESULT &whole);
    KWRESULT ReadToEnd() const;  // KWERR (reported) when reading failed before the end
};

// The lines of a text held in memory: each runs up to its line feed (not
// included) or the end of the text, so a text that ends with a line feed has
// no empty line after it. The bytes are handed on as they are, a carriage
// return or a zero byte included; lines are numbered from 1.
class KwTextLines
{
public:
    KwTextLines(const char *text, size_t size) : text(text), size(size), at(0), length(0), number(0)
    {
    }
    bool Next();  // on to the next line; false after the last
    const char *Text() const  // the line's first byte (not terminated)
    {
        return text + at;
    }
    size_t Length() const
    {
        return length;
    }
    int Number() const
    {
        return number;
    }

private:
    const char *text;
    size_t size;
    size_t at;  // the current line's start
    size_t length;
    int number;
};

#endif
