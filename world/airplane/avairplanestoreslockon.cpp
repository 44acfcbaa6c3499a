// The missile targets an airplane chooses each step: the candidate of the
// other side nearest to its nose inside the seeker's cone.

#include "world/airplane/avairplanestores.h"

#include <math.h>

#include "core/kwconstants.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweapontype.h"
#include "world/weapons/avweaponworld.h"

namespace {

// Picks one air and one ground target per call by running through the world's objects once and
// keeping the smallest off-nose angle of each sort. OffNose supplies the angle, and LockOn applies
// side, cone and, for airplanes, range. The chosen targets are what FireWeapon later hands to the
// missiles.
const double kAamCone = KW_PI / 6.0;  // 30 degrees
const double kAgmCone = 0.3490658503988659;  // 20 degrees

// The off-nose angle of the point, or -1 when it lies behind.
double OffNose(const AvAirplaneStatus &s, const KwVec3 &point)
{
    KwVec3 q;
    s.inverseMatrix.Transform(q, point, 1.0);
    if (q.z() <= 0.0) {
        return -1.0;
    }
    // A point 300 across, 400 up and 1000 ahead gives atan2(500, 1000), about 26.6 degrees: inside
    // the air cone but outside the ground one.
    return atan2(sqrt(q.x() * q.x() + q.y() * q.y()), q.z());
}

}  // namespace

int AvAirplaneStores::LockOn(const AvExistence *self, const AvWeaponWorld &world)
{
    const int aam = GetNumWeapon(AVWEAPON_AIM9) > 0 || GetNumWeapon(AVWEAPON_AIM120) > 0;
    const int agm = GetNumWeapon(AVWEAPON_AGM65) > 0;
    // The AIM120 range applies only while that missile is selected; otherwise the AIM9 range is
    // used.
    const double range = GetAAMRange(GetWeaponOfChoice() == AVWEAPON_AIM120 ? AVWEAPON_AIM120 : AVWEAPON_AIM9);
    AvExistence *air = nullptr, *ground = nullptr;
    double bestAir = KW_PI / 2.0, bestGround = KW_PI / 2.0;
    for (int i = 0; i < world.CountObjects(); ++i) {
        AvExistence *e = world.GetObject(i);
        if (e == nullptr || e == self || e->IsAlive() != 1 || e->iff == self->iff) {
            continue;
        }
        const double angle = OffNose(status, e->GetPosition());
        if (angle < 0.0) {
            continue;
        }
        if (e->IsAirplane() == 1) {
            // The radar cross section scales the range: 0.5 with a range of 10000 allows a lock
            // only nearer than 5000.
            const double limit = static_cast<AvAirplane *>(e)->GetProperty().GetRadarCrossSection() * range;
            const KwVec3 d = e->GetPosition() - self->GetPosition();
            if (aam && angle < kAamCone && angle < bestAir && limit * limit > d.GetSquareLength()) {
                air = e;
                bestAir = angle;
            }
        } else if (agm && static_cast<AvGround *>(e)->GetProperty().IsNotGameObject() != 1 && angle < kAgmCone &&
                   angle < bestGround) {
            ground = e;
            bestGround = angle;
        }
    }
    // A null result clears the old target. Without missiles of the sort, the stored target is left
    // as it was.
    if (aam) {
        SetAAMTarget(air);
    }
    if (agm) {
        SetAGMTarget(ground);
    }
    return 1;
}
