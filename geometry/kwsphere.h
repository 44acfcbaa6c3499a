#ifndef KWSPHERE_H
#define KWSPHERE_H

// Constructions on a few points: where spheres meet, the circles through and
// inside a triangle, the spheres through and inside a tetrahedron with its
// outward face normals, and the point nearest to a set of lines. Radii are
// passed as pointers to doubles, in and out. Degenerate input (coincident,
// collinear or coplanar points, spheres that do not meet) gives KWERR.

#include "core/kwresult.h"
#include "geometry/kwvec.h"

// The circle (centre, axis along c2 - c1, radius) where two spheres meet.
KWRESULT KwIntersectTwoSpheres(KwVec3 &center, KwVec3 &axis, double *radius, const KwVec3 &c1, const double *r1,
                               const KwVec3 &c2, const double *r2);
// The two points common to three spheres (the positive root first).
KWRESULT KwIntersectThreeSpheres(KwVec3 &out1, KwVec3 &out2, const KwVec3 &c1, const double *r1, const KwVec3 &c2,
                                 const double *r2, const KwVec3 &c3, const double *r3);
KWRESULT KwGetCircumcircle2(KwVec2 &center, double *radius, const KwVec2 &a, const KwVec2 &b, const KwVec2 &c);
KWRESULT KwGetCircumcircle3(KwVec3 &center, double *radius, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c);
KWRESULT KwGetIncircle2(KwVec2 &center, double *radius, const KwVec2 &a, const KwVec2 &b, const KwVec2 &c);
KWRESULT KwGetIncircle3(KwVec3 &center, double *radius, const KwVec3 &a, const KwVec3 &b, const KwVec3 &c);
KWRESULT KwGetCircumsphere(KwVec3 &center, double *radius, const KwVec3 *t0, const KwVec3 *t1, const KwVec3 *t2,
                           const KwVec3 *t3);
KWRESULT KwGetCircumsphere(KwVec3 &center, double *radius, const KwVec3 t[4]);
KWRESULT KwGetInsphere(KwVec3 &center, double *radius, const KwVec3 *t0, const KwVec3 *t1, const KwVec3 *t2,
                       const KwVec3 *t3);
KWRESULT KwGetInsphere(KwVec3 &center, double *radius, const KwVec3 t[4]);
// The unit normal of triangle a, b, c pointing away from the inner point q.
KWRESULT KwGetOutwardFaceNormal(const KwVec3 &a, const KwVec3 &b, const KwVec3 &c, const KwVec3 &q,
                                KwVec3 &normal);
// normals[k]: outward unit normal of the face opposite vertex k; all zero on
// KWERR.
KWRESULT KwGetTetrahedronFaceNormals(KwVec3 normals[4], const KwVec3 *t0, const KwVec3 *t1, const KwVec3 *t2,
                                     const KwVec3 *t3);
KWRESULT KwGetTetrahedronFaceNormals(KwVec3 normals[4], const KwVec3 t[4]);
// The least-squares point nearest to n lines (lines without direction are
// skipped).
KWRESULT KwGetNearestPointToLines(KwVec3 &out, int n, const KwVec3 points[], const KwVec3 directions[]);

#endif
