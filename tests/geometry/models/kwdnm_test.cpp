/*
 * Checks KwDynamicModel from model text to drawn parts: reading, refusal messages, the part tree,
 * poses, drawing records, light colours and reuse. KwDnm tests write a small model into a scratch
 * folder through ReadModel, which returns the result code together with the captured messages, and
 * then look at parts by name. KwDnmTrainer tests share one fixture model, read afresh in SetUp,
 * with the drawing log cleared after the read. Drawing is judged by the records of the null layer,
 * so what was logged earlier has to be cleared before counting. For large trees the expected
 * answer comes from TreeReference, which applies the linking rules by brute force.
 */
#include "geometry/models/kwdnm.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "tests/geometry/models/modeltest.h"
#include "tests/geometry/outlines.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testfolder.h"

using geotest::kPi;
using geotest::Near;

namespace {

// What one ReadModel call leaves behind. The path is kept as text because messages quote it and
// the folder object is gone by the time a test compares them.
struct ReadResult {
    int result;
    std::string printed;
    std::string path;  // of MODEL.DNM

    // How a data error about that line of MODEL.DNM begins.
    std::string At(int line) const
    {
        return path + "(" + std::to_string(line) + "): ";
    }
};

// Reads the text as the model file MODEL.DNM of a scratch folder, which also
// holds the given side files.
ReadResult ReadModel(KwDynamicModel &model, const std::string &text,
                     const std::vector<std::pair<std::string, std::string>> &files = {})
{
    // The folder object has to live until the read is over, since the model opens its side files
    // from there while reading.
    aerotest::ScratchFolder folder("dnm");
    folder.Write("MODEL.DNM", text);
    for (const auto &f : files) {
        folder.Write(f.first.c_str(), f.second);
    }
    ReadResult r;
    r.path = folder.File("MODEL.DNM");
    // The result is stored from inside the lambda because Output returns the captured text, with
    // errors first and plain output after them.
    r.printed = shelltest::Output([&] { r.result = model.ReadDnmFile(folder.File("MODEL.DNM").c_str()); });
    return r;
}

// Names in child order, so comparing the vectors also checks the order in which children were
// linked.
std::vector<std::string> ChildNames(const KwDnmNode &node)
{
    std::vector<std::string> names;
    for (int i = 0; i < node.CountChildren(); ++i) {
        names.push_back(node.GetChild(i)->GetName());
    }
    return names;
}

std::vector<std::string> RootNames(const KwDynamicModel &model)
{
    std::vector<std::string> names;
    for (int i = 0; i < model.CountRoots(); ++i) {
        names.push_back(model.GetRoot(i)->GetName());
    }
    return names;
}

// Finds a part by name through its index. The name must be one the model holds; the reference
// points into the model and is not to be used after the model is cleaned up.
KwDnmNode &Part(KwDynamicModel &model, const char *name)
{
    KwDnmNode *node = model.GetPart(model.FindPart(name));
    EXPECT_NE(nullptr, node) << name;
    return *node;
}

// The details of the null layer's records of one function, in order.
std::vector<std::string> Details(const char *function)
{
    // The log mixes records of several functions. Filtering by function name keeps the order of
    // the calls, which lets a test check the drawing order of the parts.
    std::vector<std::string> details;
    for (int i = 0; i < AvNullLogCount(); ++i) {
        if (std::string(AvNullLogGet(i)->function) == function) {
            details.push_back(AvNullLogGet(i)->detail);
        }
    }
    return details;
}

// A mesh file with one triangle. A V line outside F gives coordinates, inside F it gives vertex
// numbers; the first E closes the face and the second the mesh. It has nine lines, the count a PCK
// line needs to embed it.
const char *const triangle = "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nN 0 0 -1\nE\nE\n";

// Adds nothing to its base; it gives the tests on written-out model texts a suite name of their
// own.
class KwDnm : public modeltest::NullLogTest
{
};

}  // namespace

// ---- the in-house airplane -------------------------------------------------------------

class KwDnmTrainer : public modeltest::NullLogTest
{
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests can rely on a
    // loaded model. Clearing the log afterwards leaves them with records of their own calls.
    void SetUp() override
    {
        std::string printed;
        printed = shelltest::Output([&] { result = model.ReadDnmFile(modeltest::Fixture("TRAINER.DNM").c_str()); });
        ASSERT_EQ(KWOK, result) << printed;
        AvNullLogClear();
    }
    KwDynamicModel model;
    // Starts as a failure, so a read that never stored its result could not pass for a good one.
    int result = KWERR;
};

TEST_F(KwDnmTrainer, BuildsThePartTreeFromEmbeddedAndSideFiles)
{
    // Fatal, because the checks below address the parts by index and name.
    ASSERT_EQ(7, model.CountParts());
    const char *names[] = {"BODY", "GEARL", "WHEELL", "GEARR", "FLAPL", "FLAPR", "PROP"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(i, model.FindPart(names[i]));
    }
    // FindPart compares case exactly, unlike the child and file names in a model text, which match
    // in either case.
    EXPECT_EQ(-1, model.FindPart("body"));
    EXPECT_EQ(std::vector<std::string>{"BODY"}, RootNames(model));
    // WHEELL is missing here because it hangs from GEARL, which makes the tree three levels deep.
    EXPECT_EQ((std::vector<std::string>{"GEARL", "GEARR", "FLAPL", "FLAPR", "PROP"}),
              ChildNames(Part(model, "BODY")));
    EXPECT_EQ(std::vector<std::string>{"WHEELL"}, ChildNames(Part(model, "GEARL")));
    // Compares addresses: the parent link must lead to the same node the model hands out, not to
    // an equal one.
    EXPECT_EQ(&Part(model, "GEARL"), Part(model, "WHEELL").GetParent());
    // Expected class and mesh size by part. Eight vertices with six polygons is a box, four with
    // one a single quadrilateral.
    struct Mesh {
        const char *part;
        int classId, vertices, polygons;
    } meshes[] = {
        {"BODY", 19, 8, 6},  {"GEARL", 0, 8, 6}, {"WHEELL", 99, 8, 6}, {"GEARR", 0, 8, 6},
        {"FLAPL", 5, 4, 1},  {"FLAPR", 5, 4, 1}, {"PROP", 3, 8, 6},
    };
    for (const Mesh &m : meshes) {
        KwDnmNode &node = Part(model, m.part);
        EXPECT_EQ(m.classId, node.GetClassId()) << m.part;
        EXPECT_EQ(m.vertices, node.CountVertices()) << m.part;
        EXPECT_EQ(m.polygons, node.CountPolygons()) << m.part;
        // There must be as many polygon centres as polygons, so a mesh read without its centres
        // would fail here.
        EXPECT_EQ(m.polygons, node.CountPolygonCenters()) << m.part;
    }
    KwDnmNode &flap = Part(model, "FLAPL");
    KwRgbColor c;
    flap.PolygonColor(c, flap.GetNextPolygon(nullptr));
    EXPECT_EQ(255, c.Blue());
    EXPECT_EQ(KWSHELLVISUAL_TWO_SIDED, flap.GetPolygon(flap.GetNextPolygon(nullptr))->freeAttribute[0]);
    // A tolerance of 0 asks for the exact numbers, as these come straight from the file without
    // any rotation.
    EXPECT_TRUE(Near(KwVec3(0, 0, -2), flap.GetRotationCenter(), 0));
    EXPECT_TRUE(Near(KwVec3(-1, -1, 1), Part(model, "GEARL").GetPlacementPosition(), 0));
}

