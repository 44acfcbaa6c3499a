// The overlay's instruments over the cockpit view, read from the null
// layer's call log: the other airplanes' labels and lock circles, the
// warnings, the radar scope's contacts and the instrument panel of an
// airplane without a head-up display.

#include <string>
#include <vector>

#include "tests/inflight/inflightfixture.h"
#include "tests/support/testfolder.h"
#include "tests/support/testnulllog.h"
#include "world/airplane/avairplanestate.h"
#include "world/cockpit/avradarscope.h"
#include "world/weapons/avweapontype.h"

namespace {

using aerotest::InFlight;

class Overlay : public InFlight
{
protected:
    void Frame(int demonstration = 0)
    {
        AvNullLogClear();
        const double dt = 0.05;
        sim.DrawFrame(&dt, demonstration, 0, AVVIEW_COCKPIT);
    }
    // The head-up symbols' records that hold a label of the other airplanes.
    std::vector<std::string> Markers()
    {
        std::vector<std::string> out;
        for (const std::string &r : aerotest::NullCalls("AvDrawHudSymbols")) {
            if (r.find("kt]") != std::string::npos || r.find("#ffff00") != std::string::npos) {
                out.push_back(r);
            }
        }
        return out;
    }
    int Drew(const char *text)
    {
        for (const std::string &r : aerotest::NullCalls("AvDrawString")) {
            if (r.find(text) != std::string::npos) {
                return 1;
            }
        }
        return 0;
    }
    // A fighter of the other side with two short-range missiles, ahead.
    AvAirplane *ArmedAhead(double distance)
    {
        AvAirplane *a = s.AddFlyingAirplane("SAMPLE_NAVYJET", KwVec3(0, 1500, 8000 - distance), KW_PI, 120.0, 0.0);
        a->iff = player->iff + 1;
        AvAirplaneProperty &p = a->GetProperty();
        const int aim9 = AvAirplaneProperty::GetHardpointBit(AVWEAPON_AIM9);
        p.AddHardpoint(aim9, KwVec3(4, 0, 0));
        p.AddHardpoint(aim9, KwVec3(-4, 0, 0));
        p.SetMaxNumWeapon(AVWEAPON_AIM9, 2);
        p.LoadWeapon(AVWEAPON_AIM9, 2);
        EXPECT_EQ(2, p.GetNumWeapon(AVWEAPON_AIM9));
        return a;
    }
};

// Labels as far as the show-user-name distance reaches, none for a low
// airplane beyond 1000 m (hidden from the radar), all with setting 3.
TEST_F(Overlay, TheOtherAirplanesAreLabelledWithinTheirDistance)
{
    const struct {
        int names;
        double distance, radarAltitude;
        int labelled;
    } rows[] = {
        {0, 600, 0, 1}, {500, 600, 0, 0}, {3, 1200, 0, 1}, {2, 600, 0, 0}, {0, 1200, 3000, 0}, {0, 600, 3000, 1},
    };
    AvAirplane *other = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, 0), KW_PI, 120.0, 0.0);
    for (const auto &r : rows) {
        sim.GetFlightConfig().showUserName = r.names;
        sim.GetFlightConfig().radarAltitude = r.radarAltitude;
        other->GetProperty().SetPosition(KwVec3(0, 1500, 8000 - r.distance));
        Frame();
        const std::vector<std::string> m = Markers();
        EXPECT_EQ(r.labelled, (int)m.size()) << r.names << " " << r.distance << " " << r.radarAltitude;
        if (r.labelled == 1 && !m.empty()) {
            EXPECT_NE(std::string::npos, m[0].find("[+0kt] #ffffff")) << "same side: white";
        }
    }
}

// The missile's lock circle is yellow beyond half the lock range and
// blinks red and the display's colour within it.
TEST_F(Overlay, TheLockCircleBlinksWithinHalfTheRange)
{
    AvAirplane *fighter = ArmedAhead(8000.0 - 7000.0);
    fighter->GetProperty().SetPosition(KwVec3(0, 1500, 8000));
    fighter->iff = player->iff;
    sim.SetPlayerAirplane(fighter);
    ASSERT_EQ(1, fighter->GetProperty().SelectWeapon(AVWEAPON_AIM9));
    AvAirplane *target = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, 5000), KW_PI, 120.0, 0.0);
    target->iff = fighter->iff + 1;
    const struct {
        double distance, time;
        const char *colour;
    } rows[] = {{3000, 0.0, "#ffff00"}, {2000, 0.0, "#00ff00"}, {2000, 0.5, "#ff0000"}};
    for (const auto &r : rows) {
        target->GetProperty().SetPosition(KwVec3(0, 1500, 8000 - r.distance));
        ASSERT_EQ(1, fighter->GetProperty().SetAAMTarget(target));
        sim.SetCurrentTime(r.time);
        Frame();
        const std::vector<std::string> m = Markers();
        ASSERT_EQ(1u, m.size());
        // The label circle in the display's colour, then the lock circle.
        EXPECT_NE(std::string::npos, m[0].find(std::string("#00ff00 ") + r.colour)) << m[0];
    }
}

