// The air-show set-up: the site, the lead airplane, the display team by
// the show's row, then each show's own adjustments.

#include "autopilot/avairshowsetup.h"

#include <ctype.h>
#include <math.h>
#include <string.h>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowfigures.h"
#include "autopilot/avairshowlocal.h"
#include "autopilot/avairshowteams.h"
#include "core/kwlog.h"
#include "geometry/models/kwshellvisual.h"
#include "world/data/avunits.h"
#include "simulation/world/avairshowsite.h"
#include "simulation/shared/avdemosetting.h"
#include "simulation/avautopilotsimulation.h"
#include "simulation/world/avworld.h"
#include "world/objects/avtemplate.h"

namespace {

const double kRunwaySide[2] = {6.0, 11.0};               // m, shows 16 and 18
const double kQuickHalfRoll = 3.2;  // s: the slowest half roll the rows' heights allow for
const double kRunwayEdge = 5.0;   // m of runway kept outside a member's centre at the start
const double kRunwayClear = 5.0;  // m between the shells of members placed behind one another
const double kFourInSlot = 0.2;   // spacings: the rolling combat pitch's 4 holds its slots within

// What one set-up call works with.
struct Build
{
    AvWorld *world;
    AvAutopilotSimulation *sim;
    const char *name;
    int show;
    const AvShowRow *row;
    AvAirshowSite site;
    int mirrored;
    AvShowEnvelope envelope;  // the lead's, at the show's height and weight
    double v, s;
    KwVec3 velocity;
    AvAirplane *team[AVAIRSHOW_TEAM_SIZE + 1];  // by position; [0] unused
    KwVec3 placed[AVAIRSHOW_TEAM_SIZE + 1];     // where each member starts, in the site's frame
};

int Contains(const char *upper, const char *word)
{
    return strstr(upper, word) != nullptr ? 1 : 0;
}

AvAirplane *AddMember(Build &b, int player)
{
    AvAirplane *a = b.world->AddAirplane(b.name, player, 0);
    if (a != nullptr) {
        a->GetProperty().UnloadAllWeapon();
        a->SendCommand("CTLLDGEA FALSE");
    }
    return a;
}

KwVec3 RowSlot(const Build &b, int k)
{
    KwVec3 p(0, 0, 0);
    const double s = b.s;
    switch (b.row->slots) {
    case AVSHOWSLOT_DELTA: AvSlotSixDelta(p, k, s); break;
    case AVSHOWSLOT_DELTA3: AvSlotSixDelta(p, k, 3.0 * s); break;
    case AVSHOWSLOT_OPENER:
        AvSlotSixDelta(p, k, s);
        p = KwVec3(3.0 * p.x(), -p.y(), 1.5 * p.z());
        break;
    case AVSHOWSLOT_DIAMOND: AvSlotNineDiamond(p, k, s); break;
    case AVSHOWSLOT_WIDE: AvSlotNineWideWing(p, k, s); break;
    case AVSHOWSLOT_TWIN: AvSlotNineTwinColumn(p, k, s); break;
    case AVSHOWSLOT_SPREAD: AvSlotNineSpread(p, k, s); break;
    case AVSHOWSLOT_STEP: p = KwVec3(0.0, -3.5 * (k - 1), -1.6 * s * (k - 1)); break;
    case AVSHOWSLOT_LINE: p = KwVec3(2.0 * s * (k - 1), 0.0, 0.0); break;
    case AVSHOWSLOT_V: {
        static const int factor[10] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
        AvSlotNineDiamond(p, k % 2 == 0 ? 3 : 2, factor[k] * s);
        if (k == 2 || k == 3) {
            AvSlotNineDiamond(p, k, s);
        }
        break;
    }
    default: break;
    }
    return p;
}

// A member's slot where the show names its own, and where it is placed
// (the slot unless the show says otherwise); 0 for the row's slot.
int SpecialSlot(const Build &b, int k, KwVec3 &slot, KwVec3 &place)
{
    const double s = b.s, j = k - 1;
    const double side = b.mirrored == 1 ? -1.0 : 1.0;
    switch (b.show) {
    case 1: slot = KwVec3(-50.0, 0.0, -20.0); break;
    case 7:
        if (k != 5) {
            return 0;
        }
        slot = KwVec3(0.0, 0.0, -1000.0);
        break;
    case 15: slot = KwVec3(-j * s, -0.2 * j, -j * s); break;
    case 16:
        if (k != 4) {
            return 0;
        }
        AvSlotSixDelta(place, 5, s);
        slot = place - KwVec3(0.0, 4.0, 0.0);
        return 1;
    case 18:
        place = KwVec3(-2.2 * s, 0.0, 200.0);
        slot = place;
        return 1;
    case 19: slot = KwVec3(-2.5 * s, 0.0, -2.7 * s); break;
    case 20: slot = KwVec3(-s, -1.5, -s); break;
    case 30:
        if (k != 5) {
            return 0;
        }
        AvSlotSixDelta(slot, 4, 2.0 * s);
        break;
    case 39:
        // In the swan bend's loops, each member flying its own, 4 and 5
        // come up level with 2 and 3 on the way down, drawn a spacing
        // aside of them, less than a small airplane's span: they fly three
        // spacings out, two aside of 2 and 3.
        if (k != 4 && k != 5) {
            return 0;
        }
        AvSlotNineTwinColumn(slot, k, s);
        slot.SetX(1.5 * slot.x());
        break;
    case 31: slot = KwVec3(side * j * s, -0.2 * j, -j * s); break;
    case 32: slot = KwVec3(k == 2 ? -2.0 * s : (k == 3 ? 2.0 * s : 4.0 * s), 0.0, 0.0); break;
    default: return 0;
    }
    place = slot;
    return 1;
}

void PlaceMember(const Build &b, AvAirplane &a, const KwVec3 &slot)
{
    AvAirplaneProperty &p = a.GetProperty();
    KwVec3 offset;
    b.site.attitude.LocalToWorld(offset, slot);
    if (b.row->height <= 0.0) {
        offset.SetY(0.0);  // on the runway: the lead's height
    }
    p.SetPosition(b.site.position + offset);
    p.SetAttitude(b.site.attitude);
    p.SetVelocity(b.velocity);
}

// Where a member starts on the runway: a slot wider than the runway would
// put a large airplane off the paved area, which crashes it, so its place
// moves in toward the centre line, and back behind whoever it would then
// overlap: within a length ahead or behind, and aside within half a span
// (its wing beside the other's tail) or, less than half its own length
// ahead or behind, where the two wings lie side by side, within a span and
// the clearance. Its slot moves with it, so that the formation law does not
// steer it back into the others on the take-off roll.
KwVec3 RunwayPlace(const Build &b, const AvAirplane &a, int k, KwVec3 place)
{
    const double side = kRunwaySide[b.show == 16 ? 0 : 1];
    const double room = fmax(b.site.halfWidth - kRunwayEdge, 0.0);
    place.SetX(KwClamp(place.x() + side, -room, room) - side);
    KwVec3 lo(0, 0, 0), hi(0, 0, 0);
    const KwShellVisual *shell = a.GetCollisionShell();
    if (b.site.halfWidth <= 0.0 || shell == nullptr || shell->OwnFrameBoundingBox(lo, hi) != KWOK) {
        return place;
    }
    const double span = hi.x() - lo.x(), depth = hi.z() - lo.z();
    const double length = fmax(depth, 2.0 * a.GetApproximatedCollideRadius()) + kRunwayClear;
    for (int pass = 0; pass < AVAIRSHOW_TEAM_SIZE; ++pass) {
        int clear = 1;
        for (int j = 1; j < k; ++j) {
            const KwVec3 d = place - b.placed[j];
            const double aside = fabs(d.z()) < 0.5 * depth ? span + kRunwayClear : 0.5 * span;
            if (b.team[j] != nullptr && fabs(d.x()) < aside && fabs(d.z()) < length) {
                place.SetZ(b.placed[j].z() - length);
                clear = 0;
            }
        }
        if (clear == 1) {
            break;
        }
    }
    return place;
}

void SetTeam(const Build &b, AvAirshowControl &c, int n)
{
    for (int j = 0; j <= n && j < AVAIRSHOW_TEAM_SIZE; ++j) {
        c.SetTeamMember(j, b.team[j + 1]);
    }
}

// A member's autopilot by the row: an air-show control or a formation.
AvFormation *MakePilot(const Build &b, int k)
{
    const AvShowRow &r = *b.row;
    AvFormation *f = nullptr;
    if (r.control == 1) {
        AvAirshowControl *c = new AvAirshowControl;
        c->state.manoeuvreId = r.manoeuvre;
        c->state.teamPosition = k;
        c->state.turnDirection = r.memberMirror == 1 && b.mirrored == 1 ? -1.0 : 1.0;
        f = c;
    } else {
        f = new AvFormation;
        f->stallRecovery.asked = 1;
    }
    f->SetLeader(b.team[1]);
    f->syncTriggers = r.sync;
    return f;
}

void AddMembers(Build &b)
{
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        if ((b.row->positions & (1u << (k - 1))) == 0) {
            continue;
        }
        b.team[k] = AddMember(b, 0);
        if (b.team[k] == nullptr) {
            continue;
        }
        if (b.row->height <= 0.0) {
            b.team[k]->SendCommand("CTLLDGEA TRUE");
        }
        AvFormation *f = MakePilot(b, k);
        KwVec3 place = RowSlot(b, k);
        KwVec3 slot = place;
        SpecialSlot(b, k, slot, place);
        AvShowSetSlot(*f, slot);
        b.team[k]->SetAutopilot(f);
        if (b.row->height <= 0.0) {
            const KwVec3 drawn = place;
            place = RunwayPlace(b, *b.team[k], k, place);
            if (place != drawn) {
                AvShowSetSlot(*f, KwVec3(slot.x(), slot.y(), fmin(slot.z(), place.z())));
            }
        }
        b.placed[k] = place;
        PlaceMember(b, *b.team[k], place);
    }
    for (int k = 2; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvAirshowControl *c = AvGetAirshowControl(b.team[k]);
        if (c != nullptr && b.row->memberTeam >= 0) {
            SetTeam(b, *c, b.row->memberTeam);
        }
    }
}

