/*
 * Edits, prints and measures texts in the caller's buffers and keeps no state between calls.
 * Trimming and case conversion scan forward from the first byte, because only the lead byte before
 * it shows that a byte is the second half of a Shift-JIS pair.
 */
#include "core/kwtext.h"

#include <stdio.h>
#include <string.h>

#include "core/kwchar.h"

void KwStripTrailingBlanks(char *text)
{
    size_t len = strlen(text);
    size_t keep = 0;
    for (size_t i = 0; i < len; ++i) {
        if (KwIsShiftJisLead(text[i])) {
            // A lead byte before the terminator keeps only itself.
            keep = (i + 2 <= len) ? i + 2 : len;
            ++i;
        } else if (KwIsPrintable(text[i]) && !KwIsBlankOrTab(text[i])) {
            keep = i + 1;
        }
    }
    if (keep < len) {
        memset(text + keep, 0, len - keep);
    }
}

// Adds delta to every byte in [from, to], stepping over Shift-JIS pairs.
static void ShiftCase(char *text, char from, char to, int delta)
{
    for (char *p = text; *p != 0; ++p) {
        if (KwIsShiftJisLead(*p)) {
            // Without this return the step below would land on the terminator and the loop's own
            // step would pass it.
            if (p[1] == 0) {
                return;
            }
            ++p;
        } else if (*p >= from && *p <= to) {
            *p = (char)(*p + delta);
        }
    }
}

void KwToUpperCase(char *text)
{
    ShiftCase(text, 'a', 'z', 'A' - 'a');
}

void KwToLowerCase(char *text)
{
    ShiftCase(text, 'A', 'Z', 'a' - 'A');
}

// Drops the zeros after the point, and the point itself when nothing else
// follows it.
static void TrimFraction(char *text)
{
    char *point = strchr(text, '.');
    if (point == nullptr) {
        return;
    }
    // The loop goes no further left than the point, so zeros of the whole part survive:
    // "100.000000" becomes "100".
    for (char *p = text + strlen(text) - 1; p >= point; --p) {
        if (*p != '0' && *p != '.') {
            break;
        }
        *p = 0;
    }
}

static bool CopyIfFits(char *buf, size_t size, const char *text)
{
    size_t len = strlen(text);
    if (len + 1 > size) {
        return false;
    }
    memcpy(buf, text, len + 1);
    return true;
}

char *KwDoubleToText(char *buf, size_t size, double value)
{
    // The fixed form of the largest double has 317 characters.
    char wide[400];
    snprintf(wide, sizeof(wide), "%lf", value);
    TrimFraction(wide);
    if (CopyIfFits(buf, size, wide)) {
        return buf;
    }
    // For 1e20 and a size of 16 the fixed form needs 22 bytes, so "1e+20" is copied instead.
    snprintf(wide, sizeof(wide), "%.17g", value);
    if (CopyIfFits(buf, size, wide)) {
        return buf;
    }
    if (size > 0) {
        buf[0] = 0;
    }
    return nullptr;
}

void KwSkipBlanks(const char **cursor)
{
    const char *p = *cursor;
    while (*p != 0 && (*p == ' ' || !KwIsPrintable(*p))) {
        ++p;
    }
    *cursor = p;
}

void KwSkipBlanks(char **cursor)
{
    const char *p = *cursor;
    KwSkipBlanks(&p);
    *cursor += p - *cursor;
}

KWBOOL KwContainsCharacter(const char *text, char c)
{
    // strchr also finds the terminator, so without this test a zero would count as contained in
    // every text.
    if (c == 0) {
        return KWFALSE;
    }
    return strchr(text, c) != nullptr ? KWTRUE : KWFALSE;
}

int KwBoundedLength(const char *text, int limit)
{
    // A negative limit has to be turned away here, since the cast to size_t below would make it
    // huge.
    if (text == nullptr || limit <= 0) {
        return 0;
    }
    const void *zero = memchr(text, 0, (size_t)limit);
    return zero == nullptr ? limit : (int)((const char *)zero - text);
}
