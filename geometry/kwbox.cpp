/*
 * Tests points and boxes against axis-aligned boxes, one axis at a time, and ties the two box
 * makers to per-class records. Both overlap tests rest on the same interval check, so 2D and 3D
 * agree on what counts as touching. The makers' point handling is in their shared base template;
 * what is added here is the creation and release calls on a static record per class, which must
 * stay paired over an object's life.
 */
#include "geometry/kwbox.h"

KWBOOL KwIsInsideBox3(const KwVec3 &p, const KwVec3 &min, const KwVec3 &max)
{
    for (int i = 0; i < 3; ++i) {
        // Written as a negated "inside" so that a NaN coordinate, which fails both comparisons,
        // puts the point outside.
        if (!(min[i] - KwTolerance <= p[i] && p[i] <= max[i] + KwTolerance)) {
            return KWFALSE;
        }
    }
    return KWTRUE;
}

KWBOOL KwIsInsideBox2(const KwVec2 &p, const KwVec2 &min, const KwVec2 &max)
{
    return (min.x() - KwTolerance <= p.x() && p.x() <= max.x() + KwTolerance &&
            min.y() - KwTolerance <= p.y() && p.y() <= max.y() + KwTolerance)
               ? KWTRUE
               : KWFALSE;
}

static bool Apart(double min1, double max1, double min2, double max2)
{
    // The gap must exceed one tolerance, not one per box: with tolerance t, [0, 1] and [1 + t/2,
    // 2] give 1 - t/2 > 1, which is false, so they are not apart. A NaN bound makes its comparison
    // false and so never separates.
    return min2 - KwTolerance > max1 || min1 - KwTolerance > max2;
}

KWBOOL KwCheckBoxOverlap3(const KwVec3 &min1, const KwVec3 &max1, const KwVec3 &min2, const KwVec3 &max2)
{
    // One separating axis is enough to rule out overlap, so the loop stops at the first.
    for (int i = 0; i < 3; ++i) {
        if (Apart(min1[i], max1[i], min2[i], max2[i])) {
            return KWFALSE;
        }
    }
    return KWTRUE;
}

KWBOOL KwCheckBoxOverlap2(const KwVec2 &min1, const KwVec2 &max1, const KwVec2 &min2, const KwVec2 &max2)
{
    if (Apart(min1.x(), max1.x(), min2.x(), max2.x()) || Apart(min1.y(), max1.y(), min2.y(), max2.y())) {
        return KWFALSE;
    }
    return KWTRUE;
}

static KwClassRecord *kwBoundingBoxMaker3Record = nullptr;
static KwClassRecord *kwBoundingBoxMaker2Record = nullptr;

KwBoundingBoxMaker3::KwBoundingBoxMaker3()
{
    KwCountClassCreation(kwBoundingBoxMaker3Record, "KwBoundingBoxMaker3", KwWizard::ClassRecord());
}

KwBoundingBoxMaker3::KwBoundingBoxMaker3(const KwBoundingBoxMaker3 &other) : KwBoundingBoxMakerBase(other)
{
    // A copy is reported as a creation too, because its destructor will report a release; a
    // defaulted copy constructor would leave that release unmatched. Assignment makes no new
    // object and needs no such call.
    KwCountClassCreation(kwBoundingBoxMaker3Record, "KwBoundingBoxMaker3", KwWizard::ClassRecord());
}

KwBoundingBoxMaker3::~KwBoundingBoxMaker3()
{
    KwCountClassRelease(kwBoundingBoxMaker3Record);
}

const char *KwBoundingBoxMaker3::ClassName() const
{
    return "KwBoundingBoxMaker3";
}

KwClassRecord *KwBoundingBoxMaker3::ClassInfo() const
{
    return kwBoundingBoxMaker3Record;
}

KwBoundingBoxMaker2::KwBoundingBoxMaker2()
{
    KwCountClassCreation(kwBoundingBoxMaker2Record, "KwBoundingBoxMaker2", KwWizard::ClassRecord());
}

KwBoundingBoxMaker2::KwBoundingBoxMaker2(const KwBoundingBoxMaker2 &other) : KwBoundingBoxMakerBase(other)
{
    KwCountClassCreation(kwBoundingBoxMaker2Record, "KwBoundingBoxMaker2", KwWizard::ClassRecord());
}

KwBoundingBoxMaker2::~KwBoundingBoxMaker2()
{
    // Must name the same record as both constructors of this class.
    KwCountClassRelease(kwBoundingBoxMaker2Record);
}

const char *KwBoundingBoxMaker2::ClassName() const
{
    return "KwBoundingBoxMaker2";
}

KwClassRecord *KwBoundingBoxMaker2::ClassInfo() const
{
    return kwBoundingBoxMaker2Record;
}
