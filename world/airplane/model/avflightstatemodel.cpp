#include "world/airplane/model/avflightstatemodel.h"

#include "core/avrandom.h"
#include "world/airplane/model/avmodelshared.h"

void AvFlightStateModel::SavePreviousState(AvAirplaneFlightState &f, const AvAirplaneKinematics &k)
{
    f.previousState.state = f.airplaneState;
    f.previousState.position = k.position;
    f.previousState.velocity = k.velocity;
    f.previousState.attitude = k.attitude;
}

int AvFlightStateModel::IsJustTouchedDown(const AvAirplaneFlightState &f)
{
    return (AvIsGroundState(f.previousState.state) == 0 && AvIsGroundState(f.airplaneState) == 1) ? 1 : 0;
}

void AvFlightStateModel::Crash(AvAirplaneFlightState &f, int cause)
{
    f.strength = 0;
    f.SetAirplaneState(AVSTATE_DEAD, cause);
}

void AvFlightStateModel::Overrun(AvAirplaneFlightState &f)
{
    f.SetAirplaneState(AVSTATE_OVERRUN, 6);
}

// The C library's sequence would run on from one flight to the next, so two
// identical set-ups would end in different wrecks: the engine's generator
// is drawn instead.
int AvFlightStateModel::Damage(AvAirplaneFlightState &f, int &killed, int amount, int cause)
{
    killed = 0;
    if (AvIsFinalState(f.airplaneState)) {
        return 0;
    }
    f.strength -= amount;
    if (f.strength > 0) {
        return 1;
    }
    int r = AvRand() % 700 / 100;
    int state = r == 0 ? AVSTATE_DEAD : (r >= 4 ? AVSTATE_DEADFLATSPIN : AVSTATE_DEADSPIN);
    f.strength = r == 0 ? 0 : 1;
    f.SetAirplaneState(state, cause);
    killed = 1;
    return 1;
}