// Over states 0, 1 and 2: the body, both gear positions with the wheel below
// the left leg (lowest at y = -2.3 when down), and both flap positions.
TEST_F(KwDnmTrainer, BoxCoversEveryPartInTheFirstThreeStates)
{
    KwVec3 min, max;
    model.GetBoundingBox(min, max);
    EXPECT_TRUE(Near(KwVec3(-3, -2.3, -4), min, 1e-9));
    EXPECT_TRUE(Near(KwVec3(3, 1, 4), max, 1e-9));
}

TEST_F(KwDnmTrainer, PosesPartsByClass)
{
    KwDnmNode &gear = Part(model, "GEARL");
    // Both gear legs have class 0, so one call poses them together. BODY has class 19 and must
    // stay visible, which is checked below.
    model.SetClassState(0, 0);
    EXPECT_EQ(0, gear.GetCurrentState().visible);
    EXPECT_NEAR(kPi / 2, gear.GetCurrentState().att.p(), 1e-12);
    EXPECT_EQ(1, Part(model, "BODY").GetCurrentState().visible);
    model.SetClassState(0, 1);
    EXPECT_EQ(1, gear.GetCurrentState().visible);
    EXPECT_NEAR(0, gear.GetCurrentState().att.p(), 1e-12);

    // Half-way flaps, computed in the left-handed model whatever the caller's.
    geotest::ModelScope rightHanded(1);
    model.InterpolateClassState(5, 0, 1, 0.5);
    // The interpolation may switch the global handedness for its own work, but the caller's value
    // must be back when it returns.
    EXPECT_EQ(1, KwCoordinateSystemModel);
    const KwDnmState &flap = Part(model, "FLAPR").GetCurrentState();
    EXPECT_TRUE(Near(KwVec3(0, kPi / 8, 0), flap.att, 1e-9));
    EXPECT_EQ(1, flap.visible);

    model.SetClassFlag(5, 0);
    EXPECT_EQ(0, Part(model, "FLAPL").GetCurrentState().visible);
    model.SetClassAngle1(3, 0.25);
    model.SetClassAngle2(3, -0.5);
    // The first angle lands in the heading and the second in the pitch. They are set by separate
    // calls, so this also shows that the second call keeps what the first one stored.
    EXPECT_TRUE(Near(KwVec3(0.25, -0.5, 0), Part(model, "PROP").GetCurrentState().att, 0));
    model.SetPartAngles(model.FindPart("GEARR"), 0.1, 0.2);
    // Seven parts have the indexes 0 to 6, so 7 and -1 name no part. Both calls must be ignored
    // and leave the angles just given to GEARR alone.
    model.SetPartAngles(7, 1.0, 1.0);
    model.SetPartAngles(-1, 1.0, 1.0);
    EXPECT_TRUE(Near(KwVec3(0.1, 0.2, 0), Part(model, "GEARR").GetCurrentState().att, 0));
}

// With the gear up the left leg is hidden, and its wheel, still drawn,
// swings forward with it.
TEST_F(KwDnmTrainer, DrawsVisiblePartsThroughTheTree)
{
    // State 0 of class 0 hides both legs, so neither GEARL nor GEARR may turn up among the records
    // below.
    model.SetClassState(0, 0);
    KwMatrix4x4 view;
    model.Draw(view, KwVec3(0, 0, 20), KwAttitude(0, 0, 0), 1.0, 1000.0, 1.0, 3);
    ASSERT_EQ(1, AvNullLogCountOf("KwDynamicModel::DrawAtPositionWithFlags"));
    EXPECT_STREQ("3 0 0 20 0 0 0", AvNullLogLastOf("KwDynamicModel::DrawAtPositionWithFlags")->detail);
    // The leg is placed at -1 -1 1, so with the model at z = 20 its origin is at -1 -1 21. The
    // wheel at -1 -1 22 lies one unit ahead of that instead of below it, so the pitch of the
    // hidden leg still reached its child.
    EXPECT_EQ((std::vector<std::string>{"BODY 0 0 20", "WHEELL -1 -1 22", "FLAPL 0 0 20", "FLAPR 0 0 20",
                                        "PROP 0 0 20"}),
              Details("KwDynamicModel::DrawNodeWithFlags"));
    AvNullLogClear();
    // The same model 20 units behind the viewer. Drawing and shadow must both stop before logging
    // anything, hence the count of 0 over all functions.
    model.Draw(view, KwVec3(0, 0, -20), KwAttitude(0, 0, 0), 1.0, 1000.0, 1.0, 3);
    model.DrawShadow(view, KwVec3(0, 0, -20), KwAttitude(0, 0, 0), 0.0, 1.0, 1000.0, 1.0);
    EXPECT_EQ(0, AvNullLogCount());
    // The model floats at y = 30 over a shadow plane at y = -2, far enough apart that a shadow
    // drawn at the model's own height would show.
    model.DrawShadow(view, KwVec3(0, 30, 20), KwAttitude(0, 0, 0), -2.0, 1.0, 1000.0, 1.0);
    EXPECT_STREQ("0 30 20 0 0 0 -2", AvNullLogLastOf("KwDynamicModel::DrawShadowAt")->detail);
    std::vector<std::string> shadow = Details("KwDynamicModel::DrawNodeShadow");
    ASSERT_EQ(5u, shadow.size());
    // Second after BODY, as in the drawing order. The wheel keeps x = -1 and z = 22 while its y
    // becomes the plane's -2.
    EXPECT_EQ("WHEELL -1 -2 22", shadow[1]);
}

