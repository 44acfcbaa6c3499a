// Reading and writing the Pict2 text of a 2-D drawing.

#include "core/kwassert.h"
#include "core/kwkeyword.h"
#include "core/kwprintf.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwreadgeometry.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/scenery/kwscenerypackage.h"
#include "geometry/scenery/kwscenerytext.h"
#include "geometry/models/kwshellvisualdraw.h"

namespace {

// Between elements: the kind keywords (kinds 0 to 8 in table order).
const char *const pictKeywords[] = {"PICT2", "PST", "PLL", "LSQ", "PLG", "APL", "GQS", "QST", "QDR", "TRI",
                                   "ENDPICT", nullptr};
// These values are indexes into pictKeywords. The kinds fill 1 to 9, so a found index less
// TOP_FIRST_KIND is the element kind: "PLG" is found at 4 and gives kind 3.
enum { TOP_PICT2 = 0, TOP_FIRST_KIND = 1, TOP_LAST_KIND = 9, TOP_ENDPICT = 10 };
static_assert(KW_COUNT_OF(pictKeywords) == TOP_ENDPICT + 2, "one keyword per TOP_ value, then the null");
static_assert(TOP_LAST_KIND - TOP_FIRST_KIND == KW2DELEM_TRI - KW2DELEM_PST, "one kind keyword per element kind");

const char *const elementKeywords[] = {"PICT2", "DST", "COL", "CL2", "VER", "ENDO", nullptr};
enum { ELEM_PICT2, ELEM_DST, ELEM_COL, ELEM_CL2, ELEM_VER, ELEM_ENDO };
static_assert(KW_COUNT_OF(elementKeywords) == ELEM_ENDO + 2, "one keyword per ELEM_ value, then the null");

// The keyword of an element kind.
const char *KindKeyword(int kind)
{
    // There is no range check here: the kind must lie between KW2DELEM_PST and KW2DELEM_TRI, which
    // SavePict2 makes sure of before it calls. KW2DELEM_PST gives index 1, "PST".
    return pictKeywords[TOP_FIRST_KIND + kind - KW2DELEM_PST];
}

// The flag is worked out from the whole point list, so this must run after the last VER line of
// the element: at ENDO, or in EndReadPict2 for a block that was never closed.
void FinishElement(Kw2DDrawingElement *element)
{
    element->convex = KwCheckConvexByTurn2(element->points.GetN(), element->points.GetArray());
}

}  // namespace

void Kw2DDrawing::BeginRead()
{
    // 0 is between elements, 1 inside an element block, 2 after ENDPICT, when further lines are
    // ignored.
    readerState = 0;
    current = nullptr;
}

// A line inside an element block. An element the pool could not give
// (current null) takes no values.
void Kw2DDrawing::ReadElementLine(const KwSceneryWords &words)
{
    int id;
    if (KwFindKeyword(id, words.Word(0), elementKeywords) != 1) {
        return;
    }
    // ENDO is handled before the test for a null element. Otherwise a block without an element
    // would never end, and the reader would take the rest of the text as lines of that block.
    if (id == ELEM_ENDO) {
        if (current != nullptr) {
            FinishElement(current);
        }
        current = nullptr;
        readerState = 0;
        return;
    }
    if (current == nullptr) {
        return;
    }
    switch (id) {
    case ELEM_DST:
        current->visibleDistance = words.Real(1);
        break;
    case ELEM_COL:
        current->color = KwColorFromWords(words, 1);
        break;
    case ELEM_CL2:
        current->color2 = KwColorFromWords(words, 1);
        break;
    case ELEM_VER:
        current->points.Append(KwVec2(words.Real(1), words.Real(2)));
        break;
    default:
        break;
    }
}

