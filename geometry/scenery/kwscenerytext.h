#ifndef KWSCENERYTEXT_H
#define KWSCENERYTEXT_H

// What the text readers of the scenery formats (field, Pict2 and TerrMesh
// files) share beyond the reader kit (core/kwreadtext.h): the words of a
// line, upper-cased, and a text file written line by line.

#include <stdio.h>

#include "core/kwprintf.h"
#include "core/kwreadtext.h"
#include "core/kwresult.h"

// One line cut into upper-cased words, with the kit's numbers.
class KwSceneryWords : public KwLineWords
{
public:
    explicit KwSceneryWords(const char *line) : KwLineWords(line, KwLineWords::UPPER_CASE)
    {
    }
};

// A text file written line by line, counting the lines.
class KwSceneryTextWriter
{
public:
    explicit KwSceneryTextWriter(const char *path);  // created as text
    ~KwSceneryTextWriter();                          // closes a file not finished
    KwSceneryTextWriter(const KwSceneryTextWriter &) = delete;
    KwSceneryTextWriter &operator=(const KwSceneryTextWriter &) = delete;

    bool IsOpen() const
    {
        return fp != nullptr;
    }
    void Line(const char *fmt, ...) KW_PRINTF_FORMAT(2, 3);  // one whole line, "\n" included
    // Closes the file; KWERR when a write or the close failed.
    KWRESULT Close();
    // Close; on success prints "Wrote %d lines." and gives the count.
    KWRESULT Finish(int &lineCount);

private:
    FILE *fp;
    int lines;
};

#endif