// ---- format --------------------------------------------------------------------------

TEST_F(KwDnm, ChildNamesLinkEveryPartOfTheName)
{
    // The text mixes cases on purpose: the header is in lower case, and "CLD WING" has to match
    // both "SRF wing" and "SRF WING", whose names come back in upper case. A and B name each
    // other, so A takes B first and the link back from B is dropped.
    KwDynamicModel model;
    ReadResult r = ReadModel(model, "dynamodel\nDNMVER 1\nSRF P\nCLD WING\nEND\nSRF wing\nEND\nSRF WING\nEND\n"
                                    "SRF A\nCLD B\nEND\nSRF B\nCLD A\nEND\nEND\n");
    // A loop is reported but does not fail the read: the refused link is left out and the rest of
    // the tree stands.
    ASSERT_EQ(KWOK, r.result) << r.printed;
    EXPECT_EQ("Loop in DNM file!\n", r.printed);
    EXPECT_EQ((std::vector<std::string>{"WING", "WING"}), ChildNames(Part(model, "P")));
    EXPECT_EQ((std::vector<std::string>{"P", "A"}), RootNames(model));
    EXPECT_EQ(std::vector<std::string>{"B"}, ChildNames(Part(model, "A")));
    EXPECT_EQ(0, Part(model, "B").CountChildren());
}

TEST_F(KwDnm, WithoutAVersionAllRootsGoUnderTheFirst)
{
    // The same three unrelated parts are read with and without a DNMVER line, so a difference in
    // the trees can come from that line alone.
    const char *parts = "SRF R1\nEND\nSRF R2\nEND\nSRF R3\nEND\nEND\n";
    KwDynamicModel unversioned, versioned;
    ASSERT_EQ(KWOK, ReadModel(unversioned, std::string("DYNAMODEL\n") + parts).result);
    EXPECT_EQ(std::vector<std::string>{"R1"}, RootNames(unversioned));
    // The later roots are moved from the last one backwards, which is why R3 comes before R2.
    // TreeReference::Build repeats this order.
    EXPECT_EQ((std::vector<std::string>{"R3", "R2"}), ChildNames(Part(unversioned, "R1")));
    ASSERT_EQ(KWOK, ReadModel(versioned, std::string("DYNAMODEL\nDNMVER 1\n") + parts).result);
    EXPECT_EQ((std::vector<std::string>{"R1", "R2", "R3"}), RootNames(versioned));
}

TEST_F(KwDnm, ReadsStatesPlacementsAndEmbeddedMeshes)
{
    KwDynamicModel model;
    // "PCK BODY 9" takes the next nine lines as a mesh, and "FIL body" finds it although the case
    // differs. In a STA line come position, three angles and the visible flag.
    ReadResult r = ReadModel(model, "DYNAMODEL\nPCK BODY 9\n" + std::string(triangle) +
                                        "SRF A\nFIL body\nSTA 1 2 3 16384 -8192 0.5 1\nSTA 0 0 0 0 0 0 0\n"
                                        "POS 4 5 6 32768 0 0\nCNT 7 8 9\nEND\nEND\n");
    ASSERT_EQ(KWOK, r.result) << r.printed;
    KwDnmNode &a = Part(model, "A");
    EXPECT_EQ(1, a.CountPolygons());
    ASSERT_EQ(2, a.CountStates());
    EXPECT_TRUE(Near(KwVec3(1, 2, 3), a.GetState(0).pos, 0));
    // An angle of 32768 is half a turn: 16384 gives pi / 2 and -8192 gives -pi / 4. The 0.5 shows
    // that angles are read as real numbers, since rounding to a whole unit would give 0 or one
    // full unit.
    EXPECT_TRUE(Near(KwVec3(kPi / 2, -kPi / 4, 0.5 * kPi / 32768), a.GetState(0).att, 1e-15));
    EXPECT_EQ(0, a.GetState(1).visible);
    EXPECT_TRUE(Near(KwVec3(kPi, 0, 0), a.GetPlacementAttitude(), 1e-15));
    EXPECT_TRUE(Near(KwVec3(7, 8, 9), a.GetRotationCenter(), 0));
}

