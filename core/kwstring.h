#ifndef KWSTRING_H
#define KWSTRING_H

// KwString: an 8-bit text string, a KwArray of characters with 16 built-in
// characters whose count includes the terminating zero, so GetArray() is
// always a zero-terminated text. An empty string has count 1; texts of up to
// 15 characters need no heap memory.
//
// Contract:
// - Every operation that can fail for lack of memory returns KWERR and leaves
//   the string as it was, after KwArray's messages.
// - The array operations of KwArray stay available (GetN, GetArray, Alloc,
//   Set with a count, ...); a string emptied to count 0 through them is taken
//   as the empty text by the operations below.
// - Set(n, text) is the counted text copy: the first min(n, length) bytes of
//   the text and a terminator. KwArray's raw Set(n, source) is reached as
//   KwArray<char, 16>::Set.
// - Append(char) keeps the string terminated; appending the zero character
//   leaves it as it is.

#include <stdio.h>

#include "core/kwarray.h"
#include "core/kwresult.h"

class KwString : public KwArray<char, 16>
{
public:
    KwString();                          // empty text in the built-in buffer
    explicit KwString(const char *text); // null: empty text
    // A copy that cannot get its memory is the empty text, never a string
    // without buffer.
    KwString(const KwString &other);
    KwString &operator=(const KwString &other) = default;  // KWERR keeps the old text

    int Strlen() const;  // number of characters before the terminator

    KWRESULT Set(const char *text);          // whole text; null: empty
    KWRESULT Set(int n, const char *text);   // first min(n, length) bytes
    KWRESULT Append(const char *text);
    KWRESULT Append(char c);

    // Reads one line of any length from an open file: the line feed goes,
    // a carriage return before it stays. Returns the text, or null at the end
    // of the file (the string is then empty). A zero byte inside a line ends
    // the text; the rest of that line is passed over. When a chunk of the line
    // cannot be stored for lack of memory, the string keeps the part read so
    // far, "KwString::Fgets()" reports it, the rest of the line is passed over
    // and *whole (when given) becomes KWERR; otherwise *whole is KWOK.
    const char *Fgets(FILE *fp, KWRESULT *whole = nullptr);

    KWRESULT DeleteLastCharacter();  // KWERR on an empty string
    // Stores c at pos (0..count-1, unchecked); a zero before the terminator
    // cuts the string there.
    KWRESULT SetCharacter(int pos, char c);
    void ToUpperCase();
    void ToLowerCase();

    char LastChar() const;  // last character, 0 for an empty string
    // The path, then "/" unless the path ends in '/' or '\', then the name.
    // An empty path gives the name alone.
    KWRESULT MakeFullPathName(const char *path, const char *name);
    // KwSplitWords over this string's text (kwsplit.h); KWOK.
    KWRESULT SplitWords(KwArray<KwString, 16> &words, const char *blank, const char *comma) const;

private:
    typedef KwArray<char, 16> Base;
    char *Text();  // the text; makes a count-0 string the empty text first
    KWRESULT AppendBytes(const char *bytes, int n);
};

#endif