AvAirshowControl *MakeLead(Build &b)
{
    const AvShowRow &r = *b.row;
    AvAirshowControl *c = new AvAirshowControl;
    AvAirshowState &m = c->state;
    m.manoeuvreId = r.manoeuvre;
    m.timer = r.timer >= 0.0 ? r.timer : m.timer;
    m.loopG = r.loopG >= 0.0 ? r.loopG : m.loopG;
    m.turnValue[0] = r.turnBankDeg >= 0.0 ? r.turnBankDeg * KW_RADIAN_PER_DEGREE : m.turnValue[0];
    m.loopThrottle = r.loopThrottle >= 0.0 ? r.loopThrottle : m.loopThrottle;
    m.turnDirection = r.mirror == 1 && b.mirrored == 1 ? -1.0 : 1.0;
    if (r.team >= 0) {
        SetTeam(b, *c, r.team);
    }
    return c;
}

void FillSetting(const Build &b, AvDemoSetting &setting)
{
    for (int k = 1; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        if (b.team[k] == nullptr) {
            continue;
        }
        if (b.row->settingSlots == AVSHOWSETTING_NEGATIVE) {
            setting.airplanes[9 + k] = b.team[k];
        } else if (b.row->settingSlots == AVSHOWSETTING_SOLO && k == 5) {
            setting.airplanes[10] = b.team[k];
        } else {
            setting.airplanes[k - 1] = b.team[k];
        }
    }
}

