// Intention blocks: every class written and read back the same, the
// reader's rules for classes and refinements, malformed blocks refused with
// the file and line, and blocks carried by flight files.

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "autopilot/avdogfight.h"
#include "autopilot/avformation.h"
#include "autopilot/avgroundattack.h"
#include "autopilot/avgotoposition.h"
#include "core/kwconstants.h"
#include "autopilot/avhovering.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avtakeoff.h"
#include "autopilot/avverticallanding.h"
#include "simulation/avintentionhook.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tests/autopilot/flightfixture.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/records/avintentionkeys.h"

namespace {

class Intention : public testing::Test
{
protected:
    Intention() : folder("intention")
    {
    }
    // The block as the writer writes it.
    std::string Written(const AvAutopilot &a)
    {
        const std::string path = folder.File("out.txt");
        FILE *fp = fopen(path.c_str(), "w");
        a.SaveIntentionBlock(fp, nullptr);
        fclose(fp);
        return folder.ReadText("out.txt");
    }
    // Reads the text after its first line ("INTENTIO"): the status, the
    // autopilot made (owned by the test) and the lines read.
    int Read(const std::string &text, std::unique_ptr<AvAutopilot> &made, int *lines = nullptr)
    {
        folder.Write("in.txt", text);
        FILE *fp = fopen(folder.File("in.txt").c_str(), "r");
        char first[64];
        if (text.compare(0, 8, "INTENTIO") == 0 && fgets(first, sizeof first, fp) == nullptr) {
            ADD_FAILURE();
        }
        int lineNo = 1;
        AvAutopilot *a = nullptr;
        const int ok = AvAutopilot::ReadIntention(a, fp, "in.txt", lineNo);
        fclose(fp);
        made.reset(a);
        if (lines != nullptr) {
            *lines = lineNo;
        }
        return ok;
    }
    aerotest::ScratchFolder folder;
    aerotest::CaptureLog log;
};

// Each class with settings away from its defaults: what is read back writes
// the same block again.
TEST_F(Intention, EveryClassReadsBackAsItWasWritten)
{
    AvAutopilot plain;
    plain.minimumAltitude = 123.456;
    AvGotoPosition go;
    go.targetPosition = KwVec3(1234.5, 678.25, -9876.125);
    AvTakeOffAutopilot takeOff;
    takeOff.climbOutAltitude = 1500.0;
    AvHoveringAutopilot hover;
    hover.positionCaptured = 1;
    hover.hoverPosition = KwVec3(10.5, 20.25, -30.125);
    AvHoveringAutopilot hoverNotYet;
    AvVerticalLandingAutopilot vertical;
    AvFormation formation;
    formation.leaderId = 3;
    formation.slotPosition = KwVec3(12.5, -2.25, -14.75);
    formation.AddTransition(KwVec3(1, 2, 3));
    formation.AddTransition(KwVec3(-4.5, 5.25, -6));
    formation.AddAfterEntry(2, KwVec3(7, 8, 9));
    formation.syncTriggers = 0;
    AvLandingAutopilot landing;
    landing.minimumAltitude = 500.0;
    landing.checkRunwayClear = 0;
    landing.useClearingPath = 1;
    AvDogfight hold, circle, wait;
    hold.gLimit = 7.5;
    hold.breakAngle = KW_PI / 6.0;  // 30 degrees
    hold.mode = AVDOGFIGHT_HOLD_UNTIL_NEAR;
    hold.holdValue = 2000.0;
    hold.keys.pendingFriendId = 3;
    circle.mode = AVDOGFIGHT_CIRCLE_UNTIL_NEAR;
    circle.holdValue = 1500.25;
    wait.mode = AVDOGFIGHT_WAIT;
    wait.holdValue = 12.5;
    AvGroundAttack attack, named;
    named.targetName.Set("TANK 7");
    named.evasive = 0;
    named.releaseAltitude = 2500.5;
    const AvAutopilot *all[] = {&plain,     &go,   &takeOff, &hover, &hoverNotYet, &vertical, &formation,
                                &landing,   &hold, &circle,  &wait,  &attack,      &named};
    for (const AvAutopilot *a : all) {
        const std::string text = Written(*a);
        std::unique_ptr<AvAutopilot> back;
        ASSERT_EQ(KWOK, Read(text, back)) << text << log.AllText();
        ASSERT_NE(nullptr, back) << text;
        EXPECT_EQ(a->GetType(), back->GetType()) << text;
        EXPECT_EQ(a->minimumAltitude, back->minimumAltitude) << text;
        EXPECT_EQ(text, Written(*back));
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// The blocks of every class hold every keyword of the intention table but
// the air show's, which nothing writes.
TEST_F(Intention, EveryWrittenKeywordIsInTheTable)
{
    AvHoveringAutopilot hover;
    hover.positionCaptured = 1;
    AvFormation formation;
    formation.AddTransition(KwVec3(1, 2, 3));
    formation.AddAfterEntry(2, KwVec3(7, 8, 9));
    const std::unique_ptr<AvAutopilot> all[] = {
        std::make_unique<AvAutopilot>(),       std::make_unique<AvGotoPosition>(),
        std::make_unique<AvTakeOffAutopilot>(), std::make_unique<AvVerticalLandingAutopilot>(),
        std::make_unique<AvLandingAutopilot>()};
    std::string text = Written(hover) + Written(formation);
    for (const auto &a : all) {
        text += Written(*a);
    }
    AvGroundAttack named;
    named.targetName.Set("TANK1");
    named.evasive = 0;
    named.releaseAltitude = 2000.0;
    text += Written(AvDogfight()) + Written(named);
    const int notFlown[] = {AVINTENTIONKEY_AIRSHOW_};
    for (int k = 0; k < AVINTENTIONKEY_COUNT; ++k) {
        const bool written = std::find(std::begin(notFlown), std::end(notFlown), k) == std::end(notFlown);
        const std::string line = std::string("\n") + AvIntentionKeywordText(k);
        EXPECT_EQ(written, text.find(line + " ") != std::string::npos || text.find(line + "\n") != std::string::npos)
            << AvIntentionKeywordText(k) << "\n" << text;
    }
}

// A take-off keeps its altitude and a hover its point (both were lost by
// the original format).
TEST_F(Intention, TakeOffAndHoverKeepTheirState)
{
    AvTakeOffAutopilot takeOff;
    takeOff.climbOutAltitude = 1500.0;
    EXPECT_EQ("INTENTIO\nMINIALTI 330\nTAKEOFF_ 1500m\nENDINTEN\n", Written(takeOff));
    std::unique_ptr<AvAutopilot> back;
    ASSERT_EQ(KWOK, Read("INTENTIO\nHOVER___ 1.5 2 3\nENDINTEN\n", back));
    ASSERT_EQ(AVAUTOPILOT_HOVERING, back->GetType());
    AvHoveringAutopilot &h = static_cast<AvHoveringAutopilot &>(*back);
    EXPECT_EQ(1, h.positionCaptured);
    EXPECT_EQ(KwVec3(1.5, 2, 3), h.hoverPosition);
}

TEST_F(Intention, TheReaderFollowsItsKeywordRules)
{
    struct Row
    {
        const char *name, *text;
        int type;  // -1: no autopilot
        double minimumAltitude;
    } rows[] = {
        {"MINIALTI applies", "MINIALTI 500\nGOTOPOSI 1 2 3\nENDINTEN\n", AVAUTOPILOT_GOTOPOSITION, 500},
        {"without MINIALTI 300", "GOTOPOSI 1 2 3\nENDINTEN\n", AVAUTOPILOT_GOTOPOSITION, 300},
        {"a prefix is the keyword", "GOTOPOSIX 1 2 3\nENDINTEN\n", AVAUTOPILOT_GOTOPOSITION, 300},
        {"the last class wins", "VERTLAND\nNOTHING_\nENDINTEN\n", AVAUTOPILOT_BASE, 300},
        {"no class", "MINIALTI 500\nENDINTEN\n", -1, 0},
        {"air show ends the class", "FORMATIO 1 0 0 0\nAIRSHOW_\nENDINTEN\n", -1, 0},
        {"unknown lines and blanks skipped", "\nWHATEVER 1\n  \nVERTLAND\nENDINTEN\n",
         AVAUTOPILOT_VERTICALLANDING, 300},
        {"refinement before its class ignored", "FOM_TRNS 1 2 3\nFORMATIO 1 0 0 0\nENDINTEN\n",
         AVAUTOPILOT_FORMATION, 300},
    };
    for (const Row &r : rows) {
        std::unique_ptr<AvAutopilot> back;
        ASSERT_EQ(KWOK, Read(r.text, back)) << r.name;
        if (r.type < 0) {
            EXPECT_EQ(nullptr, back) << r.name;
            continue;
        }
        ASSERT_NE(nullptr, back) << r.name;
        EXPECT_EQ(r.type, back->GetType()) << r.name;
        EXPECT_EQ(r.minimumAltitude, back->minimumAltitude) << r.name;
        if (r.type == AVAUTOPILOT_FORMATION) {
            EXPECT_EQ(0, static_cast<AvFormation &>(*back).numTransitions) << r.name;
        }
    }
}

TEST_F(Intention, TheTakeOffAltitudeTakesAUnitOrMetres)
{
    const struct
    {
        const char *word;
        double metres;
    } rows[] = {{"1000ft", 304.8}, {"1500", 1500.0}, {"2km", 2000.0}};
    for (const auto &r : rows) {
        std::unique_ptr<AvAutopilot> back;
        ASSERT_EQ(KWOK, Read(std::string("TAKEOFF_ ") + r.word + "\nENDINTEN\n", back)) << r.word;
        ASSERT_EQ(AVAUTOPILOT_TAKEOFF, back->GetType());
        EXPECT_NEAR(r.metres, static_cast<AvTakeOffAutopilot &>(*back).climbOutAltitude, 1e-9) << r.word;
    }
}

// A formation takes four slot changes; a fifth is dropped with a warning.
TEST_F(Intention, TheFormationQueueIsBounded)
{
    std::unique_ptr<AvAutopilot> back;
    ASSERT_EQ(KWOK, Read("FORMATIO 0 1 2 3\nFOM_TRNS 1 0 0\nFOM_TRNS 2 0 0\nFOM_TRNS 3 0 0\nFOM_TRNS 4 0 0\n"
                         "FOM_TRNS 5 0 0\nENDINTEN\n",
                         back));
    AvFormation &f = static_cast<AvFormation &>(*back);
    EXPECT_EQ(AVFORMATION_MAX_TRANSITIONS, f.numTransitions);
    EXPECT_EQ(KwVec3(4, 0, 0), f.transitions[3]);
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ(KWLOG_WARNING, log.Entries()[0].level);
    EXPECT_EQ(7, log.Entries()[0].line);
    EXPECT_EQ(KWERR, f.AddTransition(KwVec3(6, 0, 0)));
}

// A line too short for its keyword, a word that is not the number it must
// be, or the end of the file inside the block: one error naming the line,
// and no autopilot.
// The dogfight's words by their first letter in either case; the ground
// attack's refinements only after its class line, lengths with their unit.
TEST_F(Intention, TheCombatLinesSetTheirFields)
{
    std::unique_ptr<AvAutopilot> back;
    ASSERT_EQ(KWOK, Read("INTENTIO\nDOGFIGHT g5 b45 f2 w12\nENDINTEN\n", back)) << log.AllText();
    ASSERT_EQ(AVAUTOPILOT_DOGFIGHT, back->GetType());
    const AvDogfight &d = static_cast<const AvDogfight &>(*back);
    EXPECT_EQ(5.0, d.gLimit);
    EXPECT_NEAR(KW_PI / 4.0, d.breakAngle, 1e-6);
    EXPECT_EQ(2, d.keys.pendingFriendId);
    EXPECT_EQ(AVDOGFIGHT_WAIT, d.mode);
    EXPECT_EQ(12.0, d.holdValue);
    ASSERT_EQ(KWOK, Read("INTENTIO\nDOGFIGHT S1000ft\nENDINTEN\n", back));
    EXPECT_EQ(AVDOGFIGHT_CIRCLE_UNTIL_NEAR, static_cast<const AvDogfight &>(*back).mode);
    EXPECT_NEAR(304.8, static_cast<const AvDogfight &>(*back).holdValue, 1e-9);

    ASSERT_EQ(KWOK, Read("INTENTIO\nGNDTARGT EARLY\nNOEVASIV\nGNDATACK\nGNDTARGT TANK1\nBOMBRALT 5000ft\n"
                         "ENDINTEN\n",
                         back));
    ASSERT_EQ(AVAUTOPILOT_GROUNDATTACK, back->GetType());
    const AvGroundAttack &g = static_cast<const AvGroundAttack &>(*back);
    EXPECT_STREQ("TANK1", g.targetName.GetArray());
    EXPECT_EQ(1, g.evasive);  // NOEVASIV came before the class line
    EXPECT_NEAR(1524.0, g.releaseAltitude, 1e-9);
    ASSERT_EQ(KWOK, Read("INTENTIO\nGNDATACK\nNOEVASIV\nDOGFIGHT\nGNDTARGT LATE\nENDINTEN\n", back));
    EXPECT_EQ(AVAUTOPILOT_DOGFIGHT, back->GetType());  // the refinement lost its class
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// Target names as the block's lines give them: each is kept so that the
// block writes it back in a word that reads back whole, and the block
// written again is the same.
TEST_F(Intention, TargetNamesReadBackWhole)
{
    // With its last byte, this name takes the rest of a 255-character line but
    // one: in quotes it would not fit, so the byte goes.
    const std::string longName(244, 'T');
    struct Row {
        std::string line;
        std::string kept;
        std::string written;
    } rows[] = {
        {"GNDTARGT TANK\xe9 x", "TANK\xe9", "GNDTARGT \"TANK\xe9\""},  // a last high byte needs quotes
        {"GNDTARGT \"TANK 7\"", "TANK 7", "GNDTARGT \"TANK 7\""},
        {"GNDTARGT AB\"C", "AB\"C", "GNDTARGT AB\"C"},
        {"GNDTARGT A\"B\x82 x", "A_B\x82", "GNDTARGT \"A_B\x82\""},  // no quote within quotes
        {"GNDTARGT " + longName + "\x82 x", longName, "GNDTARGT " + longName},
    };
    for (const Row &r : rows) {
        std::unique_ptr<AvAutopilot> back;
        ASSERT_EQ(KWOK, Read("INTENTIO\nGNDATACK\n" + r.line + "\nENDINTEN\n", back)) << r.line << log.AllText();
        ASSERT_EQ(AVAUTOPILOT_GROUNDATTACK, back->GetType());
        EXPECT_EQ(r.kept, static_cast<const AvGroundAttack &>(*back).targetName.GetArray()) << r.line;
        const std::string text = Written(*back);
        EXPECT_NE(std::string::npos, text.find("\n" + r.written + "\n")) << text;
        std::unique_ptr<AvAutopilot> again;
        ASSERT_EQ(KWOK, Read(text, again)) << text;
        EXPECT_EQ(r.kept, static_cast<const AvGroundAttack &>(*again).targetName.GetArray()) << r.line;
        EXPECT_EQ(text, Written(*again));
    }
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

TEST_F(Intention, MalformedBlocksAreRefusedWithTheirLine)
{
    const struct
    {
        const char *text;
        int line;
    } rows[] = {
        {"GOTOPOSI 1 2\nENDINTEN\n", 2},
        {"MINIALTI\nENDINTEN\n", 2},
        {"MINIALTI abc\nENDINTEN\n", 2},
        {"MINIALTI 1e999\nENDINTEN\n", 2},
        {"GOTOPOSI 1 2 1e300\nENDINTEN\n", 2},
        {"NOTHING_\nFORMATIO 3 1 2\nENDINTEN\n", 3},
        {"FORMATIO x 1 2 3\nENDINTEN\n", 2},
        {"FORMATIO 1 0 0 0\nFOM_TRNS 1 2\nENDINTEN\n", 3},
        {"FORMATIO 1 0 0 0\nFOM_AFTR 1 2 3\nENDINTEN\n", 3},
        {"FORMATIO 1 0 0 0\nFOM_SYNC\nENDINTEN\n", 3},
        {"FORMATIO 1 0 0 0\nFOM_SYNC MAYBE\nENDINTEN\n", 3},
        {"GOTOPOSI 1 2 3x\nENDINTEN\n", 2},
        {"TAKEOFF_\nENDINTEN\n", 2},
        {"TAKEOFF_ 12zz\nENDINTEN\n", 2},
        {"TAKEOFF_ nan\nENDINTEN\n", 2},
        {"TAKEOFF_ 1e999\nENDINTEN\n", 2},
        {"GOTOPOSI 1 -inf 3\nENDINTEN\n", 2},
        {"GOTOPOSI 1 2 2e9\nENDINTEN\n", 2},
        {"FORMATIO 1x 0 0 0\nENDINTEN\n", 2},
        {"FORMATIO 4294967297 0 0 0\nENDINTEN\n", 2},
        {"HOVER___ 1 2\nENDINTEN\n", 2},
        {"LANDING_ 1\nENDINTEN\n", 2},
        {"LANDING_ 1 y\nENDINTEN\n", 2},
        {"GNDTARGT\nENDINTEN\n", 2},
        {"DOGFIGHT Gx\nENDINTEN\n", 2},
        {"DOGFIGHT G9 Q1\nENDINTEN\n", 2},
        {"DOGFIGHT Rfar\nENDINTEN\n", 2},
        {"DOGFIGHT F1.5\nENDINTEN\n", 2},
        {"DOGFIGHT W1e999\nENDINTEN\n", 2},
        {"GNDATACK\nBOMBRALT high\nENDINTEN\n", 3},
        {"NOTHING_\nMINIALTI 400\n", 3},
        {"", 1},
    };
    for (const auto &r : rows) {
        log.Clear();
        std::unique_ptr<AvAutopilot> back;
        EXPECT_EQ(KWERR, Read(std::string("INTENTIO\n") + r.text, back)) << r.text;
        EXPECT_EQ(nullptr, back) << r.text;
        ASSERT_GE(log.Errors(), 1) << r.text;
        EXPECT_EQ(r.line, log.Entries().back().line) << r.text << log.AllText();
        EXPECT_EQ("in.txt", log.Entries().back().source) << r.text;
    }
}

// ---- in flight files -----------------------------------------------------

// A data folder with one airplane type, made current so that list names
// resolve.
class FlightFileIntention : public testing::Test
{
protected:
    FlightFileIntention() : folder("intentionfile"), inFolder(folder.Path())
    {
        folder.Write("jet.dat", "IDENTIFY JET\nCATEGORY FIGHTER\nTHRMILIT 1000N\n");
        folder.Write("a.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nE\n");
        world.AddAirplaneTemplate("jet.dat", "a.srf", "a.srf", nullptr, nullptr);
    }
    int Read(const std::string &text)
    {
        folder.Write("in.txt", text);
        world.PrepareSimulation();
        return world.ReadFlightFile("in.txt", KwVec3(0, 0, 0), KwAttitude(0, 0, 0));
    }
    AvSimulation &Sim()
    {
        return *world.GetSimulation();
    }
    aerotest::InstalledAutopilots installed;
    aerotest::ScratchFolder folder;
    aerotest::InFolder inFolder;
    aerotest::CaptureLog log;
    AvWorld world;
};

const char kTwoJets[] =
    "AIRPLANE JET FALSE\n"
    "INTENTIO\nMINIALTI 250\nGOTOPOSI 100 2000 300\nENDINTEN\n"
    "AIRPLANE JET FALSE\n"
    "INTENTIO\nFORMATIO 0 -9 -1 -11\nFOM_TRNS 1 2 3\nFOM_SYNC FALSE\nENDINTEN\n"
    "AIRPLANE JET FALSE\n";

TEST_F(FlightFileIntention, AirplanesGetTheirAutopilotsAndKeepThemThroughASave)
{
    ASSERT_EQ(1, Read(kTwoJets)) << log.AllText();
    ASSERT_EQ(3, Sim().GetNumAirplane());
    AvAutopilot *go = Sim().GetAirplaneById(0)->GetAutopilot();
    ASSERT_NE(nullptr, go);
    EXPECT_EQ(AVAUTOPILOT_GOTOPOSITION, go->GetType());
    EXPECT_EQ(250.0, go->minimumAltitude);
    EXPECT_EQ(KwVec3(100, 2000, 300), static_cast<AvGotoPosition *>(go)->targetPosition);
    AvAutopilot *wing = Sim().GetAirplaneById(1)->GetAutopilot();
    ASSERT_NE(nullptr, wing);
    ASSERT_EQ(AVAUTOPILOT_FORMATION, wing->GetType());
    EXPECT_EQ(nullptr, Sim().GetAirplaneById(2)->GetAutopilot());

    // Once the wingman has found its leader it is saved with the leader's id.
    wing->MakeDecision(*Sim().GetAirplaneById(1), &Sim(), 0.025);
    EXPECT_EQ(Sim().GetAirplaneById(0)->GetSearchKey(), static_cast<AvFormation *>(wing)->GetLeaderKey());
    ASSERT_EQ(1, world.Save("saved.txt", AvFlightFilePrecision()));
    const std::string saved = folder.ReadText("saved.txt");
    EXPECT_NE(std::string::npos, saved.find("INTENTIO\nMINIALTI 250\nGOTOPOSI 100 2000 300\nENDINTEN\n")) << saved;
    EXPECT_NE(std::string::npos,
              saved.find("INTENTIO\nMINIALTI 300\nFORMATIO 0 -9.00 -1.00 -11.00\nFOM_TRNS 1.00 2.00 3.00\n"
                         "FOM_SYNC FALSE\nENDINTEN\n"))
        << saved;
    world.TerminateSimulation();
    ASSERT_EQ(1, world.Load("saved.txt")) << log.AllText();
    EXPECT_EQ(AVAUTOPILOT_GOTOPOSITION, Sim().GetAirplaneById(0)->GetAutopilot()->GetType());
    EXPECT_EQ(AVAUTOPILOT_FORMATION, Sim().GetAirplaneById(1)->GetAutopilot()->GetType());
    EXPECT_EQ(0, log.Errors()) << log.AllText();
}

// A bad block fails the file at its line; a block without an airplane too.
TEST_F(FlightFileIntention, ABadBlockFailsTheFileAtItsLine)
{
    EXPECT_EQ(0, Read("AIRPLANE JET FALSE\nINTENTIO\nGOTOPOSI 1\nENDINTEN\n"));
    EXPECT_EQ(3, log.Entries().back().line);
    EXPECT_EQ(0, Read("INTENTIO\nVERTLAND\nENDINTEN\n"));
    EXPECT_EQ(1, log.Entries().back().line);
}

// Without the autopilot library a program still reads flight files with
// blocks: the blocks are passed over and give no autopilot.
TEST_F(FlightFileIntention, WithoutTheAutopilotsBlocksArePassedOver)
{
    AvIntentionReader *installed = avIntentionReader.Set(nullptr);
    const int ok = Read(kTwoJets);
    avIntentionReader.Set(installed);
    ASSERT_EQ(1, ok) << log.AllText();
    ASSERT_EQ(3, Sim().GetNumAirplane());
    EXPECT_EQ(nullptr, Sim().GetAirplaneById(0)->GetAutopilot());
    EXPECT_EQ(nullptr, Sim().GetAirplaneById(1)->GetAutopilot());
    AvIntentionReader *again = avIntentionReader.Set(nullptr);
    EXPECT_EQ(0, Read("AIRPLANE JET FALSE\nINTENTIO\nVERTLAND\n"));
    avIntentionReader.Set(again);
    EXPECT_EQ(3, log.Entries().back().line);
}

}  // namespace
