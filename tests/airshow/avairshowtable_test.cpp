// The 40 shows as the set-up builds them and as they are flown, checked
// against the show table written out here as it stands: each show's team,
// height, lead time, speed, slots, autopilots and trigger copying, the lead's
// count-downs and values, then in the headless flight the first count-down,
// the load factor of the loops, and the viewpoint of every draw of every
// show in each phase the team flies through.

#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowsetup.h"
#include "geometry/models/kwshellvisual.h"
#include "simulation/camera/avsimcamera.h"
#include "tests/airshow/showviews.h"
#include "tests/landing/landingfield.h"

namespace {

using aerotest::ShowViews;

const double kDeg = KW_PI / 180.0;

// The slot tables, in spacings: x to the side, y up, z forward.
const double kDelta[7][3] = {{0, 0, 0}, {0, 0, 0}, {-1, -0.2, -1}, {1, -0.2, -1}, {0, -0.4, -2}, {-2, -0.4, -2}, {2, -0.4, -2}};
const double kDiamond[10][3] = {{0, 0, 0},       {0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1}, {0, -0.4, -2},
                                {-2, -0.4, -2},  {2, -0.4, -2}, {-1, -0.6, -3}, {1, -0.6, -3}, {0, -0.8, -4}};
const double kWide[10][3] = {{0, 0, 0},        {0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1}, {-2.8, -0.2, -1},
                             {2.8, -0.2, -1},  {0, -0.4, -2}, {0, -0.6, -4},  {-1, -0.8, -5}, {1, -0.8, -5}};
const double kTwin[10][3] = {{0, 0, 0},       {0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1}, {-2, -0.4, -2},
                             {2, -0.4, -2},   {-1, -0.6, -4}, {1, -0.6, -4}, {-1, -0.8, -6}, {1, -0.8, -6}};
// The swan bend's: the twin column with 4 and 5 three spacings out, two
// aside of 2 and 3 (a spacing is less than a small airplane's span).
const double kSwan[8][3] = {{0, 0, 0},      {0, 0, 0},     {-1, -0.2, -1},  {1, -0.2, -1},
                            {-3, -0.4, -2}, {3, -0.4, -2}, {-1, -0.6, -4}, {1, -0.6, -4}};
const double kSpread[10][3] = {{0, 0, 0},        {0, 0, 0},       {-1, -1, -4.8},  {1, -1, -4.8},  {0, -0.4, -2},
                               {-3, -1.4, -6.4}, {3, -1.4, -6.4}, {-2, -1.2, -5.6}, {2, -1.2, -5.6}, {0, -0.8, -4}};

KwVec3 Row(const double row[3], double s)
{
    return KwVec3(row[0] * s, row[1] * s, row[2] * s);
}

typedef std::function<KwVec3(int k, double s)> SlotRule;

SlotRule D = [](int k, double s) { return Row(kDelta[k], s); };

// One show as the table gives it. Members are positions 2 and up; their
// autopilot is an air-show control ('A') or a plain formation ('F').
struct Show {
    int show, manoeuvre;
    const char *positions;  // the team positions that fly
    double height;          // m; 0 on the runway
    double lead;            // s of flight back along the track (-5: ahead)
    char pilot;
    int sync;
    SlotRule slot;
    double timer, loopG;    // the lead's first count-down and loop load factor
    int leadMirrors;        // blue -1 on the lead
    int memberMirrors;
    int turned;             // flies at the centre from the side of its track
    char settingSlots;      // '+': slot k is position k; '-': slot -k; 'S': 1-4 and -1 the fifth
};

std::vector<Show> Shows()
{
    auto fixed = [](double x, double y, double z) { return [=](int, double) { return KwVec3(x, y, z); }; };
    auto step = [](int k, double s) { return KwVec3(0.0, -3.5 * (k - 1), -1.6 * s * (k - 1)); };
    auto trail = [](int k, double s) { return KwVec3(-(k - 1) * s, -0.2 * (k - 1), -(k - 1) * s); };
    auto table = [](const double (*t)[3]) { return [t](int k, double s) { return Row(t[k], s); }; };
    auto v = [](int k, double s) {
        const int row[10] = {0, 0, 2, 3, 3, 2, 3, 2, 3, 2}, times[10] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
        return Row(kDiamond[row[k]], times[k] * s);
    };
    return {
        {1, 1, "12", 280, 25, 'A', 1, fixed(-50, 0, -20), 2, 4, 0, 0, 1, '-'},
        {2, 2, "1", 150, 20, 'A', 1, D, 4, 4, 1, 0, 0, '-'},
        {3, 3, "123456", 170, 5, 'F', 1, D, 2, 4, 0, 0, 0, '+'},
        {4, 2, "123456", 170, 20, 'F', 1, D, 2, 4, 1, 0, 1, '+'},
        {5, 4, "1", 140, 0, 'A', 1, D, 4, 4, 1, 0, 0, '-'},
        {6, 4, "1", 140, 0, 'A', 1, D, 4, 4, 1, 0, 0, '-'},
        {7, 5, "12345", 240, 0, 'A', 0, [](int k, double s) { return k == 5 ? KwVec3(0, 0, -1000) : Row(kDelta[k], s); },
         4, 4, 0, 0, 0, 'S'},
        {8, 6, "123456", 140, 0, 'A', 0, step, 3, 4, 1, 0, 0, '+'},
        {9, 7, "1234", 140, 5, 'F', 1, step, 2, 4, 1, 0, 0, '+'},
        {10, 8, "1", 140, -5, 'A', 1, D, 4, 4, 1, 0, 0, '-'},
        {11, 9, "123456", 140, 0, 'A', 1, D, 2, 4, 0, 0, 0, '+'},
        {12, 10, "1234", 120, 0, 'A', 1, [](int k, double s) { return Row(kDelta[k], 3.0 * s); }, 4, 4, 1, 1, 0, '+'},
        {13, 11, "1234", 330, 0, 'A', 0, D, 4, 4, 0, 0, 0, '+'},
        {14, 12, "123456", 330, 0, 'A', 0, D, 4, 4, 0, 0, 0, '+'},
        {15, 13, "1234", 330, 0, 'A', 1, trail, 4, 4, 0, 0, 0, '+'},
        {16, 15, "1234", 0, 0, 'A', 1, [](int k, double s) { return Row(kDelta[k == 4 ? 5 : k], s); }, 4, 4, 0, 0, 0, '+'},
        {17, 16, "1", 140, 0, 'A', 1, D, 1, 4, 1, 0, 0, '-'},
        {18, 17, "12", 0, 0, 'A', 1, [](int, double s) { return KwVec3(-2.2 * s, 0, 200); }, 4, 4, 1, 1, 0, '-'},
        {19, 18, "12", 140, 0, 'A', 1, [](int, double s) { return KwVec3(-2.5 * s, 0, -2.7 * s); }, 1, 4, 0, 0, 1, '-'},
        {20, 19, "12", 300, 10, 'A', 1, [](int, double s) { return KwVec3(-s, -1.5, -s); }, 1, 4, 0, 0, 1, '-'},
        {21, 20, "123456", 200, 0, 'A', 1, D, 4, 4, 0, 0, 0, '+'},
        {22, 21, "1234", 100, 0, 'A', 0, D, 1, 4, 0, 0, 0, '+'},
        {23, 14, "123456", 140, 0, 'A', 1, D, 2, 4, 0, 0, 0, '+'},
        {24, 22, "12356", 330, 0, 'A', 0, D, 4, 4, 0, 0, 0, '+'},
        {25, 23, "1", 100, 0, 'A', 1, D, 4, 4, 0, 0, 0, '-'},
        {26, 23, "1", 100, 0, 'A', 1, D, 4, 4, 0, 0, 0, '-'},
        {27, 24, "1234", 140, 0, 'A', 1, D, 4, 4, 0, 0, 1, '+'},
        {28, 25, "12356", 330, 0, 'A', 0, D, 4, 4, 0, 0, 0, '+'},
        {29, 26, "123456", 240, 0, 'A', 0, D, 4, 4, 0, 0, 0, '+'},
        {30, 27, "12345", 140, 0, 'A', 0, [](int k, double s) { return k == 5 ? Row(kDelta[4], 2.0 * s) : Row(kDelta[k], s); },
         2, 4, 1, 1, 1, '+'},
        {31, 28, "1234", 330, 0, 'A', 1, [](int k, double s) { return KwVec3((k - 1) * s, -0.2 * (k - 1), -(k - 1) * s); },
         4, 4, 1, 1, 0, '+'},
        {32, 29, "1234", 170, 0, 'A', 1, [](int k, double s) { return KwVec3(k == 2 ? -2 * s : (k == 3 ? 2 * s : 4 * s), 0, 0); },
         2, 3, 0, 0, 0, '+'},
        {33, 2, "123", 170, 0, 'F', 1, [](int k, double s) { return KwVec3(2 * s * (k - 1), 0, 0); }, 2, 4, 1, 0, 0, '+'},
        // The level opener's team flies wide: three times the delta's side
        // offset, half again its trail, as high above the lead as the delta
        // is below it.
        {34, 30, "1234", 80, 0, 'A', 1, [](int k, double s) {
             return KwVec3(3.0 * kDelta[k][0] * s, -kDelta[k][1] * s, 1.5 * kDelta[k][2] * s); },
         1, 4, 1, 1, 0, '+'},
        {35, 31, "123456789", 170, 5, 'A', 0, table(kDiamond), 3, 4, 1, 0, 0, '+'},
        {36, 32, "123456789", 170, 5, 'A', 0, table(kSpread), 2, 4, 1, 0, 0, '+'},
        {37, 33, "123456789", 170, 5, 'A', 0, table(kWide), 2, 4, 0, 0, 1, '+'},
        {38, 34, "123456789", 170, 0, 'A', 0, table(kTwin), 4, 4, 0, 0, 1, '+'},
        {39, 35, "1234567", 170, 20, 'A', 1, table(kSwan), 2, 4, 0, 0, 1, '+'},
        {40, 37, "123456789", 170, 5, 'A', 0, v, 3, 4, 1, 0, 0, '+'},
    };
}

// The lead's own values that only some shows give, and whom a member's
// team entries name.
struct LeadValues {
    int show;
    int teamPosition;
    double turnBankDeg, loopThrottle;
    int teamLast;  // team entries 0 to this one are positions 1, 2, ...; -1 none
    int membersTeamLast;
};

const LeadValues kLeadValues[] = {
    {7, 1, 0, 0.9, 4, -1},    {8, 1, 60, 0.9, 5, -1},   {11, 1, 0, 0.9, 5, -1},  {12, 1, 0, 0.9, 3, -1},
    {13, 1, 0, 0.9, 5, -1},   {14, 1, 0, 0.9, 5, -1},   {15, 1, 0, 0.9, 3, 3},   {16, 1, 0, 0.9, 3, 3},
    {18, 5, 0, 0.9, -1, -1},  {21, 1, 0, 0.9, 5, -1},   {22, 1, 0, 0.9, 4, -1},  {23, 1, 0, 0.9, 5, 5},
    {24, 1, 0, 0.9, 5, -1},   {27, 1, 0, 0.9, 5, -1},   {28, 1, 0, 0.9, 5, 5},   {29, 1, 0, 0.9, 5, 5},
    {30, 1, 0, 0.9, 5, 5},    {31, 1, 0, 0.9, 3, 3},    {32, 1, 0, 0.9, 3, -1},  {34, 1, 0, 0.9, 3, -1},
    {35, 1, 60, 0.9, 8, -1},  {36, 1, 0, 0.9, 8, -1},   {37, 1, 0, 0.9, 8, -1},  {38, 1, 0, 0.9, 8, 8},
    {39, 1, 0, 0.9, 6, -1},   {40, 1, 60, 0.8, 8, -1},
};

int Has(const Show &s, int k)
{
    for (const char *p = s.positions; *p != 0; ++p) {
        if (*p - '0' == k) {
            return 1;
        }
    }
    return 0;
}

class AirshowTable : public aerotest::LandingFlight
{
protected:
    // A fresh simulation on the sample field, the show set up with the
    // generator seeded the same way each time.
    void SetUpShow(int show, const char *name = "SAMPLE_TEAMJET")
    {
        Restart();
        ASSERT_EQ(1, world.PrepareAirshowDemo(setting, name, show)) << show;
        for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
            team.push_back(a);
        }
    }
    // The airplane at the team position, by the setting's slots.
    AvAirplane *Position(const Show &s, int k) const
    {
        if (s.settingSlots == '-') {
            return setting.airplanes[9 + k];
        }
        if (s.settingSlots == 'S' && k == 5) {
            return setting.airplanes[10];
        }
        return setting.airplanes[k - 1];
    }
    // The team spacing: 0.85 of the collision-shell radius, but no less
    // than 0.75 of the larger of the airplane's span and length.
    static double Spacing(const AvAirplane &a)
    {
        KwVec3 lo, hi;
        const double s = 0.85 * a.GetCollisionShellRadius();
        if (a.GetCollisionShell() == nullptr || a.GetCollisionShell()->OwnFrameBoundingBox(lo, hi) != KWOK) {
            return s;
        }
        return fmax(s, 0.75 * fmax(hi.x() - lo.x(), hi.z() - lo.z()));
    }
    // The lead's distance to the show centre along its track, and the
    // centre's offset to the side of it.
    void Track(const AvAirplane &lead, double &along, double &aside) const
    {
        KwVec3 f;
        lead.GetAttitude().ComputeForward(f);
        const double n = hypot(f.x(), f.z());
        const KwVec3 d = setting.showCentre - lead.GetPosition();
        along = (d.x() * f.x() + d.z() * f.z()) / n;
        aside = (d.x() * f.z() - d.z() * f.x()) / n;
    }

