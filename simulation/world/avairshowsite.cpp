// The site of an air show: the carriers near a tower, a tower, a runway.

#include "simulation/world/avairshowsite.h"

#include "core/avrandom.h"
#include "core/kwarray.h"
#include "core/kwconstants.h"
#include "geometry/kwline.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "world/ground/avaircraftcarrier.h"

namespace {

const double kNearCarrier2 = 16000000.0;  // (4000 m)^2
const double kCentreAhead = 1500.0;       // m
const double kOverCarrier = 2500.0;       // m: the farthest a tower ahead of the carrier lies
const double kOverCarrierCos = 0.7071067811865476;  // cos 45 degrees: the most it lies aside
const double kRunwayStart = 200.0;        // m along the runway from its end
const double kGroundReach = 2000.0;       // m around the centre where the figures fly
const double kGroundStep = 50.0;          // m between the points sampled there

int HasBridge(const AvGround &g)
{
    const AvAircraftCarrierProperty *c = g.GetProperty().GetAircraftCarrierProperty();
    return c != nullptr && c->HasBridgeViewpoint() == 1 ? 1 : 0;
}

// The lead airplane over the carrier, heading opposite to it.
void OverCarrier(AvAirshowSite &site, AvGround *carrier)
{
    site.position = carrier->GetPosition();
    site.attitude = carrier->GetAttitude();
    site.attitude.SetH(site.attitude.h() + KW_PI);
    site.ground = carrier;
}

// 1 when the team, started over the carrier, finds the tower ahead about
// as far as the other sites put their centre: within kOverCarrier, and
// within 45 degrees of its heading.
int FacesTower(const AvAirshowSite &over, const KwVec3 &tower)
{
    KwVec3 forward, to = tower - over.position;
    over.attitude.ComputeForward(forward);
    forward.SetY(0.0);
    to.SetY(0.0);
    const double d = to.Length();
    if (d > kOverCarrier || forward.Normalize() != KWOK) {
        return 0;
    }
    return d <= KwTolerance || KwDot3(forward, to) >= kOverCarrierCos * d ? 1 : 0;
}

// A carrier near the tower that does not face it (it lies up to 4000 m
// out, heading any way) would start the team flying away from its centre
// or so far out that its first figures carry it out of the show box: the
// team starts instead on the carrier's side of the tower, kCentreAhead
// short of it, heading at it; the carrier stays the ground viewpoint.
void TowardTower(AvAirshowSite &site)
{
    KwVec3 to = site.centre - site.position;
    to.SetY(0.0);
    if (FacesTower(site, site.centre) == 1 || to.Normalize() != KWOK) {
        return;
    }
    const double bank = site.attitude.b();
    site.position = KwVec3(site.centre.x(), site.position.y(), site.centre.z()) - to * kCentreAhead;
    site.attitude.AlignToForward(to);
    site.attitude.SetB(bank);
}

// 1500 m ahead, 10 m to a random side, 10 m up.
void CentreAhead(AvAirshowSite &site)
{
    const double side = AvRand() % 100 < 50 ? 10.0 : -10.0;
    KwVec3 w;
    site.attitude.LocalToWorld(w, KwVec3(side, 10.0, kCentreAhead));
    site.centre = KwVec3(site.position.x() + w.x(), 10.0, site.position.z() + w.z());
}

// The highest ground within kGroundReach of the centre, sampled on a
// square grid.
double GroundTop(const AvSimulation &sim, const KwVec3 &centre)
{
    const int n = (int)(kGroundReach / kGroundStep);
    double top = 0.0;
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            if (i * i + j * j <= n * n) {
                top = fmax(top, sim.GetFieldElevation(centre.x() + i * kGroundStep, centre.z() + j * kGroundStep));
            }
        }
    }
    return top;
}

struct Runway
{
    KwVec3 c[4];
};

int SameRunway(const Runway &a, const Runway &b)
{
    for (int i = 0; i < 4; ++i) {
        if (a.c[i] != b.c[i]) {
            return 0;
        }
    }
    return 1;
}

void AddRunway(KwArray<Runway> &runways, const Runway &r)
{
    for (int i = 0; i < runways.GetN(); ++i) {
        if (SameRunway(runways[i], r) == 1) {
            return;
        }
    }
    runways.Append(r);
}