// The pilot's warnings, none of them in a demonstration.
TEST_F(Overlay, WarningsOutsideDemonstrations)
{
    AvAirplane *enemy = ArmedAhead(2000.0);
    enemy->GetProperty().SetAAMTarget(player);
    Frame();
    EXPECT_EQ(1, Drew("!!YOU ARE LOCKED ON!!"));
    Frame(1);
    EXPECT_EQ(0, Drew("!!YOU ARE LOCKED ON!!"));
    enemy->GetProperty().SetAAMTarget(nullptr);
    player->GetProperty().SetAirplaneState(AVSTATE_STALL, 0);
    Frame();
    EXPECT_EQ(1, Drew("STALL"));
    EXPECT_EQ(0, Drew("LOCKED ON"));
    Frame(1);
    EXPECT_EQ(0, Drew("STALL"));
    sim.GetUserControl().ProcessButtonFunction(AVBUTTON_OPENAUTOPILOTMENU, 0);
    Frame();
    EXPECT_EQ(1, Drew("20 20 255 255 255 Choose AutoPilot")) << "the menu at the texts' place";
}

// The radar's contacts stand where the airplanes are: one mile counts
// 1600 m, the own marker at the centre of the scope.
TEST(RadarScope, ContactsStandWhereTheAirplanesAre)
{
    AvRadarScope s;
    s.x0 = 0, s.y0 = 0, s.x1 = 320, s.y1 = 320;
    s.rangeMiles = 10.0;
    s.own = KwVec3(1000, 500, 2000);
    s.ownHeading = 0.6;
    KwVec3 ahead, right;
    KwAttitude(0.6, 0.0, 0.0).LocalToWorld(ahead, KwVec3(0, 0, 7000));
    KwAttitude(0.6, 0.0, 0.0).LocalToWorld(right, KwVec3(4000, 0, 0));
    double x, y;
    ASSERT_EQ(1, AvRadarScopePoint(s, s.own + ahead, x, y));
    EXPECT_NEAR(160.0, x, 1e-6);
    EXPECT_NEAR(20.0, y, 1e-6) << "140 pixels above the marker";
    ASSERT_EQ(1, AvRadarScopePoint(s, s.own + right, x, y));
    EXPECT_NEAR(240.0, x, 1e-6);
    EXPECT_EQ(0, AvRadarScopePoint(s, s.own - ahead * 1.5, x, y)) << "behind, beyond the frame";
    EXPECT_EQ(0, AvRadarScopePoint(s, s.own + ahead * 1.2, x, y)) << "ahead, beyond the frame";
    s.mode = AVRADAR_BOMB;
    int cx, cy;
    AvRadarScopeCentre(s, cx, cy);
    EXPECT_EQ(240, cy) << "a quarter from the bottom with bombs";
    const struct {
        double height, rcs;
        int shown;
    } rows[] = {{400, 0.5, 0}, {600, 0.5, 1}, {50, 1.0, 1}, {900, 0.0, 0}};
    for (const auto &r : rows) {
        EXPECT_EQ(r.shown, AvRadarShowsContact(s, AvRadarContact{KwVec3(0, r.height, 0), KwVec3(), 1, 1, r.rcs}))
            << r.height << " " << r.rcs;
    }
}

// Through the simulation: each other airplane is a contact at its place.
TEST_F(Overlay, TheScopeTakesEveryOtherLivingAirplane)
{
    AvAirplane *a = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, 4000), KW_PI, 120.0, 0.0);
    AvAirplane *dead = s.AddFlyingAirplane("SAMPLE_TEAMJET", KwVec3(0, 1500, 6000), KW_PI, 120.0, 0.0);
    dead->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    player->GetProperty().GetRadarRange() = 10.0;
    AvRadarScope scope;
    sim.GetScene().FillRadarScope(scope, 630, 10, 790, 170);
    ASSERT_EQ(1u, scope.air.size());
    double x, y;
    ASSERT_EQ(1, AvRadarScopePoint(scope, a->GetPosition(), x, y));
    EXPECT_NEAR(710.0, x, 1e-6);
    EXPECT_NEAR(90.0 - 4000.0 * 160.0 / 16000.0, y, 1e-6);
}

// An airplane without a head-up display gets the default panel, or its
// panel file's; the display's airplane gets none.
TEST_F(Overlay, ThePanelOfTheAirplaneWithoutAHeadUpDisplay)
{
    EXPECT_EQ(nullptr, sim.GetScene().PlayerPanel());
    AvAirplaneProperty &p = player->GetProperty();
    p.data.hasHud = 0;
    AvInstrumentPanel *panel = sim.GetScene().PlayerPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, panel->gauge[AVPANEL_ATTITUDE].enabled);
    aerotest::ScratchFolder folder("panel");
    folder.Write("trainer.pnl", "AIRSPEED -0.5 -0.5 0.2\nFUEL____ 0.6 -0.7 0.8 -0.4\n");
    p.data.instrumentPanelFile.Set(folder.File("trainer.pnl").c_str());
    panel = sim.GetScene().PlayerPanel();
    EXPECT_EQ(0, panel->gauge[AVPANEL_ATTITUDE].enabled);
    EXPECT_EQ(1, panel->gauge[AVPANEL_AIRSPEED].enabled);
    EXPECT_DOUBLE_EQ(0.2, panel->gauge[AVPANEL_AIRSPEED].radius);
    Frame();
    EXPECT_EQ(1, (int)aerotest::NullCalls("AvDrawHeadUpDisplay").size()) << "the panel, and no head-up texts";
}

}  // namespace