    AvDemoSetting setting{AVDEMO_AIRSHOW};
    std::vector<AvAirplane *> team;
};

TEST_F(AirshowTable, EachShowIsSetUpAsItsRowSays)
{
    std::map<int, double> along;
    for (const Show &s : Shows()) {
        SCOPED_TRACE("show " + std::to_string(s.show));
        team.clear();
        SetUpShow(s.show);
        ASSERT_EQ(strlen(s.positions), team.size());
        AvAirplane *lead = Position(s, 1);
        ASSERT_NE(nullptr, lead);
        EXPECT_EQ(team[0], lead);
        const AvAirshowControl *c = AvGetAirshowControl(lead);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(s.manoeuvre, c->state.manoeuvreId);
        EXPECT_DOUBLE_EQ(s.timer, c->state.timer);
        EXPECT_DOUBLE_EQ(s.loopG, c->state.loopG);
        EXPECT_DOUBLE_EQ(1.0, c->state.turnDirection) << "a team that does not mirror";
        const AvAirplaneProperty &p = lead->GetProperty();
        const double s0 = Spacing(*lead);
        if (s.height > 0.0) {
            EXPECT_DOUBLE_EQ(s.height, lead->GetPosition().y());
            EXPECT_NEAR(s.show == 26 ? 1.5 * p.GetLandingSpeed() : 140.0, p.GetSpeed(), 1e-9);
            double a = 0.0, aside = 0.0;
            Track(*lead, a, aside);
            along[s.show] = a;
            if (s.turned == 1) {
                EXPECT_NEAR(0.0, aside, 1e-6) << "the team flies straight at the centre";
            }
        } else {
            EXPECT_EQ(1, sim->IsOnRunway(lead->GetPosition()));
            EXPECT_DOUBLE_EQ(0.0, p.GetSpeed());
        }
        EXPECT_NEAR(20.0, 100.0 * p.GetFuelLeft() / p.GetMaxFuelWeight(), 1e-6);
        for (int k = 2; k <= 9; ++k) {
            SCOPED_TRACE("position " + std::to_string(k));
            AvAirplane *m = Has(s, k) == 1 ? Position(s, k) : nullptr;
            EXPECT_EQ(Has(s, k) == 1, m != nullptr);
            if (m == nullptr) {
                continue;
            }
            const AvFormation *f = AvGetFormation(m);
            ASSERT_NE(nullptr, f);
            EXPECT_EQ(s.pilot == 'A' ? 5 : 4, f->GetType());
            EXPECT_EQ(s.sync, f->syncTriggers);
            const KwVec3 slot = s.slot(k, s0);
            KwVec3 placed;
            lead->GetAttitude().WorldToLocal(placed, m->GetPosition() - lead->GetPosition());
            if (s.height <= 0.0) {
                placed.SetY(slot.y());  // on the runway every member stands at the lead's height
            }
            EXPECT_NEAR(0.0, (placed - slot).Length(), 1e-6) << placed.x() << " " << placed.y() << " " << placed.z();
            if (s.show != 16 && s.show != 18) {
                EXPECT_NEAR(0.0, (f->slotPosition - slot).Length(), 1e-6);
            }
            EXPECT_EQ(s.show == 18 ? AVEXISTENCE_NO_KEY : lead->GetSearchKey(), f->GetLeaderKey());
            const AvAirshowControl *mc = AvGetAirshowControl(m);
            if (mc != nullptr) {
                EXPECT_EQ(s.manoeuvre, mc->state.manoeuvreId);
                EXPECT_DOUBLE_EQ(1.0, mc->state.turnDirection);
            }
        }
    }
    // Lead times, by the shows that fly from the same start without one.
    for (const Show &s : Shows()) {
        if (s.height > 0.0) {
            const double base = along[s.turned == 1 ? 19 : 5];
            const double speed = s.show == 26 ? along[26] - base : 140.0 * s.lead;
            EXPECT_NEAR(speed, along[s.show] - base, 1e-6) << "show " << s.show;
        }
    }
}

