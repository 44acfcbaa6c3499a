/*
 * Turns the world velocity and altitude into speeds, airflow angles and air density. GetMachNumber
 * reads the speed from the slice it is given, so Update has to fill that slice first.
 */
#include "world/airplane/model/avairdatamodel.h"

#include <math.h>

#include "geometry/kwtrig.h"
#include "world/airplane/avatmosphere.h"
#include "world/airplane/model/avmodelshared.h"

void AvAirDataModel::Update(AvAirplaneAirData &s) const
{
    const KwVec3 &v = in.velocity;
    s.speed = v.Length();
    s.horizontalSpeed = sqrt(v.x() * v.x() + v.z() * v.z());
    KwVec3 b;
    in.inverseMatrix.Transform(b, v, 0.0);
    if (in.onGround == 1 && b.z() < 0.0) {
        b = -b;  // rolling backward: the airflow seen from behind
    }
    if (b.GetSquareLength() < kStillSpeed) {
        s.angleOfAttack = 0.0;
        s.sideslip = 0.0;
    } else {
        if (s.speed > KwTolerance) {
            b /= s.speed;
        }
        // Sinking with the nose level counts as positive: a body velocity of (0, -10, 100) gives
        // about 5.7 degrees.
        s.angleOfAttack = KwAtan2(-b.y(), b.z());
        s.sideslip = KwAtan2(b.x(), b.z());
    }
    s.airDensity = AvGetAirDensity(in.altitude);
}

double AvAirDataModel::GetMachNumber(const AvAirplaneAirData &air) const
{
    double a = AvGetSpeedOfSound(in.altitude);
    return a > 0.0 ? air.speed / a : 0.0;
}
