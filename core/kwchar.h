#ifndef KWCHAR_H
#define KWCHAR_H

// Byte classes shared by the text functions. Texts are 8-bit in the Windows
// ANSI code page, Shift-JIS on Japanese systems. The classes are fixed here
// instead of asking the C library, whose answers depend on the locale.
//
// - Printable: 0x20 to 0x7E. 0x7F and every byte from 0x80 up are not.
// - Blank: blank (0x20) and tab (0x09).
// - Shift-JIS lead byte: 0x81 to 0x9F or 0xE0 to 0xFF; it and the byte after
//   it form one double-byte character, which the case conversions and the
//   trimming step over.
// - High-bit byte: 0x80 to 0xFF; the word splitter takes it together with the
//   byte after it, whatever that is.

inline bool KwIsPrintable(char c)
{
    unsigned char u = (unsigned char)c;
    return u >= 0x20 && u <= 0x7E;
}

inline bool KwIsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

inline bool KwIsShiftJisLead(char c)
{
    unsigned char u = (unsigned char)c;
    return (u >= 0x81 && u <= 0x9F) || u >= 0xE0;
}

inline bool KwIsHighBit(char c)
{
    return ((unsigned char)c & 0x80) != 0;
}

#endif
