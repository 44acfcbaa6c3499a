/*
 * Checks the box tests for points and pairs of boxes, the makers that grow a box around points,
 * and the class records the makers belong to. The accumulation test carries one maker through its
 * steps, so what each call keeps or discards of the earlier box matters to the next, and the steps
 * can't be reordered freely. The record test reads counters shared by a whole class and therefore
 * compares differences.
 */
#include "geometry/kwbox.h"

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"

namespace {

using geotest::Near;

TEST(KwBox, InsideAndOverlapWidenByTolerance)
{
    // The tolerance at each face: a coordinate past the face by t still counts as inside, one past
    // it by 2t does not.
    const double t = 1e-5;
    KwVec3 mn(0, 0, 0), mx(1, 1, 1);
    struct Row {
        KwVec3 p;
        KWBOOL inside;
    } rows[] = {
        {{0.5, 0.5, 0.5}, KWTRUE}, {{1 + t, 0.5, 0.5}, KWTRUE}, {{1 + 2 * t, 0.5, 0.5}, KWFALSE},
        {{0.5, -t, 0.5}, KWTRUE},  {{0.5, 0.5, -2 * t}, KWFALSE}, {{0, 1, 1}, KWTRUE},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.inside, KwIsInsideBox3(r.p, mn, mx)) << r.p.x() << " " << r.p.y() << " " << r.p.z();
        // Two flat tests stand in for the solid one: the first takes y and z, the second x with a
        // 0.5 that is always inside, so together they must give the same answer.
        EXPECT_EQ(r.inside, KwIsInsideBox2(KwVec2(r.p.y(), r.p.z()), KwVec2(0, 0), KwVec2(1, 1)) &&
                                KwIsInsideBox2(KwVec2(r.p.x(), 0.5), KwVec2(0, 0), KwVec2(1, 1)));
    }
    struct Pair {
        KwVec3 mn, mx;
        KWBOOL overlap;
    } pairs[] = {
        {{1, 0, 0}, {2, 1, 1}, KWTRUE},           // touching faces
        {{1 + t, 0, 0}, {2, 1, 1}, KWTRUE},       // a tolerance apart
        {{1 + 2 * t, 0, 0}, {2, 1, 1}, KWFALSE},
        {{0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, KWTRUE}, // contained
        {{-3, -3, 2}, {3, 3, 3}, KWFALSE},
    };
    for (const Pair &p : pairs) {
        EXPECT_EQ(p.overlap, KwCheckBoxOverlap3(mn, mx, p.mn, p.mx)) << p.mn.x();
        // Swapping the boxes must not matter, which the contained pair tries hardest: there only
        // one of the two has its corners inside the other.
        EXPECT_EQ(p.overlap, KwCheckBoxOverlap3(p.mn, p.mx, mn, mx)) << p.mn.x();
    }
    EXPECT_EQ(KWTRUE, KwCheckBoxOverlap2(KwVec2(0, 0), KwVec2(1, 1), KwVec2(1, 1), KwVec2(2, 2)));
    EXPECT_EQ(KWFALSE, KwCheckBoxOverlap2(KwVec2(0, 0), KwVec2(1, 1), KwVec2(0, 1.1), KwVec2(2, 2)));
}

TEST(KwBox, MakerAccumulates)
{
    KwBoundingBoxMaker3 box;
    KwVec3 mn, mx;
    box.Make(0, nullptr);  // nothing taken: the next point begins the box
    box.Add(KwVec3(5, 5, 5));
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(5, 5, 5), mn, 0.0));
    EXPECT_TRUE(Near(KwVec3(5, 5, 5), mx, 0.0));
    box.Add(KwVec3(-1, 7, 5));
    box.Add(KwVec3(2, 6, -3));
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-1, 5, -3), mn, 0.0));
    EXPECT_TRUE(Near(KwVec3(5, 7, 5), mx, 0.0));
    KwVec3 c;
    box.GetCenter(c);
    EXPECT_TRUE(Near(KwVec3(2, 6, 1), c, 0.0));

    // Taken before box starts anew, so the old maximum (5, 7, 5) must survive in the copy.
    KwBoundingBoxMaker3 copy(box);
    KwVec3 pts[2] = {{10, 10, 10}, {11, 12, 13}};
    box.Make(2, pts);  // starts anew
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(10, 10, 10), mn, 0.0));
    copy.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(5, 7, 5), mx, 0.0));
    copy = box;
    copy.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(11, 12, 13), mx, 0.0));

    box.Initialize();
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), mx, 0.0));
    // Get has just given zeros, yet this point must begin a new box; stretching from the origin
    // would leave the minimum at (0, 0, 0).
    box.Add(KwVec3(3, 3, 3));
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(3, 3, 3), mn, 0.0));

    KwArray<KwVec3, 2> arr;
    arr.Set(2, pts);
    EXPECT_EQ(2, box.Make(arr));
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(10, 10, 10), mn, 0.0));
    EXPECT_TRUE(Near(KwVec3(11, 12, 13), mx, 0.0));

    KwList<KwVec3> *list = nullptr;
    for (const KwVec3 &p : {KwVec3(1, 2, 3), KwVec3(-1, 0, 9), KwVec3(4, 4, 4)}) {
        KwList<KwVec3> *node = new KwList<KwVec3>;
        node->element = p;
        list = KwList<KwVec3>::Append(list, node);
    }
    box.Make(KwList<KwVec3>::Next(list));  // from the second item on
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-1, 0, 4), mn, 0.0));
    EXPECT_TRUE(Near(KwVec3(4, 4, 9), mx, 0.0));
    // An empty list leaves the box as it was, so the corners from the call before are expected
    // again.
    box.Make((const KwList<KwVec3> *)nullptr);
    box.Get(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-1, 0, 4), mn, 0.0));
    KwList<KwVec3>::DeleteList(list);

    KwBoundingBoxMaker2 flat;
    KwVec2 p2[3] = {{1, 5}, {-2, 0}, {3, 1}};
    flat.Make(3, p2);
    KwVec2 mn2, mx2;
    flat.Get(mn2, mx2);
    EXPECT_TRUE(Near(KwVec2(-2, 0), mn2, 0.0));
    EXPECT_TRUE(Near(KwVec2(3, 5), mx2, 0.0));
}