void AdjustShow(Build &b, AvAirshowControl &lead);

// The site: a runway for the take-off shows, else the air, turned toward
// the centre for the shows that fly at it.
int FindSite(Build &b)
{
    if (AvIsRunwayShow(b.show) == 1) {
        return AvFindAirshowRunwaySite(b.site, *b.world, kRunwaySide[b.show == 16 ? 0 : 1]);
    }
    AvFindAirshowSite(b.site, *b.world);
    static const int kTurned[] = {1, 4, 19, 20, 27, 30, 37, 38, 39};
    for (int show : kTurned) {
        if (show == b.show) {
            AvTurnAirshowSiteToCentre(b.site);
        }
    }
    return 1;
}

// The rows' heights suit an airplane that rolls half round within
// kQuickHalfRoll: a slower roller starts higher by what its slower half
// roll would cost it beyond that at 0 G, or the figure's first roll takes
// the team below its floor.
double SlowRollHeight(const AvAirplane &a)
{
    const double rate = a.GetProperty().GetMaxInputRoll();
    const double t = rate > KwTolerance ? fmin(KW_PI / rate, 10.0) : 10.0;
    return t > kQuickHalfRoll ? 0.5 * avGravity * (t * t - kQuickHalfRoll * kQuickHalfRoll) : 0.0;
}

void PlaceLead(Build &b, AvAirplane &lead)
{
    b.v = AvShowEntrySpeed(b.envelope);
    b.s = AvShowSpacing(lead);
    KwVec3 forward;
    b.site.attitude.ComputeForward(forward);
    if (b.row->height > 0.0) {
        b.site.position.SetY(b.site.groundTop + b.row->height + SlowRollHeight(lead));
        b.velocity = forward * b.v;
        if (b.show == 10) {
            b.site.position += forward * (5.0 * b.v);
        } else if (b.row->lead > 0.0) {
            b.site.position -= forward * (b.row->lead * b.v);
        }
    } else {
        b.velocity = KwVec3(0, 0, 0);
    }
    b.placed[1] = KwVec3(0, 0, 0);
    PlaceMember(b, lead, KwVec3(0, 0, 0));
}

}  // namespace

