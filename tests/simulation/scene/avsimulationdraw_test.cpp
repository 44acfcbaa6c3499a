// The frame drawing and overlay as calls to the drawing layer, read from the
// null layer's call log: the depth slices, an open child window in its own
// view, the sky and ground colours by day and night, who is drawn in the
// cockpit view, deck airplanes drawn once per slice, the frame rate, the
// weapons, explosions and mounted loads in their place among the passes,
// and the overlay's texts.

#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testnulllog.h"
#include "platform/null/avnulllog.h"
#include "simulation/avsimulation.h"
#include "tests/simulation/samplesimulation.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/data/avunits.h"
#include "tests/world/ground/carrierfixture.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplanestate.h"
#include "world/sky/avsmoketrail.h"
#include "world/objects/avvisual.h"
#include "world/seams/avwindow.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweaponshapes.h"

namespace {

std::vector<std::string> Details(const char *function)
{
    return aerotest::NullCalls(function);
}

int Count(const char *function)
{
    return (int)Details(function).size();
}

int HasText(const char *text)
{
    for (const std::string &d : Details("AvDrawString")) {
        if (d.find(text) != std::string::npos) {
            return 1;
        }
    }
    return 0;
}

// A player flying at 500 m and a carrier 5 km ahead with a second airplane
// parked on its deck, each airplane a one-triangle model.
class DrawTest : public testing::Test
{
protected:
    DrawTest() : folder("simdraw"), sim(nullptr)
    {
        folder.Write("a.srf", "SURF\nV -5 0 0\nV 5 0 0\nV 0 2 5\nF\nV 0 1 2\nE\nE\n");
        folder.Write("deck.srf", aerotest::DeckRectangle(-20, 20, -150, 150, 20));
        folder.Write("carrier.acp", folder.File("deck.srf") + "\n" + folder.File("deck.srf") + "\n" +
                                        folder.File("deck.srf") + "\ncarrier.dnm\n");
        visual = AvVisual::Create(folder.File("a.srf").c_str());
        AvAirplane source;
        source.GetProperty().SendCommand("HTRADIUS 10m");
        source.SetVisuals(visual, nullptr);
        player = sim.AddAirplane(source, 1, AvExistence::PeekNextSearchKey());
        player->GetProperty().SetPositionAndAttitude(KwVec3(0, 500, 0), KwAttitude(0, 0, 0));
        parked = sim.AddAirplane(source, 0, AvExistence::PeekNextSearchKey());
        parked->GetProperty().SetPositionAndAttitude(KwVec3(0, 21, 5000), KwAttitude(0, 0, 0));
        carrier = sim.AddGround(AvGround(), AvExistence::PeekNextSearchKey());
        carrier->SetPosition(KwVec3(0, 0, 5000));
        carrier->GetProperty().data.hitRadius = 200.0;
        EXPECT_EQ(1, carrier->GetProperty().LoadAircraftCarrier(folder.File("carrier.acp").c_str()));
        sim.ListAircraftCarrier(carrier);
        sim.GetCamera().SetTowerPosition(KwVec3(0, 100, 4700));
        sim.SetViewTarget(parked);
        AvNullLogClear();
    }
    ~DrawTest() override
    {
        delete visual;
    }
    void Frame(int mode, double dt = 0.02)
    {
        AvNullLogClear();
        sim.DrawFrame(&dt, 0, 0, mode);
    }
    aerotest::ScratchFolder folder;
    AvVisual *visual;
    AvSimulation sim;
    AvAirplane *player, *parked;
    AvGround *carrier;
};

TEST_F(DrawTest, DepthSlicesByQuality)
{
    const struct
    {
        int quality, mode;
        std::vector<std::string> perspectives;  // magnification left out
    } cases[] = {
        {0, AVVIEW_TOWER_NOZOOM, {"1 20000"}},
        {1, AVVIEW_TOWER_NOZOOM, {"200 20000", "1 201"}},
        {2, AVVIEW_TOWER_NOZOOM, {"400 20000", "100 401", "1 101"}},
        {3, AVVIEW_TOWER_NOZOOM, {"1000 20000", "500 1001", "300 501", "100 301", "1 101"}},
        {2, AVVIEW_COCKPIT, {"400 20000", "100 401", "0.1 101"}},  // only the cockpit begins at 0.1 m
    };
    for (const auto &c : cases) {
        sim.GetFlightConfig().zBufferQuality = c.quality;
        Frame(c.mode);
        std::vector<std::string> got = Details("AvSetPerspective");
        // The frame's own, the far one of the ground layer, the slices, the
        // default one after them.
        ASSERT_EQ(c.perspectives.size() + 3, got.size()) << c.quality;
        for (size_t i = 0; i < c.perspectives.size(); ++i) {
            double m, n, f;
            int cx, cy;
            ASSERT_EQ(5, sscanf(got[i + 2].c_str(), "%lf %lf %lf %d %d", &m, &n, &f, &cx, &cy));
            char text[64];
            snprintf(text, sizeof text, "%g %g", n, f);
            EXPECT_EQ(c.perspectives[i], text) << "quality " << c.quality << " slice " << i;
        }
        EXPECT_EQ(1, Count("AvShowFrame"));
    }
}

// A field's map pass is drawn with the lights and the ground tile the
// flight options ask for (GDTEXTURE, RLTEXTURE), set up before its flat
// drawings and set back after them.
TEST(FieldMapDraw, EachFieldsMapPassTakesTheTextureOptions)
{
    aerotest::SampleSimulation s;
    const struct {
        int groundTexture, lightTexture;
        const char *begin;
    } rows[] = {{1, 1, "AvBeginFieldMap 1 1"}, {0, 1, "AvBeginFieldMap 0 1"}, {1, 0, "AvBeginFieldMap 1 0"}};
    for (const auto &r : rows) {
        s.sim.GetFlightConfig().groundTexture = r.groundTexture;
        s.sim.GetFlightConfig().runwayLightTexture = r.lightTexture;
        AvNullLogClear();
        double dt = 0.02;
        s.sim.DrawFrame(&dt, 0, 0, AVVIEW_TOWER_NOZOOM);
        std::vector<std::string> pass;
        for (int i = 0; i < AvNullLogCount() && AvNullLogGet(i) != nullptr; ++i) {
            const AvNullCall &c = *AvNullLogGet(i);
            const std::string name = c.function;
            if (name == "AvBeginFieldMap") {
                pass.push_back(name + " " + c.detail);
            } else if (name == "KwScenery::DrawMap" || name == "AvEndFieldMap") {
                pass.push_back(name);
            }
        }
        EXPECT_EQ((std::vector<std::string>{r.begin, "KwScenery::DrawMap", "AvEndFieldMap"}), pass) << r.begin;
    }
}

// A window system whose second child window is open; it notes which
// window each selection makes the drawing target.
class OneChildOpen : public AvWindowSystem
{
public:
    int ChildWindowIsOpen(int index) override
    {
        return index == 1 ? 1 : 0;
    }
    int SelectChildWindow(int index) override
    {
        selections.push_back("child " + std::to_string(index));
        return index == 1 ? KWOK : KWERR;
    }
    int SelectMainWindow() override
    {
        selections.push_back("main");
        return KWOK;
    }
    std::vector<std::string> selections;
};

// The main window shows the requested view (the tower at 0 100 4700), an
// open child window its own view mode (30 m above and 10 m south of the
// player at 0 500 0), and the camera is put back to the main window's view
// afterwards.
TEST_F(DrawTest, AnOpenChildWindowShowsItsOwnViewAndTheCameraComesBack)
{
    OneChildOpen windows;
    AvWindowSystem *before = avWindowSystem.Set(&windows);
    sim.GetCamera().SetRequestedViewMode(AVVIEW_TOWER_NOZOOM);
    sim.GetControls().subWindowView[1] = AVVIEW_OUTSIDE4;
    AvNullLogClear();
    sim.DrawWindows(0.02, 0);
    avWindowSystem.Set(before);
    EXPECT_EQ((std::vector<std::string>{"child 1", "main"}), windows.selections);
    EXPECT_EQ(2, Count("AvShowFrame"));
    std::vector<std::string> eyes;
    for (const std::string &d : Details("AvSet3DMode")) {
        double x, y, z;
        ASSERT_EQ(3, sscanf(d.c_str(), "%lf %lf %lf", &x, &y, &z));
        char text[64];
        snprintf(text, sizeof text, "%.0f %.0f %.0f", x, y, z);
        if (eyes.empty() || eyes.back() != text) {
            eyes.push_back(text);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"0 100 4700", "0 530 -10"}), eyes);
    EXPECT_EQ(AVVIEW_TOWER_NOZOOM, sim.GetCamera().GetRequestedViewMode());
    const AvCameraShot &shot = sim.GetCamera().GetShot();
    EXPECT_EQ(AVVIEW_TOWER_NOZOOM, shot.mode);
    EXPECT_LT((shot.eye - KwVec3(0, 100, 4700)).Length(), 0.5);
}