TEST_F(KwDnm, LinePartsGetAPrismForEachSegment)
{
    // A VTX line holds two end points, hence exactly six numbers; five or seven are refused. A
    // segment becomes a box of 8 vertices and 6 polygons, and two segments share nothing, giving
    // 16 and 12. In an SRF part the same line is accepted but builds no mesh.
    struct Case {
        const char *lines;
        int result, vertices, polygons;
    } cases[] = {
        {"LIN L\nVTX 0 0 0 0 0 2\nEND\nEND\n", KWOK, 8, 6},
        {"LIN L\nVTX 0 0 0 0 0 2\nVTX 1 0 0 1 0 2\nEND\nEND\n", KWOK, 16, 12},
        {"SRF L\nVTX 0 0 0 0 0 2\nEND\nEND\n", KWOK, 0, 0},
        {"LIN L\nVTX 0 0 0 0 0\nEND\nEND\n", KWERR, 0, 0},
        {"LIN L\nVTX 0 0 0 0 0 2 3\nEND\nEND\n", KWERR, 0, 0},
    };
    for (const Case &c : cases) {
        KwDynamicModel model;
        ReadResult r = ReadModel(model, std::string("DYNAMODEL\n") + c.lines);
        ASSERT_EQ(c.result, r.result) << c.lines;
        // The part exists even after a refused line, because "LIN L" had already created it; its
        // mesh is then empty.
        KwDnmNode &l = Part(model, "L");
        EXPECT_EQ(c.vertices, l.CountVertices()) << c.lines;
        EXPECT_EQ(c.polygons, l.CountPolygons()) << c.lines;
        for (KwShellPlgHandle p = l.GetNextPolygon(nullptr); p != nullptr; p = l.GetNextPolygon(p)) {
            KwRgbColor col;
            l.PolygonColor(col, p);
            EXPECT_EQ(KwColorWhite(), col);
        }
    }
    KwDynamicModel model;
    ASSERT_EQ(KWOK, ReadModel(model, "DYNAMODEL\nLIN L\nVTX 0 0 0 0 0 2\nEND\nEND\n").result);
    KwVec3 min, max;
    model.GetBoundingBox(min, max);
    // The segment runs along z, so the x and y extents are the prism's thickness. Their product is
    // the cross section of 0.03 by 0.03, and the z extent is the length of 2.
    EXPECT_NEAR(0.03 * 0.03, (max.x() - min.x()) * (max.y() - min.y()), 1e-12);
    EXPECT_NEAR(2.0, max.z() - min.z(), 1e-12);
}

// Each "NVT" block is one polygon of its own vertices, two-sided, with the
// normal of its vertices.
TEST_F(KwDnm, PolygonBlocksUseTheirOwnVertices)
{
    // Two blocks of different sizes, with a comment line between them that the reader must skip.
    // Eight coordinates' worth of sharing is not expected: the second block's vertices lie on z =
    // 5, away from the first.
    KwDynamicModel model;
    ReadResult r = ReadModel(model, "DYNAMODEL\nPLG P\nNVT 3\nV 0 0 0\nV 1 0 0\nV 0 1 0\n"
                                    "# comment\nNVT 4\nV 0 0 5\nV 1 0 5\nV 1 1 5\nV 0 1 5\nEND\nEND\n");
    ASSERT_EQ(KWOK, r.result) << r.printed;
    KwDnmNode &p = Part(model, "P");
    ASSERT_EQ(2, p.CountPolygons());
    std::vector<int> counts;
    for (KwShellPlgHandle h = p.GetNextPolygon(nullptr); h != nullptr; h = p.GetNextPolygon(h)) {
        counts.push_back(p.PolygonVertexCount(h));
        KwVec3 n;
        p.PolygonNormal(n, h);
        // Both polygons lie in planes of constant z. The absolute value accepts a normal to either
        // side, as the polygons are two-sided.
        EXPECT_NEAR(1.0, fabs(n.z()), 1e-12);
        EXPECT_EQ(KWSHELLVISUAL_TWO_SIDED, p.GetPolygon(h)->freeAttribute[0]);
    }
    EXPECT_EQ((std::vector<int>{3, 4}), counts);
}

// The device draws triangles only: polygons of "NVT" blocks and prisms
// are split like those of a mesh file.
TEST_F(KwDnm, PolygonAndLinePartsAreTessellatedWithTheSwitch)
{
    // Held for the whole test, so that the switch is already on while the model is read.
    modeltest::TessellationScope on(1);
    KwDynamicModel model;
    ReadResult r = ReadModel(model, "DYNAMODEL\nPLG P\nNVT 5\nV 0 0 0\nV 2 0 0\nV 3 2 0\nV 1 3 0\nV -1 2 0\n"
                                    "END\nLIN L\nVTX 0 0 0 0 0 2\nEND\nEND\n");
    ASSERT_EQ(KWOK, r.result) << r.printed;
    // A polygon of n corners splits into n - 2 triangles: the pentagon gives 3, and the prism's
    // six quadrilaterals give 2 each, 12 in all. Without the switch the same prism has 6 polygons.
    struct Case {
        const char *part;
        int triangles;
    } cases[] = {{"P", 3}, {"L", 12}};
    for (const Case &c : cases) {
        KwDnmNode &node = Part(model, c.part);
        EXPECT_EQ(c.triangles, node.CountPolygons()) << c.part;
        EXPECT_EQ(3, node.GetMaxPolygonVertexCount()) << c.part;
    }
}

TEST_F(KwDnm, ReadsAPlainMeshFileAsOnePart)
{
    KwDynamicModel model;
    ASSERT_EQ(KWOK, ReadModel(model, triangle).result);
    ASSERT_EQ(1, model.CountParts());
    // A mesh file names no part, so the reader supplies the name SHELL.
    EXPECT_STREQ("SHELL", model.GetPart(0)->GetName());
    EXPECT_EQ(1, model.GetPart(0)->CountPolygons());
    KwDynamicModel broken;
    // The face uses the vertices 0, 1 and 2 but the file defines just vertex 0, so the whole read
    // must fail.
    EXPECT_EQ(KWERR, ReadModel(broken, "SURF\nV 0 0 0\nF\nV 0 1 2\nE\n").result);
}

// ---- refusals -------------------------------------------------------------------------

