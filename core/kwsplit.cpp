#include "core/kwsplit.h"

#include <string.h>

#include "core/kwchar.h"

namespace {

bool InSet(char c, const char *set)
{
    return c != 0 && set != nullptr && strchr(set, c) != nullptr;
}

// Appends a word of the first n bytes of text (fewer before a zero). When the
// array cannot grow, its own report has been printed and the word is dropped;
// a word that cannot be copied stays empty.
void AddWord(KwArray<KwString, 16> &words, const char *text, int n)
{
    int k = words.GetN();
    if (words.Alloc(k + 1, 1) != KWOK) {
        return;
    }
    if (words[k].Set(n, text) != KWOK) {
        words[k].Set(0, "");
    }
}

// The end of a word scanned from j: a byte for which stop() holds or a
// non-printable byte ends it; a high-bit byte takes the next byte along, but
// the scan never passes length.
template <class Stop>
int ScanWord(const char *line, int length, int j, Stop stop)
{
    while (j < length && !stop(line[j])) {
        if (KwIsHighBit(line[j])) {
            j += 2;
        } else if (!KwIsPrintable(line[j])) {
            break;
        } else {
            ++j;
        }
    }
    return j < length ? j : length;
}

}  // namespace

void KwSplitWords(KwArray<KwString, 16> &words, const char *line, int length,
                  const char *blank, const char *comma)
{
    words.Set(0, nullptr);
    auto isQuote = [](char c) { return c == '"'; };
    auto isSeparator = [blank, comma](char c) { return InSet(c, blank) || InSet(c, comma); };
    int i = 0;
    while (i < length && KwIsBlankOrTab(line[i])) {
        ++i;
    }
    while (i < length) {
        int start = i;
        if (line[i] == '"') {
            int j = ScanWord(line, length, i + 1, isQuote);
            AddWord(words, line + i + 1, j - (i + 1));
            i = (j < length && line[j] == '"') ? j + 1 : j;
        } else {
            int j = ScanWord(line, length, i, isSeparator);
            if (j > i) {
                AddWord(words, line + i, j - i);
            }
            i = j;
        }
        while (i < length && !KwIsPrintable(line[i])) {
            ++i;
        }
        while (i < length && InSet(line[i], blank)) {
            ++i;
        }
        if (i < length && InSet(line[i], comma)) {
            ++i;
            while (i < length && InSet(line[i], blank)) {
                ++i;
            }
            if (i == length) {
                AddWord(words, "", 0);
            }
        }
        if (i == start) {
            ++i;  // cannot happen with the classes above; guards the loop
        }
    }
}

void KwSplitWords(KwArray<KwString, 16> &words, const char *line, const char *blank,
                  const char *comma)
{
    KwSplitWords(words, line, line != nullptr ? (int)strlen(line) : 0, blank, comma);
}

KWRESULT KwString::SplitWords(KwArray<KwString, 16> &words, const char *blank,
                              const char *comma) const
{
    KwSplitWords(words, GetArray(), Strlen(), blank, comma);
    return KWOK;
}

// Takes the next word from the cursor and terminates it in place; null at the
// end of the line.
static char *NextToken(char *&p)
{
    if (*p == 0) {
        return nullptr;
    }
    char *word;
    if (*p == '"') {
        word = ++p;
        while (*p != 0 && *p != '"') {
            ++p;
        }
    } else {
        word = p;
        while (*p != 0 && !KwIsBlankOrTab(*p)) {
            ++p;
        }
    }
    if (*p != 0) {
        *p++ = 0;
    }
    while (KwIsBlankOrTab(*p)) {
        ++p;
    }
    return word;
}

int KwTokenizeLine(int &count, char *words[], int max, char *line)
{
    char *p = line;
    while (KwIsBlankOrTab(*p)) {
        ++p;
    }
    // Trailing non-printable bytes go, but never before the line's start.
    size_t len = strlen(p);
    while (len > 0 && !KwIsPrintable(p[len - 1])) {
        p[--len] = 0;
    }
    count = 0;
    char *word;
    while ((word = NextToken(p)) != nullptr && count < max) {
        words[count++] = word;
    }
    if (max >= 0) {
        words[count] = nullptr;
    }
    return 1;
}
