// Reads the input as an airplane data file (AvAirplaneDataReader), writes the
// property back as lines for a current and an old peer (AvAirplaneDataWriter)
// and reads those lines into a new property, checking the bounds that the
// rest of the engine relies on.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "tests/fuzz/fuzzinput.h"
#include "world/airplane/avairplanedatareader.h"
#include "world/airplane/avairplanedatawriter.h"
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
    AvAirplaneDataWriter(p.data, p.status).Write(lines, turretLines, version);
    AvAirplaneProperty copy;
    AvAirplaneDataReader reader(copy);
    for (int i = 0; i < lines.GetN(); ++i) {
        reader.ReadLine(lines[i].GetArray());
    }
    for (int i = 0; i < turretLines.GetN(); ++i) {
        reader.ReadLine(turretLines[i].GetArray());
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
    AvAirplaneDataReader(p).ReadFile(path.c_str());
    remove(path.c_str());
    CheckBounds(p);
    AvAirplaneProperty copy(p);
    CheckBounds(copy);
    Replay(p, 20060828);
    Replay(p, 20050206);
    return 0;
}
