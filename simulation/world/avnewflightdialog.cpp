/*
 * Runs the questions a user answers before a flight. One state record, shared by every run, is
 * cleared, given the airplane from the chooser and the defaults from the flight options, then
 * passed to the dialog in a loop. The loop ends when the dialog is accepted without a start
 * position conflict, or when the dialog gives up; only acceptance writes the caller's record.
 */
#include "simulation/world/avnewflightdialog.h"

#include "core/kwmessagebox.h"
#include "simulation/world/avworld.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avnewflightstate.h"

namespace {

const char *const newFlightOptions = "config/flight.cfg";
const int airplaneNameSize = 256;

// The chooser with every weapon group permitted; 1 with the state's
// airplane, loading, smoke and fuel replaced.
int ChooseStateAirplane(AvNewFlightDialogState &s, AvWorld &world, const char *defaultName)
{
    char name[airplaneNameSize] = "";
    KwArray<int> loading = s.weaponLoading;
    int smoke = s.smoke, fuel = s.fuel;
    // The chooser works on local copies, so any answer but 1 leaves the state as it was.
    if (world.ChooseAirplane(name, sizeof(name), loading, smoke, fuel, defaultName, 1, 1, 1, 1) != 1) {
        return 0;
    }
    s.airplaneName.Set(name);
    s.weaponLoading = loading;
    s.smoke = smoke;
    s.fuel = fuel;
    return 1;
}

}  // namespace

AvNewFlightDialogState &AvGetNewFlightDialogState()
{
    static AvNewFlightDialogState state;
    return state;
}

int AvRunNewFlightDialog(AvNewFlightDialogState &out, AvWorld &world, int wingmenAllowed, int environmentAllowed)
{
    AvNewFlightDialogState &s = AvGetNewFlightDialogState();
    s.Clear();
    AvFlightConfig config;
    config.Load(newFlightOptions);
    if (ChooseStateAirplane(s, world, config.defaultAirplane) != 1) {
        return 0;
    }
    s.fieldName.Set(config.defaultField);
    s.startPosition.Set(config.defaultStartPosition);
    s.SetOtherStartPositions(world, config.defaultField, config.defaultStartPosition);
    // Only the night code gives 1; every other configured value counts as day.
    s.environment = config.environment == AVENVIRONMENT_NIGHT ? 1 : 0;
    for (;;) {
        const int result = avDialogSystem.Get().ShowNewFlightDialog(s, world, wingmenAllowed, environmentAllowed);
        if (result == AVNEWFLIGHT_CHOOSE_AIRPLANE) {
            // The result is ignored on purpose: a cancelled chooser changes nothing, and the
            // dialog returns with the airplane chosen before.
            ChooseStateAirplane(s, world, s.airplaneName.GetArray());
            continue;
        }
        if (result != AVNEWFLIGHT_OK) {
            return 0;
        }
        KwString conflict;
        if (s.FindStartPositionConflict(conflict) == 1) {
            KwShowMessageBox(conflict.GetArray(), "Start Position Conflict");
            continue;
        }
        out = s;
        return 1;
    }
}