TEST_F(AirshowTable, TheShowsOwnValues)
{
    for (const LeadValues &v : kLeadValues) {
        SCOPED_TRACE("show " + std::to_string(v.show));
        team.clear();
        SetUpShow(v.show);
        const AvAirshowControl *c = AvGetAirshowControl(team[0]);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(v.teamPosition, c->state.teamPosition);
        if (v.turnBankDeg > 0.0) {
            EXPECT_NEAR(v.turnBankDeg * kDeg, c->state.turnValue[0], 1e-12);
        }
        EXPECT_DOUBLE_EQ(v.loopThrottle, c->state.loopThrottle);
        const Show row = Shows()[v.show - 1];
        // Entry j names the airplane at position j + 1, or none.
        auto entry = [&](int j) { return Has(row, j + 1) == 1 ? Position(row, j + 1) : nullptr; };
        for (int j = 0; j < 9 && v.teamLast >= 0; ++j) {
            EXPECT_EQ(j <= v.teamLast ? entry(j) : nullptr, c->GetTeamMember(sim, j)) << "team entry " << j;
        }
        for (size_t i = 1; i < team.size() && v.membersTeamLast >= 0; ++i) {
            const AvAirshowControl *m = AvGetAirshowControl(team[i]);
            ASSERT_NE(nullptr, m);
            for (int j = 0; j <= v.membersTeamLast; ++j) {
                EXPECT_EQ(entry(j), m->GetTeamMember(sim, j)) << i << " " << j;
            }
        }
    }
}

