#ifndef KWDNM_H
#define KWDNM_H

// KwDynamicModel: an articulated model, a tree of parts (KwDnmNode), each a
// shell visual with its own placement, rotation centre, class id and states,
// read from a DNM file (or a plain SRF file, which becomes a one-part model
// named "SHELL").
//
// DNM text: one keyword line after another, upper-cased before it is split
// at blanks and tabs (quoted words keep their blanks), so names are
// case-blind; "#" starts a comment line. Angles are in units of pi / 32768
// radians (32768 units are 180 degrees). A minimal model:
//
//     DYNAMODEL
//     DNMVER 1
//     PCK BODY.SRF 4         an embedded file: the next 4 lines, kept as given
//     SURF
//     ...
//     SRF BODY               a part whose mesh is read by "FIL"; "PLG" and
//     FIL BODY.SRF           "LIN" parts get polygons from "NVT" and prisms
//     CLA 0                  from "VTX" instead
//     STA 0 0 0 0 0 0 1      state: x y z h p b visible
//     POS 0 0 0 0 0 0        placement: x y z h p b
//     CNT 0 0 0              rotation centre
//     CLD GEAR               a child part, by name
//     END                    the part ends
//     END                    the model ends
//
// "FIL" takes an embedded file of exactly that name, else the file of that
// (upper-cased) name in the model file's folder; a path of more than
// KWDNM_MAX_PATH characters is refused. "NVT n" takes the next n lines as the
// vertices (words 2 to 4) of one two-sided polygon. "COL" colours every
// polygon the part has so far (one 15-bit number, or three bytes). "VTX"
// with six numbers adds a closed square prism 0.03 wide around the segment
// to a line part. While the rendering layer's tessellation switch is on, the
// polygons of "NVT" and "VTX" are split into triangles like those of a mesh.
//
// The part tree: a part's child names link every part of that name under
// it; a link that would close a loop is skipped, a part named as child
// twice ends under the last parent that names it, and a link that would
// nest parts deeper than KWDNM_MAX_DEPTH levels is skipped (the read then
// fails). Loops and nesting too deep are each reported once for the tree
// ("Loop in DNM file!", "Parts are nested too deep in DNM file!"). Child
// names that would link parts more than KWDNM_MAX_LINKS times, counted
// before any is linked, refuse the model (no part is linked). Without a
// "DNMVER" line every root but the first goes under the first root, the
// last one first.
//
// A part's transform, from its parent's frame to its own, is the product in
// this order: translation by its placement position, rotation by the
// placement heading, pitch and bank, translation by the current state's
// position, rotation by its heading, pitch and bank, translation by minus
// the rotation centre. The model's box covers every part over states 0, 1
// and 2; after a read the parts are left in state 2 (or the identity).
//
// A read fails (0) on a refused line (reported, then "Line %d" with its line
// number), on a file that ends inside a polygon's vertex lines, inside an
// embedded file or before the model's closing "END", and on a part mesh that
// cannot be read. The parts read so far stay; callers delete a model whose
// read failed. Reports go through the library's print statement (KwPrintf).
//
// Parts and embedded files come from two process-wide pools shared by every
// model; the pools, the keyword table and the models belong to one thread at
// a time.

#include "core/kwarray.h"
#include "core/kwlistcontainer.h"
#include "core/kwresult.h"
#include "core/kwstring.h"
#include "core/kwtextpackage.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "geometry/models/kwshellvisual.h"

enum {
    KWDNM_MAX_PATH = 255,  // characters of a "FIL" path: folder and name
    KWDNM_MAX_DEPTH = 128,     // levels of the part tree
    KWDNM_MAX_LINKS = 1 << 20  // links the child names make, one per parent and part of a named name
};

// Part kinds, by the keyword that starts the part.
enum { KWDNM_MESH = 0, KWDNM_POLYGON = 1, KWDNM_LINE = 2 };

// A pose of a part. The identity is visible, at the origin, attitude zero.
class KwDnmState
{
public:
    KwDnmState() : visible(1), pos(0.0, 0.0, 0.0), att(0.0, 0.0, 0.0)
    {
    }

    int visible;  // 1: the part's mesh is drawn
    KwVec3 pos;
    KwAttitude att;
};

class KwDnmNode : public KwShellVisual
{
public:
    KwDnmNode();
    ~KwDnmNode() override;

    // Child names, states and children emptied, no parent, class id 0,
    // placement and rotation centre zero, the identity as current state, no
    // name, drawing flags 0, the mesh emptied (buffers given back).
    void Initialize();

    // States 0 .. count-1 are copied; any other index gives the identity.
    void SetState(int i);
    // The blend of states a and b by t (not clamped): positions linearly,
    // attitudes through their forward and up vectors (in the left-handed
    // model, restored afterwards); visible as a below t = 0.01, as b above
    // 0.99, else when either is. With a or b out of range: state 0, or the
    // identity without states.
    void InterpolateState(int a, int b, double t);
    void SetVisible(int visible)
    {
        current.visible = visible;
    }
    void SetHeading(double h)
    {
        current.att.SetH(h);
    }
    void SetPitch(double p)
    {
        current.att.SetP(p);
    }

