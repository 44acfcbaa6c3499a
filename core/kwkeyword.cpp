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
    entries.Set(0, nullptr);
    for (int i = 0; table != nullptr && table[i] != nullptr; ++i) {
        if (names.Append(table[i]) != KWOK || ids.Append(i) != KWOK) {
            return KWERR;
        }
    }
    int n = names.GetN();
    KwQuickSortString(n, names.GetArray(), ids.GetArray(), 0);
    if (n > 0 && entries.Alloc(n, 0) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < n; ++i) {
        entries[i].id = ids[i];
        if (entries[i].name.Set(names[i]) != KWOK) {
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
    int n = entries.GetN();
    if (n == 0) {
        return -1;
    }
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        int c = Compare(word, mid);
        if (c == 0) {
            return entries[mid].id;
        }
        if (c < 0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    if (Compare(word, lo) == 0) {
        return entries[lo].id;
    }
    if (Compare(word, hi) == 0) {
        return entries[hi].id;
    }
    return -1;
}