// The shows whose members carry values of their own, or whose lead is no
// plain leader.
TEST_F(AirshowTable, ThePairsAndSolosFindEachOther)
{
    struct Pair {
        int show;
        int leadPosition, twoPosition;
        double leadTimer, twoTimer;
        int teamFour;  // team entries 4 and 5 name the pair
        int twoIsPlayer;
    };
    const Pair pairs[] = {{1, 5, 6, 2.0, 4.0, 0, 0},
                          {18, 5, 6, 4.0, 4.0, 0, 0},
                          {19, 5, 6, 1.0, 1.0, 1, 1},
                          {20, 5, 6, 1.0, 1.0, 1, 0}};
    for (const Pair &p : pairs) {
        SCOPED_TRACE("show " + std::to_string(p.show));
        team.clear();
        SetUpShow(p.show);
        ASSERT_EQ(2u, team.size());
        const AvAirshowControl *one = AvGetAirshowControl(team[0]), *two = AvGetAirshowControl(team[1]);
        ASSERT_TRUE(one != nullptr && two != nullptr);
        EXPECT_EQ(p.leadPosition, one->state.teamPosition);
        EXPECT_EQ(p.twoPosition, two->state.teamPosition);
        EXPECT_DOUBLE_EQ(p.leadTimer, one->state.timer);
        EXPECT_DOUBLE_EQ(p.twoTimer, two->state.timer);
        if (p.teamFour == 1) {
            for (const AvAirshowControl *c : {one, two}) {
                EXPECT_EQ(team[0], c->GetTeamMember(sim, 4));
                EXPECT_EQ(team[1], c->GetTeamMember(sim, 5));
            }
        }
        EXPECT_EQ(p.twoIsPlayer == 1 ? team[1] : team[0], sim->GetPlayerAirplane());
        EXPECT_EQ(AVEXISTENCE_NO_KEY, one->GetLeaderKey()) << "the lead has no leader";
    }
    team.clear();
    SetUpShow(1);
    const AvAirshowControl *one = AvGetAirshowControl(team[0]), *two = AvGetAirshowControl(team[1]);
    EXPECT_EQ(10, one->state.corkscrewPhase);
    EXPECT_EQ(10, two->state.corkscrewPhase);
    EXPECT_DOUBLE_EQ(50.0, two->state.corkscrewRadius);
    EXPECT_EQ(team[1], one->GetTeamMember(sim, 5));
    // The delta rolls' bank and chain; the downward bomb burst of six's
    // player; the lead of the shows that keep formation on it.
    const struct {
        int show;
        double rollDeg;
        int chain;
    } rolls[] = {{5, 80.0, 0}, {6, 70.0, 1}};
    for (const auto &r : rolls) {
        team.clear();
        SetUpShow(r.show);
        const AvAirshowControl *c = AvGetAirshowControl(team[0]);
        EXPECT_NEAR(r.rollDeg * kDeg, c->state.deltaRollAngle, 1e-12) << r.show;
        EXPECT_EQ(r.chain, c->state.chainLoop) << r.show;
    }
    team.clear();
    SetUpShow(23);
    EXPECT_EQ(setting.airplanes[5], sim->GetPlayerAirplane());
    for (int show : {15, 16, 31}) {
        team.clear();
        SetUpShow(show);
        EXPECT_EQ(team[0]->GetSearchKey(), AvGetFormation(team[0])->GetLeaderKey()) << show;
        EXPECT_NEAR(0.0, AvGetFormation(team[0])->slotPosition.Length(), 1e-12) << show;
    }
    // Position 4 of the rolling combat pitch moves in, down 4 m, then up.
    team.clear();
    SetUpShow(16);
    const AvFormation *four = AvGetFormation(setting.airplanes[3]);
    const double s = Spacing(*team[0]);
    EXPECT_NEAR(0.0, (four->slotPosition - KwVec3(-2 * s, -0.4 * s - 4.0, -2 * s)).Length(), 1e-9);
    ASSERT_EQ(3, four->numTransitions);
    const KwVec3 steps[3] = {KwVec3(-2 * s / 3, -0.4 * s - 4.0, -2 * s), KwVec3(0, -0.4 * s - 4.0, -2 * s),
                             KwVec3(0, -0.4 * s, -2 * s)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(0.0, (four->transitions[i] - steps[i]).Length(), 1e-9) << i;
    }
    // The pitch-up breaks: 0.4 and 1.0 of thrust vector; the dirty one gear
    // down, slow and nose up.
    for (int show : {25, 26}) {
        team.clear();
        SetUpShow(show);
        const AvAirplaneProperty &p = team[0]->GetProperty();
        EXPECT_EQ(show == 26 ? 1 : 0, AvGetAirshowControl(team[0])->state.rockGearDown);
        if (p.HasThrustVectoring() != 1) {
            EXPECT_DOUBLE_EQ(show == 26 ? 1.0 : 0.4, p.controls.thrustVectorControl) << show;
        }
        EXPECT_NEAR(show == 26 ? 0.5 * p.GetCriticalAOAPositive() : 0.0, team[0]->GetAttitude().p(), 1e-9) << show;
    }
}

