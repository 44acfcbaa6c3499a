// The reader kit's words: one line cut into words in the library's form or
// the data form.

#include <limits.h>
#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "core/kwtext.h"

KwLineWords::KwLineWords(const char *line, Case letters)
    : count(0), failed(false), data(false), letters(letters), maxWords(KWLINEWORDS_MAX)
{
    Split(line);
}

KwLineWords::KwLineWords(const char *line, KwDataWords form)
    : count(0), failed(false), data(true), letters(KEEP_CASE), maxWords(form.maxWords)
{
    // The words array has one entry more than the capacity, so this limit leaves room for the
    // closing null.
    if (maxWords < 0) {
        maxWords = 0;
    } else if (maxWords > KWLINEWORDS_CAPACITY) {
        maxWords = KWLINEWORDS_CAPACITY;
    }
    Split(line);
}

void KwLineWords::Split(const char *line)
{
    // Emptied first, so a failed copy leaves no words from the previous line.
    count = 0;
    words[0] = nullptr;
    const char *text = line != nullptr ? line : "";
    const size_t length = data ? (size_t)KwBoundedLength(text, KWDATALINE_MAX_CHARS) : strlen(text);
    // The length test comes first because length + 1 must fit an int.
    failed = length >= (size_t)INT_MAX || copy.Set((int)length + 1, text) != KWOK;
    if (failed) {
        return;
    }
    char *own = copy.GetArray();
    // A cut data line has no zero at this point: of 300 characters, 255 count and own[255] still
    // holds the next one.
    own[length] = 0;
    if (letters == UPPER_CASE) {
        KwToUpperCase(own);
    }
    if (!data) {
        KwStripTrailingBlanks(own);
    }
    // The words point into the copy, so pointers taken from Word or Words do not outlast the next
    // Split.
    KwTokenizeLine(count, words, maxWords, own);
}

const char *KwLineWords::Word(int i) const
{
    return (0 <= i && i < count) ? words[i] : "";
}

bool KwLineWords::Is(int i, const char *text) const
{
    return 0 <= i && i < count && strcmp(words[i], text) == 0;
}
