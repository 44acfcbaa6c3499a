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

// The plain forms of the numbers, read from p on while more(p) says the word
// goes on; p is left after the number. A whole number: up to nine digits
// with an optional minus. A decimal: an optional sign, digits, an optional
// point and more digits, at most 15 digits in all: both the mantissa (below
// 10^15) and the power of ten are exact doubles, so their quotient is the
// correctly rounded value. False for any other text: the C library reads it.
template <class More>
bool PlainInteger(const char *&p, More more, long &v)
{
    const bool minus = more(p) && *p == '-';
    const char *q = minus ? p + 1 : p;
    long n = 0;
    int digits = 0;
    for (; more(q) && *q >= '0' && *q <= '9' && digits < 10; ++q, ++digits) {
        n = n * 10 + (*q - '0');
    }
    if (digits == 0 || digits > 9) {
        return false;
    }
    v = minus ? -n : n;
    p = q;
    return true;
}

template <class More>
bool PlainDecimal(const char *&p, More more, double &v)
{
    static const double tens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool sign = more(p) && (*p == '-' || *p == '+');
    const bool minus = sign && *p == '-';
    const char *q = sign ? p + 1 : p;
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    for (; more(q) && (unsigned)(*q - '0') <= 9; ++q, ++digits) {
        mantissa = mantissa * 10 + (uint64_t)(*q - '0');
    }
    if (more(q) && *q == '.') {
        const char *point = ++q;
        for (; more(q) && (unsigned)(*q - '0') <= 9; ++q) {
            mantissa = mantissa * 10 + (uint64_t)(*q - '0');
        }
        fraction = (int)(q - point);
        digits += fraction;
    }
    if (digits == 0 || digits > 15) {
        return false;
    }
    const double r = (double)mantissa / tens[fraction];
    v = minus ? -r : r;
    p = q;
    return true;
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
    const char *end = text + length, *p = text;
    long v = 0;
    if (PlainInteger(p, [end](const char *q) { return q < end; }, v) && p == end) {
        return v;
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
    const char *end = text + length, *p = text;
    double v = 0.0;
    if (PlainDecimal(p, [end](const char *q) { return q < end; }, v) && p == end) {
        return v;
    }
    return ConvertCopy(text, length, KwReadReal);
}

namespace {

// The numbers after the first word of a terminated line, each read by the
// plain form and ended by a separator; -1 as soon as a word is anything else
// or there are more than room of them.
template <class Number, class Plain>
int ScanNumbers(const char *line, Number *out, int room, Plain plain)
{
    const char *p = line;
    while (byteKinds.kind[(unsigned char)*p] == BYTE_WORD) {
        ++p;  // the record's word
    }
    const auto inWord = [](const char *) { return true; };  // the terminator ends every number
    for (int n = 0;; ++n) {
        for (; byteKinds.kind[(unsigned char)*p] == BYTE_SEPARATOR; ++p) {
            if (*p == 0) {
                return n;
            }
        }
        if (n == room || !plain(p, inWord, out[n]) || byteKinds.kind[(unsigned char)*p] != BYTE_SEPARATOR) {
            return -1;
        }
    }
}

}  // namespace

int KwShellScanIntegers(const char *line, long *out, int room)
{
    return ScanNumbers(line, out, room, [](const char *&p, auto more, long &v) { return PlainInteger(p, more, v); });
}

int KwShellScanReals(const char *line, double *out, int room)
{
    return ScanNumbers(line, out, room, [](const char *&p, auto more, double &v) { return PlainDecimal(p, more, v); });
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
