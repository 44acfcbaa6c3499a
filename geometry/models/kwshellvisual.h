#ifndef KWSHELLVISUAL_H
#define KWSHELLVISUAL_H

// KwShellVisual: the polygon mesh (KwShell) prepared for drawing.
//
// A read takes SRF text (kwshellsrf.cpp) with two extra line kinds:
//
//     ZA 0 128 3 44     pairs (polygon number, transparency 0..255, low 8 bits)
//     ZZ 2 5            polygon numbers drawn only while transparency is on
//
// Polygon numbers count the polygons of the file from 0. Lines of any length
// are read; a line that neither the mesh reader nor these two understand is
// passed over. A line the mesh reader finds malformed (a vertex number that
// names no vertex, ...) fails the read at its end; the visual is still made
// ready for drawing from what was read.
//
// At the end of a read the visual keeps, in free attribute 0 of its records:
//   polygon  bit value 1   bright ("B" line): drawn without lighting
//            bit value 2   no usable normal in the file: the normal was
//                          computed and the polygon is drawn from both sides
//            bit value 4   not convex
//            bit value 8   transparent-only ("ZZ")
//            bits 8..15    transparency ("ZA"); 0 is opaque
//   vertex   bit value 1   smooth ("R" mark): the vertex normal is a unit
//                          smooth-shading normal
// Every stored normal is of unit length (or zero when none could be made),
// loops run the way the rendering layer expects for their normal, and, while
// the rendering layer's tessellation switch is on, every polygon is a
// triangle. The polygons are sorted into six drawing groups: dim triangles,
// dim quadrilaterals, other dim polygons, then the same three bright; within
// a group by transparency, then colour. The polygon centres follow the
// polygon list.
//
// Buffers: the rendering layer (kwshellvisualdraw.h) builds the
// prepared buffers behind the five handles lazily and defines the members
// marked below. Every change of geometry through this class (RemoveAll,
// CopyFrom, a new read) gives the four polygon buffers back, verified, so
// the next draw builds them from the new mesh. Geometry changed through the
// KwShell operations directly must be followed by RemoveAll or a read.
//
// Calling order of a line-by-line read: BeginReadSrf, ReadSrfLine for each
// line in file order, EndReadSrf.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/kwvec.h"
#include "geometry/models/kwd3dbuffer.h"

// Free-attribute-0 bits of the visual's polygons and vertices.
enum {
    KWSHELLVISUAL_BRIGHT = 1,
    KWSHELLVISUAL_TWO_SIDED = 2,
    KWSHELLVISUAL_NOT_CONVEX = 4,
    KWSHELLVISUAL_TRANSPARENT_ONLY = 8,
    KWSHELLVISUAL_TRANSPARENCY_SHIFT = 8,
    KWSHELLVISUAL_SMOOTH_VERTEX = 1
};

// Bits of the drawing-flags word.
enum {
    KWSHELLVISUAL_DRAW_UNBUFFERED = 1,   // colours change at run time
    KWSHELLVISUAL_DRAW_CENTER_POINTS = 2 // a point of each polygon's colour at its centre
};

class KwShellVisual : public KwShell
{
public:
    KwShellVisual();
    ~KwShellVisual() override;
    KwShellVisual(const KwShellVisual &) = delete;
    KwShellVisual &operator=(const KwShellVisual &) = delete;

    // ---- reading (kwshellvisual.cpp) ----------------------------------------

    // The whole file, in text mode; 0 when it cannot be opened or the read
    // fails. What was read before a failure stays; callers delete the visual.
    KWRESULT ReadSrfFile(const char *fn);
    KWRESULT BeginReadSrf();  // empties the mesh; 0 when no read state can be had
    int ReadSrfLine(const char *line);  // always 1: unknown lines are passed over
    // 0 when no read was begun or a malformed line was met.
    KWRESULT EndReadSrf();

    // ---- geometry changes ---------------------------------------------------

    KWRESULT RemoveAll();  // the mesh, the centres; buffers given back
    // The mesh, its vertex normals and the centres (nothing when from is this
    // visual), then the buffers given back. 0 when memory ran out.
    KWRESULT CopyFrom(const KwShellVisual &from);

    // Runs the drawing preparation on the mesh as it stands: loop
    // orientation and vertex normals, tessellation while the switch is on,
    // the drawing sort and the centres. For polygons added after a read,
    // whose attribute bits the caller has set (kwshellvisualprepare.cpp).
    KWRESULT PrepareForDrawing();

    // ---- drawing ------------------------------------------------------------

    int GetDrawingFlags() const
    {
        return drawingFlags;
    }
    void SetDrawingFlags(int flags)
    {
        drawingFlags = flags;
    }
    int CountPolygonCenters() const
    {
        return centers.GetN();
    }
    const KwVec3 *GetPolygonCenters() const  // in polygon-list order
    {
        return centers.GetArray();
    }

    // The shadow flattened onto the ground height, when the box of the
    // flattened mesh may be seen (kwshellvisualview.cpp).
    void DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double groundHeight,
                    double nearLimit, double farLimit, double slope);
    // The mesh at the placement, buffered, when its box may be seen
    // (kwshellvisualview.cpp); flags bit value 1 the opaque polygons, bit
    // value 2 the transparent ones. DrawAtPositionAll draws both.
    void DrawAtPosition(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double nearLimit,
                        double farLimit, double slope, int flags);
    void DrawAtPositionAll(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double nearLimit,
                           double farLimit, double slope);

    // The four read-time list pointers as "%08x %08x %08x %08x\n" (wider
    // where pointers are) on standard output: all zero outside a read.
    void PrintBufferLists() const;

    // ---- forwarded to the rendering layer (kwshellvisualdraw.h) -------------

    void CreateBufferHandles();
    void DeleteBufferHandles();
    void VerifyBufferRelease();
    void DrawShadowAt(const KwVec3 &pos, const KwAttitude &att, double groundHeight);
    // Unculled and unbuffered, polygon by polygon, every pass: for meshes
    // whose colours change while they are drawn (a cockpit).
    void DrawPolygonByPolygon(const KwVec3 &pos, const KwAttitude &att);

    KwD3dBufferHandle *d3dSolidLit;    // opaque, lit polygons
    KwD3dBufferHandle *d3dSolidUnlit;  // opaque, bright polygons
    KwD3dBufferHandle *d3dTrspLit;     // transparent, lit polygons
    KwD3dBufferHandle *d3dTrspUnlit;   // transparent, bright polygons
    KwD3dBufferHandle *d3dShadow;      // the flat shadow

private:
    class ReadLists;

    int drawingFlags;
    ReadLists *readLists;  // exists only between BeginReadSrf and EndReadSrf
    KwArray<KwVec3, 1> centers;

    void DropReadLists();
    void ReadNumberLine(const char *line, int pairs);
    // kwshellvisualprepare.cpp
    void SetAttributes();
    void SetPolygonAttributes(KwShellPlgHandle plHd);
    void FixOrientation();
    void ComputeSmoothNormals();
    KWRESULT Tessellate();
    KWRESULT SplitIntoFan(KwShellPlgHandle plHd);
    KWRESULT SortForDrawing();
    KWRESULT ComputeCenters();
};

#endif
