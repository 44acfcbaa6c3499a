// What the sights ask of the scene: the gun's target and aim point (also
// the locked-target view's) and the ILS most nearly ahead.

#include <math.h>

#include "core/kwconstants.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/objects/avsimqueries.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/weapons/avweapontype.h"

// The nearest living airplane within 30 degrees of the nose and 990 m; the
// aim point leads it by the bullet's flight time, which needs the bullet to
// close on it: a target that recedes as fast as the bullet flies gives none.
int AvSimQueries::GetGunTargetPoint(AvAirplane *&target, KwVec3 &aim) const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    target = nullptr;
    if (player == nullptr || player->GetProperty().GetWeaponOfChoice() != AVWEAPON_GUN) {
        return 0;
    }
    const AvAirplaneProperty &p = player->GetProperty();
    KwVec3 best;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane *a = airplanes[i];
        if (a == player || !a->IsAlive()) {
            continue;
        }
        KwVec3 q;
        p.GetInverseMatrix().Transform(q, a->GetPosition(), 1.0);
        const double limit = KW_PI / 6.0;
        if (q.z() > KwTolerance && atan(fabs(q.x()) / q.z()) < limit && atan(fabs(q.y()) / q.z()) < limit &&
            (target == nullptr || q.z() < best.z())) {
            target = a;
            best = q;
        }
    }
    if (target == nullptr || best.z() >= 990.0) {
        target = nullptr;
        return 0;
    }
    KwVec3 velocity, local;
    target->GetProperty().GetVelocity(velocity);
    player->GetAttitude().WorldToLocal(local, velocity);
    const double b = p.GetBulletSpeed();
    const double closing = b - local.z();
    if (closing <= KwTolerance) {
        target = nullptr;
        return 0;
    }
    const double t = best.z() / closing;
    aim = player->GetPosition() + player->GetAttitude() * KwVec3(0, 0, b * t) - velocity * t;
    aim.SetY(aim.y() - 4.9035 * t * t);
    return 1;
}

const AvILS *AvSimQueries::FindIlsAhead(const KwVec3 &position, const KwAttitude &attitude) const
{
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    const AvILS *best = nullptr;
    double bestRating = 0.0;
    for (int i = 0; i < ilsList.GetN(); ++i) {
        AvGround *g = ilsList[i];
        AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
        if (deck == nullptr || !g->IsAlive() || deck->GetILS().IsInRange(position) != 1) {
            continue;
        }
        KwVec3 local;
        attitude.WorldToLocal(local, g->GetPosition() - position);
        const double rating = fabs(local.z()) > KwTolerance ? fabs(local.x() / local.z()) : HUGE_VAL;
        if (best == nullptr || rating < bestRating) {
            best = &deck->GetILS();
            bestRating = rating;
        }
    }
    return best;
}

int AvSimQueries::IsLockedOn(const AvAirplane *airplane) const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN() && airplane != nullptr; ++i) {
        const AvAirplane *a = airplanes[i];
        if (a != airplane && a->IsAlive() && a->GetProperty().GetAAMTarget() == airplane) {
            return 1;
        }
    }
    return 0;
}
