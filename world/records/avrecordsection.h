#ifndef AVRECORDSECTION_H
#define AVRECORDSECTION_H

// The line reader of the weapon and explosion record sections of a flight
// file (BULRECOR, EXPRECOR): lines cut to 255 characters, counted into the
// caller's line number so that a refusal names the file and the line, and
// words read as whole numbers only (a word with anything after its number,
// or a real that is not finite or past KWREAD_MAX_FIXED_REAL, which its
// writer could not print back on a line, is not a number). The flight
// file's cloud and weather sections read their lines with it too. The sections' own lines
// start with the keywords of AvRecordLine, which their writers take from
// the same table:
//   BULRECOR          the section's keyword (geometry/scenery/kwflightfilekeys.h)
//   VERSION 3
//   NUMRECO 2         then the entries
//   KILLCREDIT 1 0    weapons only: version, count, then the credits
//   ENDRECO

#include <stdio.h>
#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwstring.h"

class AvExistence;
class AvWeaponWorld;

enum AvRecordLine {
    AVRECORDLINE_VERSION, AVRECORDLINE_NUMRECO, AVRECORDLINE_KILLCREDIT, AVRECORDLINE_ENDRECO, AVRECORDLINE_COUNT
};
const char *AvRecordLineKeyword(int line);  // "" outside the table

class AvRecordSection
{
public:
    enum { MAX_WORDS = 12 };

    AvRecordSection(FILE *fp, const char *fileName, int &lineNo)
        : fp(fp), fileName(fileName), lineNo(lineNo), words("", KwDataWords(MAX_WORDS))
    {
    }
    // The next line split into words (count in n), or null at the end of
    // the file.
    const char *Next(int &n);
    const char *Word(int i) const  // "" beyond the words
    {
        return words.Word(i);
    }
    const char *Text() const
    {
        return line.GetArray();
    }
    int Begins(int keyword) const  // 1 when the line starts with the AvRecordLine keyword
    {
        const char *head = AvRecordLineKeyword(keyword);
        return strncmp(line.GetArray(), head, strlen(head)) == 0 ? 1 : 0;
    }
    // The n of a line that starts with "VERSION n", n a digit from 1 to
    // highest; 0 for any other line.
    int Version(int highest) const;
    // One error naming the file, the line and the text; returns 0.
    int Refuse(const char *why) const;
    // The same as a warning, for a line that is passed over.
    void Warn(const char *why) const;

    int Double(double &v, int i) const;
    int Float(float &v, int i) const;
    int Int(int &v, int i) const;
    // An object word: "A<id>" an airplane, "G<id>" a ground object, anything
    // else none. The search key of the object that the id names now
    // (AVEXISTENCE_NO_KEY when none).
    unsigned ObjectKey(int i, const AvWeaponWorld &world) const;

private:
    FILE *fp;
    const char *fileName;
    int &lineNo;
    KwString line;
    KwLineWords words;
};

// The head of a section: its keyword, its version and its entry count,
// each on its line; and its end line.
void AvWriteRecordSectionHead(FILE *fp, const char *section, int version, int entries);
void AvWriteRecordSectionEnd(FILE *fp);

// The flight file's word for an object: "A<id>", "G<id>" or "N", followed
// by the given text.
void AvWriteObjectWord(FILE *fp, const AvExistence *object, const AvWeaponWorld &world, const char *after);

#endif