// A file that stops short fails instead of reading as a whole model.
TEST_F(KwDnm, IncompleteFilesFail)
{
    // An END closes the open part and a further END closes the model; text after that is not read.
    // The failing cases stop inside a polygon, inside an embedded mesh of three promised lines, or
    // before the closing END. A part already begun still counts.
    struct Case {
        const char *text;
        int result;
        const char *printed;
        int parts;
    } cases[] = {
        {"DYNAMODEL\nSRF A\nEND\nEND\n", KWOK, "", 1},
        {"DYNAMODEL\nSRF A\nEND\nEND\nANYTHING AT ALL\n", KWOK, "", 1},
        {"DYNAMODEL\nPLG A\nNVT 3\nV 0 0 0\nV 1 0 0\n", KWERR, "DNM file ends inside a polygon.\n", 1},
        {"DYNAMODEL\nPCK X 3\nSURF\n", KWERR, "DNM file ends inside an embedded file.\n", 0},
        {"DYNAMODEL\nSRF A\nEND\n", KWERR, "DNM file ends without END.\n", 1},
        {"DYNAMODEL\nSRF A\nCLA 1\n", KWERR, "DNM file ends without END.\n", 1},
    };
    for (const Case &c : cases) {
        KwDynamicModel model;
        ReadResult r = ReadModel(model, c.text);
        EXPECT_EQ(c.result, r.result) << c.text;
        const int lastLine = (int)std::count(c.text, c.text + strlen(c.text), '\n');
        EXPECT_EQ(*c.printed == 0 ? "" : r.At(lastLine) + c.printed, r.printed) << c.text;
        EXPECT_EQ(c.parts, model.CountParts()) << c.text;
    }
}

TEST_F(KwDnm, RefusedLinesAreReportedWithTheirLineNumber)
{
    shelltest::Quiet quiet;  // the mesh reader's own report of a bad vertex number
    struct Case {
        const char *text;
        int line;
        const char *printed;
        int innerLine = 0;  // an earlier message of the embedded file's reader
        const char *inner = "";
    } cases[] = {
        {"DYNAMODEL\nFOO 1\n", 2, "Error during reading DNM\n  >> FOO 1\nLine 2\n"},
        {"DYNAMODEL\n\nCLA 3\n", 3, "Error during reading DNM\n  >> CLA 3\nLine 3\n"},
        {"DYNAMODEL\nSRF A\nSTA 0 0 0 0 0 0\n", 3, "Error during reading DNM\n  >> STA 0 0 0 0 0 0\nLine 3\n"},
        {"DYNAMODEL\nsrf a\npos 1 2\n", 3, "Error during reading DNM\n  >> pos 1 2\nLine 3\n"},
        {"DYNAMODEL\nPCK\n", 2, "Error during reading DNM\n  >> PCK\nLine 2\n"},
        {"DYNAMODEL\nPLG P\nNVT 2\nV 0 0\n", 4, "Error during reading polygon node.\n  >> V 0 0\nLine 4\n"},
        {"DYNAMODEL\nPCK B 3\nSURF\nF\nV 0 1 2\nSRF A\nFIL B\n", 7, "Cannot read B\nLine 7\n", 5,
         "KwShell::ReadSrfLine()\n  Load Error\n  A vertex number names no vertex.\n"},
    };
    for (const Case &c : cases) {
        KwDynamicModel model;
        ReadResult r = ReadModel(model, c.text);
        EXPECT_EQ(KWERR, r.result) << c.text;
        // When an embedded mesh is at fault, its reader's message comes first and the model
        // reader's own follows. The other cases have an inner line of 0 and expect one message.
        EXPECT_EQ((c.innerLine != 0 ? r.At(c.innerLine) + c.inner : "") + r.At(c.line) + c.printed, r.printed)
            << c.text;
    }
}

// After a refused vertex line every later line is refused too.
TEST_F(KwDnm, AnErrorRefusesEveryLaterLine)
{
    // Feeds the lines by hand between BeginRead and EndRead. No file is being read, so the
    // messages carry neither a path nor a line number.
    KwDynamicModel model;
    model.BeginRead("MODEL.DNM");
    std::string printed = shelltest::Output([&] {
        EXPECT_EQ(1, model.ReadDnmLine("PLG P"));
        EXPECT_EQ(1, model.ReadDnmLine("NVT 2"));
        EXPECT_EQ(0, model.ReadDnmLine("V 0"));
        // A blank line is still accepted after the error and prints nothing, as there is nothing
        // in it to refuse.
        EXPECT_EQ(1, model.ReadDnmLine("   "));
        EXPECT_EQ(0, model.ReadDnmLine("END"));
    });
    EXPECT_EQ("Error during reading polygon node.\n  >> V 0\nError during reading DNM\n  >> END\n", printed);
    // EndRead reports success although lines were refused, so a caller who feeds lines has to keep
    // the results of ReadDnmLine.
    EXPECT_EQ(KWOK, model.EndRead());
}

TEST_F(KwDnm, MeshFilesAreFoundBesideTheModelWithinThePathLimit)
{
    KwDynamicModel model;
    // The FIL line writes the name in lower case and the file on disk is in upper case; the reader
    // must bring the two together.
    ReadResult r = ReadModel(model, "DYNAMODEL\nSRF A\nFIL part.srf\nEND\nEND\n", {{"PART.SRF", triangle}});
    ASSERT_EQ(KWOK, r.result) << r.printed;
    EXPECT_EQ(1, Part(model, "A").CountPolygons());

    // The name alone is as long as the limit, so joined with the model's folder it exceeds it
    // wherever the scratch folder lies.
    std::string name(KWDNM_MAX_PATH, 'X');
    KwDynamicModel tooLong;
    r = ReadModel(tooLong, "DYNAMODEL\nSRF A\nFIL " + name + "\nEND\nEND\n");
    EXPECT_EQ(KWERR, r.result);
    // Searched for instead of compared whole, because the message also contains the folder.
    EXPECT_NE(std::string::npos, r.printed.find(name + "\n  The path is too long.\nLine 3\n")) << r.printed;

    KwDynamicModel missing;
    r = ReadModel(missing, "DYNAMODEL\nSRF A\nFIL NONE.SRF\nEND\nEND\n");
    EXPECT_EQ(KWERR, r.result);
    // A position of 0 means the text begins with the message; what follows depends on the folder.
    EXPECT_EQ(0u, r.printed.find(r.At(3) + "Cannot read ")) << r.printed;
}

TEST_F(KwDnm, FilesThatAreNoModelsAreRefused)
{
    // One model goes through a missing file, an empty one and one with a wrong first line, and
    // must hold no parts at the end.
    KwDynamicModel model;
    EXPECT_EQ(KWERR, model.ReadDnmFile(modeltest::Fixture("NO_SUCH_FILE.DNM").c_str()));
    EXPECT_EQ(KWERR, ReadModel(model, "").result);
    EXPECT_EQ(KWERR, ReadModel(model, "MODEL\nSRF A\nEND\nEND\n").result);
    EXPECT_EQ(0, model.CountParts());
}

