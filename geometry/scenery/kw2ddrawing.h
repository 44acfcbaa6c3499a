#ifndef KW2DDRAWING_H
#define KW2DDRAWING_H

// Kw2DDrawing: a flat picture of coloured elements (points, lines, polygons,
// strips of quadrilaterals, triangles) in a 2-D coordinate system. A field
// lays drawings on the ground (runways, markings, lights) and stands them
// upright (signboards).
//
// Elements sit in two lists: the drawn elements, and the frozen ones set
// aside (neither written nor part of the overall box). Both lists take their
// items from one process-wide pool shared by all drawings
// (Kw2DDrawingElementPool); the scenery's pool release frees its unused
// blocks. Every element takes a key of the scenery search-key counter.
// Element handles are element pointers; operations given an element of
// another drawing refuse it.
//
// Pict2 text (".pc2"), keywords matched on upper-cased lines, the first
// keyword of the table that begins the word winning:
//   Pict2
//   PLG                element kind: PST PLL LSQ PLG APL GQS QST QDR TRI
//   DST 500            visible distance (optional)
//   COL 255 255 255    colour; CL2 r g b: second colour (GQS only)
//   VER 0 0            one line per point
//   VER 10 0
//   VER 10 30
//   ENDO
//   ENDPICT
// Reading refuses no line: unknown words are passed over, lines after
// "ENDPICT" are not read from a file. The read adds to the elements the
// drawing has; at its end the boxes are computed and, while the rendering
// layer's tessellation switch is on, polygons of four or more points are
// split into the pieces the polygon slicer gives.
//
// Messages go through the print statement of KwPrintf.

#include "core/kwarray.h"
#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

class Kw2DDrawing;
class KwMatrix4x4;
class KwTextPackage;
typedef KwTextPackage KwSceneryPackage;
class KwSceneryWords;
class KwSword;

enum KW2DELEMKIND {
    KW2DELEM_PST = 0,  // points
    KW2DELEM_PLL = 1,  // polyline
    KW2DELEM_LSQ = 2,  // line pairs
    KW2DELEM_PLG = 3,  // polygon
    KW2DELEM_APL = 4,  // approach lights
    KW2DELEM_GQS = 5,  // two-colour quad strip
    KW2DELEM_QST = 6,  // quad strip
    KW2DELEM_QDR = 7,  // quads
    KW2DELEM_TRI = 8   // triangles
};

class Kw2DDrawingElement
{
public:
    int kind;                   // KW2DELEMKIND
    double visibleDistance;     // "DST"; 0 = always
    KwRgbColor color;           // "COL"
    KwRgbColor color2;          // "CL2", kind GQS only
    int convex;                 // 1: the points turn one way (or fewer than four)
    KwArray<KwVec2, 1> points;  // "VER" lines in order
    KwVec2 boxMin;              // box of the points
    KwVec2 boxMax;

    int GetSearchKey() const
    {
        return searchKey;
    }
    const Kw2DDrawing *GetOwner() const
    {
        return owner;
    }
    Kw2DDrawingElement();
    // Distance 0, black, convex 1, no points, empty box (kind, key and
    // owner stay).
    void Initialize();
    void ComputeBoundingBox();  // of its points; the origin when it has none

private:
    friend class Kw2DDrawing;
    int searchKey;
    Kw2DDrawing *owner;
    KwListItem<Kw2DDrawingElement> *entry;  // the list item holding the element
};

// How a drawing is drawn; a switch is on only while it is 1. Flat lays the
// drawing on the ground, its point (x, y) at (x, 0, y) and without depth
// test; otherwise it stands upright, (x, y) at (x, y, 0).
struct Kw2DDrawingStyle
{
    int drawPoints = 1;    // the point elements (PST); approach lights always
    int flat = 1;
    int drawOutlines = 0;  // each fill's outline as well
    int drawFills = 1;     // the fills
    int drawFrame = 0;     // the drawing's box, as the editor shows it
};

