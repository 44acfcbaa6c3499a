#ifndef KWBOX_H
#define KWBOX_H

// Axis-aligned bounding boxes: the box makers KwBoundingBoxMaker2 and
// KwBoundingBoxMaker3, which accumulate points, and the box tests.
//
// Contract:
// - The tests widen every bound by KwTolerance: a point tol outside a face is
//   inside, boxes that touch within tol overlap.
// - A maker starts with no point: the first Add (or Begin) sets both corners.
//   Make from a count or list with nothing to take leaves the maker as it
//   was. The corners of a maker without points are unset (Initialize sets
//   them to the origin).

#include "core/kwarray.h"
#include "core/kwlist.h"
#include "core/kwresult.h"
#include "geometry/kwvec.h"
#include "geometry/kwwizard.h"

KWBOOL KwIsInsideBox3(const KwVec3 &p, const KwVec3 &min, const KwVec3 &max);
KWBOOL KwIsInsideBox2(const KwVec2 &p, const KwVec2 &min, const KwVec2 &max);
KWBOOL KwCheckBoxOverlap3(const KwVec3 &min1, const KwVec3 &max1, const KwVec3 &min2, const KwVec3 &max2);
KWBOOL KwCheckBoxOverlap2(const KwVec2 &min1, const KwVec2 &max1, const KwVec2 &min2, const KwVec2 &max2);

// Component-wise widening of a box by a point, and the zero corner.
inline void KwBoxExtend(KwVec3 &mn, KwVec3 &mx, const KwVec3 &p)
{
    for (int i = 0; i < 3; ++i) {
        mn[i] = p[i] < mn[i] ? p[i] : mn[i];
        mx[i] = p[i] > mx[i] ? p[i] : mx[i];
    }
}
inline void KwBoxExtend(KwVec2 &mn, KwVec2 &mx, const KwVec2 &p)
{
    mn.Set(p.x() < mn.x() ? p.x() : mn.x(), p.y() < mn.y() ? p.y() : mn.y());
    mx.Set(p.x() > mx.x() ? p.x() : mx.x(), p.y() > mx.y() ? p.y() : mx.y());
}
inline void KwBoxZero(KwVec3 &v)
{
    v.Set(0.0, 0.0, 0.0);
}
inline void KwBoxZero(KwVec2 &v)
{
    v.Set(0.0, 0.0);
}

// The shared body of the two makers over their vector type.
template <class V>
class KwBoundingBoxMakerBase : public KwWizard
{
public:
    KwBoundingBoxMakerBase() : firstPoint(1)
    {
    }
    KwBoundingBoxMakerBase(const KwBoundingBoxMakerBase &other)
        : KwWizard(other), firstPoint(other.firstPoint), min(other.min), max(other.max)
    {
    }
    KwBoundingBoxMakerBase &operator=(const KwBoundingBoxMakerBase &other)
    {
        firstPoint = other.firstPoint;
        min = other.min;
        max = other.max;
        return *this;
    }

    void Initialize()
    {
        firstPoint = 1;
        KwBoxZero(min);
        KwBoxZero(max);
    }
    void Begin(const V &p)
    {
        min = p;
        max = p;
        firstPoint = 0;
    }
    void Add(const V &p)
    {
        if (firstPoint == 1) {
            Begin(p);
        } else {
            KwBoxExtend(min, max, p);
        }
    }
    void Make(int n, const V p[])
    {
        if (n <= 0) {
            return;
        }
        Begin(p[0]);
        for (int i = 1; i < n; ++i) {
            Add(p[i]);
        }
    }
    // The point of the item and of every item after it.
    void Make(const KwList<V> *item)
    {
        if (item == nullptr) {
            return;
        }
        Begin(item->element);
        for (const KwList<V> *i = item; i != nullptr; i = KwList<V>::Next(i)) {
            Add(i->element);
        }
    }
    // Returns the element count.
    template <int N>
    int Make(const KwArray<V, N> &a)
    {
        if (a.GetN() > 0) {
            Begin(a[0]);
        }
        for (int i = 0; i < a.GetN(); ++i) {
            Add(a[i]);
        }
        return a.GetN();
    }
    void Get(V &mn, V &mx) const
    {
        mn = min;
        mx = max;
    }
    void GetCenter(V &c) const
    {
        c = (min + max) * 0.5;
    }

private:
    int firstPoint;  // 1 while no point has been taken
    V min;
    V max;
};

class KwBoundingBoxMaker3 : public KwBoundingBoxMakerBase<KwVec3>
{
public:
    KwBoundingBoxMaker3();
    KwBoundingBoxMaker3(const KwBoundingBoxMaker3 &other);
    KwBoundingBoxMaker3 &operator=(const KwBoundingBoxMaker3 &other) = default;
    ~KwBoundingBoxMaker3() override;
    const char *ClassName() const override;  // "KwBoundingBoxMaker3"
    KwClassRecord *ClassInfo() const override;
};

class KwBoundingBoxMaker2 : public KwBoundingBoxMakerBase<KwVec2>
{
public:
    KwBoundingBoxMaker2();
    KwBoundingBoxMaker2(const KwBoundingBoxMaker2 &other);
    KwBoundingBoxMaker2 &operator=(const KwBoundingBoxMaker2 &other) = default;
    ~KwBoundingBoxMaker2() override;
    const char *ClassName() const override;  // "KwBoundingBoxMaker2"
    KwClassRecord *ClassInfo() const override;
};

#endif
