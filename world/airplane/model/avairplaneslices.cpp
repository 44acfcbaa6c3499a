/*
 * Keeps the dependent members of a status slice in step when its state or place changes.
 */
#include "world/airplane/model/avairplaneslices.h"

void AvAirplaneFlightState::SetAirplaneState(int state, int cause)
{
    if (stateCause == 0 && !AvIsFinalState(airplaneState) && AvIsFinalState(state)) {
        stateCause = cause;
    }
    airplaneState = state;
    if (state == AVSTATE_OVERRUN) {
        overrunFlag = 1;
    }
}

int AvAirplaneKinematics::UpdateMatrix()
{
    matrix.SetIdentity();
    matrix.Translate(position);
    // Turned after the shift, so the position stays in world axes.
    matrix.RotateByAttitude(AttitudeSines());
    inverseMatrix.SetRigidInverse(matrix);  // a shift and a turn, so no reduction
    return KWOK;
}