class Kw2DDrawing
{
public:
    Kw2DDrawing();
    ~Kw2DDrawing();  // both lists emptied
    Kw2DDrawing(const Kw2DDrawing &) = delete;
    Kw2DDrawing &operator=(const Kw2DDrawing &) = delete;

    void CleanUp();  // both lists emptied

    // A new initialised element of the kind at the end of the drawn list,
    // with the next search key; null when the pool fails.
    Kw2DDrawingElement *CreateElement(int kind);
    // The element after (before) the given one in the drawn list; the first
    // (last) for null; null after the end or for an element not drawn here.
    Kw2DDrawingElement *FindNextElement(const Kw2DDrawingElement *element);
    const Kw2DDrawingElement *FindNextElement(const Kw2DDrawingElement *element) const;
    Kw2DDrawingElement *FindPrevElement(const Kw2DDrawingElement *element);
    const Kw2DDrawingElement *FindPrevElement(const Kw2DDrawingElement *element) const;
    int CountElements() const
    {
        return elements.GetN();
    }

    KWRESULT DeleteElement(Kw2DDrawingElement *element);  // of either list
    KWRESULT Freeze(Kw2DDrawingElement *element);  // drawn -> end of frozen
    KWRESULT Melt(Kw2DDrawingElement *element);    // frozen -> end of drawn
    // 1 frozen, 0 drawn; any other element is reported and gives 0.
    KWBOOL IsFrozen(const Kw2DDrawingElement *element) const;

    // The overall box starts at the origin and takes every point of the
    // drawn elements; each drawn element gets the box of its own points.
    void ComputeBoundingBoxes();
    void GetBoundingBox(KwVec2 &min, KwVec2 &max) const;

    KWRESULT ReadPict2File(const char *fn);  // KWERR only when it cannot be opened
    KWRESULT ReadPict2Package(const KwSceneryPackage &package);
    KWRESULT ReadPict2Line(const char *line);  // always KWOK
    KWRESULT EndReadPict2();

    // Writes the drawn elements as Pict2 text; the number of lines written.
    KWRESULT SavePict2(int &lineCount, const char *fn) const;

    // Cuts every "PLG" of more than three points into pieces: up to
    // kwDrawingSlicedPoints points with the polygon slicer (KwSword), a
    // larger one into triangles by clipping its ears (geometry/kwearclip.h),
    // so that no polygon, whatever its shape, costs more than its points
    // times its inward corners.
    KWRESULT SubdividePolygons();
    KWRESULT SubdividePolygon(KwSword &sword, Kw2DDrawingElement *element);

    // Drawn by the rendering layer at the current world transform: the
    // three brightness factors scale the colours of fills, lines and
    // points (null: 1); the style says what is drawn and in which plane;
    // lightTime animates approach lights (null or negative: steady); cull
    // (null: no level of detail) takes the drawing's coordinates to eye
    // coordinates.
    void Draw(const double *fillBrightness, const double *lineBrightness, const double *pointBrightness,
              const Kw2DDrawingStyle &style, const double *lightTime, const KwMatrix4x4 *cull) const;

private:
    int readerState;  // 0 between elements, 1 inside one, 2 after "ENDPICT"
    Kw2DDrawingElement *current;
    KwVec2 boxMin;
    KwVec2 boxMax;
    KwListContainer<Kw2DDrawingElement> elements;
    KwListContainer<Kw2DDrawingElement> frozen;

    bool Holds(const Kw2DDrawingElement *element, const KwListContainer<Kw2DDrawingElement> &list) const;
    KWRESULT ClipPolygonEars(Kw2DDrawingElement *element);
    Kw2DDrawingElement *AddPieceBefore(Kw2DDrawingElement *element);
    void ReadElementLine(const KwSceneryWords &words);
    void BeginRead();
};

KwListAllocator<Kw2DDrawingElement> &Kw2DDrawingElementPool();

// The most points of a polygon that the subdivision gives to the slicer.
const int kwDrawingSlicedPoints = 64;

#endif
