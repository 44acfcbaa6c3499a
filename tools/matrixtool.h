#ifndef MATRIXTOOL_H
#define MATRIXTOOL_H

// What the headless matrix tools share: a log sink that leaves standard
// output to the table (the engine's progress texts are dropped, warnings
// and errors go to standard error), the loading of a data folder's
// templates, what an airplane out of a fight was lost to, and the exit code
// of a matrix that measures (--measure) rather than judges.

#include <stdio.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include <string>

#include "core/kwlog.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "world/airplane/avairplane.h"
#include "world/weapons/avweaponholder.h"
#include "world/weapons/avweapontype.h"

class AvMatrixProblemsOnly : public KwLogSink
{
public:
    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            char text[KWLOG_TEXT_SIZE];
            KwLogFormatMessage(text, sizeof(text), message);
            fputs(text, stderr);
        }
    }
};

// Enters the data folder (its files name each other relative to it) and
// reads its airplane, ground and field template lists; 0, with a message
// under the tool's name, when the folder cannot be entered or lacks one.
inline int AvMatrixLoadWorld(AvWorld &world, const char *folder, const char *tool)
{
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) {
        fprintf(stderr, "%s: cannot enter the data folder %s\n", tool, folder);
        return 0;
    }
    int airplanes = world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    int grounds = world.ReadGroundTemplateList("ground", "gro", "lst");
    int fields = world.ReadFieldTemplateList("scenery", "sce", "lst");
    if (airplanes <= 0 || grounds <= 0 || fields <= 0) {
        fprintf(stderr, "%s: %s holds no airplanes, ground objects or field\n", tool, folder);
        return 0;
    }
    return 1;
}

// A fresh simulation of the world for one row: headless, with the folder's
// flight options.
inline AvSimulation &AvMatrixNewSimulation(AvWorld &world, AvSimulationHooks &hooks)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    sim.SetHooks(&hooks);
    sim.LoadFlightConfig("config/flight.cfg");
    return sim;
}

inline int AvMatrixIsFinite(const KwVec3 &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) ? 1 : 0;
}

// 1 when the airplane's position, velocity and attitude are all finite.
inline int AvMatrixIsFiniteMotion(const AvAirplaneProperty &p)
{
    KwVec3 v;
    p.GetVelocity(v);
    const KwAttitude &a = p.GetAttitude();
    return AvMatrixIsFinite(p.GetPosition()) == 1 && AvMatrixIsFinite(v) == 1 &&
                   AvMatrixIsFinite(KwVec3(a.h(), a.p(), a.b())) == 1
               ? 1
               : 0;
}

// What an airplane that is no longer active was lost to: the weapon of its
// kill credit ("gun" or the weapon's name), else what ended its flight:
// "collision" (two objects met, state cause 8) or "ground".
inline std::string AvMatrixLostTo(const AvSimulation &sim, const AvAirplane &a)
{
    const int collisionCause = 8;
    const AvWeaponHolder *w = sim.GetWeaponStore();
    for (int i = 0; w != nullptr && i < w->GetKillCredits().GetN(); ++i) {
        const AvKillCredit &k = w->GetKillCredits()[i];
        if (k.victim == a.GetSearchKey()) {
            return k.weapon == AVWEAPON_GUN ? "gun" : AvWeaponTypeToString(k.weapon);
        }
    }
    return a.GetProperty().GetStateCause() == collisionCause ? "collision" : "ground";
}

// The exit code of a matrix: 0 when every row passed, 1 when one failed;
// with --measure always 0, the table and summary printed as ever: for a
// folder of airplanes the demonstrations are not mended for yet, whose rows
// are measured, not required.
inline int AvMatrixExitCode(int rows, int passed, int measure)
{
    return measure == 1 || passed == rows ? 0 : 1;
}

#endif