TEST_F(DrawTest, SkyAndGroundWithoutAFieldByDayAndNight)
{
    Frame(AVVIEW_TOWER_NOZOOM);
    ASSERT_EQ(1, Count("AvDrawGroundSky"));
    // Fogged (the weather's fog is on): the fog is the horizon.
    EXPECT_EQ("2 0 0 160 0 128 192 0 128 192 40000", Details("AvDrawGroundSky")[0]);
    // Graded without fog, grey 0.7 toward the horizon.
    sim.GetWeather().SetFog(0);
    sim.GetFlightConfig().horizonGradation = 1;
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ("1 0 0 160 0 128 192 178 178 178 0", Details("AvDrawGroundSky")[0]);
    sim.SetEnvironment(1);
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ("1 0 0 16 0 12 19 25 25 25 0", Details("AvDrawGroundSky")[0]);
    sim.GetFlightConfig().horizonGradation = 0;
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ("0 0 0 16 0 12 19 0 12 19 0", Details("AvDrawGroundSky")[0]);
}

TEST_F(DrawTest, TheCockpitViewLeavesOutTheOwnAirplaneWhileItLives)
{
    const auto playerDraws = [this](int mode) {
        Frame(mode);
        int seen = 0;
        for (const std::string &d : Details("KwShellVisual::DrawAtPosition")) {
            seen += d.find(" 0 500 0 ") != std::string::npos;
        }
        return seen;
    };
    EXPECT_EQ(1, playerDraws(AVVIEW_OUTSIDEFIXED));
    EXPECT_EQ(0, playerDraws(AVVIEW_COCKPIT));
    EXPECT_EQ(0, playerDraws(AVVIEW_BOMBING));
    player->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    EXPECT_EQ(0, playerDraws(AVVIEW_OUTSIDEFIXED));  // the dead are not drawn
}

