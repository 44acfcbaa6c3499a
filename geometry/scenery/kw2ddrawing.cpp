/*
 * Keeps the coloured elements of a flat drawing in a drawn and a frozen list fed from one shared
 * pool, computes their boxes and cuts larger polygons into simpler pieces. Each element records
 * its drawing and its list item, and the drawing's public calls check these before they walk from,
 * move, delete or cut an element. Subdivision walks the drawn list, builds new polygons from a
 * slicer or an ear clipper and puts them in front of their source element, which itself shrinks to
 * one piece last. The boxes are stored values, so they must be computed again after points change.
 */
#include "geometry/scenery/kw2ddrawing.h"

#include "core/kwprintf.h"
#include "geometry/kwbox.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwearclip.h"
#include "geometry/kwsword.h"
#include "geometry/scenery/kwscenerykey.h"
#include "geometry/scenery/kwscenerypool.h"

KwListAllocator<Kw2DDrawingElement> &Kw2DDrawingElementPool()
{
    return KwSceneryStaticPool<Kw2DDrawingElement, 64>();
}

// ---- elements --------------------------------------------------------------

Kw2DDrawingElement::Kw2DDrawingElement() : kind(KW2DELEM_PST), searchKey(0), owner(nullptr), entry(nullptr)
{
    Initialize();
}

void Kw2DDrawingElement::Initialize()
{
    visibleDistance = 0.0;
    color = KwColorBlack();
    color2 = KwColorBlack();
    convex = 1;
    points.Set(0, nullptr);
    boxMin.Set(0.0, 0.0);
    boxMax.Set(0.0, 0.0);
}

void Kw2DDrawingElement::ComputeBoundingBox()
{
    KwBoundingBoxMaker2 maker;
    maker.Initialize();
    maker.Make(points);
    maker.Get(boxMin, boxMax);
}

// ---- the drawing -------------------------------------------------------------

Kw2DDrawing::Kw2DDrawing()
    : readerState(0), current(nullptr), boxMin(0.0, 0.0), boxMax(0.0, 0.0),
      elements(&Kw2DDrawingElementPool()), frozen(&Kw2DDrawingElementPool())
{
}

Kw2DDrawing::~Kw2DDrawing()
{
    CleanUp();
}

// An element keeps its points in the pool; drop their memory when it goes.
static void EmptyList(KwListContainer<Kw2DDrawingElement> &list)
{
    for (KwListItem<Kw2DDrawingElement> *i = list.FindNext(nullptr); i != nullptr; i = list.FindNext(i)) {
        i->element.points.Set(0, nullptr);
    }
    list.CleanUp();
}

void Kw2DDrawing::CleanUp()
{
    EmptyList(elements);
    EmptyList(frozen);
    // The reader's element was in one of the emptied lists, so the pointer must not outlive them.
    current = nullptr;
}

// The owner tells the drawing and the list item tells which of its two lists. The element itself
// is read, so the pointer must be null or point to an element.
bool Kw2DDrawing::Holds(const Kw2DDrawingElement *element, const KwListContainer<Kw2DDrawingElement> &list) const
{
    return element != nullptr && element->owner == this && element->entry != nullptr &&
           element->entry->GetOwner() == &list;
}

Kw2DDrawingElement *Kw2DDrawing::CreateElement(int kind)
{
    KwListItem<Kw2DDrawingElement> *item = elements.Create();
    if (item == nullptr) {
        return nullptr;
    }
    Kw2DDrawingElement &element = item->element;
    // A pool item may still hold the values of an earlier element. Initialize leaves kind, key,
    // owner and entry alone, so they are set one by one after it.
    element.Initialize();
    element.kind = kind;
    element.searchKey = KwSceneryTakeSearchKey();
    element.owner = this;
    element.entry = item;
    return &element;
}

// A frozen element gives null, so a walk that freezes or deletes its current element must fetch
// the next one first.
const Kw2DDrawingElement *Kw2DDrawing::FindNextElement(const Kw2DDrawingElement *element) const
{
    if (element != nullptr && !Holds(element, elements)) {
        return nullptr;
    }
    const KwListItem<Kw2DDrawingElement> *item = elements.FindNext(element != nullptr ? element->entry : nullptr);
    return item != nullptr ? &item->element : nullptr;
}

Kw2DDrawingElement *Kw2DDrawing::FindNextElement(const Kw2DDrawingElement *element)
{
    // The const pointer selects the const overload; without it the call would come back to this
    // method.
    const Kw2DDrawing *self = this;
    return const_cast<Kw2DDrawingElement *>(self->FindNextElement(element));
}