int AvIsMirroredTeamName(const char *name)
{
    char upper[256];
    int i = 0;
    for (; name != nullptr && name[i] != 0 && i < (int)sizeof(upper) - 1; ++i) {
        upper[i] = (char)toupper((unsigned char)name[i]);
    }
    upper[i] = 0;
    return Contains(upper, "MIRROR") && Contains(upper, "TEAM") ? 1 : 0;
}

int AvGetShowManoeuvre(int show)
{
    const AvShowRow *r = AvGetShowRow(show);
    return r != nullptr ? r->manoeuvre : 0;
}

int AvGetShowTeamSize(int show)
{
    const AvShowRow *r = AvGetShowRow(show);
    int n = 0;
    for (unsigned bits = r != nullptr ? r->positions : 0u; bits != 0; bits >>= 1) {
        n += (int)(bits & 1u);
    }
    return n;
}

int AvIsRunwayShow(int show)
{
    return show == 16 || show == 18 ? 1 : 0;
}

namespace {

// The airplane, loaded as it flies the show, outside a display class: the
// show is declined with a message before anything is added.
int Declines(Build &b)
{
    AvAirplaneTemplate *t = b.world->GetAirplaneTemplate(b.name);
    const AvAirplaneProperty *data = t != nullptr ? t->GetProperty() : nullptr;
    if (data == nullptr || b.row == nullptr) {
        return 0;
    }
    b.envelope = AvGetLoadedShowEnvelope(*data, b.row->height > 0.0 ? b.site.groundTop + b.row->height : b.site.position.y());
    // Weighed at sea level, so that an airplane flies every show or none.
    char why[200];
    if (AvShowDeclines(AvGetLoadedShowEnvelope(*data, 0.0), why, (int)sizeof(why)) != 1) {
        return 0;
    }
    KwLog(KWLOG_WARNING, "Air show %d declined for %s: %s.\n", b.show, b.name, why);
    return 1;
}

}  // namespace

int AvPrepareAirshowDemo(AvWorld &world, AvDemoSetting &setting, const char *templateName, int show, int *declined)
{
    if (declined != nullptr) {
        *declined = 0;
    }
    setting = AvDemoSetting(AVDEMO_AIRSHOW);
    Build b = {};
    b.world = &world;
    b.sim = world.GetAutopilotSimulation();
    b.name = templateName;
    b.show = show;
    b.row = AvGetShowRow(show);
    if (b.sim == nullptr) {
        return 0;
    }
    b.mirrored = AvIsMirroredTeamName(templateName);
    if (FindSite(b) != 1) {
        return 0;
    }
    setting.showCentre = b.site.centre;
    setting.viewGround = b.site.ground;
    setting.show = show;
    if (Declines(b) == 1) {
        if (declined != nullptr) {
            *declined = 1;
        }
        return 0;
    }
    b.team[1] = AddMember(b, 1);
    if (b.team[1] == nullptr || b.row == nullptr) {
        return 0;
    }
    if (b.row->height <= 0.0) {
        b.team[1]->SendCommand("CTLLDGEA TRUE");
    }
    PlaceLead(b, *b.team[1]);
    AddMembers(b);
    AvAirshowControl *lead = MakeLead(b);
    b.team[1]->SetAutopilot(lead);
    AdjustShow(b, *lead);
    FillSetting(b, setting);
    for (int k = 1; k <= AVAIRSHOW_TEAM_SIZE; ++k) {
        AvAirshowControl *c = AvGetAirshowControl(b.team[k]);
        if (c != nullptr) {
            c->SetShowCentre(b.site.centre);
            c->SetShowGround(b.site.groundTop);
        }
        if (b.team[k] != nullptr) {
            b.team[k]->SendCommand("INITFUEL 20%");
            b.team[k]->GetProperty().SetSmokeOil(100.0);
        }
    }
    return 1;
}

