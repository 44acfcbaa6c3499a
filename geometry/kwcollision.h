#ifndef KWCOLLISION_H
#define KWCOLLISION_H

// KwCollisionOfPolygon: holds two polygons with their boxes and planes and
// answers whether they interfere, whether an edge or an axis-aligned box
// interferes with polygon 1, and how the two polygons relate.
//
// Contract:
// - The tester keeps pointers to the caller's vertex arrays (neither copied
//   nor owned): they must outlive its use. Copies share them.
// - Setting a polygon again replaces it and drops its precomputed projection.
// - A precomputed projection turns polygon 1 (or 2) into its own plane once,
//   so point tests cost one transform and a 2-D test; up to 16 vertices need
//   no heap memory. Point tests take the point to lie in the polygon's plane.
// - A single point (one vertex) or a segment (two vertices) can be tested
//   against a polygon of three or more; such a polygon has no plane, and the
//   tests that need its plane skip it.

#include "core/kwarray.h"
#include "core/kwresult.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwplane.h"
#include "geometry/kwpolygon.h"
#include "geometry/kwvec.h"
#include "geometry/kwwizard.h"

class KwCollisionOfPolygon : public KwWizard
{
public:
    KwCollisionOfPolygon();
    KwCollisionOfPolygon(const KwCollisionOfPolygon &other);
    KwCollisionOfPolygon &operator=(const KwCollisionOfPolygon &other);
    ~KwCollisionOfPolygon() override;
    const char *ClassName() const override;  // "KwCollisionOfPolygon"
    KwClassRecord *ClassInfo() const override;

    // n <= 0 changes nothing. The normal is normalised unless of unit length;
    // without one it comes from the largest triangle (zero when none).
    void SetPolygon1(int n, const KwVec3 v[], const KwVec3 &normal);
    void SetPolygon1(int n, const KwVec3 v[]);
    void SetPolygon2(int n, const KwVec3 v[], const KwVec3 &normal);
    void SetPolygon2(int n, const KwVec3 v[]);
    int Polygon1VertexCount() const
    {
        return polygon[0].n;
    }
    const KwVec3 *Polygon1Vertices() const
    {
        return polygon[0].v;
    }
    int Polygon2VertexCount() const
    {
        return polygon[1].n;
    }
    const KwVec3 *Polygon2Vertices() const
    {
        return polygon[1].v;
    }

    KWRESULT PrecomputeProjectionOfPolygon1();
    KWRESULT PrecomputeProjectionOfPolygon2();
    KWSIDE CheckInsidePolygon1(const KwVec3 &p) const;
    KWSIDE CheckInsidePolygon2(const KwVec3 &p) const;

    KWBOOL TestInterference() const;
    KWBOOL TestInterferenceWithEdge(const KwVec3 &a, const KwVec3 &b) const;
    KWBOOL TestInterferenceWithBox(const KwVec3 &c1, const KwVec3 &c2) const;
    KWBOOL IsSamePlane() const;
    int TestPolygonRelation() const;  // KWPLGREL_CROSS, _TOUCH or _APART
    KWBOOL HasEdgeOnOtherPlane() const;

private:
    struct Polygon {
        int n;
        const KwVec3 *v;
        KwVec3 min, max;
        KwPlane plane;
        KwArray<KwVec2, 16> projection;  // empty until precomputed
        KwVec2 projectionMin, projectionMax;
        KwMatrix4x4 projectionMatrix;

        Polygon();
        Polygon &operator=(const Polygon &other);
        void Set(int count, const KwVec3 vertices[], const KwVec3 &normal);
        KWRESULT Precompute(int which);
        KWSIDE CheckInside(const KwVec3 &p) const;
        bool HasNormal() const;
    };
    Polygon polygon[2];

    bool EdgesReachPolygon(const Polygon &edges, const Polygon &target) const;
};

#endif