// A team whose name says it mirrors flies the turns of the shows marked so
// the other way; the star cross's slots go to the other side.
TEST_F(AirshowTable, AMirroredTeamTurnsTheOtherWayWhereItsRowSays)
{
    ASSERT_EQ(1, AddTeamJetVariant("SAMPLE_MIRRORTEAMJET", ""));
    for (const Show &s : Shows()) {
        SCOPED_TRACE("show " + std::to_string(s.show));
        team.clear();
        SetUpShow(s.show, "SAMPLE_MIRRORTEAMJET");
        EXPECT_DOUBLE_EQ(s.leadMirrors == 1 ? -1.0 : 1.0, AvGetAirshowControl(team[0])->state.turnDirection);
        for (size_t i = 1; i < team.size(); ++i) {
            const AvAirshowControl *m = AvGetAirshowControl(team[i]);
            if (m != nullptr) {
                EXPECT_DOUBLE_EQ(s.memberMirrors == 1 ? -1.0 : 1.0, m->state.turnDirection) << i;
            }
        }
        if (s.show == 31) {
            const double sp = Spacing(*team[0]);
            for (int k = 2; k <= 4; ++k) {
                const KwVec3 want(-(k - 1) * sp, -0.2 * (k - 1), -(k - 1) * sp);
                EXPECT_NEAR(0.0, (AvGetFormation(Position(s, k))->slotPosition - want).Length(), 1e-9) << k;
            }
        }
    }
}