namespace {

// Positions 5 and 6 of the two-ship shows find each other in the team.
void TwoShip(Build &b, AvAirshowControl &lead, int withTeam)
{
    AvAirshowControl *two = AvGetAirshowControl(b.team[2]);
    lead.state.teamPosition = 5;
    if (two != nullptr) {
        two->state.teamPosition = 6;
    }
    if (withTeam == 1) {
        lead.SetTeamMember(4, b.team[1]);
        lead.SetTeamMember(5, b.team[2]);
        if (two != nullptr) {
            two->SetTeamMember(4, b.team[1]);
            two->SetTeamMember(5, b.team[2]);
            two->state.timer = 1.0;
        }
    }
}

// The shows whose every member, the lead included, keeps formation on the
// lead.
void LeadInFormation(Build &b, AvAirshowControl &lead)
{
    lead.SetLeader(b.team[1]);
    AvShowSetSlot(lead, KwVec3(0, 0, 0));
}

void PitchUpBreak(Build &b, AvAirshowControl &lead, int gearDown)
{
    AvAirplaneProperty &p = b.team[1]->GetProperty();
    lead.state.rockGearDown = gearDown;
    if (gearDown == 1) {
        KwVec3 forward;
        b.site.attitude.ComputeForward(forward);
        p.SetVelocity(forward * (1.5 * p.GetLandingSpeed()));
        KwAttitude nose = b.site.attitude;
        nose.SetP(0.5 * p.GetCriticalAOAPositive());
        p.SetAttitude(nose);
    }
    if (p.HasThrustVectoring() != 1) {
        p.SetThrustVector(gearDown == 1 ? 1.0 : 0.4);
    }
}

// Position 4 of the rolling combat pitch starts where the runway let it
// stand (moved in toward the centre line, its slot on the drawn side would
// take it out and back in again after the lift-off), and moves in behind the
// leader a spacing behind whichever of 2 and 3 stands deeper: the runway
// moves a large airplane's 3 back behind 2, to the depth of 4's drawn
// slots, where 4 came up abreast of it within its span. It counts itself
// in each slot within a fifth of a spacing, no less than the formation's
// own tolerance: a 40 m airplane weaving about a slot it must hold within
// 2.5 m took two minutes over its changes, and the leader left the box.
void RollingCombatPitch(Build &b, AvAirshowControl &lead)
{
    LeadInFormation(b, lead);
    AvFormation *four = AvGetFormation(b.team[4]);
    if (four == nullptr) {
        return;
    }
    const double s = b.s;
    const KwVec3 drawn = AvShowGetSlot(*four);
    AvShowSetSlot(*four, KwVec3(b.placed[4].x(), drawn.y(), drawn.z()));
    four->inSlot.radius = fmax(four->inSlot.radius, kFourInSlot * s);
    double z = -2.0 * s;
    for (int k = 2; k <= 3; ++k) {
        const AvFormation *f = AvGetFormation(b.team[k]);
        z = f != nullptr ? fmin(z, AvShowGetSlot(*f).z() - s) : z;
    }
    const KwVec3 steps[3] = {KwVec3(-2.0 * s / 3.0, -0.4 * s - 4.0, z), KwVec3(0.0, -0.4 * s - 4.0, z),
                             KwVec3(0.0, -0.4 * s, z)};
    AvShowSetTransitions(*four, steps, 3);
}

void AdjustShow(Build &b, AvAirshowControl &lead)
{
    AvAirshowControl *two = AvGetAirshowControl(b.team[2]);
    switch (b.show) {
    case 1:
        lead.state.teamPosition = 5;
        lead.state.corkscrewPhase = 10;
        lead.SetTeamMember(5, b.team[2]);
        if (two != nullptr) {
            two->state.teamPosition = 6;
            two->state.corkscrewRadius = 50.0;
            two->state.corkscrewPhase = 10;
        }
        break;
    case 5:
    case 6:
        lead.state.deltaRollAngle = (b.show == 5 ? 80.0 : 70.0) * KW_RADIAN_PER_DEGREE;
        lead.state.chainLoop = b.show == 6 ? 1 : 0;
        break;
    case 9:
        for (int j = 1; j <= 3; ++j) {
            lead.SetTeamMember(j, b.team[j + 1]);
        }
        break;
    case 15:
    case 31: LeadInFormation(b, lead); break;
    case 16: RollingCombatPitch(b, lead); break;
    case 18:
        TwoShip(b, lead, 0);
        if (two != nullptr) {
            two->SetLeader(nullptr);
        }
        break;
    case 19:
    case 20:
        TwoShip(b, lead, 1);
        if (b.show == 19 && b.team[2] != nullptr) {
            b.sim->SetPlayerAirplane(b.team[2]);
        }
        break;
    case 23:
        if (b.team[6] != nullptr) {
            b.sim->SetPlayerAirplane(b.team[6]);
        }
        break;
    case 25:
    case 26: PitchUpBreak(b, lead, b.show == 26 ? 1 : 0); break;
    default: break;
    }
}

}  // namespace
