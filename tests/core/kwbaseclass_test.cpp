/*
 * Checks the per-class object counts and the class tree built from them. Two test classes register
 * themselves from their constructors and destructors, so making one derived object counts it at
 * its own level, at its parent's and at the root. The records outlive the objects and are shared
 * by the whole run, so the counting test compares against values read beforehand. The later tests
 * link bare records by hand and check the links and the printed reports.
 */
#include "core/kwbaseclass.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testerrorsink.h"
#include "tests/support/testoutput.h"

namespace {

// A small hierarchy that takes part the way the library's classes do.
KwClassRecord *toolRecord = nullptr;
KwClassRecord *cutterRecord = nullptr;

class TestTool : public KwBaseClass
{
public:
    TestTool()
    {
        // The base constructor has already run here, so the root's record can be handed over as
        // the parent.
        KwCountClassCreation(toolRecord, "TestTool", KwBaseClass::ClassRecord());
    }
    TestTool(const TestTool &other) : KwBaseClass(other)
    {
        // A copy has to count itself too: its destructor counts a release, and without this line
        // remaining would drop by one for every copy destroyed.
        KwCountClassCreation(toolRecord, "TestTool", KwBaseClass::ClassRecord());
    }
    ~TestTool() override
    {
        KwCountClassRelease(toolRecord);
    }
    const char *ClassName() const override
    {
        return "TestTool";
    }
    KwClassRecord *ClassInfo() const override
    {
        return toolRecord;
    }
};

class TestCutter : public TestTool
{
public:
    TestCutter()
    {
        // The TestTool constructor runs first and fills toolRecord, so the parent is not null even
        // for the very first cutter.
        KwCountClassCreation(cutterRecord, "TestCutter", toolRecord);
    }
    ~TestCutter() override
    {
        KwCountClassRelease(cutterRecord);
    }
    const char *ClassName() const override
    {
        return "TestCutter";
    }
    KwClassRecord *ClassInfo() const override
    {
        return cutterRecord;
    }
};

struct Counts {
    int created, released, remaining, maximum;
};

Counts Read(const KwClassRecord *r)
{
    return Counts{r->created, r->released, r->remaining, r->maximum};
}

TEST(KwClassManager, CountsEveryLevelOfTheHierarchy)
{
    { TestCutter warmUp; }  // makes the records (their first use may be here)
    // Reading dereferences the records, which are null until a first object of the class has been
    // made.
    Counts root0 = Read(kwClassRecordOfBaseClass);
    Counts tool0 = Read(toolRecord);
    Counts cutter0 = Read(cutterRecord);
    {
        TestCutter a;
        TestCutter *b = new TestCutter;
        // Copying a cutter into a TestTool slices it, so this raises the tool and root counts but
        // leaves the cutter's alone.
        TestTool copy(a);
        delete b;
        EXPECT_STREQ("TestCutter", a.ClassName());
        EXPECT_EQ(cutterRecord, a.ClassInfo());
        // The maximum is a high-water mark: a and b were alive together, and deleting b does not
        // lower it. It may already be higher from earlier objects, hence not an exact comparison.
        EXPECT_GE(cutterRecord->maximum, cutter0.remaining + 2);
        EXPECT_EQ(cutter0.remaining + 1, cutterRecord->remaining);
    }
    EXPECT_EQ(cutter0.created + 2, cutterRecord->created);
    EXPECT_EQ(cutter0.released + 2, cutterRecord->released);
    EXPECT_EQ(tool0.created + 3, toolRecord->created);  // the copy counts as a tool
    EXPECT_EQ(tool0.remaining, toolRecord->remaining);
    EXPECT_EQ(root0.created + 3, kwClassRecordOfBaseClass->created);
    EXPECT_EQ(root0.released + 3, kwClassRecordOfBaseClass->released);

    // Tree shape: the cutter sits under the tool, the tool under the root.
    EXPECT_EQ(toolRecord, cutterRecord->parent);
    EXPECT_EQ(kwClassRecordOfBaseClass, toolRecord->parent);
    EXPECT_EQ(nullptr, kwClassRecordOfBaseClass->parent);
    // The answer is the distance up the tree plus one: 1 for the class itself, 2 for its parent, 3
    // for the root, and 0 when no name matches. Case matters.
    EXPECT_EQ(2, cutterRecord->IsKindOf("TestTool"));
    EXPECT_EQ(3, cutterRecord->IsKindOf("KwBaseClass"));
    EXPECT_EQ(1, cutterRecord->IsKindOf("TestCutter"));
    EXPECT_EQ(0, cutterRecord->IsKindOf("testcutter"));
}

TEST(KwClassManager, ChildrenAreLinkedInOrderOfFirstUse)
{
    KwClassRecord parent, first, second, third;
    first.LinkToParent(&parent);
    second.LinkToParent(&parent);
    third.LinkToParent(&parent);
    EXPECT_EQ(&first, parent.firstChild);
    EXPECT_EQ(&second, first.nextSibling);
    EXPECT_EQ(&third, second.nextSibling);
    EXPECT_EQ(nullptr, third.nextSibling);
}

TEST(KwClassManager, NullParentIsReportedAndLeftOutside)
{
    KwClassRecord orphan;
    orphan.className = "Orphan";
    aerotest::CaptureErrorPrints out;
    orphan.LinkToParent(nullptr);
    EXPECT_EQ(
        "Kw Class Manager :\n    NULL Parent Class Is Detected\n"
        "    In intializing class [Orphan]\n",
        out.Take());
    EXPECT_EQ(nullptr, orphan.parent);
}

TEST(KwClassManager, Reports)
{
    KwClassRecord root, child, grandChild, sibling;
    root.className = "KwBaseClass";
    child.className = "Child";
    grandChild.className = "AVeryLongClassNameThatPassesTheColumn";
    sibling.className = "Sibling";
    child.LinkToParent(&root);
    grandChild.LinkToParent(&child);
    sibling.LinkToParent(&root);
    // Two creations and one release give 2 created, 1 released, 1 remaining and a maximum of 2 in
    // the root's row.
    root.CountCreation();
    root.CountCreation();
    root.CountRelease();

    aerotest::CaptureStdout out;
    root.PrintHierarchy(0);
    grandChild.PrintBackTrack(0);
    std::string counts0 = "(         0          0          0          0)\n";
    EXPECT_EQ(
        "Top Down Hierarchy\n"
        "[CLASSNAME]                     (   Created   Released     Remain        Max)\n"
        "  [KwBaseClass]                 (         2          1          1          2)\n"
        "    [Child]                     " + counts0 +
        "      [AVeryLongClassNameThatPassesTheColumn]" + counts0 +
        "    [Sibling]                   " + counts0 +
        "BackTrack[AVeryLongClassNameThatPassesTheColumn]\n"
        "  AVeryLongClassNameThatPassesTheColumn\n"
        "    Child\n"
        "      KwBaseClass\n",
        out.Take());
}

}  // namespace