KWRESULT Kw2DDrawing::ReadPict2Line(const char *line)
{
    KwSceneryWords words(line);
    // A PICT2 head is passed over in every state, so a second one inside the text neither starts
    // the drawing anew nor closes an open block.
    if (words.Count() == 0 || words.Is(0, "PICT2") || readerState == 2) {
        return KWOK;
    }
    if (readerState == 1) {
        ReadElementLine(words);
        return KWOK;
    }
    int id;
    if (KwFindKeyword(id, words.Word(0), pictKeywords) != 1) {
        return KWOK;
    }
    if (TOP_FIRST_KIND <= id && id <= TOP_LAST_KIND) {
        current = CreateElement(id - TOP_FIRST_KIND);
        // The state changes even when CreateElement gives null, so that the lines of that block
        // are still consumed up to its ENDO and not looked up as kind keywords.
        readerState = 1;
    } else if (id == TOP_ENDPICT) {
        readerState = 2;
    }
    return KWOK;
}

KWRESULT Kw2DDrawing::EndReadPict2()
{
    // An element left open by the end of the text still gets its flag.
    if (readerState == 1 && current != nullptr) {
        FinishElement(current);
    }
    // The boxes need every point, so they wait until the whole text is in.
    ComputeBoundingBoxes();
    if (kwShellVisualTessellate == 1) {
        SubdividePolygons();
    }
    // Drops the pointer to the last element and leaves the reader ready for another text.
    BeginRead();
    return KWOK;
}

KWRESULT Kw2DDrawing::ReadPict2File(const char *fn)
{
    KwTextFile file(fn);
    if (!file.IsOpen()) {
        return KWERR;
    }
    BeginRead();
    // Returning false once ENDPICT has been seen asks the file to stop handing out lines.
    KWRESULT whole = file.ReadLines([this](const char *line) {
        ReadPict2Line(line);
        return readerState != 2;
    });
    // Runs whatever ReadLines returned, so the elements read before a failure still get their
    // flags and boxes. The caller learns of the failure from the result kept in whole.
    EndReadPict2();
    return whole;
}

KWRESULT Kw2DDrawing::ReadPict2Package(const KwSceneryPackage &package)
{
    BeginRead();
    package.ForEachLine([this](const char *line) {
        ReadPict2Line(line);
        return readerState != 2;
    });
    return EndReadPict2();
}

KWRESULT Kw2DDrawing::SavePict2(int &lineCount, const char *fn) const
{
    KwSceneryTextWriter out(fn);
    if (!out.IsOpen()) {
        return KWERR;
    }
    out.Line("Pict2\n");  // the head in the case it has always been written in; read in any case
    for (const Kw2DDrawingElement *e = FindNextElement(nullptr); e != nullptr; e = FindNextElement(e)) {
        if (e->kind < KW2DELEM_PST || e->kind > KW2DELEM_TRI) {
            KwPrintf("Unknown type object is included.\n");
            continue;
        }
        const char *const *k = elementKeywords;
        out.Line("%s\n", KindKeyword(e->kind));
        // A distance of about zero is left out, and an element read back then keeps the distance
        // it was created with.
        if (e->visibleDistance > KwTolerance) {
            out.Line("%s %.2lf\n", k[ELEM_DST], e->visibleDistance);
        }
        out.Line("%s %d %d %d\n", k[ELEM_COL], e->color.Red(), e->color.Green(), e->color.Blue());
        // Only this kind has its second colour written; a CL2 line read for another kind is not
        // saved again.
        if (e->kind == KW2DELEM_GQS) {
            out.Line("%s %d %d %d\n", k[ELEM_CL2], e->color2.Red(), e->color2.Green(), e->color2.Blue());
        }
        for (int i = 0; i < e->points.GetN(); ++i) {
            // Coordinates are rounded to two decimals, so 1.237 is read back as 1.24. The convex
            // flag is not written, as the reader works it out again from the points.
            out.Line("%s %.2lf %.2lf\n", k[ELEM_VER], e->points[i].x(), e->points[i].y());
        }
        out.Line("%s\n", k[ELEM_ENDO]);
    }
    out.Line("%s\n", pictKeywords[TOP_ENDPICT]);
    return out.Finish(lineCount);
}