// Each slice draws the parked airplane once, after a depth clear, however
// many passes run (transparent parts later included).
TEST_F(DrawTest, DeckAirplanesAreDrawnOncePerSlice)
{
    for (int later : {0, 1}) {
        sim.GetFlightConfig().zBufferQuality = 2;
        sim.GetFlightConfig().transparency = later;
        sim.GetFlightConfig().transparencyLater = later;
        Frame(AVVIEW_TOWER_NOZOOM);
        int parkedDraws = 0;
        for (const std::string &d : Details("KwShellVisual::DrawAtPosition")) {
            parkedDraws += d.find(" 0 21 5000 ") != std::string::npos;
        }
        // The deck airplane lies in one slice's depth range (300 m away).
        EXPECT_EQ(1, parkedDraws) << "transparent later " << later;
    }
}

TEST_F(DrawTest, TheFrameRateChangesAtMostEveryHalfSecond)
{
    sim.SetCurrentTime(1.0);
    Frame(AVVIEW_TOWER_NOZOOM, 0.02);  // the first measurement
    const double first = sim.GetScene().GetFramesPerSecond();
    EXPECT_NEAR(50.0, first, 1e-9);
    sim.SetCurrentTime(1.3);
    Frame(AVVIEW_TOWER_NOZOOM, 0.05);
    EXPECT_EQ(first, sim.GetScene().GetFramesPerSecond());
    sim.SetCurrentTime(1.6);
    Frame(AVVIEW_TOWER_NOZOOM, 0.05);
    EXPECT_NEAR(2.0 / 0.1, sim.GetScene().GetFramesPerSecond(), 1e-9);
}