const Kw2DDrawingElement *Kw2DDrawing::FindPrevElement(const Kw2DDrawingElement *element) const
{
    if (element != nullptr && !Holds(element, elements)) {
        return nullptr;
    }
    const KwListItem<Kw2DDrawingElement> *item = elements.FindPrev(element != nullptr ? element->entry : nullptr);
    return item != nullptr ? &item->element : nullptr;
}

Kw2DDrawingElement *Kw2DDrawing::FindPrevElement(const Kw2DDrawingElement *element)
{
    const Kw2DDrawing *self = this;
    return const_cast<Kw2DDrawingElement *>(self->FindPrevElement(element));
}

KWRESULT Kw2DDrawing::DeleteElement(Kw2DDrawingElement *element)
{
    KwListContainer<Kw2DDrawingElement> *list =
        Holds(element, elements) ? &elements : (Holds(element, frozen) ? &frozen : nullptr);
    if (list == nullptr) {
        return KWERR;
    }
    // Keeps the Pict2 reader from holding an element that is about to go back to the pool.
    if (element == current) {
        current = nullptr;
    }
    // Must come before Delete, after which the element may no longer be touched.
    element->points.Set(0, nullptr);
    return list->Delete(element->entry);
}

KWRESULT Kw2DDrawing::Freeze(Kw2DDrawingElement *element)
{
    if (!Holds(element, elements)) {
        return KWERR;
    }
    // The entry is not set again here, so later checks through Holds rely on the same list item
    // moving to the other list.
    return elements.Transfer(element->entry, &frozen);
}

KWRESULT Kw2DDrawing::Melt(Kw2DDrawingElement *element)
{
    if (!Holds(element, frozen)) {
        return KWERR;
    }
    // The element does not return to its old place: freezing and melting A in A, B, C leaves B, C,
    // A.
    return frozen.Transfer(element->entry, &elements);
}

KWBOOL Kw2DDrawing::IsFrozen(const Kw2DDrawingElement *element) const
{
    if (Holds(element, frozen)) {
        return KWTRUE;
    }
    // Null belongs to no drawing, so it is reported too.
    if (!Holds(element, elements)) {
        KwPrintf("Kw2DDrawing::IsFrozen()\n");
        KwPrintf("  Attempted to access an item that does not belong to this drawing.\n");
    }
    return KWFALSE;
}

void Kw2DDrawing::ComputeBoundingBoxes()
{
    KwBoundingBoxMaker2 all;
    // Points (10, 5) and (20, 8) give an overall box from (0, 0) to (20, 8), while the element's
    // own box starts at (10, 5).
    all.Begin(KwVec2(0.0, 0.0));
    for (Kw2DDrawingElement *e = FindNextElement(nullptr); e != nullptr; e = FindNextElement(e)) {
        e->ComputeBoundingBox();
        for (int i = 0; i < e->points.GetN(); ++i) {
            all.Add(e->points[i]);
        }
    }
    all.Get(boxMin, boxMax);
}

void Kw2DDrawing::GetBoundingBox(KwVec2 &min, KwVec2 &max) const
{
    min = boxMin;
    max = boxMax;
}

// ---- subdivision -----------------------------------------------------------

KWRESULT Kw2DDrawing::SubdividePolygons()
{
    KwSword sword;
    Kw2DDrawingElement *e = FindNextElement(nullptr);
    while (e != nullptr) {
        // Pieces go before the element, so the walk goes on after it.
        Kw2DDrawingElement *next = FindNextElement(e);
        SubdividePolygon(sword, e);
        e = next;
    }
    // The result is KWOK even when some polygons had to stay whole.
    return KWOK;
}

// The points of a slicer piece, in the drawing's plane.
static KWRESULT CopyPiece(KwArray<KwVec2, 1> &points, const KwArray<KwVec3, 1> &piece)
{
    if (points.Alloc(piece.GetN(), 0) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < piece.GetN(); ++i) {
        points[i].Set(piece[i].x(), piece[i].y());
    }
    return KWOK;
}

// A new "PLG" of the element's colour and visible distance, just before it;
// null when the pool has no room.
Kw2DDrawingElement *Kw2DDrawing::AddPieceBefore(Kw2DDrawingElement *element)
{
    Kw2DDrawingElement *piece = CreateElement(KW2DELEM_PLG);
    if (piece != nullptr) {
        piece->color = element->color;
        piece->visibleDistance = element->visibleDistance;
        // CreateElement appends at the end of the list; the move puts the piece next to its
        // source, which also keeps it out of the rest of a running walk.
        elements.MoveItemBefore(piece->entry, element->entry);
    }
    return piece;
}