TEST(KwBox, MakersTakePartInClassRecords)
{
    KwBoundingBoxMaker3 probe3;
    KwBoundingBoxMaker2 probe2;
    KwClassRecord *r3 = probe3.ClassInfo();
    KwClassRecord *r2 = probe2.ClassInfo();
    ASSERT_NE(nullptr, r3);
    ASSERT_NE(nullptr, r2);
    EXPECT_STREQ("KwBoundingBoxMaker3", probe3.ClassName());
    EXPECT_STREQ("KwBoundingBoxMaker2", probe2.ClassName());
    EXPECT_EQ(KwWizard::ClassRecord(), r3->parent);
    EXPECT_EQ(KwBaseClass::ClassRecord(), KwWizard::ClassRecord()->parent);
    EXPECT_STREQ("KwWizard", KwWizard::ClassRecord()->className);

    // The counts already include the probes above. The inner block then creates two makers, one of
    // them by copying, and ends both before the counts are read again; each also counts once for
    // the parent class.
    int made3 = r3->created, wizards = KwWizard::ClassRecord()->created;
    int gone3 = r3->released;
    {
        KwBoundingBoxMaker3 a;
        KwBoundingBoxMaker3 b(a);
        a = b;  // assignment creates nothing
    }
    EXPECT_EQ(made3 + 2, r3->created);
    EXPECT_EQ(gone3 + 2, r3->released);
    EXPECT_EQ(wizards + 2, KwWizard::ClassRecord()->created);
    KwWizard w;
    EXPECT_STREQ("KwWizard", w.ClassName());
}

}  // namespace
