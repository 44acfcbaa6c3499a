/*
 * Prepares text for keyword lines and matches words in it. Zero trimming edits the buffer in
 * place. AvWordText cleans and cuts a text until it fits, and AvWord then asks NeedsQuotes again
 * about that result before adding quotes.
 */
#include "core/avtext.h"

#include <string.h>

#include "core/kwchar.h"

const char *AvTrueFalseString(int value)
{
    return value == 1 ? "TRUE" : "FALSE";
}

static bool IsNumberEnd(char c)
{
    return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == ',' || c == 'e' || c == 'E';
}

// The fraction runs from..end (exclusive): the length it keeps.
static size_t KeptFraction(const char *text, size_t from, size_t end)
{
    size_t last = end;
    while (last > from && text[last - 1] == '0') {
        --last;
    }
    // An all-zero fraction keeps one digit: "3.000" becomes "3.0".
    return last == from ? from + 1 : last;
}

void AvTrimTrailingZeros(char *text)
{
    size_t len = strlen(text);
    size_t end = len;  // the nearest number end right of the walk
    // Walking from the right means a removal shifts only text already visited. In "1.500e+03", 'e'
    // sets end to 5; the point at 1 then gives keep 3, and "e+03" with its terminator moves from 5
    // to 3.
    for (size_t i = len; i-- > 0;) {
        if (IsNumberEnd(text[i])) {
            end = i;
        } else if (text[i] == '.') {
            // "3." has no fraction; KeptFraction would return a position past end and end - keep
            // would wrap.
            if (i + 1 < end) {
                size_t keep = KeptFraction(text, i + 1, end);
                memmove(text + keep, text + end, len - end + 1);
                len -= end - keep;
            }
            end = i;
        }
    }
}

static bool Contains(const KwString &text, const KwString &word)
{
    int n = text.Strlen();
    int m = word.Strlen();
    if (m == 0) {
        return true;
    }
    for (int at = 0; at + m <= n; ++at) {
        if (memcmp(text.GetArray() + at, word.GetArray(), (size_t)m) == 0) {
            return true;
        }
    }
    return false;
}

KWBOOL AvContainsAllWords(const KwString &text, int n, const KwString words[])
{
    for (int i = 0; i < n; ++i) {
        if (!Contains(text, words[i])) {
            return KWFALSE;
        }
    }
    return KWTRUE;
}

static bool NeedsQuotes(const char *t, AvWordQuotes quotes)
{
    // The n == 0 test must come before the last-byte test, which would otherwise read before the
    // text.
    const size_t n = strlen(t);
    return quotes == AVWORD_ALWAYS_QUOTED || n == 0 || t[0] == '"' || strchr(t, ' ') != nullptr ||
           !KwIsPrintable(t[n - 1]);
}

static void Replace(KwString &s, bool (*bad)(unsigned char))
{
    for (int i = 0; i < s.Strlen(); ++i) {
        if (bad((unsigned char)s.GetArray()[i])) {
            s.SetCharacter(i, '_');
        }
    }
}

KwString AvWordText(const char *text, int maxChars, AvWordQuotes quotes)
{
    KwString s(text);
    Replace(s, [](unsigned char u) { return u < 0x20 || u == 0x7f; });
    // Each cut makes the text shorter, and a cut can change whether the
    // word needs its quotes: the tests run again until the text fits.
    for (;;) {
        // With maxChars 7, "NORTH APRON" needs quotes and is cut to 5 characters; "NORTH" has no
        // blank, so the next pass has all 7 to use and stops.
        const bool quoted = NeedsQuotes(s.GetArray(), quotes);
        if (quoted) {
            Replace(s, [](unsigned char u) { return u == '"'; });
        }
        const int room = maxChars - (quoted ? 2 : 0);
        // An empty text ends the loop even when room is negative, since no further cut could make
        // it fit.
        if (maxChars <= 0 || s.Strlen() <= room || s.Strlen() == 0) {
            return s;
        }
        s.Set(room > 0 ? room : 0, s.GetArray());
    }
}

KwString AvWord(const char *text, int maxChars, AvWordQuotes quotes)
{
    const KwString s = AvWordText(text, maxChars, quotes);
    // A leading double quote has become "_" by now, so a text quoted only for that reason is
    // written without quotes.
    if (!NeedsQuotes(s.GetArray(), quotes)) {
        return s;
    }
    KwString word("\"");
    word.Append(s.GetArray());
    word.Append('"');
    return word;
}