// A comb of a thousand vertices, as a polygon part and as the one polygon
// of a mesh part read from the model's side file, is split into its 998
// triangles with the switch on (the slicer's own tests check the pieces).
TEST_F(KwDnm, AThousandVertexCombBecomesTriangles)
{
    modeltest::TessellationScope on(1);
    // The argument 250 gives a comb of 1000 vertices, so 1000 - 2 = 998 triangles are expected
    // from both parts.
    std::vector<KwVec2> comb = outlines::Comb(250);
    std::string nvt = "NVT " + std::to_string(comb.size()) + "\n";
    // The loop text starts its V line here, and the numbers 0 to 999 are appended to it as the
    // vertices are written, so face and vertex list stay in step.
    std::string srf = "SURF\n", loop = "F\nV";
    for (size_t k = 0; k < comb.size(); ++k) {
        std::string xyz = std::to_string(comb[k].x()) + " " + std::to_string(comb[k].y()) + " 0\n";
        nvt += "V " + xyz;
        srf += "V " + xyz;
        loop += " " + std::to_string(k);
    }
    // The newline ends the long V line, then one E closes the face and the other the mesh.
    srf += loop + "\nE\nE\n";
    KwDynamicModel model;
    ReadResult r = ReadModel(model, "DYNAMODEL\nDNMVER 1\nPLG P\n" + nvt + "END\nSRF M\nFIL COMB.SRF\nEND\nEND\n",
                             {{"COMB.SRF", srf}});
    ASSERT_EQ(KWOK, r.result) << r.printed;
    for (const char *part : {"P", "M"}) {
        KwDnmNode &node = Part(model, part);
        EXPECT_EQ(998, node.CountPolygons()) << part;
        EXPECT_EQ(3, node.GetMaxPolygonVertexCount()) << part;
    }
}

// ---- the tree stays a tree ------------------------------------------------------------

// Z is named by X and then by W, and names X itself: linked under W it must
// leave X's children, or X and Z would hold each other.
TEST_F(KwDnm, APartNamedTwiceEndsUnderItsLastParent)
{
    KwDynamicModel model;
    // The parts are handled in file order: X takes Z, W takes Z away from it, and then Z may take
    // X, because the parts above Z are now just W. No loop message is expected.
    ReadResult r = ReadModel(model, "DYNAMODEL\nDNMVER 1\nSRF X\nCLD Z\nEND\nSRF W\nCLD Z\nEND\n"
                                    "SRF Z\nCLD X\nEND\nEND\n");
    ASSERT_EQ(KWOK, r.result) << r.printed;
    EXPECT_EQ(std::vector<std::string>{"W"}, RootNames(model));
    EXPECT_EQ(std::vector<std::string>{"Z"}, ChildNames(Part(model, "W")));
    EXPECT_EQ(std::vector<std::string>{"X"}, ChildNames(Part(model, "Z")));
    EXPECT_EQ(0, Part(model, "X").CountChildren());
}

TEST_F(KwDnm, DeepNestingIsRefused)
{
    // The limit counts parts from the root down: a chain of exactly KWDNM_MAX_DEPTH parts passes
    // and one more part fails.
    struct Case {
        int parts;
        int result;
    } cases[] = {{KWDNM_MAX_DEPTH, KWOK}, {KWDNM_MAX_DEPTH + 1, KWERR}};
    for (const Case &c : cases) {
        std::string text = "DYNAMODEL\nDNMVER 1\n";
        for (int i = 0; i < c.parts; ++i) {
            // The last part names a child that does not exist. Such a name is no error and adds no
            // level.
            text += "SRF P" + std::to_string(i) + "\nCLD P" + std::to_string(i + 1) + "\nEND\n";
        }
        KwDynamicModel model;
        ReadResult r = ReadModel(model, text + "END\n");
        EXPECT_EQ(c.result, r.result) << c.parts;
        EXPECT_EQ(c.result == KWOK ? "" : "Parts are nested too deep in DNM file!\n", r.printed) << c.parts;
    }
}

// A model of thousands of parts whose names repeat, in either case, and
// whose child names form loops, name their own part or repeat: the tree is
// the one a plain walk over every pair of parts gives, by the rules of the
// format (every part of a named name in node-list order, a loop or a nesting
// too deep refused, a part named again moving to its new parent); loops are
// reported once.
class TreeReference
{
public:
    std::vector<int> name;                    // name number of each part
    std::vector<std::vector<int>> childNames;  // name numbers of its CLD lines
    // Index of the parent part, or -1 for a root, the same convention positionOf uses for the
    // model's nodes.
    std::vector<int> parent;
    // Child indexes in the order they were linked, a moved part going to the end of its new
    // parent's list.
    std::vector<std::vector<int>> children;
    std::vector<int> roots;
    // Number of links refused as loops. The model prints one message however many there are, so
    // the test just asks whether this is above 0.
    int loops = 0;
    bool tooDeep = false;

