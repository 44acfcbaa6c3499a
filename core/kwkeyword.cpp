/*
 * Offers two ways from a word to a table position: a prefix scan over the raw table, and a binary
 * search over a sorted copy that remembers each name's original position.
 */
#include "core/kwkeyword.h"

#include <string.h>

#include "core/kwsort.h"

int KwFindKeyword(int &index, const char *word, const char *const table[])
{
    for (int i = 0; table[i] != nullptr; ++i) {
        if (strncmp(word, table[i], strlen(table[i])) == 0) {
            index = i;
            return 1;
        }
    }
    index = 0;
    return 0;
}

KWRESULT KwKeyWordList::MakeList(const char *const table[])
{
    KwArray<const char *, 64> names;
    KwArray<int, 64> ids;
    // Emptied first, so that a failure while gathering names leaves no old entries.
    entries.Set(0, nullptr);
    for (int i = 0; table != nullptr && table[i] != nullptr; ++i) {
        if (names.Append(table[i]) != KWOK || ids.Append(i) != KWOK) {
            return KWERR;
        }
    }
    int n = names.GetN();
    // Names and ids are sorted as pairs: RED, BLUE becomes BLUE with id 1, then RED with id 0.
    KwQuickSortString(n, names.GetArray(), ids.GetArray(), 0);
    if (n > 0 && entries.Alloc(n, 0) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n; ++i) {
        entries[i].id = ids[i];
        if (entries[i].name.Set(names[i]) != KWOK) {
            // A partly named list would break the order GetId searches by.
            entries.Set(0, nullptr);
            return KWERR;
        }
    }
    return KWOK;
}

int KwKeyWordList::GetN() const
{
    return entries.GetN();
}

int KwKeyWordList::Compare(const char *word, int at) const
{
    return strcmp(word, entries[at].name.GetArray());
}

int KwKeyWordList::GetId(const char *word) const
{
    int at = KwBinarySearch(entries.GetN(), [this, word](int i) { return Compare(word, i); });
    return at >= 0 ? entries[at].id : -1;
}