TEST_F(DrawTest, OverlayTexts)
{
    player->GetProperty().SetAirplaneState(AVSTATE_STALL, 0);
    sim.GetControls().paused = 1;
    sim.AddTimedMessage("%s%n from a peer");
    sim.GetRecorder().SetReplayCaption("PLAY");
    sim.SetCurrentTime(12.345);
    AvNullLogClear();
    sim.DrawOverlay(0, 1);
    EXPECT_EQ(1, HasText("STALL"));
    EXPECT_EQ(1, HasText("*** PAUSE ***"));
    EXPECT_EQ(1, HasText("%s%n from a peer"));  // drawn as it is, never as a format
    EXPECT_EQ(1, HasText("PLAY"));
    EXPECT_EQ(1, HasText("12.35"));
    EXPECT_EQ(1, Count("AvDrawRect2D"));
    AvNullLogClear();
    sim.DrawOverlay(1, 0);  // a demonstration: no pilot warnings, no clock
    EXPECT_EQ(0, HasText("STALL"));
    EXPECT_EQ(0, HasText("12.35"));
}

TEST_F(DrawTest, TheCockpitViewDrawsTheOwnAirplaneAroundTheEye)
{
    player->GetProperty().SendCommand("COCKPITP 0m 1m -10m");  // the small model lies ahead of the eye
    const auto aroundTheEye = [this](int mode) {
        Frame(mode);
        int n = 0;
        for (const std::string &d : Details("KwShellVisual::DrawAtPosition")) {
            n += d.find(" 0 0 0 0 0 0") != std::string::npos;
        }
        return n;
    };
    EXPECT_EQ(1, aroundTheEye(AVVIEW_COCKPIT));
    EXPECT_EQ(0, aroundTheEye(AVVIEW_OUTSIDEFIXED));
    sim.GetFlightConfig().transparency = 1;
    sim.GetFlightConfig().transparencyLater = 1;
    EXPECT_EQ(2, aroundTheEye(AVVIEW_COCKPIT));  // solid, then transparent parts
}

TEST_F(DrawTest, TheIlsMonitorSaysWhenNoIlsIsInRange)
{
    player->GetProperty().SetMonitorIls(1);
    Frame(AVVIEW_COCKPIT);
    EXPECT_EQ(player->GetProperty().HasHud() ? 1 : 0, HasText("NO ILS DETECTED"));
    Frame(AVVIEW_OUTSIDEFIXED);  // no head-up display outside
    EXPECT_EQ(0, HasText("NO ILS DETECTED"));
}

TEST(TimedMessages, TheEleventhReplacesTheOneNearestItsEnd)
{
    AvSimulation sim(nullptr);
    auto text = [&](int slot, double &left) -> std::string {
        const char *t = "";
        left = 0.0;
        sim.GetMessages().Get(slot, t, left);
        return t;
    };
    for (int i = 0; i < 10; ++i) {
        sim.AddTimedMessage(std::to_string(i).c_str());
        sim.MoveObjects(0.5);  // the messages count down with the movement
    }
    sim.AddTimedMessage(std::string(300, 'x').c_str());
    double left;
    EXPECT_EQ(std::string(255, 'x'), text(0, left));
    EXPECT_DOUBLE_EQ(15.0, left);
    EXPECT_EQ("1", text(1, left));
    sim.MoveObjects(20.0);
    text(5, left);
    EXPECT_DOUBLE_EQ(0.0, left);
}

