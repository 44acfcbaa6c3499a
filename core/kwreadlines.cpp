// The reader kit's lines: data lines, text files and texts in memory.

#include <string.h>

#include "core/kwreadtext.h"

namespace {

const char *CutToDataLine(KwString &line)
{
    // The cut comes before the stripping, so carriage returns that end up last among the 255 kept
    // characters go too, even if more text followed them.
    if (line.Strlen() > KWDATALINE_MAX_CHARS) {
        line.SetCharacter(KWDATALINE_MAX_CHARS, 0);
    }
    while (line.LastChar() == '\r') {
        line.DeleteLastCharacter();
    }
    return line.GetArray();
}

}  // namespace

const char *KwReadDataLine(KwString &line, FILE *fp)
{
    return line.Fgets(fp) != nullptr ? CutToDataLine(line) : nullptr;
}

// Members are built in the order the class declares them: path must stay ahead of place, which
// points at path's text.
KwTextFile::KwTextFile(const char *file, Lines form)
    : path(file != nullptr ? file : ""), place(path.GetArray()), fp(KwOpenForReading(file, "r")), form(form)
{
}

KwTextFile::~KwTextFile()
{
    if (fp != nullptr) {
        fclose(fp);
    }
}

const char *KwTextFile::Next(KwString &line, KWRESULT &whole)
{
    if (line.Fgets(fp, &whole) == nullptr) {
        return nullptr;
    }
    return form == DATA_LINES ? CutToDataLine(line) : line.GetArray();
}

KWRESULT KwTextFile::ReadToEnd() const
{
    // Running out of lines looks the same at the end of the file and after a read error; the
    // stream's error flag tells them apart.
    if (ferror(fp) != 0) {
        KwLogAt(KWLOG_ERROR, path.GetArray(), 0, "The file cannot be read to its end.\n");
        return KWERR;
    }
    return KWOK;
}

bool KwTextLines::Next()
{
    // Steps over the line feed that ended the last line. For "a\n\nb" (4 bytes) the starts are 0,
    // 2 and 3; the next, 5, lies past the end.
    size_t start = number == 0 ? 0 : at + length + 1;
    if (start >= size) {
        return false;
    }
    const char *end = (const char *)memchr(text + start, '\n', size - start);
    at = start;
    length = end != nullptr ? (size_t)(end - (text + start)) : size - start;
    ++number;
    return true;
}
