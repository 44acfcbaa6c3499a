// Choosing the missile targets of an airplane: the enemy nearest its nose,
// within the seeker's cone.

#include <math.h>

#include "core/kwconstants.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/weapons/avweaponworld.h"

namespace {

// The angle off the nose of a point ahead (z > 0) in airplane axes; above
// pi / 2 for a point abeam or behind, so it never wins.
double OffNoseAngle(const KwVec3 &local)
{
    if (local.z() <= 0.0) {
        return KW_PI;
    }
    // The angle between the nose axis and the point: (3, 4, 5) gives atan2(5, 5), which is pi / 4.
    return atan2(sqrt(local.x() * local.x() + local.y() * local.y()), local.z());
}

int IsEnemyAlive(const AvExistence &object, const AvAirplane &self)
{
    return &object != &self && object.IsAlive() == 1 && object.iff != self.iff ? 1 : 0;
}

}  // namespace

// One pass over the world's objects keeps the smallest off-nose angle for air and for ground
// separately, so a distant enemy near the nose wins over a close one further off it.
int AvAirplane::LockOn(const AvWeaponWorld &world)
{
    AvAirplaneProperty &p = GetProperty();
    const KwMatrix4x4 &toAirplane = p.GetInverseMatrix();
    // Any weapon of choice other than the AIM120 searches with the AIM9 range.
    const double range = AvAirplaneProperty::GetAAMRange(p.GetWeaponOfChoice() == AVWEAPON_AIM120 ? AVWEAPON_AIM120
                                                                                                   : AVWEAPON_AIM9);
    AvExistence *air = nullptr, *ground = nullptr;
    double bestAir = KW_PI / 2.0, bestGround = KW_PI / 2.0;
    const int n = world.CountObjects();
    for (int i = 0; i < n; ++i) {
        AvExistence *object = world.GetObject(i);
        if (object == nullptr || IsEnemyAlive(*object, *this) != 1) {
            continue;
        }
        KwVec3 local;
        toAirplane.Transform(local, object->GetPosition(), 1.0);
        const double angle = OffNoseAngle(local);
        if (object->IsAirplane() == 1) {
            // The target's radar cross section scales the range: at 0.5, a range of 8000 reaches
            // 4000. The test below compares squares, which saves a square root.
            const double reach = static_cast<const AvAirplane *>(object)->GetProperty().GetRadarCrossSection() * range;
            if (angle < AvAirplaneProperty::GetAAMLockOnAngle() && angle < bestAir &&
                reach * reach > local.GetSquareLength()) {
                air = object;
                bestAir = angle;
            }
        } else if (static_cast<const AvGround *>(object)->GetProperty().IsNonGameObject() != 1 &&
                   angle < AvAirplaneProperty::GetAGMLockOnAngle() && angle < bestGround) {
            // Ground objects get no range test; only the cone and the angle decide.
            ground = object;
            bestGround = angle;
        }
    }
    // When nothing qualified, null is stored and the old target is dropped. With no missile of the
    // kind aboard, the target stays as it was.
    if (p.GetNumWeapon(AVWEAPON_AIM9) > 0 || p.GetNumWeapon(AVWEAPON_AIM120) > 0) {
        p.SetAAMTarget(air);
    }
    if (p.GetNumWeapon(AVWEAPON_AGM65) > 0) {
        p.SetAGMTarget(ground);
    }
    return 1;
}
