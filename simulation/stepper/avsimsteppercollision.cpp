// What has hit what after the sub-steps of a frame: weapons (the stores'
// own tests), airplanes against the fields' meshes and paved areas, object
// pairs of the lattice neighbourhood, and the airplanes' collision shells
// against the ground plane or the deck they stand on.
//
// A colliding pair of airplanes is found once from each side, so each takes
// the collision damage twice per frame while they overlap: a deliberate
// rule, kept.

#include <math.h>

#include "geometry/mesh/kwshell.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avsimulationhooks.h"

namespace {

const int kCollisionCause = 8;  // damage kind and crash cause of collisions
const int kCollisionDamage = 12;
const int kCarrierDamage = 100;
const int kDebrisCount = 5;
const double kDebrisLife = 60.0;   // s
const double kFloorMargin = 0.2;   // m below the floor before a vertex hits it
const int kCauseShell = 7;         // a shell vertex below the floor, a field mesh
const int kCauseTail = 9;          // ... with the vertex near the rear centre line
const int kCauseOffPaved = 5;      // landed off the paved area
const int kCauseOverrun = 6;       // rolled off it
const int kSoundBlast = 4;
const int kSoundPlayerCrash = 14;

// Outside the sum of the two radii nothing meets: CollideObjects' first
// test, here with the radius r and position p of the airplane whose
// neighbours are tried, taken once for all of them.
bool WithinReach(double r, const KwVec3 &p, const AvExistence &o)
{
    const double ro = o.GetApproximatedCollideRadius();
    return !((r + ro) * (r + ro) <= (p - o.GetPosition()).GetSquareLength());
}

int HasPavedRegion(const KwSceneryRegionList &regions)
{
    for (int i = 0; i < regions.GetN(); ++i) {
        if (regions[i]->GetId() == 1 || regions[i]->GetId() == 2) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

void AvSimStepper::CrashAirplane(AvAirplane *airplane, int cause)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    AvAirplaneProperty &p = airplane->GetProperty();
    if (p.GetAttitude().p() < 0.0) {
        KwAttitude level = p.GetAttitude();
        level.SetP(0.0);
        p.SetAttitude(level);
    }
    hooks->Explode(clock.now, airplane->GetPosition(), 10.0, 0.0, 8.0 * p.GetHitRadius(), 1, airplane, 1);
    if (config.killOnCrash == 1) {
        p.Crash(cause);
    }
    if (hooks->HasSoundPlayer() == 1) {
        if (airplane == player) {
            hooks->StopAllSounds();
            hooks->PlaySound(kSoundPlayerCrash);
        } else {
            hooks->PlaySound(kSoundBlast);
        }
    }
}

int AvSimStepper::CollideObjects(AvExistence *a, AvExistence *b)
{
    const double ra = a->GetApproximatedCollideRadius(), rb = b->GetApproximatedCollideRadius();
    const KwVec3 pa = a->GetPosition(), pb = b->GetPosition();
    if ((ra + rb) * (ra + rb) <= (pa - pb).GetSquareLength()) {
        return 0;
    }
    if (a->CheckShellCollision(*b) != KWTRUE) {
        return 0;
    }
    hooks->Explode(clock.now, pa, 10.0, 1.0, ra + 15.0, 1, nullptr, 1);
    hooks->Explode(clock.now, pb, 10.0, 1.0, rb + 15.0, 1, nullptr, 1);
    if (hooks->HasSoundPlayer() == 1) {
        hooks->PlaySound(kSoundBlast);
    }
    return 1;
}

void AvSimStepper::DamageByCollision(AvExistence &object, int amount)
{
    int killed = 0;
    object.GetDamage(killed, amount, kCollisionCause);
    if (killed == 1) {
        hooks->ThrowDebris(kDebrisCount, clock.now, object.GetPosition(), object.GetAttitude(), kDebrisLife);
    }
}

int AvSimStepper::CheckFieldCollision(int &cause, AvAirplane &airplane)
{
    const KwArray<AvField *> &fields = objects.Fields();
    const AvFlightConfig &config = conditions.GetFlightConfig();
    AvAirplaneProperty &p = airplane.GetProperty();
    if (p.IsAlive() != 1) {
        return 0;
    }
    const KwVec3 pos = airplane.GetPosition();
    const int onGround = p.IsOnGround();
    int paved = 0;
    for (int i = 0; i < fields.GetN(); ++i) {
        const AvField &f = *fields[i];
        KwSceneryRegionList regions;
        double e = 0.0;
        if (f.IsInsideShellBox(pos) == 1) {
            cause = kCauseShell;
            return 1;
        }
        if (onGround == 1 && f.GetRegionsAt(regions, pos.x(), pos.z()) == 1 && HasPavedRegion(regions) == 1) {
            paved = 1;
        }
        if ((onGround == 1 && config.landAnywhere != 1) || f.GetElevation(e, pos.x(), pos.z()) != 1 ||
            pos.y() > e + KwTolerance) {
            continue;
        }
        if (config.killOnCrash != 1) {
            p.SetPosition(KwVec3(pos.x(), e + KwTolerance, pos.z()));
        }
        cause = kCauseShell;
        return 1;
    }
    if (onGround == 1 && paved == 0) {
        if (config.landAnywhere == 1) {
            p.ClearTouchdownFlag();
            p.SetOverrunFlag(1);
            return 0;
        }
        if (p.GetTouchdownFlag() != 0) {
            p.ClearTouchdownFlag();
            cause = kCauseOffPaved;
            return 1;
        }
        cause = kCauseOverrun;
        p.SetAirplaneState(AVSTATE_OVERRUN, kCauseOverrun);
        return 0;
    }
    if (onGround == 1) {
        p.ClearTouchdownFlag();
    }
    p.SetOverrunFlag(0);
    return 0;
}

namespace {

int StandsOnAnyDeck(const AvAirplane &a, const KwArray<AvGround *> &carriers)
{
    for (int i = 0; i < carriers.GetN(); ++i) {
        const AvAircraftCarrierProperty *c = carriers[i]->GetProperty().GetAircraftCarrierProperty();
        if (c != nullptr && c->IsOnDeck(a.GetPosition()) == 1) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

void AvSimStepper::CheckObjectCollision(const double &)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    hooks->CheckWeaponHits(hooks.Owner(), clock.now, highestGroundTop);
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        int cause = 0;
        if (a.playback == 1 || (a.GetProperty().IsOnGround() == 1 && StandsOnAnyDeck(a, ilsList) == 1)) {
            continue;
        }
        if (CheckFieldCollision(cause, a) == 1) {
            CrashAirplane(&a, cause);
        }
    }
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->IsAlive() == 1) {
            CollideWithNeighbors(*airplanes[i]);
        }
    }
}

// The cells of the lattice's neighbourhood in its own order (see
// GetNeighborCell), read straight from the lattice inside its rectangle:
// no list is made for every airplane at every frame.
void AvSimStepper::CollideWithNeighbors(AvAirplane &s)
{
    const AvLattice &lattice = objects.GetLattice();
    const double reach = s.GetApproximatedCollideRadius();
    const KwVec3 at = s.GetPosition();
    const int lowEnough = at.y() - reach < highestGroundTop ? 1 : 0;
    int ix, iy;
    if (lattice.GetBlockIndex(ix, iy, KwVec2(at.x(), at.z())) != KWOK) {
        AvLatticeCells cells;
        lattice.GetNeighborCell(cells, at);
        for (int c = 0; c < cells.GetN(); ++c) {
            CollideInElement(s, lattice.GetElement(cells[c]), reach, at, lowEnough);
        }
        return;
    }
    // The 3 x 3 cells clipped to the lattice, row by row of its contiguous
    // cells (x fastest); the outside element last when any was clipped.
    const int x0 = ix > 0 ? ix - 1 : 0, x1 = ix + 1 < lattice.GetNumBlockX() ? ix + 1 : ix;
    const int y0 = iy > 0 ? iy - 1 : 0, y1 = iy + 1 < lattice.GetNumBlockY() ? iy + 1 : iy;
    for (int y = y0; y <= y1; ++y) {
        const AvLatticeElement *row = lattice.GetBlock(x0, y);
        for (int x = 0; x <= x1 - x0; ++x) {
            if (row[x].IsEmpty() != 1) {
                CollideInElement(s, row[x], reach, at, lowEnough);
            }
        }
    }
    if (x1 - x0 + y1 - y0 < 4) {
        CollideInElement(s, lattice.GetElement(AvLatticeCell{-1, -1}), reach, at, lowEnough);
    }
}

void AvSimStepper::CollideInElement(AvAirplane &s, const AvLatticeElement &e, double reach, const KwVec3 &at,
                                    int lowEnough)
{
    const AvFlightConfig &config = conditions.GetFlightConfig();
    for (int k = 0; config.midAirCollision == 1 && k < e.airplanes.GetN(); ++k) {
        AvAirplane &o = *e.airplanes[k];
        if (&o != &s && WithinReach(reach, at, o) && o.IsAlive() == 1 &&
            (s.GetProperty().IsActive() == 1 || o.GetProperty().IsActive() == 1) && CollideObjects(&s, &o) == 1) {
            DamageByCollision(s, kCollisionDamage);
            DamageByCollision(o, kCollisionDamage);
        }
    }
    for (int k = 0; lowEnough == 1 && k < e.grounds.GetN(); ++k) {
        AvGround &f = *e.grounds[k];
        if (!WithinReach(reach, at, f) || f.IsAlive() != 1 || CollideObjects(&s, &f) != 1) {
            continue;
        }
        DamageByCollision(s, kCollisionDamage);
        if (f.GetProperty().IsAircraftCarrier()) {
            DamageByCollision(s, kCarrierDamage);
            s.GetProperty().SetAirplaneState(AVSTATE_DEAD, kCollisionCause);
        }
        DamageByCollision(f, kCollisionDamage);
    }
}

void AvSimStepper::CheckTerrainCollision()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->IsAlive() == 1 && airplanes[i]->playback != 1) {
            CheckShellAgainstFloor(*airplanes[i]);
        }
    }
}

// The first shell vertex below the floor crashes the airplane: a tail
// strike (9) when it lies near the rear centre line, else 7.
void AvSimStepper::CheckShellAgainstFloor(AvAirplane &a)
{
    const AvGroundProperty *deck = a.GetProperty().GetCarrier();
    const AvAircraftCarrierProperty *carrier = deck != nullptr ? deck->GetAircraftCarrierProperty() : nullptr;
    const double limit = (carrier != nullptr ? carrier->GetDeckHeight() : 0.0) - kFloorMargin;
    double lowest;
    if (a.GetCollisionShape().GetLowestHeight(lowest) == KWOK && lowest >= limit) {
        return;  // the whole shell above the floor
    }
    const KwShellVisual &shell = a.GetPlacedCollisionShell();
    for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
        KwVec3 world;
        if (shell.VertexPosition(world, v) != KWOK || world.y() >= limit) {
            continue;
        }
        const KwVec3 &own = shell.GetVertex(v)->Position();
        CrashAirplane(&a, own.z() < -2.0 * fabs(own.x()) ? kCauseTail : kCauseShell);
        return;
    }
}

