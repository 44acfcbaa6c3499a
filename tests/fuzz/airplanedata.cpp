// Reads the input as an airplane data file, writes the property back as lines
// for a current and an old peer and sends those lines to a new property,
// checking the bounds that the rest of the engine relies on.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "tests/fuzz/fuzzinput.h"
#include "world/airplane/avairplaneproperty.h"

namespace {

void CheckBounds(const AvAirplaneProperty &p)
{
    bool ok = p.data.numGun >= 0 && p.data.numGun <= AVAIRPLANE_MAX_GUNS &&
              p.data.turrets.GetN() <= AVAIRPLANE_MAX_TURRETS &&
              p.data.turrets.GetN() == p.weapons.turretStates.GetN() &&
              p.data.hardpoints.GetN() == p.weapons.hardpointLoads.GetN() && p.data.gunInterval > 0.0;
    for (int i = 0; ok && i < p.data.turrets.GetN(); ++i) {
        ok = p.data.turrets[i].interval > 0.0;
    }
    for (int i = 0; ok && i < p.weapons.hardpointLoads.GetN(); ++i) {
        ok = p.weapons.hardpointLoads[i].count >= 0;
    }
    if (!ok) {
        abort();
    }
}

void Replay(const AvAirplaneProperty &p, int version)
{
    KwArray<KwString> lines, turretLines;
    p.SaveDataFile(lines, turretLines, version);
    AvAirplaneProperty copy;
    for (int i = 0; i < lines.GetN(); ++i) {
        copy.SendCommand(lines[i].GetArray());
    }
    for (int i = 0; i < turretLines.GetN(); ++i) {
        copy.SendCommand(turretLines[i].GetArray());
    }
    CheckBounds(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceErrors();
    std::string path = aerofuzz::TempPath("airplanedata");
    if (!aerofuzz::WriteFile(path, data, size)) {
        return 0;
    }
    AvAirplaneProperty p;
    p.LoadDataFile(path.c_str());
    remove(path.c_str());
    CheckBounds(p);
    AvAirplaneProperty copy(p);
    CheckBounds(copy);
    Replay(p, 20060828);
    Replay(p, 20050206);
    return 0;
}