// Flat clouds once a slice, by day and with DRAWCLOUD only.
TEST_F(DrawTest, FlatCloudsByDayWithTheOption)
{
    ASSERT_EQ(1, sim.GetClouds().Make(4, KwVec3(0, 0, 0), 5000.0, 500.0, 1500.0));
    const struct
    {
        int option, environment, quality, draws;
    } cases[] = {{1, 0, 0, 1}, {1, 0, 2, 3}, {1, 1, 0, 0}, {0, 0, 0, 0}};
    for (const auto &c : cases) {
        sim.GetFlightConfig().drawCloud = c.option;
        sim.GetFlightConfig().zBufferQuality = c.quality;
        sim.SetEnvironment(c.environment);
        Frame(AVVIEW_TOWER_NOZOOM);
        EXPECT_EQ(c.draws, Count("AvDrawFlatClouds")) << c.option << " " << c.environment << " " << c.quality;
    }
}

// Every recorded airplane's smoke trail in each slice, none with SMOKETYPE
// NULL; the vapour of the living ones only.
TEST_F(DrawTest, TrailsOfEveryAirplaneAndSmokeOnlyWithASmokeType)
{
    {
        aerotest::CaptureLog massless;  // the fixture's airplanes weigh nothing
        sim.PrepareSimulation();        // gives every airplane its record
    }
    sim.GetFlightConfig().zBufferQuality = 0;
    sim.GetFlightConfig().smokeType = AVSMOKE_SOLID;
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ(2, Count("AvDrawSmokeTrail"));
    EXPECT_EQ(2, Count("AvDrawVaporTrail"));
    parked->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ(2, Count("AvDrawSmokeTrail"));
    EXPECT_EQ(1, Count("AvDrawVaporTrail"));
    sim.GetFlightConfig().smokeType = AVSMOKE_NULL;
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ(0, Count("AvDrawSmokeTrail"));
}

// A carrier with a wire draws it in every slice, straight, and bent through
// the hook of the airplane on its deck once that one holds it (the wire
// 60 m behind it); one without a wire draws none.
TEST_F(DrawTest, TheCarriersWireInEverySlice)
{
    sim.GetFlightConfig().zBufferQuality = 2;
    AvAircraftCarrierProperty *deck = carrier->GetProperty().GetAircraftCarrierProperty();
    deck->hasArrestingWire = 1;
    deck->wireEnd[0].Set(-10, 20, -60);
    deck->wireEnd[1].Set(10, 20, -60);
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ(std::vector<std::string>(3, "2 -10 20 4940"), Details("AvDrawArrestingWire"));
    parked->GetProperty().contact.arrestingWireCaught = 1;
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ(std::vector<std::string>(3, "3 -10 20 4940"), Details("AvDrawArrestingWire"));
    deck->hasArrestingWire = 0;
    Frame(AVVIEW_TOWER_NOZOOM);
    EXPECT_EQ(0, Count("AvDrawArrestingWire"));
}

// The head-up display of a living player, in the cockpit view or in the
// outside views behind it with HUDALWAYS (the instrument panel instead for
// an airplane without one, drawn through the same 2-D list); the black-out
// veil not at 1 g.
TEST_F(DrawTest, TheHeadUpDisplayInTheCockpitView)
{
    const struct
    {
        int mode, hasHud, alive, always, draws;
    } cases[] = {
        {AVVIEW_COCKPIT, 1, 1, 0, 1},        {AVVIEW_OUTSIDECHASE, 1, 1, 0, 0}, {AVVIEW_OUTSIDECHASE, 1, 1, 1, 1},
        {AVVIEW_TOWER_NOZOOM, 1, 1, 1, 0},   {AVVIEW_COCKPIT, 0, 1, 0, 1},      {AVVIEW_COCKPIT, 1, 0, 0, 0},
    };
    sim.GetFlightConfig().blackOut = 1;
    for (const auto &c : cases) {
        player->GetProperty().data.hasHud = c.hasHud;
        player->GetProperty().SetAirplaneState(c.alive ? AVSTATE_FLYING : AVSTATE_DEAD, 0);
        sim.GetFlightConfig().hudAlways = c.always;
        Frame(c.mode);
        EXPECT_EQ(c.draws, Count("AvDrawHeadUpDisplay")) << c.mode << " " << c.hasHud << c.alive << c.always;
        EXPECT_EQ(0, Count("AvDrawBlackOut"));
    }
}

