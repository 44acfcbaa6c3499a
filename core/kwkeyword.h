#ifndef KWKEYWORD_H
#define KWKEYWORD_H

// Turning a line's first word into the index of its meaning in a keyword
// table: a null-terminated array of keyword texts, whose positions are the
// meanings.
//
// KwFindKeyword: linear; the first keyword that is a prefix of the word wins
// (compared over the keyword's length, case-sensitive), so a keyword hides a
// longer one after it that it begins, and an empty keyword matches every
// word. 1 with its position; 0 with index 0 when none matches.
//
// KwKeyWordList: a name-sorted copy of a table, built once with MakeList and
// searched exactly by binary search in unsigned byte order (strcmp). GetId
// gives the keyword's position in the table it was built from, -1 for a word
// that is no keyword or an empty list. Readers keep one static list per table
// and build it when GetN() is 0.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "core/kwstring.h"

int KwFindKeyword(int &index, const char *word, const char *const table[]);

class KwKeyWordList
{
public:
    // Builds the list from the table (null: an empty list). KWOK, or KWERR
    // with an empty list when memory runs out.
    KWRESULT MakeList(const char *const table[]);
    int GetN() const;
    int GetId(const char *word) const;

private:
    struct Entry {
        int id;  // position in the table the list was built from
        KwString name;
    };
    KwArray<Entry, 1> entries;  // ascending by name

    int Compare(const char *word, int at) const;
};

#endif