// Needs the final points in place, since both the convex flag and the box are derived from them.
static void FinishPiece(Kw2DDrawingElement *piece)
{
    piece->convex = KwCheckConvexByTurn2(piece->points.GetN(), piece->points.GetArray());
    piece->ComputeBoundingBox();
}

KWRESULT Kw2DDrawing::SubdividePolygon(KwSword &sword, Kw2DDrawingElement *element)
{
    // Three points or fewer stay as they are, 4 to 64 go to the slicer, and 65 or more to the ear
    // clipper.
    if (!Holds(element, elements) || element->kind != KW2DELEM_PLG || element->points.GetN() <= 3) {
        return KWOK;
    }
    int before = element->points.GetN();
    if (before > kwDrawingSlicedPoints) {
        return ClipPolygonEars(element);
    }
    // The tests run in this order because each needs the one before it; if one fails, the element
    // has not been touched yet.
    if (sword.SetPolygon(before, element->points.GetArray()) != KWOK || sword.SplitAllPieces(0) != KWOK ||
        sword.CountPolygons() < 1) {
        return KWOK;
    }
    KwVerbosePrintf("SUBDIVIDED FROM NP=%d TO...\n", before);
    // Out of memory midway, the element keeps its whole polygon: the pieces
    // made so far then draw over part of it, and nothing is lost. The pieces
    // are read by index, directly once the sword holds them in its cache.
    sword.Encache();
    const int pieces = sword.CountPolygons();
    bool whole = true;
    // Starts at 1 because piece 0 goes into the element itself. Three pieces end up in the list as
    // 1, 2, 0.
    for (int i = 1; i < pieces && whole; ++i) {
        Kw2DDrawingElement *piece = AddPieceBefore(element);
        whole = piece != nullptr && CopyPiece(piece->points, *sword.GetPolygon(i)) == KWOK;
        if (whole) {
            FinishPiece(piece);
        } else if (piece != nullptr) {
            // A piece without its full points must not stay in the drawn list.
            DeleteElement(piece);
        }
    }
    // The element's own polygon is overwritten only once the other pieces exist.
    if (whole && CopyPiece(element->points, *sword.GetPolygon(0)) == KWOK) {
        FinishPiece(element);
    }
    return KWOK;
}

// The points of the outline with the given indices.
static KWRESULT CopyIndexed(KwArray<KwVec2, 1> &points, const KwArray<KwVec2, 1> &outline, const int index[],
                            int count)
{
    // The target must not be the outline itself, because it is resized before the outline is read.
    if (points.Alloc(count, 0) != KWOK) {
        return KWERR;
    }
    for (int i = 0; i < count; ++i) {
        points[i] = outline[index[i]];
    }
    return KWOK;
}

// The triangles of the outline's ears, each a piece before the element; the
// element keeps the first triangle, and the rest of an outline that crosses
// itself, when there is one, is the last piece.
KWRESULT Kw2DDrawing::ClipPolygonEars(Kw2DDrawingElement *element)
{
    KwArray<int> triangles, rest;
    const KwArray<KwVec2, 1> &outline = element->points;
    // The triangles come as three outline indices each; with less than one triangle the element
    // keeps its outline.
    if (KwClipEars2(triangles, rest, outline.GetN(), outline.GetArray()) != KWOK || triangles.GetN() < 3) {
        return KWOK;
    }
    KwVerbosePrintf("SUBDIVIDED FROM NP=%d TO...\n", outline.GetN());
    bool whole = true;
    // With nine indices, k = 3 and k = 6 copy the second and third triangles, and k = 9 is the
    // round for the rest. The first triangle, at index 0, is left for the element.
    for (int k = 3; k <= triangles.GetN() && whole; k += 3) {
        // The last round takes the rest, when there is one.
        const bool last = k == triangles.GetN();
        // Leaves whole true, so the element still shrinks to its first triangle.
        if (last && rest.GetN() < 3) {
            break;
        }
        Kw2DDrawingElement *piece = AddPieceBefore(element);
        whole = piece != nullptr &&
                CopyIndexed(piece->points, outline, last ? rest.GetArray() : triangles.GetArray() + k,
                            last ? rest.GetN() : 3) == KWOK;
        if (whole) {
            FinishPiece(piece);
        } else if (piece != nullptr) {
            DeleteElement(piece);
        }
    }
    // The outline is a reference to the element's own points, so the first triangle is gathered in
    // a separate array before it replaces them.
    KwArray<KwVec2, 1> first;
    if (whole && CopyIndexed(first, outline, triangles.GetArray(), 3) == KWOK &&
        element->points.Set(3, first.GetArray()) == KWOK) {
        FinishPiece(element);
    }
    return KWOK;
}
