// The SRF word splitter and the block line reader.

#include <stdint.h>
#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "geometry/mesh/kwshellfilelocal.h"

// Every byte of the line is a word byte (0x21 to 0x7E but the double quote)
// or a separator (0x20 and below, and 0x7F): KwSplitWords, given blanks and
// tabs, ends words at those and drops them between words. Anything else
// takes the general splitter.
bool KwShellSrfWords::SplitPlain(const char *line)
{
    int n = (int)strlen(line);
    if (copy.Set(n + 1, nullptr) != KWOK) {
        return false;
    }
    // The word table grows with the words found: reserving one for every
    // two bytes would ask for gigabytes on a long line of few words.
    char *p = copy.GetArray();
    word.Resize(0);  // keeps the table of the lines before
    bool inWord = false;
    for (int i = 0; i <= n; ++i) {
        unsigned char c = (unsigned char)line[i];
        if (c >= 0x80 || c == '"') {
            return false;
        }
        bool separator = c <= 0x20 || c == 0x7F;
        p[i] = separator ? 0 : (char)c;
        if (!separator && !inWord && word.Append(p + i) != KWOK) {
            return false;
        }
        inWord = !separator;
    }
    return true;
}

void KwShellSrfWords::Split(const char *line)
{
    if (SplitPlain(line)) {
        return;
    }
    KwSplitWords(strings, line, " \t", nullptr);
    word.Set(0, nullptr);
    for (int i = 0; i < strings.GetN(); ++i) {
        word.Append(strings[i].GetArray());
    }
}

long KwShellReadInteger(const char *text)
{
    // Up to nine digits, with an optional minus, and nothing after them.
    const char *p = text[0] == '-' ? text + 1 : text;
    long v = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits) {
        v = v * 10 + (*p - '0');
    }
    if (*p == 0 && digits > 0 && digits <= 9) {
        return text[0] == '-' ? -v : v;
    }
    v = strtol(text, nullptr, 10);
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v);
}

double KwShellReadDouble(const char *text)
{
    static const double tens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *p = text[0] == '-' || text[0] == '+' ? text + 1 : text;
    uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point; -1 before it
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + (uint64_t)(*p - '0');
            ++digits;
            fraction += fraction >= 0 ? 1 : 0;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
        if (digits > 15) {
            return KwReadReal(text);
        }
    }
    if (*p != 0 || digits == 0) {
        return KwReadReal(text);
    }
    // Both the mantissa (below 10^15) and the power of ten are exact
    // doubles, so their quotient is the correctly rounded value.
    double v = (double)mantissa / tens[fraction > 0 ? fraction : 0];
    return text[0] == '-' ? -v : v;
}

enum { KWSHELL_LINE_BLOCK = 65536 };

KwShellTextLines::KwShellTextLines(FILE *file) : fp(file), begin(0), end(0), atEof(false)
{
    atEof = block.Set(KWSHELL_LINE_BLOCK + 1, nullptr) != KWOK;  // no memory: no lines
}

// Moves what is left to the front and reads on behind it; at the end of the
// file atEof is set.
void KwShellTextLines::Refill()
{
    int left = end - begin;
    memmove(block.GetArray(), block.GetArray() + begin, (size_t)left);
    begin = 0;
    end = left;
    size_t got = fread(block.GetArray() + end, 1, (size_t)(KWSHELL_LINE_BLOCK - end), fp);
    end += (int)got;
    atEof = got == 0;
}

const char *KwShellTextLines::Next()
{
    longLine.Set(0, nullptr);
    for (;;) {
        char *data = block.GetArray();
        char *lf = begin < end ? (char *)memchr(data + begin, '\n', (size_t)(end - begin)) : nullptr;
        if (lf != nullptr || (atEof && begin < end)) {
            char *line = data + begin;
            char *stop = lf != nullptr ? lf : data + end;  // the last line may lack its feed
            *stop = 0;
            begin = (int)(stop - data) + 1;
            if (longLine.GetN() == 0) {
                return line;
            }
            longLine.Append((int)(stop - line) + 1, line);
            return longLine.GetArray();
        }
        if (atEof) {
            if (longLine.GetN() == 0) {
                return nullptr;
            }
            longLine.Append('\0');
            return longLine.GetArray();
        }
        if (begin == 0 && end == KWSHELL_LINE_BLOCK) {
            longLine.Append(end, data);  // a whole block without a line feed
            begin = end;
        }
        Refill();
    }
}