// Beyond 9 g in the cockpit view the veil comes with the load-factor
// readout, with or without a head-up display.
TEST_F(DrawTest, TheBlackOutVeilAlwaysCarriesTheLoadFactor)
{
    sim.GetFlightConfig().blackOut = 1;
    AvAirplaneProperty &p = player->GetProperty();
    p.SendCommand("WEIGHCLN 1000kg");
    p.SetAirplaneState(AVSTATE_FLYING, 0);
    p.status.aeroForce.Set(0.0, 12.0 * p.GetTotalWeight() * avGravity, 0.0);
    ASSERT_NEAR(12.0, p.GetG(), 1e-9);
    for (int hasHud : {1, 0}) {
        p.data.hasHud = hasHud;
        Frame(AVVIEW_COCKPIT);
        ASSERT_EQ(1, Count("AvDrawBlackOut")) << hasHud;
        int veil = 0, readout = 0;
        ASSERT_EQ(2, sscanf(Details("AvDrawBlackOut")[0].c_str(), "%d %d", &veil, &readout));
        EXPECT_EQ(5, veil);
        EXPECT_GT(readout, 0) << hasHud;
    }
}

// The scene calls of a frame as words: models with their pass flags and
// height, mounted loads with their form, weapons, their trails,
// explosions and the airplanes' trails, repeats of a word folded.
std::vector<std::string> ScenePasses()
{
    std::vector<std::string> out;
    for (int i = 0; i < AvNullLogCount() && AvNullLogGet(i) != nullptr; ++i) {
        const AvNullCall &c = *AvNullLogGet(i);
        const std::string f = c.function;
        std::string word;
        int flags, form;
        double x, y;
        if (f == "KwShellVisual::DrawAtPosition" && sscanf(c.detail, "%d %lf %lf", &flags, &x, &y) == 3) {
            word = "model " + std::to_string(flags) + " at " + std::to_string((int)y);
        } else if (f == "AvDrawWeaponShape" && sscanf(c.detail, "%*d %d", &form) == 1) {
            word = "mounted " + std::to_string(form);
        } else if (f == "AvDrawWeapons" || f == "AvDrawWeaponTrail" || f == "AvDrawExplosions") {
            word = f.substr(6);
        } else if (f == "AvDrawSmokeTrail" || f == "AvDrawVaporTrail") {
            word = "AirplaneTrails";
        }
        if (!word.empty() && (out.empty() || out.back() != word)) {
            out.push_back(word);
        }
    }
    return out;
}

// A missile flying with its smoke ahead of the player and an explosion
// beside it; the player and the airplane on the deck carry one missile each
// on a pylon.
class WeaponDrawTest : public DrawTest
{
protected:
    WeaponDrawTest()
    {
        {
            aerotest::CaptureLog massless;
            sim.PrepareSimulation();  // records, so the airplanes' trails show
        }
        for (AvAirplane *a : {player, parked}) {
            AvAirplaneProperty &p = a->GetProperty();
            p.AddHardpoint(AVHARDPOINT_AIM9, KwVec3(3, 0, 0));
            p.data.maxNumAAM = 1;
            p.LoadWeapon(AVWEAPON_AIM9, 1);
            p.data.aamVisible = 1;
        }
        const int m = sim.GetWeaponStore()->FireMissile(0.0, AVWEAPON_AIM9, KwVec3(0, 500, 50), KwAttitude(0, 0, 0),
                                                         300, 600, 5000, 1, 0.5, 10, player, nullptr, 0);
        EXPECT_GE(m, 0);
        AvWeaponSmokeTrail &t = *sim.GetWeaponStore()->GetWeapon(m)->trail;
        t.start = 0;
        t.count = 2;
        t.position[0] = KwVec3(0, 500, 20);
        t.position[1] = KwVec3(0, 500, 40);
        EXPECT_EQ(1, sim.GetExplosionStore()->Explode(0.0, KwVec3(20, 500, 100), 2.0, 5.0, 10.0, 0, nullptr, 0));
        sim.GetFlightConfig().zBufferQuality = 0;
        sim.GetFlightConfig().smokeType = AVSMOKE_TOWEL;
        sim.GetFlightConfig().airplaneLevelOfDetail = 1;
        sim.GetFlightConfig().drawOrdnance = 1;
        sim.GetFlightConfig().coarseWeapons = 0;
    }
};

