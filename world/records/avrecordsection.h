#ifndef AVRECORDSECTION_H
#define AVRECORDSECTION_H

// The line reader of the weapon and explosion record sections of a flight
// file (BULRECOR, EXPRECOR): lines cut to 255 characters, counted into the
// caller's line number so that a refusal names the file and the line, and
// words read as whole numbers only (a word with anything after its number,
// or a value that is not finite, is not a number).

#include <stdio.h>
#include <string.h>

#include "core/kwstring.h"
#include "world/data/avdataline.h"

class AvExistence;
class AvWeaponWorld;

class AvRecordSection
{
public:
    enum { MAX_WORDS = 12 };

    AvRecordSection(FILE *fp, const char *fileName, int &lineNo) : fp(fp), fileName(fileName), lineNo(lineNo)
    {
    }
    // The next line split into words (count in n), or null at the end of
    // the file.
    const char *Next(int &n);
    const char *Word(int i) const  // "" beyond the words
    {
        return i < count ? words[i] : "";
    }
    const char *Text() const
    {
        return line.GetArray();
    }
    int Begins(const char *head) const  // 1 when the line starts with head
    {
        return strncmp(line.GetArray(), head, strlen(head)) == 0 ? 1 : 0;
    }
    // One error naming the file, the line and the text; returns 0.
    int Refuse(const char *why) const;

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
    char buf[AVDATALINE_MAX_CHARS + 1];
    char *words[MAX_WORDS + 1];
    int count = 0;
};

// The flight file's word for an object: "A<id>", "G<id>" or "N", followed
// by the given text.
void AvWriteObjectWord(FILE *fp, const AvExistence *object, const AvWeaponWorld &world, const char *after);

#endif
