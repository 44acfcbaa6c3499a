/*
 * Sets the starting values of an airplane's live state and handles its state changes.
 * SetAirplaneState keeps the cause and the overrun mark beside the state, so a direct write to
 * airplaneState would leave them behind.
 */
#include "world/airplane/avairplanestatus.h"

AvAirplaneStatus::AvAirplaneStatus()
    : airplaneState(AVSTATE_FLYING),
      stateCause(0),
      touchdownFlag(0),
      overrunFlag(0),
      position(0.0, 0.0, 0.0),
      attitude(0.0, 0.0, 0.0),
      afterburnerOn(0),
      throttle(0.0),
      spoiler(0.0),
      landingGear(1.0),
      flap(0.0),
      variableGeometryWing(0.0),
      brake(0.0),
      nozzle(0.0),
      thrustReverser(0.0),
      bombBayDoor(0.0),
      payload(0.0),
      fuel(0.0),
      velocity(0.0, 0.0, 0.0),
      angleOfAttack(0.0),
      sideslip(0.0),
      airDensity(0.0),
      speed(0.0),
      horizontalSpeed(0.0),
      pitchRate(0.0),
      yawRate(0.0),
      rollRate(0.0),
      pitchAcceleration(0.0),
      yawAcceleration(0.0),
      rollAcceleration(0.0),
      propellerAngle(0.0),
      radarRange(0.0),
      vorStation(nullptr),
      vorObs(0.0),
      monitorIls(0),
      showVelocityIndicator(0),
      lateralForce(0.0),
      previousLateralForce(0.0),
      strength(10),
      mass(0.0),
      aeroForce(0.0, 0.0, 0.0),
      gravityForce(0.0, 0.0, 0.0),
      verticalSpeedNext(0),
      verticalSpeedTimer(0.0)
{
    const KwVec3 zero(0.0, 0.0, 0.0);
    for (double &f : loadFactorHistory) {
        f = 0.0;
    }
    previousState.state = AVSTATE_ONGROUND;
    previousState.position = zero;
    previousState.velocity = zero;
    previousState.attitude = KwAttitude(0.0, 0.0, 0.0);
    touchdownState.position = zero;
    touchdownState.velocity = zero;
    touchdownState.attitude = KwAttitude(0.0, 0.0, 0.0);
    for (double &v : verticalSpeedHistory) {
        v = 0.0;
    }
    for (int i = 0; i < AVPOSITION_CORRECTIONS; ++i) {
        positionCorrection[i] = zero;
        positionCorrectionTime[i] = 0.0;
    }
}

void AvAirplaneStatus::SetAirplaneState(int state, int cause)
{
    // Only the step from a non-final to a final state records a cause, and a nonzero one is never
    // replaced here: DEADSPIN with cause 3 followed by DEAD with cause 5 keeps 3. The state itself
    // changes either way.
    if (stateCause == 0 && !AvIsFinalState(airplaneState) && AvIsFinalState(state)) {
        stateCause = cause;
    }
    airplaneState = state;
    // Nothing here clears the flag, so it outlasts a later change to another state.
    if (state == AVSTATE_OVERRUN) {
        overrunFlag = 1;
    }
}