    // Links the parts pair by pair, then collects the parts left without a parent as roots. Call
    // it once on a fresh object, since roots, loops and tooDeep are added to and not reset.
    void Build(bool versioned)
    {
        int n = (int)name.size();
        parent.assign(n, -1);
        children.assign(n, {});
        for (int p = 0; p < n; ++p) {
            for (int a = 0; a < n; ++a) {
                // A yes or no answer, so a part that names the same child twice still links it
                // once.
                if (Names(p, name[a])) {
                    Link(p, a);
                }
            }
        }
        for (int p = 0; p < n; ++p) {
            if (parent[p] < 0) {
                roots.push_back(p);
            }
        }
        // Without a version the later roots go under the first. Walking backwards keeps the
        // remaining indexes valid while entries are erased, and gives R1 the children R3, R2.
        for (int i = (int)roots.size() - 1; !versioned && i >= 1; --i) {
            // The first root adds one part above the moved tree. A tree that would become too deep
            // stays a root, and the read is expected to fail.
            if (1 + Height(roots[i]) >= KWDNM_MAX_DEPTH) {
                tooDeep = true;
                continue;
            }
            children[roots[0]].push_back(roots[i]);
            parent[roots[i]] = roots[0];
            roots.erase(roots.begin() + i);
        }
    }

private:
    bool Names(int p, int nameNumber) const
    {
        for (int c : childNames[p]) {
            if (c == nameNumber) {
                return true;
            }
        }
        return false;
    }
    // Number of links down to the deepest descendant, 0 for a part without children. The recursion
    // ends because Link lets no loop in.
    int Height(int top) const
    {
        int h = 0;
        for (int c : children[top]) {
            h = std::max(h, 1 + Height(c));
        }
        return h;
    }
    // Puts part a under part p unless that closes a loop or nests too deep. Both checks come
    // before any change, so a refused link leaves a where it was.
    void Link(int p, int a)
    {
        int depth = 0;
        // Starts at p itself, so a part naming its own name is caught as a loop at once. If no
        // loop is found, depth ends as the number of parts from p up to its root, p included.
        for (int up = p; up >= 0; up = parent[up], ++depth) {
            if (up == a) {
                ++loops;
                return;
            }
        }
        // The longest chain would have depth + Height(a) + 1 parts, which must not exceed the
        // limit. A childless a still fits under a p at depth KWDNM_MAX_DEPTH - 1, but not one
        // level lower.
        if (depth + Height(a) >= KWDNM_MAX_DEPTH) {
            tooDeep = true;
            return;
        }
        // Take a out of its old parent's list first, or it would be listed under two parents.
        if (parent[a] >= 0) {
            std::vector<int> &old = children[parent[a]];
            old.erase(std::find(old.begin(), old.end(), a));
        }
        parent[a] = p;
        children[p].push_back(a);
    }
};

TEST_F(KwDnm, ThousandsOfPartsGiveTheTreeOfEveryPair)
{
    // With 1500 names for 4000 parts names repeat a few times; with 60 a name stands for some 67
    // parts, so parts move often. The chain case puts a line of parts longer than the limit in
    // front.
    struct Case {
        const char *name;
        bool versioned;
        int names;  // distinct names among the parts
        int chain;  // leading parts that name the next: nesting too deep
    } cases[] = {
        {"versioned", true, 1500, 0},
        {"one root", false, 1500, 0},
        {"few names", true, 60, 0},
        {"too deep", true, 1500, KWDNM_MAX_DEPTH + 4},
    };
    const int parts = 4000;
    for (const Case &c : cases) {
        TreeReference ref;
        std::string text = c.versioned ? "DYNAMODEL\nDNMVER 1\n" : "DYNAMODEL\n";
        // The seed is set anew for each case, so every run and every case is repeatable on its
        // own.
        uint32_t seed = 12345;
        auto next = [&seed](int range) {
            // The unsigned product wraps at 32 bits by definition. The low 8 bits are shifted out
            // because in such a generator they repeat after short periods.
            seed = seed * 1664525u + 1013904223u;
            return (int)((seed >> 8) % (uint32_t)range);
        };
        for (int i = 0; i < parts; ++i) {
            // Chain names start at 100000, above any random name, so the random parts cannot name
            // them and break the chain.
            int nameNumber = i < c.chain ? 100000 + i : next(c.names);
            std::vector<int> cld;
            if (i < c.chain) {
                cld.push_back(100000 + i + 1);
            } else {
                for (int k = next(4); k > 0; --k) {
                    // Up to three names, about one in four being the part's own. That asks for a
                    // link to itself and to its namesakes, which provokes loops.
                    cld.push_back(next(4) == 0 ? nameNumber : next(c.names));
                }
                if (!cld.empty() && next(3) == 0) {
                    cld.push_back(cld[0]);  // the same name twice
                }
            }
            ref.name.push_back(nameNumber);
            ref.childNames.push_back(cld);
            // The letter's case is drawn anew at each use, while the reference compares numbers.
            // The trees agree only if the reader matches names in either case.
            text += "SRF " + std::string(next(2) == 0 ? "n" : "N") + std::to_string(nameNumber) + "\n";
            for (int k : cld) {
                text += "CLD " + std::string(next(2) == 0 ? "n" : "N") + std::to_string(k) + "\n";
            }
            text += "END\n";
        }
        ref.Build(c.versioned);

        KwDynamicModel model;
        ReadResult r = ReadModel(model, text + "END\n");
        EXPECT_EQ(ref.tooDeep ? KWERR : KWOK, r.result) << c.name;
        size_t loops = 0;
        // Counts the occurrences by searching again from just after the last one found.
        for (size_t at = r.printed.find("Loop in DNM file!"); at != std::string::npos;
             at = r.printed.find("Loop in DNM file!", at + 1)) {
            ++loops;
        }
        EXPECT_EQ(ref.loops > 0 ? 1u : 0u, loops) << c.name;  // reported once for the tree
        ASSERT_EQ(parts, model.CountParts()) << c.name;
        // Names repeat, so a node can be told apart only by its address; this maps it back to its
        // place in the part list, which is also its index in the reference.
        std::map<const KwDnmNode *, int> position;
        for (int i = 0; i < parts; ++i) {
            position[model.GetPart(i)] = i;
        }
        auto positionOf = [&position](const KwDnmNode *node) { return node ? position.at(node) : -1; };
        for (int i = 0; i < parts; ++i) {
            const KwDnmNode *node = model.GetPart(i);
            // Compared even when the read failed for depth: the refused links are left out and the
            // rest of the tree must still match. The assertion is fatal to avoid thousands of
            // follow-up messages.
            ASSERT_EQ(ref.parent[i], positionOf(node->GetParent())) << c.name << ", part " << i;
            std::vector<int> children;
            for (int k = 0; k < node->CountChildren(); ++k) {
                children.push_back(positionOf(node->GetChild(k)));
            }
            ASSERT_EQ(ref.children[i], children) << c.name << ", part " << i;
        }
        std::vector<int> roots;
        for (int i = 0; i < model.CountRoots(); ++i) {
            roots.push_back(positionOf(model.GetRoot(i)));
        }
        EXPECT_EQ(ref.roots, roots) << c.name;
    }
}

