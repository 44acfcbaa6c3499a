// Fuzz target of the weapon record section (BULRECOR) and the explosion
// record section (EXPRECOR): the input is read as the lines after the
// section's keyword, into the stores of a simulation with two airplanes and
// a ground object; the record read is replayed, written and read back, and
// the kill credits scored.

#include <stdint.h>
#include <stdio.h>

#include "simulation/avsimulation.h"
#include "tests/fuzz/fuzzinput.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avkillscore.h"
#include "world/weapons/avweaponholder.h"

namespace {

// The second airplane and the ground object get their iff through the pointer that the add
// returns; the first airplane keeps what AddAirplane gave it. The caller must delete the
// simulation.
AvSimulation *MakeSimulation()
{
    AvSimulation *sim = new AvSimulation(nullptr);
    AvAirplane a;
    AvGround g;
    sim->AddAirplane(a, 1, 0);
    sim->AddAirplane(a, 0, 0)->iff = 1;
    sim->AddGround(g, 0)->iff = 1;
    return sim;
}

// Saves both stores into one file, weapons first, then loads it into the same stores. Nothing is
// compared: the run only has to get through.
void ReadBack(AvSimulation &sim, const std::string &out)
{
    FILE *fp = fopen(out.c_str(), "w");
    if (fp == nullptr) {
        return;
    }
    sim.GetWeaponStore()->SaveRecord(fp, sim.GetObjects(), 2, 3);
    sim.GetExplosionStore()->SaveRecord(fp, sim.GetObjects());
    fclose(fp);
    fp = fopen(out.c_str(), "r");
    char line[64];
    int n = 0;
    // The loaders read on from the same fp, so fgets resumes wherever a section's loader stopped.
    // A line over 63 characters arrives in pieces, each counted in n.
    while (fp != nullptr && fgets(line, sizeof line, fp) != nullptr) {
        ++n;
        if (line[0] == 'B') {
            sim.GetWeaponStore()->LoadRecord(fp, sim.GetObjects(), "out", n);
        } else if (line[0] == 'E') {
            sim.GetExplosionStore()->LoadRecord(fp, sim.GetObjects(), "out", n);
        }
    }
    if (fp != nullptr) {
        fclose(fp);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceErrors();
    static const std::string in = aerofuzz::TempPath("weaponrecord-in");
    static const std::string out = aerofuzz::TempPath("weaponrecord-out");
    // The first byte only picks the section, odd for explosions and even for weapons, so a
    // one-byte input gives an empty file.
    if (size < 1 || !aerofuzz::WriteFile(in, data + 1, size - 1)) {
        return 0;
    }
    AvSimulation *sim = MakeSimulation();
    FILE *fp = fopen(in.c_str(), "r");
    // Starts at 1 as if the keyword line had been read, matching n in ReadBack at a first-line
    // keyword.
    int line = 1;
    if (fp != nullptr) {
        if (data[0] & 1) {
            sim->GetExplosionStore()->LoadRecord(fp, sim->GetObjects(), "in", line);
        } else {
            sim->GetWeaponStore()->LoadRecord(fp, sim->GetObjects(), "in", line);
        }
        fclose(fp);
    }
    // Must outlive sim, which holds its address until the delete below.
    AvSimulationHooks hooks;
    sim->SetHooks(&hooks);
    // Forty steps, t from 0.0 to 19.5; 0.5 is exact in binary, so t does not drift.
    for (double t = 0.0; t < 20.0; t += 0.5) {
        sim->GetWeaponStore()->PlayRecord(t, 0.5, sim->GetObjects());
        sim->GetExplosionStore()->PlayRecord(t, 0.5);
        hooks.MoveStores(0.0, 0.5, sim->GetWeather());
    }
    // Scored before ReadBack loads into the same weapon store.
    const KwArray<AvKillCredit> &credits = sim->GetWeaponStore()->GetKillCredits();
    for (int i = 0; i < credits.GetN(); ++i) {
        char text[300];
        AvScoreAirKill(credits[i], text, sizeof text, sim->GetObjects(), sim->GetObjects().GetPlayerObject());
        AvScoreGroundKill(credits[i], text, sizeof text, sim->GetObjects(), sim->GetObjects().GetPlayerObject());
    }
    ReadBack(*sim, out);
    delete sim;
    return 0;
}
