#ifndef AVMODELSHARED_H
#define AVMODELSHARED_H

// What the models of an airplane's flight share: the clamp they hold values
// with (KwClampNanToLow: NaN gives the floor), the states of an airplane on
// the ground, the turn of the airplane's points into the world, and the
// angles and the speed below which an airplane counts as at rest.

#include "core/kwclamp.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanestate.h"

// 1 in the states of an airplane on the ground: rolling, stopped, overrun.
inline int AvIsGroundState(int state)
{
    return (state == AVSTATE_ONGROUND || state == AVSTATE_STOPPED || state == AVSTATE_OVERRUN) ? 1 : 0;
}

// A point, or a direction, of the airplane's frame turned into the world
// by the airplane's matrix.
inline KwVec3 AvToWorldPoint(const KwMatrix4x4 &m, const KwVec3 &local)
{
    KwVec3 out;
    m.Transform(out, local, 1.0);
    return out;
}

inline KwVec3 AvToWorldDirection(const KwMatrix4x4 &m, const KwVec3 &local)
{
    KwVec3 out;
    m.Transform(out, local, 0.0);
    return out;
}

// Angles (in radians) and the speed of an airplane at rest, shared by the
// control and motion models.
const double kTwoDegrees = 0.03490658503988659;
const double kFiveDegrees = 0.08726646259971647;
const double kStillSpeed = 0.083;  // m/s
// The propeller's turn a step beyond what the throttle gives.
const double kPropellerStepTurn = 0.06283185307179587;

#endif