// ---- poses and lights -------------------------------------------------------------------

TEST_F(KwDnm, InterpolationBlendsPositionsAndVisibility)
{
    KwDynamicModel model;
    // State 0 is hidden at the origin, state 1 visible at 2 4 6 with a heading of 16384, a quarter
    // turn.
    ASSERT_EQ(KWOK, ReadModel(model, "DYNAMODEL\nSRF A\nSTA 0 0 0 0 0 0 0\nSTA 2 4 6 16384 0 0 1\n"
                                     "END\nEND\n").result);
    KwDnmNode &a = Part(model, "A");
    struct Case {
        int sa, sb;
        double t;
        int visible;
        KwVec3 pos;
        double heading;
    } cases[] = {
        {0, 1, 0.5, 1, KwVec3(1, 2, 3), kPi / 4},
        {0, 1, 0.005, 0, KwVec3(0.01, 0.02, 0.03), atan2(0.005, 0.995)},
        {1, 0, 0.005, 1, KwVec3(1.99, 3.98, 5.97), atan2(0.995, 0.005)},
        {0, 1, 0.995, 1, KwVec3(1.99, 3.98, 5.97), atan2(0.995, 0.005)},
        {1, 0, 0.995, 0, KwVec3(0.01, 0.02, 0.03), atan2(0.005, 0.995)},
        {0, 2, 0.5, 0, KwVec3(0, 0, 0), 0},  // out of range: state 0
    };
    for (const Case &c : cases) {
        a.InterpolateState(c.sa, c.sb, c.t);
        EXPECT_EQ(c.visible, a.GetCurrentState().visible) << c.sa << c.sb << " " << c.t;
        EXPECT_TRUE(Near(c.pos, a.GetCurrentState().pos, 1e-12)) << c.sa << c.sb << " " << c.t;
        EXPECT_NEAR(c.heading, a.GetCurrentState().att.h(), 1e-12) << c.sa << c.sb << " " << c.t;
    }
    // Out of range here gives a visible part at the origin, not state 0, which is hidden.
    // InterpolateState treats a bad index differently, as the last case above shows.
    a.SetState(5);
    EXPECT_EQ(1, a.GetCurrentState().visible);
    EXPECT_TRUE(Near(KwVecZero(), a.GetCurrentState().pos, 0));
}

// A light bar of eight polygons in four groups of two, seen at 3 degrees.
TEST_F(KwDnm, ApproachLightsTurnFromRedToWhiteByAngle)
{
    std::string text = "DYNAMODEL\nPLG LIGHTS\n";
    for (int i = 0; i < 8; ++i) {
        // Each block is a polygon of its own, so the eight follow each other in file order, and
        // the groups of lights are taken in that order.
        text += "NVT 3\nV " + std::to_string(i) + " 0 0\nV 0.5 0 0\nV 0 0.5 0\n";
    }
    KwDynamicModel model;
    ASSERT_EQ(KWOK, ReadModel(model, text + "END\nEND\n").result);
    KwDnmNode &lights = Part(model, "LIGHTS");
    // Red must stay at 255 and green equal blue, so green alone tells the colour: 0 is red, 255
    // white, and values between are shades of pink.
    auto greens = [&] {
        std::vector<int> g;
        for (KwShellPlgHandle p = lights.GetNextPolygon(nullptr); p != nullptr; p = lights.GetNextPolygon(p)) {
            KwRgbColor c;
            lights.PolygonColor(c, p);
            EXPECT_EQ(255, c.Red());
            EXPECT_EQ(c.Green(), c.Blue());
            g.push_back(c.Green());
        }
        return g;
    };
    double degree = kPi / 180.0;
    // Angles are passed in radians. At 3 degrees the first two groups are red and the last two
    // white; at 1 degree all four are red.
    model.SetApproachLights4(3.0 * degree);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}), greens());
    model.SetApproachLights4(1.0 * degree);
    EXPECT_EQ(std::vector<int>(8, 0), greens());
    EXPECT_EQ(KWSHELLVISUAL_DRAW_UNBUFFERED | KWSHELLVISUAL_DRAW_CENTER_POINTS, lights.GetDrawingFlags());
    // The two-group version gives intermediate colours: 127 at 3 degrees, half-way, and full white
    // at 4.
    model.SetApproachLights2(3.0 * degree);
    EXPECT_EQ(std::vector<int>(8, 127), greens());
    model.SetApproachLights2(4.0 * degree);
    EXPECT_EQ(std::vector<int>(8, 255), greens());
    // A model without parts has no lights to colour; the call just has to return.
    KwDynamicModel empty;
    empty.SetApproachLights4(0.1);
}

// A pooled part comes back clean, light flags included, and a cleaned-up
// model reads again.
TEST_F(KwDnm, CleanUpReturnsThePartsForReuse)
{
    KwDynamicModel model;
    ASSERT_EQ(KWOK, ReadModel(model, "DYNAMODEL\nPLG A\nNVT 3\nV 0 0 0\nV 1 0 0\nV 0 1 0\nEND\nEND\n").result);
    // Sets drawing flags on the part, so that the check for 0 below can tell a reset from flags
    // that were never set.
    model.SetApproachLights2(0.0);
    KwDnmNode &a = Part(model, "A");
    // Resets the node directly while the model still holds it, which makes its clean state visible
    // before CleanUp takes the part back.
    a.Initialize();
    EXPECT_EQ(0, a.GetDrawingFlags());
    EXPECT_EQ(0, a.CountPolygons());
    model.CleanUp();
    EXPECT_EQ(0, model.CountParts());
    EXPECT_EQ(0, model.CountRoots());
    ASSERT_EQ(KWOK, ReadModel(model, "DYNAMODEL\nSRF B\nEND\nEND\n").result);
    // Numbering starts again at 0, so nothing of the earlier model is left in the part list.
    EXPECT_EQ(0, model.FindPart("B"));
}
