// The SRF word splitter and the block line reader.

#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "geometry/mesh/kwshellfilelocal.h"

namespace {

// How the plain splitter sees a byte: a word byte (0x21 to 0x7E but the
// double quote), a separator (0x20 and below, the terminator included, and
// 0x7F), or a byte that only KwSplitWords may judge.
enum { BYTE_WORD, BYTE_SEPARATOR, BYTE_OTHER };

struct ByteKinds {
    unsigned char kind[256];
    constexpr ByteKinds() : kind()
    {
        for (int c = 0; c < 256; ++c) {
            kind[c] = c >= 0x80 || c == '"' ? BYTE_OTHER : (c <= 0x20 || c == 0x7F ? BYTE_SEPARATOR : BYTE_WORD);
        }
    }
};

constexpr ByteKinds byteKinds;

// A number's text too unusual for the direct conversions goes to the C
// library as a terminated copy.
template <class Convert>
auto ConvertCopy(const char *text, int length, Convert convert) -> decltype(convert(""))
{
    char small[64];
    if (length < (int)sizeof(small)) {
        memcpy(small, text, (size_t)length);
        small[length] = 0;
        return convert(small);
    }
    KwArray<char, 1> copy;
    if (copy.Set(length + 1, nullptr) != KWOK) {
        return convert("");
    }
    memcpy(copy.GetArray(), text, (size_t)length);
    copy[length] = 0;
    return convert(copy.GetArray());
}

}  // namespace

bool KwShellSrfWords::Add(const char *text, int length)
{
    if (count == word.GetN() && word.Resize(count < 16 ? 16 : 2 * count) != KWOK) {
        return false;
    }
    word[count].text = text;
    word[count].length = length;
    ++count;
    return true;
}

bool KwShellSrfWords::SplitPlain(const char *line)
{
    const unsigned char *p = (const unsigned char *)line;
    count = 0;
    for (;;) {
        for (; byteKinds.kind[*p] == BYTE_SEPARATOR; ++p) {
            if (*p == 0) {
                return true;
            }
        }
        const unsigned char *start = p;
        while (byteKinds.kind[*p] == BYTE_WORD) {
            ++p;
        }
        if (p == start || byteKinds.kind[*p] == BYTE_OTHER || !Add((const char *)start, (int)(p - start))) {
            return false;
        }
    }
}

void KwShellSrfWords::Split(const char *line)
{
    if (SplitPlain(line)) {
        return;
    }
    KwSplitWords(strings, line, " \t", nullptr);
    count = 0;
    for (int i = 0; i < strings.GetN(); ++i) {
        Add(strings[i].GetArray(), strings[i].Strlen());
    }
}

long KwShellReadInteger(const char *text)
{
    return KwShellReadInteger(text, (int)strlen(text));
}

long KwShellReadInteger(const char *text, int length)
{
    // Up to nine digits, with an optional minus, and nothing after them.
    const char *end = text + length;
    const char *p = length > 0 && text[0] == '-' ? text + 1 : text;
    long v = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits) {
        v = v * 10 + (*p - '0');
    }
    if (p == end && digits > 0 && digits <= 9) {
        return text[0] == '-' ? -v : v;
    }
    return ConvertCopy(text, length, [](const char *copy) {
        long n = strtol(copy, nullptr, 10);
        return n < INT_MIN ? (long)INT_MIN : (n > INT_MAX ? (long)INT_MAX : n);
    });
}

double KwShellReadDouble(const char *text)
{
    return KwShellReadDouble(text, (int)strlen(text));
}

double KwShellReadDouble(const char *text, int length)
{
    static const double tens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *end = text + length;
    const char *p = length > 0 && (text[0] == '-' || text[0] == '+') ? text + 1 : text;
    // Digits, an optional point and more digits: the whole word.
    uint64_t mantissa = 0;
    const char *first = p;
    for (; p < end && (unsigned)(*p - '0') <= 9; ++p) {
        mantissa = mantissa * 10 + (uint64_t)(*p - '0');
    }
    int digits = (int)(p - first);
    int fraction = 0;
    if (p < end && *p == '.') {
        const char *point = ++p;
        for (; p < end && (unsigned)(*p - '0') <= 9; ++p) {
            mantissa = mantissa * 10 + (uint64_t)(*p - '0');
        }
        fraction = (int)(p - point);
        digits += fraction;
    }
    if (p != end || digits == 0 || digits > 15) {
        return ConvertCopy(text, length, KwReadReal);
    }
    // Both the mantissa (below 10^15) and the power of ten are exact
    // doubles, so their quotient is the correctly rounded value.
    double v = (double)mantissa / tens[fraction];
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
