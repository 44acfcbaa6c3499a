#include "core/kwstring.h"

#include <limits.h>
#include <string.h>

#include "core/kwprintf.h"
#include "core/kwtext.h"

KwString::KwString()
{
    Base::Set(1, "");
}

KwString::KwString(const char *text)
{
    if (Set(text) != KWOK) {
        Base::Set(1, "");  // fits the built-in buffer: cannot fail
    }
}

KwString::KwString(const KwString &other) : Base()
{
    if (other.GetN() < 1 || Base::Set(other.GetN(), other.GetArray()) != KWOK) {
        Base::Set(1, "");
    }
}

int KwString::Strlen() const
{
    return GetN() > 0 ? GetN() - 1 : 0;
}

char *KwString::Text()
{
    if (GetN() < 1) {
        Base::Set(1, "");
    }
    return GetArray();
}

KWRESULT KwString::Set(const char *text)
{
    if (text == nullptr) {
        text = "";
    }
    size_t len = strlen(text);
    if (len >= (size_t)INT_MAX) {
        return KWERR;
    }
    return Base::Set((int)len + 1, text);
}

KWRESULT KwString::Set(int n, const char *text)
{
    int len = KwBoundedLength(text, n);
    // A text inside this string is never longer than it, so the block does
    // not move and the bytes may simply slide down.
    if (Base::Set(len + 1, nullptr) != KWOK) {
        return KWERR;
    }
    if (len > 0) {
        memmove(GetArray(), text, (size_t)len);
    }
    GetArray()[len] = 0;
    return KWOK;
}

// Appends n bytes (no zero among them) before the terminator.
KWRESULT KwString::AppendBytes(const char *bytes, int n)
{
    const char *old = Text();
    int count = GetN();
    if (n <= 0) {
        return KWOK;
    }
    if (bytes >= old && bytes < old + count) {
        KwString copy;  // growing may free the block that holds the bytes
        if (copy.Set(n, bytes) != KWOK) {
            return KWERR;
        }
        return AppendBytes(copy.GetArray(), copy.Strlen());
    }
    if (n > INT_MAX - count || Alloc(count + n, 1) != KWOK) {
        return KWERR;
    }
    memcpy(GetArray() + count - 1, bytes, (size_t)n);
    GetArray()[count + n - 1] = 0;
    return KWOK;
}

KWRESULT KwString::Append(const char *text)
{
    if (text == nullptr) {
        return KWOK;
    }
    size_t len = strlen(text);
    if (len >= (size_t)INT_MAX) {
        return KWERR;
    }
    return AppendBytes(text, (int)len);
}

KWRESULT KwString::Append(char c)
{
    return AppendBytes(&c, c == 0 ? 0 : 1);
}

// The number of bytes fgets stored: the buffer was filled with line feeds
// beforehand, so its last zero is the terminator fgets wrote, even when the
// line itself holds zero bytes.
static int ChunkLength(const char *chunk, int size)
{
    for (int k = size - 1; k >= 0; --k) {
        if (chunk[k] == 0) {
            return k;
        }
    }
    return 0;
}

const char *KwString::Fgets(FILE *fp, KWRESULT *whole)
{
    Base::Set(0, nullptr);  // gives back a block above 32 characters
    bool any = false;
    bool stored = true;  // false once a byte of this line was not stored
    bool lost = false;
    char chunk[255];
    for (;;) {
        memset(chunk, '\n', sizeof(chunk));
        if (fgets(chunk, (int)sizeof(chunk), fp) == nullptr) {
            break;
        }
        any = true;
        int k = ChunkLength(chunk, (int)sizeof(chunk));
        bool lineEnd = k > 0 && chunk[k - 1] == '\n';
        int n = lineEnd ? k - 1 : k;
        int z = KwBoundedLength(chunk, n);
        if (stored && AppendBytes(chunk, z) != KWOK) {
            lost = true;
        }
        stored = stored && !lost && z == n;
        if (lineEnd) {
            break;
        }
    }
    if (whole != nullptr) {
        *whole = lost ? KWERR : KWOK;
    }
    if (!any) {
        Base::Set(1, "");
        return nullptr;
    }
    if (lost) {
        KwVerbosePrintf("KwString::Fgets()\n  Line cut short for lack of memory.\n");
    }
    return Text();
}

KWRESULT KwString::DeleteLastCharacter()
{
    int count = GetN();
    if (count < 2) {
        return KWERR;
    }
    GetArray()[count - 2] = 0;
    return Alloc(count - 1, 1);
}

KWRESULT KwString::SetCharacter(int pos, char c)
{
    GetArray()[pos] = c;
    if (c == 0 && pos < GetN() - 1) {
        return Alloc(pos + 1, 1);
    }
    return KWOK;
}

void KwString::ToUpperCase()
{
    KwToUpperCase(Text());
}

void KwString::ToLowerCase()
{
    KwToLowerCase(Text());
}

char KwString::LastChar() const
{
    return GetN() >= 2 ? (*this)[GetN() - 2] : 0;
}

KWRESULT KwString::MakeFullPathName(const char *path, const char *name)
{
    // Built apart: path or name may be this string's own text.
    KwString full;
    if (full.Set(path) != KWOK) {
        return KWERR;
    }
    char last = full.LastChar();
    if (last != 0 && last != '/' && last != '\\' && full.Append('/') != KWOK) {
        return KWERR;
    }
    if (full.Append(name) != KWOK) {
        return KWERR;
    }
    return Base::Set(full.GetN(), full.GetArray());
}
