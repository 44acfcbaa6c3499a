/*
 * Writes small field files into scratch folders, reads them with KwScenery and checks the result
 * code, the printed errors and the items found. ReadField wraps the reads so that their prints are
 * captured. The write tests start from a data file, save it, read the saved file into a second
 * KwScenery and compare the two, in the last test by saving once more and comparing the text.
 * Items are reached through FindNext calls, where null asks for the first one and an item for the
 * one after it.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "geometry/scenery/kwfieldkeys.h"
#include "geometry/scenery/kwscenery.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/scenery/scenerytest.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlines.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::kPi;

struct Read {
    KWRESULT result;
    std::string output;
};

// The errors are taken while their capture is alive; the plain output is dropped. What was read
// stays in s even when the result is KWERR, so a caller can look at a partly read scenery.
Read ReadField(KwScenery &s, const char *path)
{
    aerotest::CaptureStdout quiet;
    aerotest::CaptureErrorPrints errors;
    Read r;
    r.result = s.ReadFieldFile(path);
    r.output = errors.Take();
    return r;
}

// Callers that use the result directly rely on their text having an RGN block.
const KwSceneryRectRegion *FirstRegion(const KwScenery &s)
{
    return s.FindNextRectRegion(nullptr);
}

TEST(FieldRead, LinesAndBlocks)
{
    struct Case {
        const char *name;
        const char *text;
        KWRESULT result;
        const char *message;
        // Null for cases with nothing to look up. Calling an empty std::function would throw,
        // hence the test before the call.
        std::function<void(const KwScenery &)> check;
    };
    // PCK gives a name and a number of lines, and that many lines are taken as they stand. An
    // embedded mesh or terrain that fails to read fails the whole field: NBL 1 1 needs 4 nodes and
    // BAD.TER has none. An unrecognized line ends in KWERR, but the region before it keeps its ID
    // 9. A keyword that belongs to another kind of item is no error, nor is a last block closed by
    // the end of the file.
    const Case cases[] = {
        {"lower-case FIL finds the package whatever its case",
         "pck \"runway.pc2\" 3\npict2\nplg\nendpict\npc2\nfil \"Runway.pc2\"\nend\n", KWOK, "",
         [](const KwScenery &s) {
             // ASSERT_NE returns from this lambda only, which is enough to keep the lines below
             // from using a null map. Both spellings in the text lead to the upper-case name, and
             // the one PLG makes one element.
             ASSERT_NE(nullptr, s.FindNextMap(nullptr));
             EXPECT_STREQ("RUNWAY.PC2", s.FindNextMap(nullptr)->GetFileName());
             EXPECT_EQ(1, s.FindNextMap(nullptr)->GetDrawing().CountElements());
         }},
        {"PCK swallows lines that look like keywords", "PCK \"X.TXT\" 3\nSRF\nENDF\nBOGUS\nRGN\nID 5\nEND\n", KWOK,
         "",
         [](const KwScenery &s) {
             // SRF made no shell and ENDF did not end the read, or the region after the package
             // would be missing.
             EXPECT_EQ(nullptr, s.FindNextShell(nullptr));
             EXPECT_EQ(5, FirstRegion(s)->GetId());
         }},
        {"a last block without END", "RGN\nARE 1 2 3 4\nID 4\n", KWOK, "",
         [](const KwScenery &s) { EXPECT_EQ(4, FirstRegion(s)->GetId()); }},
        {"nothing after ENDF is looked at", "RGN\nEND\nENDF\nNO SUCH LINE\n", KWOK, "", nullptr},
        {"AOB is skipped up to its END", "AOB\nNAM X\nSRF\nEND\nRGN\nEND\n", KWOK, "",
         [](const KwScenery &s) {
             // The SRF line lies inside the AOB block, so it makes no shell; the first END closes
             // that block and RGN is read as usual.
             EXPECT_EQ(nullptr, s.FindNextShell(nullptr));
             EXPECT_NE(nullptr, FirstRegion(s));
         }},
        {"a block keyword inside a block", "RGN\nID 9\nSRF\nEND\n", KWERR, "Unrecognized line\nSRF\n",
         [](const KwScenery &s) { EXPECT_EQ(9, FirstRegion(s)->GetId()); }},
        {"an unknown top-level word", "FIELD\nRUNWAY 1\n", KWERR, "Unrecognized line\nRUNWAY 1\n", nullptr},
        {"another kind's keywords are ignored", "RGN\nNAM TRUCK\nISLOOP TRUE\nPNT 1 2 3\nEND\n", KWOK, "", nullptr},
        {"ISLOOP is upper-cased", "PST\nISLOOP true\nPNT 1 2 3\nEND\nPST\nISLOOP YES\nEND\n", KWOK, "",
         [](const KwScenery &s) {
             // The word true sets the flag, while YES is accepted without an error and leaves it
             // at 0.
             const KwSceneryPointSet *p = s.FindNextPointSet(nullptr);
             EXPECT_EQ(1, p->IsLoop());
             EXPECT_EQ(1, p->CountPoints());
             EXPECT_EQ(0, s.FindNextPointSet(p)->IsLoop());
         }},
        {"angles in units of pi / 32768", "RGN\nPOS 1 2 3 16384 -8192 32768\nEND\n", KWOK, "",
         [](const KwScenery &s) {
             // 16384 / 32768 is half of pi and -8192 / 32768 a quarter of it the other way; 32768
             // stays pi and is not wrapped to -pi. The three words are h, p and b in that order.
             EXPECT_NEAR(kPi / 2, FirstRegion(s)->Attitude().h(), 1e-12);
             EXPECT_NEAR(-kPi / 4, FirstRegion(s)->Attitude().p(), 1e-12);
             EXPECT_NEAR(kPi, FirstRegion(s)->Attitude().b(), 1e-12);
         }},
        {"missing words read as zero", "GND 1 2\nRGN\nARE 5\nEND\n", KWOK, "",
         [](const KwScenery &s) {
             // GND fills red and green and leaves blue at 0. ARE 5 sets x0 alone, and the corners
             // come back unsorted, with x0 = 5 above x1 = 0.
             EXPECT_EQ(0, s.GetGroundColor().Blue());
             double x0, z0, x1, z1;
             FirstRegion(s)->GetRectangle(x0, z0, x1, z1);
             EXPECT_EQ(5, x0);
             EXPECT_EQ(0, x1);
         }},
        {"ground-object lines", "GOB\nNAM TRUCK\nIFF 3\nFLG 4294967295\nMPN \"PATH A\"\nMPS\nPMT\nEND\n", KWOK, "",
         [](const KwScenery &s) {
             // 4294967295 is 2^32 - 1, too large for a signed 32-bit int, so the flags must be
             // read as unsigned. The quotes keep PATH A together as one word. MPS and PMT carry no
             // value: their presence sets the flag to 1.
             const KwSceneryGndObj *g = s.FindNextGndObj(nullptr);
             EXPECT_STREQ("TRUCK", g->GetObjectName());
             EXPECT_EQ(3, g->GetIff());
             EXPECT_EQ(4294967295u, g->GetFlags());
             EXPECT_STREQ("PATH A", g->GetMotionPathName());
             EXPECT_EQ(1, g->GetMpsFlag());
             EXPECT_EQ(1, g->GetPmtFlag());
         }},
        {"a named file that is not there", "SRF\nFIL \"NOPE.SRF\"\nEND\n", KWERR, "", nullptr},
        {"an embedded mesh that does not read", "PCK \"BAD.SRF\" 3\nSURF\nF\nV 0 1 2\nSRF\nFIL \"BAD.SRF\"\nEND\n",
         KWERR, "", nullptr},
        {"an embedded terrain that does not read", "PCK \"BAD.TER\" 2\nNBL 1 1\nEND\nTER\nFIL \"BAD.TER\"\nEND\n",
         KWERR, "Number of nodes and number of blocks mismatch.\n", nullptr},
    };
    aerotest::ScratchFolder folder("fieldread");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One folder serves all the cases, each overwriting CASE.FLD; a new KwScenery keeps the
        // items of one case out of the next.
        folder.Write("CASE.FLD", c.text);
        KwScenery s;
        Read r = ReadField(s, folder.File("CASE.FLD").c_str());
        EXPECT_EQ(c.result, r.result);
        EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
        if (c.check) {
            c.check(s);
        }
    }
}

// A field named without a folder resolves its names where it lies (the
// current folder), not at the root.
TEST(FieldRead, BareFileNameResolvesInTheCurrentFolder)
{
    aerotest::ScratchFolder folder("fieldbare");
    folder.Write("G.TER", "NBL 0 0\nBLO 7\nEND\n");
    folder.Write("F.FLD", "TER\nFIL \"G.TER\"\nEND\n");
    // Makes F.FLD reachable by its bare name. Its folder part is empty, and joining that to the
    // name with a slash would give /G.TER.
    aerotest::InFolder here(folder.Path());
    KwScenery s;
    EXPECT_EQ(KWOK, ReadField(s, "F.FLD").result);
    ASSERT_NE(nullptr, s.FindNextElevationGrid(nullptr));
    // NBL 0 0 has one node, so a count of 1 shows that the mesh was loaded and not just its item
    // made.
    EXPECT_EQ(1, s.FindNextElevationGrid(nullptr)->GetMesh().CountNodesX());
}

// A sub-field embedded as a package finds the files its parent would.
TEST(FieldRead, PackagedSubFieldUsesItsParentsFolder)
{
    aerotest::ScratchFolder folder("fieldsub");
    folder.Write("G.TER", "NBL 0 0\nBLO 7\nEND\n");
    // The package holds the three lines TER, FIL and END, and the FLD block after it names the
    // package. SUB.FLD does not exist on disk, so G.TER has to be found through the folder of
    // TOP.FLD.
    folder.Write("TOP.FLD", "PCK \"SUB.FLD\" 3\nTER\nFIL \"G.TER\"\nEND\nFLD\nFIL \"SUB.FLD\"\nEND\n");
    KwScenery s;
    ASSERT_EQ(KWOK, ReadField(s, folder.File("TOP.FLD").c_str()).result);
    const KwScenery *sub = s.FindNextChildScenery(nullptr);
    ASSERT_NE(nullptr, sub);
    EXPECT_NE(nullptr, sub->FindNextElevationGrid(nullptr));
}

TEST(FieldRead, SubFieldsDoNotNestWithoutEnd)
{
    aerotest::ScratchFolder folder("fieldnest");
    // SELF names itself, while A and B name each other: a check against the direct parent alone
    // would miss the second loop.
    folder.Write("SELF.FLD", "FLD\nFIL \"SELF.FLD\"\nEND\n");
    folder.Write("A.FLD", "FLD\nFIL \"B.FLD\"\nEND\n");
    folder.Write("B.FLD", "RGN\nEND\nFLD\nFIL \"A.FLD\"\nEND\n");
    // A chain of files, each naming the next: from L1 it nests 16 levels
    // below the read, from L0 17.
    for (int i = 0; i <= 17; ++i) {
        // L17 names no further file and no name comes twice, so a refusal in this chain is due to
        // its depth and not to a repeated file.
        std::string next = "L" + std::to_string(i + 1) + ".FLD";
        folder.Write(("L" + std::to_string(i) + ".FLD").c_str(),
                     i == 17 ? std::string("RGN\nEND\n") : "FLD\nFIL \"" + next + "\"\nEND\n");
    }
    struct Case {
        const char *file;
        KWRESULT result;
        const char *message;
    };
    // A.FLD is refused when B.FLD names it again, so the message carries the name of the repeated
    // file, not of the one that asks for it.
    const Case cases[] = {
        {"SELF.FLD", KWERR, "SELF.FLD is already being read.\n"},
        {"A.FLD", KWERR, "A.FLD is already being read.\n"},
        {"L1.FLD", KWOK, ""},
        {"L0.FLD", KWERR, "Field files nest deeper than 16 levels.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        KwScenery s;
        Read r = ReadField(s, folder.File(c.file).c_str());
        EXPECT_EQ(c.result, r.result);
        EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
    }
}

// Names of any length are kept; a file path longer than the limit is
// refused before anything is opened.
TEST(FieldRead, LongNamesAndOverlongPaths)
{
    aerotest::ScratchFolder folder("fieldlong");
    // The name alone is as long as the limit, so adding .SRF takes it over. A region just stores
    // its FIL and TAG text and opens nothing, which is why the same name is accepted in KEEP.FLD.
    std::string name(KWSCENERY_MAX_PATH, 'N');
    folder.Write("KEEP.FLD", "RGN\nFIL \"" + name + "\"\nTAG \"" + name + "\"\nEND\n");
    folder.Write("LONG.FLD", "SRF\nFIL \"" + name + ".SRF\"\nEND\n");
    // A package line longer than any buffer is one line.
    folder.Write("LINE.FLD", "PCK \"X.TXT\" 1\nREM " + name + name + "\nRGN\nEND\n");
    // The package takes one line. Were the REM line split, its rest would land at the top level as
    // an unrecognized line and fail the read.
    KwScenery line;
    EXPECT_EQ(KWOK, ReadField(line, folder.File("LINE.FLD").c_str()).result);
    KwScenery keep;
    ASSERT_EQ(KWOK, ReadField(keep, folder.File("KEEP.FLD").c_str()).result);
    EXPECT_EQ(name, FirstRegion(keep)->GetFileName());
    EXPECT_EQ(name, FirstRegion(keep)->GetTag());
    KwScenery s;
    Read r = ReadField(s, folder.File("LONG.FLD").c_str());
    EXPECT_EQ(KWERR, r.result);
    EXPECT_NE(std::string::npos, r.output.find("File name too long: ")) << r.output;
}

std::string Fixture(const char *name)
{
    return std::string(AERO_SOURCE_DIR) + "/tests/geometry/scenery/data/" + name;
}

// The written file holds every mesh, terrain, drawing and sub-field, so it
// reads back from a folder without the separate files.
TEST(FieldWrite, WrittenFieldReadsBackOnItsOwn)
{
    KwScenery field;
    ASSERT_EQ(KWOK, ReadField(field, Fixture("AIRFIELD.FLD").c_str()).result);
    aerotest::ScratchFolder folder("fieldwrite");
    {
        aerotest::CaptureStdout quiet;
        ASSERT_EQ(KWOK, field.SaveFieldFile(folder.File("OUT.FLD").c_str()));
    }
    // The temporary file must be gone once the save has succeeded.
    EXPECT_FALSE(folder.Exists("OUT.FLD.tmp"));
    std::string text = folder.ReadText("OUT.FLD");
    // Angles go out in the units they are read in: -16384 stands for -pi / 2. The ARE numbers have
    // six decimals and are padded to ten characters, hence the extra spaces.
    EXPECT_NE(std::string::npos, text.find("POS 25.00 0.00 1000.00 -16384.00 0.00 0.00\n"));
    EXPECT_NE(std::string::npos, text.find("ARE   0.000000 -10.000000 200.000000  10.000000\n"));

    KwScenery back;
    ASSERT_EQ(KWOK, ReadField(back, folder.File("OUT.FLD").c_str()).result);
    EXPECT_EQ(90, back.GetGroundColor().Green());
    EXPECT_EQ(220, back.GetSkyColor().Blue());
    // Saving gives the embedded files eight-digit numbers for names. The kinds share one count,
    // which goes on into sub-fields: the child is 00000004 and its terrain 00000005.
    EXPECT_STREQ("00000000.SRF", back.FindNextShell(nullptr)->GetFileName());
    EXPECT_STREQ("00000002.TER", back.FindNextElevationGrid(nullptr)->GetFileName());
    const KwScenery *apron = back.FindNextChildScenery(nullptr);
    ASSERT_NE(nullptr, apron);
    EXPECT_STREQ("00000004.FLD", apron->GetFileName());
    EXPECT_STREQ("00000005.TER", apron->FindNextElevationGrid(nullptr)->GetFileName());
    const KwSceneryGndObj *tanker = apron->FindNextGndObj(nullptr);
    EXPECT_STREQ("SAMPLE_TANKER", tanker->GetObjectName());
    EXPECT_EQ(1, tanker->GetPmtFlag());
    EXPECT_EQ(2u, tanker->GetFlags());
    EXPECT_STREQ("PATROL", back.FindNextGndObj(nullptr)->GetMotionPathName());
    EXPECT_EQ(4, back.FindNextPointSet(nullptr)->CountPoints());
    EXPECT_EQ(2, back.FindNextMap(nullptr)->GetDrawing().CountElements());
    EXPECT_EQ(6, back.FindNextShell(nullptr)->GetShell().CountPolygons());

    KwVec3 mn, mx, mn2, mx2;
    // The boxes and elevations depend on positions and embedded heights, which the names and
    // counts above do not cover.
    field.GetBoundingBox(mn, mx);
    back.GetBoundingBox(mn2, mx2);
    EXPECT_TRUE(geotest::Near(mn, mn2, 1e-9));
    EXPECT_TRUE(geotest::Near(mx, mx2, 1e-9));
    for (KwVec3 p : {KwVec3(300, 0, 100), KwVec3(-50, 0, 2075), KwVec3(225, 0, 25)}) {
        EXPECT_DOUBLE_EQ(field.GetElevation(p), back.GetElevation(p));
    }
}

// Every keyword the writer knows, from the table the reader knows them by:
// a field with every kind of item is written with each, and what is read
// back is written again byte for byte.
TEST(FieldWrite, EveryWrittenKeywordReadsBackIntoTheSameFile)
{
    KwScenery field;
    ASSERT_EQ(KWOK, ReadField(field, Fixture("AIRFIELD.FLD").c_str()).result);
    // A colour the meshes' 15-bit form holds exactly, so that the meshes
    // embedded read back to the same colour lines.
    const KwRgbColor grey = KwColorGreyLevel(131 / 255.0 + 1e-9);
    // The 1e-9 in grey lifts the fraction just above 131 / 255, so that even a conversion that
    // truncates gives 131 and not 130. The loops repaint the polygons of the field's own shells
    // and leave those of sub-fields alone.
    for (KwSceneryShell *s = field.FindNextShell(nullptr); s != nullptr; s = field.FindNextShell(s)) {
        KwShell &shell = s->GetShell();
        for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
            shell.SetPolygonColor(p, grey);
        }
    }
    // The sign board and the truck make sure that their kinds and settings are in the saved file,
    // whatever the data file holds, since the loops below look for each keyword of the tables.
    KwScenery2DDrawing *sign = field.CreateSignBoard();
    sign->SetLodDistance(500.0);
    KwSceneryGndObj *truck = field.CreateGndObj();
    truck->SetObjectName("TRUCK");
    truck->SetMotionPathName("PATROL");
    truck->SetMpsFlag(1);
    truck->SetTag("T1");
    aerotest::ScratchFolder folder("fieldkeys");
    {
        aerotest::CaptureStdout quiet;
        ASSERT_EQ(KWOK, field.SaveFieldFile(folder.File("ONE.FLD").c_str()));
    }
    const std::string one = folder.ReadText("ONE.FLD");
    // The comparison works both ways: a missing keyword fails, and so does one of the three
    // exceptions if it is written. AOB blocks are skipped on reading, so there is nothing of them
    // to save. A keyword added to the table but not to the writer fails here too.
    for (int k = 0; k < KWFIELDTOP_COUNT; ++k) {
        const bool written = k != KWFIELDTOP_ENDF && k != KWFIELDTOP_AOB && k != KWFIELDTOP_EXTRA;
        EXPECT_EQ(written, aerotest::HasLine(one, kwFieldTopKeywords[k])) << kwFieldTopKeywords[k];
    }
    for (int k = 0; k < KWFIELDITEM_COUNT; ++k) {
        EXPECT_EQ(k != KWFIELDITEM_EXTRA, aerotest::HasLine(one, kwFieldItemKeywords[k])) << kwFieldItemKeywords[k];
    }
    KwScenery back;
    ASSERT_EQ(KWOK, ReadField(back, folder.File("ONE.FLD").c_str()).result);
    {
        aerotest::CaptureStdout quiet;
        ASSERT_EQ(KWOK, back.SaveFieldFile(folder.File("TWO.FLD").c_str()));
    }
    // Equal text needs the same item order, the same numbered names and numbers that print alike
    // after being printed and read once.
    EXPECT_EQ(one, folder.ReadText("TWO.FLD"));
}

}  // namespace
