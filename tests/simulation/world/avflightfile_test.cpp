/*
 * Reads flight files into a world, writes them out again and compares the results, and feeds in
 * malformed files to see where reading stops. The fixture supplies a data folder with the
 * templates that the files name. A typical test reads a text, checks the objects made from it,
 * saves, loads that file into an emptied or a second world, saves again and expects two equal
 * files. The first output is compared with the second, not with the input, because the writer has
 * its own form and adds lines of its own. Failures are judged by the file and line in the captured
 * log.
 */
#include "simulation/recorder/avflightfile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "geometry/scenery/kwflightfilekeys.h"
#include "geometry/scenery/kwscenery.h"
#include "simulation/avsimulation.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlines.h"
#include "tests/support/testlogsink.h"
#include "simulation/world/avworld.h"
#include "world/records/avrecordsection.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

namespace {

// A data folder with one airplane type, one ground type and a field without
// scenery, made current so that list names resolve.
class FlightFileTest : public testing::Test
{
protected:
    // The folder is made current before the templates are added, since they name their files
    // without a path.
    FlightFileTest() : folder("flightfile"), inFolder(folder.Path())
    {
        folder.Write("jet.dat", "IDENTIFY JET\nCATEGORY FIGHTER\nTHRMILIT 1000N\n");
        folder.Write("tank.dat", "IDENTIFY TANK\nGRNDTYPE TANK\n");
        // A single triangle, enough for both surface files that a template asks for.
        folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
        folder.Write("f.fld", "FIELD\nENDF\n");
        // The start position's name contains a blank, so a STARTPOS line has to quote it. Its z of
        // 100 m is what the tests look for after an airplane has been settled there.
        folder.Write("f.stp", "N RW 18\nC POSITION 0m 0m 100m\nC ATTITUDE 180deg 0deg 0deg\n");
        world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
        world.AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
    }
    // Starts a simulation and reads the text at the origin without rotation; gives 1 when the
    // whole text was accepted and 0 when reading stopped. The templates belong to the world and
    // serve all reads of a test.
    int Read(const std::string &text)
    {
        folder.Write("in.txt", text);
        world.PrepareSimulation();
        return world.ReadFlightFile("in.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    }
    // Valid only while the world has a simulation, that is after Read, Load or PrepareSimulation
    // and until TerminateSimulation.
    AvSimulation &Sim()
    {
        return *world.GetSimulation();
    }
    // Members are destroyed in reverse order: the world goes first, while the log still captures
    // and the folder still exists.
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvWorld world;
};

// Lines after AIRPLANE or GROUNDOB apply to the object named last. NUMRECOR 2 3 announces two
// samples in version 3, each with a time, a line of position, attitude and load factor, a line of
// state values, and a line that begins with a count. Three numbers follow for each one counted:
// the first sample has 2 and six numbers, the second a bare 0.
const char kSituation[] =
    "ZAVVERSI 20060828\n"
    "REMARK a comment\n"
    "\n"
    "FIELDNAM F 0 0 0 0 0 0 FALSE\n"
    "ENVIRONM NIGHT\n"
    "ALLOWAAM FALSE\n"
    "AIRPLANE \"JET\" TRUE\n"
    "STARTPOS 0 \"RW 18\"\n"
    "IDENTIFY 2\n"
    "IDANDTAG 5 \"a _quoted_ tag\"\n"
    "USERNAME \"a _quoted_ tag\"\n"
    "ARTARGET\n"
    "AIRPCMND INITFUEL 50%\n"
    "NUMRECOR 2 3\n"
    "100000\n"
    "1.5 2.25 3.0 0.125 0.0 -0.5 1.0\n"
    "1 0 0 255 0 0 0 0 0 100 50 0 0 0 0 0 0 0\n"
    "2 0.5 0.25 0 0.0 0.0 1\n"
    "100000.05\n"
    "1.5 2.25 4.0 0.125 0.0 -0.5 1.5\n"
    "1 0 0 255 0 0 0 0 0 100 50 0 0 0 0 0 0 0\n"
    "0\n"
    "GROUNDOB \"TANK\"\n"
    "IDENTIFY 1\n"
    "GRNDCMND STRENGTH 7\n"
    "GNDPOSIT 100m 0m 200m\n"
    "GNDATTIT 0.5rad 0rad 0rad\n"
    "PRTARGET\n"
    "GNDFLAGS 4\n"
    "NUMGDREC 1 1\n"
    "12.5\n"
    "100.0 0.0 200.0 0.5 0.0 0.0\n"
    "0 7\n"
    "0.10 0.20 0.30 0.40 0.50 0.60 0.70 0.80 0.90 0 0 0\n";

TEST_F(FlightFileTest, ASituationIsWrittenAgainByteForByte)
{
    ASSERT_EQ(1, Read(kSituation)) << log.AllText();
    ASSERT_EQ(1, Sim().GetNumAirplane());
    ASSERT_EQ(1, Sim().GetNumGround());
    const AvAirplane *a = Sim().GetAirplaneById(0);
    // The TRUE after the airplane's name makes it the player's.
    EXPECT_EQ(a, Sim().GetPlayerAirplane());
    EXPECT_EQ(2, a->iff);
    EXPECT_STREQ("RW 18", a->placement.startPosition.GetArray());  // the name with its blank survives
    EXPECT_NEAR(100.0, a->GetPosition().z(), 1e-9);      // settled, then commanded
    ASSERT_NE(nullptr, a->GetRecord());
    EXPECT_EQ(2, a->GetRecord()->GetNumElement());  // 0.05 s apart past 100,000 s
    const AvGround *g = Sim().GetGroundById(0);
    EXPECT_EQ(KwVec3(100, 0, 200), g->GetPosition());
    EXPECT_EQ(4, g->objectFlags);
    double t;
    const AvGroundRecord *s = g->GetRecord()->GetElement(t, 0);
    // The fourth of the nine numbers is the first missile angle and the ninth the last cannon
    // angle, so these two checks show that none was skipped between them.
    EXPECT_FLOAT_EQ(0.4f, s->missileAttitude[0]);  // all nine mount numbers are read
    EXPECT_FLOAT_EQ(0.9f, s->cannonAttitude[2]);

    AvFlightFilePrecision p;
    ASSERT_EQ(1, world.Save(folder.File("out1.txt").c_str(), p));
    // A second world has nothing but the templates, so whatever it writes must have come from the
    // file.
    AvWorld again;
    again.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
    again.AddGroundTemplate("tank.dat", "a.srf", "a.srf", nullptr, nullptr);
    again.AddFieldTemplate("F", "f.fld", "f.stp", nullptr);
    ASSERT_EQ(1, again.Load("out1.txt")) << log.AllText();
    ASSERT_EQ(1, again.Save(folder.File("out2.txt").c_str(), p));
    const std::string first = folder.Read("out1.txt");
    EXPECT_EQ(first, folder.Read("out2.txt"));
    EXPECT_NE(std::string::npos, first.find("STARTPOS 0 \"RW 18\"")) << first;
    // The time keeps its hundredths past 100,000 s (a whole line, whichever
    // line end the system writes).
    size_t at = first.find("\n100000.05");
    ASSERT_NE(std::string::npos, at) << first;
    // The text searched for is 10 characters long with its line feed, so this is the character
    // right after the time. A further digit here would mean that the time was written in another
    // form.
    EXPECT_TRUE(first[at + 10] == '\n' || first[at + 10] == '\r') << first;
    EXPECT_NE(std::string::npos, first.find("WEATHERX")) << first;
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(FlightFileTest, TagsCannotBreakTheirLines)
{
    ASSERT_EQ(1, Read("AIRPLANE JET FALSE\n"));
    AvAirplane *a = Sim().GetAirplaneById(0);
    // Quotes would end the word early and the tab is a control character. Each becomes one
    // underscore: the closing quote and the tab after it give the two in "_hi__there".
    a->placement.tag.Set("he said \"hi\"\tthere");
    ASSERT_EQ(1, world.Save(folder.File("out.txt").c_str(), AvFlightFilePrecision()));
    const std::string text = folder.Read("out.txt");
    // The tag is written on two lines, and both have to be cleaned.
    EXPECT_NE(std::string::npos, text.find("IDANDTAG 0 \"he said _hi__there\"")) << text;
    EXPECT_NE(std::string::npos, text.find("USERNAME \"he said _hi__there\"")) << text;
}

// Ground places whose numbers print as long words with their units: each
// reads back from the saved file, and a second save writes the same file.
TEST_F(FlightFileTest, GroundPlacesWithLongNumbersReadBack)
{
    // The angle 357deg is held as -3deg, which is -0.0523598776 rad. 1e-7deg needs an exponent,
    // -2147483650 lies just outside the 32-bit integers, and 3.04838503e-321 is a denormal number
    // that must neither be refused nor become 0.
    struct Row {
        const char *place;
        const char *word;  // %.9g of the value the object holds, as printf gives it
    } rows[] = {
        {"GNDATTIT 357deg 0deg 0deg", "GNDATTIT -0.0523598776rad 0rad 0rad"},
        {"GNDATTIT 0deg 1e-7deg -1e-7deg", "GNDATTIT 0rad 1.74532925e-09rad -1.74532925e-09rad"},
        {"GNDPOSIT -2147483650m 0m 0m", "GNDPOSIT -2.14748365e+09m 0m 0m"},
        {"GNDPOSIT 0m 3.04838503e-321m 0m", "GNDPOSIT 0m 3.04838503e-321m 0m"},
    };
    for (const Row &r : rows) {
        ASSERT_EQ(1, Read(std::string("GROUNDOB TANK\n") + r.place + "\n")) << r.place << log.AllText();
        ASSERT_EQ(1, world.Save(folder.File("out1.txt").c_str(), AvFlightFilePrecision()));
        const std::string first = folder.Read("out1.txt");
        EXPECT_TRUE(aerotest::HasLine(first, r.word)) << first;
        // The simulation is ended before the load, so the second file cannot contain the object
        // from the first read.
        world.TerminateSimulation();
        ASSERT_EQ(1, world.Load("out1.txt")) << r.place << log.AllText();
        ASSERT_EQ(1, world.Save(folder.File("out2.txt").c_str(), AvFlightFilePrecision()));
        EXPECT_EQ(first, folder.Read("out2.txt")) << r.place;
        world.TerminateSimulation();
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(FlightFileTest, RecordVersions)
{
    // The second number of NUMRECOR is the version. Version 0 has no load factor and 10 state
    // values, version 1 adds the load factor and has 15, version 2 has 18. Each block adds to the
    // same airplane's record.
    ASSERT_EQ(1, Read("AIRPLANE JET FALSE\n"
                      "NUMRECOR 3 0\n"
                      "1\n1 2 3 0 0 0\n1 0 0 0 0 0 0 0 5 9\n"
                      "1\n1 2 3 0 0 0\n1 0 0 0 0 0 0 0 0 9\n"  // same time: dropped
                      "2\n1 2 3 0 0 0\n1 0 0 0 0 0 0 0 0 9\n"
                      "NUMRECOR 1 1\n"
                      "3\n1 2 3 0 0 0 2.5\n1 0 0 0 0 0 0 0 3 9 10 11 12 13 14\n"
                      "NUMRECOR 1 2\n"
                      "4\n1 2 3 0 0 0 2.5\n1 0 0 0 0 0 0 0 3 9 10 11 12 13 14 15 16 17\n"
                      "GROUNDOB TANK\n"
                      "NUMGDREC 1 0\n"
                      "1\n0 0 0 0 0 0\n0 5\n0.1 0.2 0.3\n"))
        << log.AllText();
    AvRecord<AvFlightRecord> *r = Sim().GetAirplaneById(0)->GetRecord();
    // Three samples of version 0 less the one with a repeated time, plus one each of versions 1
    // and 2: 3 - 1 + 1 + 1 = 4.
    ASSERT_EQ(4, r->GetNumElement());
    double t;
    const AvFlightRecord *s0 = r->GetElement(t, 0);
    EXPECT_EQ(1, s0->flags);  // any afterburner number gives flag 1
    // Version 0 carries no load factor, so the sample holds a value above avNoLoadFactor that
    // marks it as missing.
    EXPECT_GT(s0->g, avNoLoadFactor);
    EXPECT_EQ(0, r->GetElement(t, 1)->flags);
    // The last value of version 1 is the elevator trim. The bomb bay door comes only with version
    // 2, as its last value 17, and is 0 before that.
    EXPECT_EQ(14, r->GetElement(t, 2)->elevatorTrim);
    EXPECT_EQ(0, r->GetElement(t, 2)->bombBayDoor);
    EXPECT_EQ(17, r->GetElement(t, 3)->bombBayDoor);
    const AvGroundRecord *g = Sim().GetGroundById(0)->GetRecord()->GetElement(t, 0);
    // A ground sample of version 0 has only three mount angles, and they belong to the cannon.
    EXPECT_FLOAT_EQ(0.1f, g->cannonAttitude[0]);
}

TEST_F(FlightFileTest, MalformedFilesStopWithTheFileAndLine)
{
    const struct {
        const char *text;
        // Lines count from 1. When the file ends too early, the line reported is one past the
        // last: the huge count has three lines of text and fails at 4. It must fail by running out
        // of lines, not by reserving room for 2000000000 samples.
        int line;
    } cases[] = {
        {"REM\nNOSUCHWORD 1\n", 2},
        {"ZAVVERSI 20060829\n", 1},
        {"AIRPLANE JET FALSE\nNUMRECOR 1 3\n1\n1 2 3\n", 4},            // short values line
        {"AIRPLANE JET FALSE\nNUMRECOR 1 7\n", 2},                      // unknown version
        {"AIRPLANE JET FALSE\nNUMRECOR 2000000000 3\n1\n", 4},          // huge count: the file ends
        {"AIRPLANE JET FALSE\nNUMRECOR -1 3\n", 2},
        {"AIRPLANE JET FALSE\nNUMRECOR 1 3\n1\n1 2 3 0 0 0 1\n1 0 0 0 0 0 0 0 0 9 0 0 0 0 0 0 0 0\n43\n", 6},
        {"AIRPLANE JET FALSE\nNUMRECOR 1 3\nx\n", 3},
        {"GNDPOSIT 1m 2m 3m\n", 1},  // no ground object
        {"FIELDNAM F 0 0\n", 1},
        {"FIELDNAM F 0 0 nan 0 0 0 FALSE\n", 1},  // a field number not finite
        {"FIELDNAM F 0 1e999 0 0 0 0 FALSE\n", 1},
        {"FIELDNAM F 0 0 1x 0 0 0 FALSE\n", 1},  // or malformed
        {"FIELDNAM F 0 0 2e9 0 0 0 FALSE\n", 1},  // or beyond what the writer's form keeps
        {"INTENTIO\n", 1},
        {"AIRPLANE JET FALSE\nIDENTIFY 4\n", 2},  // no line writes it back
        {"GROUNDOB TANK\nIDENTIFY -1\n", 2},
        {"GROUNDOB TANK\nIDENTIFY 1x\n", 2},
    };
    for (const auto &c : cases) {
        // Cleared so that the last entry looked at below belongs to this case.
        log.Clear();
        EXPECT_EQ(0, Read(c.text)) << c.text;
        ASSERT_GE(log.Errors(), 1) << c.text;
        // The check above makes sure there is an entry, as back() needs one.
        const auto &e = log.Entries().back();
        EXPECT_NE(std::string::npos, e.source.find("in.txt")) << c.text;
        EXPECT_EQ(c.line, e.line) << c.text << log.AllText();
        world.TerminateSimulation();
    }
}

TEST_F(FlightFileTest, AStaticObjectFileCannotAddAFieldAndIsPlacedByItsField)
{
    // The third line names the very field that reads this file. If it were obeyed, G would read
    // static.txt, which would add G again without end.
    folder.Write("static.txt", "GROUNDOB TANK\nGNDPOSIT 100m 0m 0m\nFIELDNAM G 0 0 0 0 0 0\n");
    world.AddFieldTemplate("G", "f.fld", "f.stp", "static.txt");
    world.PrepareSimulation();
    ASSERT_NE(nullptr, world.AddField("G", KwVec3(1000, 0, 0), KwAttitude(0, 0, 0), 1, ~0u));
    EXPECT_EQ(1, Sim().GetNumField());
    ASSERT_EQ(1, Sim().GetNumGround());
    // The object's own 100 m are taken relative to the field at 1000 m, which gives 1100 m.
    EXPECT_EQ(KwVec3(1100, 0, 0), Sim().GetGroundById(0)->GetPosition());
    // The refused line is reported with its number, while the object read before it stays.
    EXPECT_NE(std::string::npos, log.AllText().find("static.txt(3)")) << log.AllText();
}

// The weapon and explosion sections of a flight file are read with the
// objects they name and written again byte for byte; a malformed entry is
// refused with the file and its line.
TEST_F(FlightFileTest, WeaponAndExplosionRecordsReadAndWrittenAgain)
{
    // A file names objects by their place in it, such as A0 and G0, because search keys are only
    // good for one run.
    const std::string records =
        "BULRECOR\n"
        "VERSION 3\n"
        "NUMRECO 2\n"
        "1.5 1 10.00 1000.00 20.00 0.100 0.000 0.000\n"
        "250.00 5000.00 12 A0\n"
        "1020.00 1.57 0.52 -1\n"
        "2.5 2 10.00 1000.00 20.00 0.100 0.000 0.000\n"
        "250.00 5000.00 12 A0\n"
        "340.00 1.57 0.35 0\n"
        "KILLCREDIT 1 1\n"
        "2 A0 G0 100.0 0.0 200.0 9.0\n"
        "ENDRECO\n"
        "EXPRECOR\n"
        "VERSION 2\n"
        "NUMRECO 1\n"
        "9 100.00 0.00 200.00 10.00 1.00 25.00 A0 1\n"
        "ENDRECO\n";
    // The situation comes first, as the records refer to the airplane and the ground object it
    // makes.
    ASSERT_EQ(1, Read(kSituation + records)) << log.AllText();
    AvWeaponHolder &w = *Sim().GetWeaponStore();
    ASSERT_EQ(2, w.GetStoredRecord()->GetNumElement());
    double t;
    // The second weapon's last number is 0, the first ground object. The reader turns it into that
    // object's search key, and the writer has to turn it back.
    EXPECT_EQ(Sim().GetGroundById(0)->GetSearchKey(), w.GetStoredRecord()->GetElement(t, 1)->target);
    ASSERT_EQ(1, w.GetKillCredits().GetN());
    EXPECT_EQ(1, Sim().GetExplosionStore()->GetStoredRecord()->GetNumElement());

    ASSERT_EQ(1, world.Save(folder.File("out1.txt").c_str(), AvFlightFilePrecision()));
    const std::string first = folder.ReadText("out1.txt");
    // The sections must appear in one piece and unchanged, so the input above is already in the
    // writer's own number format.
    EXPECT_NE(std::string::npos, first.find(records)) << first;
    world.TerminateSimulation();
    ASSERT_EQ(1, world.Load("out1.txt")) << log.AllText();
    ASSERT_EQ(1, world.Save(folder.File("out2.txt").c_str(), AvFlightFilePrecision()));
    EXPECT_EQ(first, folder.ReadText("out2.txt"));
    EXPECT_EQ(0, log.Errors()) << log.AllText();

    // Kind 42 does not exist. The entry stands on the fourth line, and that is the line the error
    // must name.
    folder.Write("bad.txt", "BULRECOR\nVERSION 3\nNUMRECO 1\n1 42 0 0 0 0 0 0\n");
    EXPECT_EQ(0, world.ReadFlightFile("bad.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0)));
    const aerotest::CaptureLog::Entry *e = log.FindError("Unknown weapon kind");
    ASSERT_NE(nullptr, e) << log.AllText();
    EXPECT_EQ(4, e->line);
    log.Clear();
}

TEST_F(FlightFileTest, ASecondReadSettlesOnlyItsOwnAirplanes)
{
    ASSERT_EQ(1, Read("FIELDNAM F 0 0 0 0 0 0 FALSE\nAIRPLANE JET FALSE\nSTARTPOS 0 \"RW 18\"\n"));
    AvAirplane *first = Sim().GetAirplaneById(0);
    // Moves the airplane away from its start position. If the second read settled all airplanes
    // again, this one would be back at z = 100.
    first->GetProperty().SetPosition(KwVec3(0, 500, 0));  // flying on
    folder.Write("more.txt", "AIRPLANE JET FALSE\nSTARTPOS 0 \"RW 18\"\n");
    ASSERT_EQ(1, world.ReadFlightFile("more.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0)));
    EXPECT_EQ(KwVec3(0, 500, 0), first->GetPosition());
    EXPECT_NEAR(100.0, Sim().GetAirplaneById(1)->GetPosition().z(), 1e-9);
}

TEST_F(FlightFileTest, TheMissionGoalTravelsInTheFile)
{
    // The second line shows that the words of a goal are also read in lower case.
    ASSERT_EQ(1, Read("MSSNGOAL TEXT \"Hold the bridge, then land\"\n"
                      "MSSNGOAL land rgn \"Apron East\" CARRIER \"Big Deck\"\n"
                      "MSSNGOAL DEFPRMGND 2\n"
                      "MSSNGOAL DESTROYAIR \"ace\"\n"
                      "MSSNGOAL DESTROYALLAIR\n"
                      "MSSNGOAL DURATION 60\n"
                      "AIRPLANE JET TRUE\n"))
        << log.AllText();
    AvMissionGoal &g = Sim().GetMissionGoal();
    // The comparison is exact, so the text and the duration must set no flag here; they are
    // checked by their own fields below.
    EXPECT_EQ(AVGOAL_LAND | AVGOAL_DEFEND_PRIMARY_GROUND | AVGOAL_DESTROY_AIRPLANE | AVGOAL_DESTROY_ALL_AIRPLANE,
              g.flags);
    ASSERT_EQ(1, g.texts.GetN());
    EXPECT_STREQ("Hold the bridge, then land", g.texts[0].GetArray());
    EXPECT_STREQ("Apron East", g.landingRegion.GetArray());
    EXPECT_STREQ("Big Deck", g.landingCarrier.GetArray());
    EXPECT_EQ(2, g.defendPrimaryCount);
    EXPECT_DOUBLE_EQ(60.0, g.duration);
    // A tag that could end its word or its line is written cleaned.
    g.destroyAirplane.Set("the \"ace\"\nAIRPLANE JET TRUE");

    AvFlightFilePrecision p;
    ASSERT_EQ(1, world.Save(folder.File("out1.txt").c_str(), p));
    const std::string first = folder.Read("out1.txt");
    // The two quotes and the line feed each become an underscore, which leaves the rest of the tag
    // inside its word.
    EXPECT_NE(std::string::npos, first.find("MSSNGOAL DESTROYAIR \"the _ace__AIRPLANE JET TRUE\"")) << first;
    AvWorld again;
    again.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
    ASSERT_EQ(1, again.Load("out1.txt")) << log.AllText();
    // Had the line feed in the tag survived, the file would hold a second AIRPLANE line and this
    // count would be 2.
    EXPECT_EQ(1, again.GetSimulation()->GetNumAirplane());
    ASSERT_EQ(1, again.Save(folder.File("out2.txt").c_str(), p));
    EXPECT_EQ(first, folder.Read("out2.txt"));
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(FlightFileTest, ABadMissionGoalLineStopsTheRead)
{
    // DEFGND stands on the second line, so the number in the log shows that the goal's own line is
    // reported and not the start of the file.
    EXPECT_EQ(0, Read("REM\nMSSNGOAL DEFGND\n"));  // a tag is needed
    ASSERT_GE(log.Errors(), 1);
    EXPECT_EQ(2, log.Entries().back().line);
    EXPECT_NE(std::string::npos, log.AllText().find("Error in mission goal description")) << log.AllText();
}

// Every line the writers know: each written keyword of the flight file's
// tables has its line (the intention blocks need the autopilots, and are
// tested with them), and what is written reads back into the same file.
TEST_F(FlightFileTest, EveryWrittenKeywordReadsBackIntoTheSameFile)
{
    // Replaces the fixture's field with one that has a path tagged ROAD. The field file is read
    // when the field is added, not when its template is, so the change is in time for the MOTNPATH
    // line below.
    folder.Write("f.fld", "FIELD\nPST\nPNT 0 0 0\nPNT 10 0 0\nTAG \"ROAD\"\nEND\nENDF\n");
    // Follows directly on the situation, whose last object is the tank, so MOTNPATH applies to the
    // tank.
    const std::string more =
        "MSSNGOAL TEXT \"brief\"\nMSSNGOAL SURVIVE\nMOTNPATH ROAD TRUE\n"
        "BULRECOR\nVERSION 3\nNUMRECO 1\n1.5 1 10.00 1000.00 20.00 0.100 0.000 0.000\n250.00 5000.00 12 A0\n"
        "1020.00 1.57 0.52 -1\nKILLCREDIT 1 1\n2 A0 G0 100.0 0.0 200.0 9.0\nENDRECO\n"
        "EXPRECOR\nVERSION 2\nNUMRECO 1\n9 100.00 0.00 200.00 10.00 1.00 25.00 A0 1\nENDRECO\n"
        "CLOUDCFG\n1\n3\n200 200 200\n0 1000 0\n100 1000 0\n0 1000 100\n"
        "SLDCLOUD\n0 1\nSurf\nV 0 1000 0 R\nV 100 1000 0 R\nV 0 1100 0 R\nV 0 1000 100 R\n"
        "F\nV 0 1 2\nE\nF\nV 0 1 3\nE\nF\nV 0 2 3\nE\nF\nV 1 2 3\nE\nE\n";
    ASSERT_EQ(1, Read(kSituation + more)) << log.AllText();
    ASSERT_EQ(1, world.Save(folder.File("out1.txt").c_str(), AvFlightFilePrecision()));
    const std::string first = folder.Read("out1.txt");
    // Keywords that the writer is not expected to put out for this situation.
    const int notWritten[] = {KWFLIGHTKEY_REM,      KWFLIGHTKEY_PLAYRPLN, KWFLIGHTKEY_PLAYRPOS, KWFLIGHTKEY_GDINTENT,
                              KWFLIGHTKEY_MESSAGE_, KWFLIGHTKEY_CAMERA__, KWFLIGHTKEY_SHOWINFO, KWFLIGHTKEY_EXTRAFNC,
                              KWFLIGHTKEY_INTENTIO};
    for (int k = 0; k < KWFLIGHTKEY_COUNT; ++k) {
        const bool written = std::find(std::begin(notWritten), std::end(notWritten), k) == std::end(notWritten);
        // Checks both ways: a keyword in the list must be missing from the file and each other one
        // must have its line. A new keyword therefore fails here until it is written and covered
        // by the input, or is listed above.
        EXPECT_EQ(written, aerotest::HasLine(first, KwFlightFileKeywordText(k))) << KwFlightFileKeywordText(k);
    }
    // The weapon and explosion sections take their keywords from a table of their own.
    for (int k = 0; k < AVRECORDLINE_COUNT; ++k) {
        EXPECT_TRUE(aerotest::HasLine(first, AvRecordLineKeyword(k))) << AvRecordLineKeyword(k);
    }
    world.TerminateSimulation();
    ASSERT_EQ(1, world.Load("out1.txt")) << log.AllText();
    ASSERT_EQ(1, world.Save(folder.File("out2.txt").c_str(), AvFlightFilePrecision()));
    EXPECT_EQ(first, folder.Read("out2.txt"));
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A field's ground-object list, written by the library with the flight
// file's keywords, reads back as the objects it lists.
TEST_F(FlightFileTest, AFieldsGroundObjectListReadsBackAsItsObjects)
{
    folder.Write("f.fld", "FIELD\nPST\nPNT 0 0 0\nPNT 10 0 0\nTAG \"ROAD\"\nEND\nENDF\n");
    ASSERT_EQ(1, Read("FIELDNAM F 0 0 0 0 0 0 FALSE\n")) << log.AllText();
    KwScenery top;
    // The scenery creates the object and keeps it; the test only fills it in.
    KwSceneryGndObj *tank = top.CreateGndObj();
    tank->SetObjectName("TANK");
    tank->Position() = KwVec3(100, 0, 250);
    tank->Attitude() = KwAttitude(0.5, 0, 0);
    tank->SetIff(1);
    tank->SetId(3);
    tank->SetTag("GATE");
    tank->SetPmtFlag(1);
    tank->SetFlags(5);
    // The path is stored by name and has to be found in the field read above, so the field must be
    // in the simulation before the list is read.
    tank->SetMotionPathName("ROAD");
    tank->SetMpsFlag(1);
    ASSERT_EQ(KWOK, top.SaveGroundObjectList(folder.File("gob.txt").c_str()));
    ASSERT_EQ(1, world.ReadFlightFile("gob.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1)) << log.AllText();
    ASSERT_EQ(1, Sim().GetNumGround());
    const AvGround *g = Sim().GetGroundById(0);
    EXPECT_EQ(1, g->iff);
    // The id given in the scenery is kept with the placement, apart from the simulation's own
    // numbering, in which this object is 0.
    EXPECT_EQ(3, g->placement.sceneryId);
    EXPECT_STREQ("GATE", g->placement.tag.GetArray());
    EXPECT_EQ(1, g->primaryTarget);
    EXPECT_EQ(5, g->objectFlags);
    EXPECT_NE(nullptr, g->path.motionPath);
    EXPECT_EQ(1, g->path.motionPathOption);
    EXPECT_NEAR(0.0, (g->GetPosition() - KwVec3(100, 0, 250)).Length(), 1e-9);
    // The angle has passed through text, so it is compared with a wider tolerance than the
    // position.
    EXPECT_NEAR(0.5, g->GetAttitude().h(), 1e-4);
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A save that cannot be written whole says so: a full medium, and a target
// that cannot be created.
TEST_F(FlightFileTest, AFailedSaveIsReported)
{
    ASSERT_EQ(1, Read("AIRPLANE JET TRUE\n"));
    // The folders do not exist, so the save fails when the file is to be created.
    const std::string missing = folder.File("no/such/folder/out.txt");
    EXPECT_EQ(0, world.Save(missing.c_str(), AvFlightFilePrecision()));
#ifndef _WIN32
    // Cleared so that the error searched for below can only come from the second save.
    log.Clear();
    // This device can be opened but refuses the data as if the disk were full. Buffered output may
    // notice that only when it is flushed or closed, so the writer has to check those results too.
    EXPECT_EQ(0, world.Save("/dev/full", AvFlightFilePrecision()));
    EXPECT_NE(nullptr, log.FindError("/dev/full")) << log.AllText();
#endif
}

}  // namespace
