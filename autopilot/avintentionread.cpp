// The intention-block reader: the factory of every autopilot class. A block
// is "MINIALTI", one or more class lines (the last one wins) and the lines
// that refine the class made, up to "ENDINTEN".
//
// Flight files come from outside, so a line with fewer words than its
// keyword needs, or a word that is not the number it must be, refuses the
// block with one message naming the file and line. Unknown keywords and
// empty lines are passed over, as are refinement lines without their class.

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwkeyword.h"
#include "core/kwlog.h"
#include "world/avautopilot.h"
#include "world/avdataline.h"
#include "world/avdatawords.h"

namespace {

enum Keyword {
    K_NOTHING_, K_GOTOPOSI, K_DOGFIGHT, K_MINIALTI, K_ENDINTEN, K_FORMATIO, K_GNDATACK, K_LANDING_, K_AIRSHOW_,
    K_TAKEOFF_, K_HOVER___, K_VERTLAND, K_FOM_TRNS, K_FOM_AFTR, K_FOM_SYNC, K_GNDTARGT, K_NOEVASIV, K_BOMBRALT,
    K_COUNT
};

const char *const keywords[K_COUNT + 1] = {
    "NOTHING_", "GOTOPOSI", "DOGFIGHT", "MINIALTI", "ENDINTEN", "FORMATIO", "GNDATACK", "LANDING_", "AIRSHOW_",
    "TAKEOFF_", "HOVER___", "VERTLAND", "FOM_TRNS", "FOM_AFTR", "FOM_SYNC", "GNDTARGT", "NOEVASIV", "BOMBRALT",
    nullptr};

// Words each line needs, its keyword included.
const int wordsNeeded[K_COUNT] = {1, 4, 1, 2, 1, 5, 1, 3, 1, 2, 1, 1, 4, 5, 2, 2, 1, 2};

enum { MAX_WORDS = 32 };

class BlockReader
{
public:
    BlockReader(FILE *f, const char *p, int &n) : fp(f), path(p), lineNo(n)
    {
    }
    ~BlockReader()
    {
        delete made;
    }
    int Read(AvAutopilot *&result);

private:
    FILE *fp;
    const char *path;
    int &lineNo;
    AvAutopilot *made = nullptr;
    double minimumAltitude = 300.0;

    int Refuse(const char *fmt, const char *text);
    int Line(int k, int n, char *words[], const char *line);
    void Replace(AvAutopilot *a);
    int Number(double &v, const char *word, const char *line);
};

int BlockReader::Refuse(const char *fmt, const char *text)
{
    KwLogAt(KWLOG_ERROR, path, lineNo, fmt, text);
    return KWERR;
}

// A finite number and nothing after it.
int BlockReader::Number(double &v, const char *word, const char *line)
{
    char *end;
    v = strtod(word, &end);
    if (end == word || *end != 0 || !isfinite(v)) {
        return Refuse("Not a number in an intention line:%s", line);
    }
    return KWOK;
}

// A later class line takes the place of an earlier one, whose refinement
// lines then no longer apply.
void BlockReader::Replace(AvAutopilot *a)
{
    delete made;
    made = a;
}

int BlockReader::Read(AvAutopilot *&result)
{
    result = nullptr;
    KwString line;
    while (AvReadDataLine(line, fp) != nullptr) {
        ++lineNo;
        char buf[AVDATALINE_MAX_CHARS + 1];
        char *words[MAX_WORDS + 1];
        const int n = AvSplitDataLine(buf, line.GetArray(), words, MAX_WORDS);
        int k;
        if (n == 0 || KwFindKeyword(k, words[0], keywords) != KWOK) {
            continue;
        }
        if (n < wordsNeeded[k]) {
            return Refuse("Too few words in an intention line:%s", line.GetArray());
        }
        if (k == K_ENDINTEN) {
            if (made != nullptr) {
                made->minimumAltitude = minimumAltitude;
            }
            result = made;
            made = nullptr;
            return KWOK;
        }
        if (Line(k, n, words, line.GetArray()) != KWOK) {
            return KWERR;
        }
    }
    return Refuse("%s", "The file ends inside an intention block.");
}

int BlockReader::Line(int k, int, char *words[], const char *line)
{
    switch (k) {
    case K_MINIALTI:
        return Number(minimumAltitude, words[1], line);
    case K_NOTHING_:
        Replace(new AvAutopilot);
        return KWOK;
    case K_AIRSHOW_:
        Replace(nullptr);
        return KWOK;
    case K_GOTOPOSI: case K_DOGFIGHT: case K_FORMATIO: case K_GNDATACK: case K_LANDING_: case K_TAKEOFF_:
    case K_HOVER___: case K_VERTLAND:
        // A class this build does not fly: the airplane gets no autopilot.
        Replace(nullptr);
        KwLogAt(KWLOG_WARNING, path, lineNo, "No autopilot of this kind in this program:%s", line);
        return KWOK;
    }
    return KWOK;
}

}  // namespace

int AvAutopilot::ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo)
{
    BlockReader reader(fp, path, lineNo);
    return reader.Read(made);
}