    const char *GetName() const
    {
        return name.GetArray();
    }
    KwDnmNode *GetParent() const
    {
        return parent;
    }
    int CountChildren() const
    {
        return children.GetN();
    }
    KwDnmNode *GetChild(int i) const  // no range test
    {
        return children[i];
    }
    int GetClassId() const
    {
        return classId;
    }
    const KwVec3 &GetPlacementPosition() const
    {
        return placementPos;
    }
    const KwAttitude &GetPlacementAttitude() const
    {
        return placementAtt;
    }
    const KwVec3 &GetRotationCenter() const
    {
        return rotationCenter;
    }
    int CountStates() const
    {
        return states.GetN();
    }
    const KwDnmState &GetState(int i) const  // no range test
    {
        return states[i];
    }
    const KwDnmState &GetCurrentState() const
    {
        return current;
    }
    // m times this part's transform (its parent's frame to its own).
    void MultiplyTransform(KwMatrix4x4 &m) const;

private:
    friend class KwDynamicModel;
    friend class KwDnmReader;

    KwArray<KwString> *childNames;  // only while the model is read
    KwArray<KwDnmState, 1> states;
    KwDnmState current;
    KwString name;
    KwDnmNode *parent;
    KwArray<KwDnmNode *, 1> children;
    int classId;
    KwVec3 placementPos;
    KwAttitude placementAtt;
    KwVec3 rotationCenter;
    int polygonsAdded;  // the model file added polygons not yet prepared for drawing
};

class KwDnmChain;

// An embedded file of a model file: the reader kit's text package.
typedef KwTextPackage KwDnmPackage;

class KwDynamicModel
{
public:
    KwDynamicModel();
    ~KwDynamicModel();
    KwDynamicModel(const KwDynamicModel &) = delete;
    KwDynamicModel &operator=(const KwDynamicModel &) = delete;

    // Every part back to the pool (meshes emptied, buffers given back); the
    // model can be read again.
    void CleanUp();

    // ---- reading (kwdnmread.cpp) ----------------------------------------------

    KWRESULT ReadDnmFile(const char *fn);
    // The steps of a read. BeginRead keeps the parts the model holds; the
    // next EndRead links them into the tree with the new ones. ReadDnmLine:
    // 1 accepted, 0 refused (reported). EndRead builds the tree and the box;
    // 0 when parts were nested too deep or linked too often.
    KWRESULT BeginRead(const char *fn);
    int ReadDnmLine(const char *line);
    KWRESULT EndRead();
    KwDnmNode *NewNode(const char *name);  // null when the pool has no part
    KwDnmPackage *NewPackage(const char *name);

    // ---- parts and poses (kwdnmmodel.cpp) --------------------------------------

    int CountParts() const
    {
        return nodes.GetN();
    }
    KwDnmNode *GetPart(int i);  // by list position; null out of range
    int CountRoots() const
    {
        return roots.GetN();
    }
    KwDnmNode *GetRoot(int i) const  // no range test
    {
        return roots[i];
    }
    // List position of the first part whose name equals the text exactly
    // (names are upper case); -1 when none.
    int FindPart(const char *name) const;
    void GetBoundingBox(KwVec3 &min, KwVec3 &max) const;

    void SetState(int i);
    void SetClassState(int classId, int i);
    void InterpolateClassState(int classId, int a, int b, double t);
    void SetClassFlag(int classId, int visible);
    void SetClassAngle1(int classId, double heading);
    void SetClassAngle2(int classId, double pitch);
    void SetPartAngles(int part, double heading, double pitch);  // nothing out of range

    // The first root part recoloured by the elevation angle (radians) under
    // which the lights are seen, and drawn unbuffered with centre points.
    // Four groups of the polygons in list order turn from red to white one
    // after another between 1.5 and 4.5 degrees.
    void SetApproachLights4(double angle);
    // Every polygon red below 2.5 degrees, white above 3.5.
    void SetApproachLights2(double angle);

    // ---- drawing (kwdnmmodel.cpp) ------------------------------------------------

    // The model at the placement, when its box may be seen; flags bit value
    // 1 opaque polygons, bit value 2 transparent ones.
    void Draw(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double nearLimit,
              double farLimit, double slope, int flags);
    // The shadow flattened onto the ground height, when it may be seen.
    void DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double groundHeight,
                    double nearLimit, double farLimit, double slope);

    // Forwarded to the rendering layer (kwshellvisualdraw.h).
    void DrawAtPositionWithFlags(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, int flags);
    void DrawShadowAt(const KwVec3 &pos, const KwAttitude &att, double groundHeight);

private:
    friend class KwDnmReader;

    KwListContainer<KwDnmNode> nodes;  // every part, in file order
    KwArray<KwDnmNode *, 1> roots;
    int readerState;  // 0 keywords, 1 polygon vertices, 99 embedded lines, 999 after END, -1 error
    int version;
    int packageLinesLeft;
    int verticesLeft;
    KwString folder;  // of the model file, with its last separator
    int currentKind;
    KwDnmNode *currentNode;
    KwDnmPackage *currentPackage;
    KwArray<KwShellVtxHandle, 16> polygonVertices;  // of the polygon being read
    KwListContainer<KwDnmPackage> packages;
    KwVec3 boxMin, boxMax;
    int nestedTooDeep;  // a link was skipped for depth during the last tree build
    int tooManyLinks;   // the last tree build linked nothing: the names would link too often

    void BuildTree();
    void LinkChild(KwDnmNode *parent, const KwDnmChain &chain, KwDnmNode *child, int &loops);
    void LinkNamedChildren(const KwArray<KwDnmNode *, 1> &parts);
    void DeletePackages();
    void ComputeBoundingBox();
};

#endif