// Weapons follow the airplanes and grounds of their pass, their smoke comes
// with the see-through part, explosions after both passes and before the
// airplanes' trails and the deck airplanes; the mounted loads follow their
// airplane's solid model only.
TEST_F(WeaponDrawTest, WeaponsAndExplosionsInTheirPlaceAmongThePasses)
{
    const struct
    {
        int later;
        std::vector<std::string> passes;
    } cases[] = {
        {0,
         {"model 3 at 500", "mounted 1", "Weapons", "WeaponTrail", "Explosions", "AirplaneTrails", "model 3 at 21",
          "mounted 1"}},
        {1,
         {"model 1 at 500", "mounted 1", "Weapons", "model 2 at 500", "WeaponTrail", "Explosions", "AirplaneTrails",
          "model 3 at 21", "mounted 1"}},
    };
    for (const auto &c : cases) {
        sim.GetFlightConfig().transparency = c.later;
        sim.GetFlightConfig().transparencyLater = c.later;
        Frame(AVVIEW_OUTSIDEFIXED);
        EXPECT_EQ(c.passes, ScenePasses()) << "transparent later " << c.later;
        EXPECT_EQ(std::vector<std::string>{"1 " + std::to_string(AVWEAPON_AIM9)}, Details("AvDrawWeapons"));
        EXPECT_EQ(std::vector<std::string>{"1 " + std::to_string(c.later) + " 20 500 100"},
                  Details("AvDrawExplosions"));
    }
}

// The loads' form, the player's then the deck airplane's: the coarse one
// with COARSEWPN, or where the automatic level of detail takes the reduced
// model in the airplane pass (the deck pass follows COARSEWPN alone); none
// without DRAWORDIN.
TEST_F(WeaponDrawTest, MountedLoadsByDetailAndOptions)
{
    const std::string kMounted = std::to_string(AVWEAPONSHAPE_MOUNTED), kCoarse = std::to_string(AVWEAPONSHAPE_COARSE);
    const struct
    {
        int ordnance, detail, coarse;
        std::vector<std::string> forms;
    } cases[] = {
        {1, 1, 0, {kMounted, kMounted}},
        {1, 1, 1, {kCoarse, kCoarse}},
        {1, 0, 0, {kCoarse, kMounted}},  // both far from the tower, both reduced models
        {0, 1, 0, {}},
    };
    for (const auto &c : cases) {
        sim.GetFlightConfig().drawOrdnance = c.ordnance;
        sim.GetFlightConfig().airplaneLevelOfDetail = c.detail;
        sim.GetFlightConfig().coarseWeapons = c.coarse;
        Frame(AVVIEW_TOWER_NOZOOM);
        std::vector<std::string> forms;
        for (const std::string &d : Details("AvDrawWeaponShape")) {
            int kind, form;
            ASSERT_EQ(2, sscanf(d.c_str(), "%d %d", &kind, &form));
            EXPECT_EQ(AVWEAPON_AIM9, kind);
            forms.push_back(std::to_string(form));
        }
        EXPECT_EQ(c.forms, forms) << c.ordnance << " " << c.detail << " " << c.coarse;
    }
}

}  // namespace