void CollectRunways(KwArray<Runway> &runways, AvWorld &world)
{
    const AvSimulation &sim = *world.GetSimulation();
    char field[256];
    if (sim.GetLoadedField(field, (int)sizeof(field), nullptr, nullptr, 0) != 1) {
        return;
    }
    KwString name;
    for (int n = 0; world.GetStartPositionName(name, field, n) == 1; ++n) {
        KwVec3 q;
        Runway r;
        if (world.FindStartRunway(r.c, q, name.GetArray()) != 1) {
            continue;
        }
        for (KwVec3 &corner : r.c) {
            corner.SetY(q.y());
        }
        AddRunway(runways, r);
    }
}

}  // namespace

int AvFindAirshowSite(AvAirshowSite &site, AvWorld &world)
{
    AvSimulation &sim = *world.GetSimulation();
    KwArray<AvGround *> carriers, near;
    KwArray<KwVec3> towers;
    sim.MakeIlsAndVorList();
    for (int i = 0; sim.GetNumIlsGround() > 0 && sim.GetNumTowerPosition() > 0 && i < sim.GetNumIlsGround(); ++i) {
        AvGround *g = sim.GetIlsGround(i);
        if (g == nullptr || HasBridge(*g) != 1) {
            continue;
        }
        carriers.Append(g);
        for (int t = 0; t < sim.GetNumTowerPosition(); ++t) {
            if ((sim.GetTowerPosition(t) - g->GetPosition()).GetSquareLength() < kNearCarrier2) {
                near.Append(g);
                towers.Append(sim.GetTowerPosition(t));
                break;
            }
        }
    }
    site = AvAirshowSite();
    if (near.GetN() > 0) {
        const int i = AvRand() % near.GetN();
        OverCarrier(site, near[i]);
        site.centre = towers[i];
        TowardTower(site);
        site.groundTop = GroundTop(sim, site.centre);
        return 1;
    }
    if (carriers.GetN() > 0) {
        OverCarrier(site, carriers[AvRand() % carriers.GetN()]);
    } else if (sim.GetNumTowerPosition() > 0) {
        site.position = sim.GetTowerPosition(AvRand() % sim.GetNumTowerPosition()) - KwVec3(0.0, 0.0, 1500.0);
    }
    CentreAhead(site);
    site.groundTop = GroundTop(sim, site.centre);
    return 1;
}

int AvFindAirshowRunwaySite(AvAirshowSite &site, AvWorld &world, double sideOffset)
{
    KwArray<Runway> runways;
    CollectRunways(runways, world);
    if (runways.GetN() == 0) {
        return 0;
    }
    Runway r = runways[AvRand() % runways.GetN()];
    if ((r.c[1] - r.c[0]).Length() > (r.c[2] - r.c[1]).Length()) {
        const Runway turned = {{r.c[3], r.c[0], r.c[1], r.c[2]}};
        r = turned;
    }
    KwVec3 along = r.c[2] - r.c[1];
    along.Normalize();
    const KwVec3 middle = (r.c[0] + r.c[1]) / 2.0;
    site = AvAirshowSite();
    site.attitude.AlignToForward(along);
    site.attitude.SetB(0.0);
    KwVec3 side;
    site.attitude.LocalToWorld(side, KwVec3(sideOffset, 0.0, 0.0));
    site.position = middle + along * kRunwayStart + side;
    site.halfWidth = 0.5 * (r.c[1] - r.c[0]).Length();
    CentreAhead(site);
    return 1;
}

void AvTurnAirshowSiteToCentre(AvAirshowSite &site)
{
    KwVec3 forward, foot;
    site.attitude.ComputeForward(forward);
    if (KwProjectPointOntoLine3(foot, site.position, site.position + forward, site.centre) != KWOK) {
        return;
    }
    KwVec3 u = foot - site.centre;
    u.SetY(0.0);  // the centre's height would pitch the team at it
    if (u.Normalize() != KWOK) {
        return;
    }
    const double distance = (site.centre - site.position).Length();
    site.position = site.centre + u * distance;
    const double bank = site.attitude.b();
    site.attitude.AlignToForward(-u);
    site.attitude.SetB(bank);
}
