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
const double kRunwayStart = 200.0;        // m along the runway from its end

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

// 1500 m ahead, 10 m to a random side, 10 m up.
void CentreAhead(AvAirshowSite &site)
{
    const double side = AvRand() % 100 < 50 ? 10.0 : -10.0;
    KwVec3 w;
    site.attitude.LocalToWorld(w, KwVec3(side, 10.0, kCentreAhead));
    site.centre = KwVec3(site.position.x() + w.x(), 10.0, site.position.z() + w.z());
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
        return 1;
    }
    if (carriers.GetN() > 0) {
        OverCarrier(site, carriers[AvRand() % carriers.GetN()]);
    } else if (sim.GetNumTowerPosition() > 0) {
        site.position = sim.GetTowerPosition(AvRand() % sim.GetNumTowerPosition()) - KwVec3(0.0, 0.0, 1500.0);
    }
    CentreAhead(site);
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