// Flown headless from the set-up to the lead's done: the lead leaves its
// first count-down when the row's timer has run, pulls the row's load
// factor up the loops, the plain formations copy its smoke, and every
// viewpoint draw gives what the view table says in every phase flown.
TEST_F(AirshowTable, FlownAsTheTableSays)
{
    // The shows whose first count-down is the lead's start delay.
    const std::set<int> startDelay = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 19, 22, 24,
                                      25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    // The loops whose lead pulls up at its loop load factor.
    const std::set<int> loops = {3, 6, 11, 32, 37, 39, 40};
    for (const Show &s : Shows()) {
        SCOPED_TRACE("show " + std::to_string(s.show));
        team.clear();
        SetUpShow(s.show);
        AvAirplane *lead = team[0];
        AvAirshowControl *c = AvGetAirshowControl(lead);
        ASSERT_NE(nullptr, c);
        const double backstop = AVDEMO_AIRSHOW_BACKSTOP;
        ASSERT_EQ(1, sim->PrepareDemo(setting, "AIRSHOW", &backstop));
        ShowViews views(*sim, setting);
        const AvAirshowState start = c->state;
        double firstChange = -1.0, pullSum = 0.0;
        int pulls = 0, smokeChecks = 0;
        double t = 0.0;
        views.Check();
        for (; t < AVDEMO_AIRSHOW_BACKSTOP && c->state.manoeuvreDone == 0; t += aerotest::kFrame) {
            sim->SimulateOneStep(aerotest::kFrame, AvStepInput::Headless(0));
            if (firstChange < 0.0 && ShowViews::PhasesDiffer(start, c->state)) {
                firstChange = t + aerotest::kFrame;
            }
            const double pitch = lead->GetAttitude().p();
            if (c->state.loopPhase == 1 && pitch > 20.0 * kDeg && pitch < 70.0 * kDeg && fabs(lead->GetAttitude().b()) < KW_PI / 2) {
                pullSum += lead->GetProperty().GetG();
                ++pulls;
            }
            for (size_t i = 1; s.pilot == 'F' && i < team.size(); ++i) {
                EXPECT_EQ(lead->GetProperty().GetSmokeButton(), team[i]->GetProperty().GetSmokeButton()) << i;
                ++smokeChecks;
            }
            views.CheckWhenPhasesChange();
        }
        EXPECT_EQ(1, c->state.manoeuvreDone);
        if (startDelay.count(s.show) == 1) {
            EXPECT_GE(firstChange, s.timer - 1e-9);
            EXPECT_LE(firstChange, s.timer + aerotest::kFrame + 1e-9);
        }
        if (loops.count(s.show) == 1) {
            ASSERT_GT(pulls, 40);
            EXPECT_NEAR(s.loopG, pullSum / pulls, 0.1);
        }
        EXPECT_EQ(s.pilot == 'F', smokeChecks > 0);
        views.ExpectEveryBranchSeen();
    }
}

}  // namespace
