#ifndef AVAIRSHOWSETUP_H
#define AVAIRSHOWSETUP_H

// The air-show demonstration set-up: it turns a prepared simulation (fields
// and ground objects added) into one of 40 shows. A show picks the display
// team (its size, formation and autopilot values) and the manoeuvre the
// team flies; several shows fly one manoeuvre with different teams. The
// team is added to the simulation: the lead airplane as the player, the
// others after it, each with an air-show control (or a plain formation
// autopilot) on it, placed in formation at the show height (above the
// highest ground near the centre) before the show centre
// (simulation/world/avairshowsite.h), weapons unloaded, 20 % fuel and
// 100 kg of smoke oil. The setting is reset to an air show and given the
// centre, the ground viewpoint, the show number and the team's slots; the
// demonstration then runs through AvSimulation::PrepareDemo and
// DemoOneStep, which end it when the lead airplane's manoeuvre is done.
//
// A mirrored team (its template name holds both "MIRROR" and "TEAM", in any
// letter case) flies the turns and rolls of the shows that allow it the
// other way round.

class AvDemoSetting;
class AvWorld;

enum { AVAIRSHOW_NUM_SHOW = 40 };

// 1 when the upper-cased name contains "MIRROR" and "TEAM".
int AvIsMirroredTeamName(const char *name);

// The manoeuvre id a show flies (0 for a show outside 1 to 40) and its
// number of airplanes.
int AvGetShowManoeuvre(int show);
int AvGetShowTeamSize(int show);
// 1 for the shows that start on a runway (the team on the ground).
int AvIsRunwayShow(int show);

// 1 when the show is set up. 0 without a simulation, for the runway shows
// when no runway is found (nothing added), when the lead airplane cannot be
// made from the template (the setting holds the centre and show number but
// no airplanes), or for a show outside 1 to 40 (the lead airplane stays,
// unplaced). A further member that cannot be made is left out: its team
// entry and setting slot stay empty.
//
// The team enters at a speed derived from the airplane (autopilot/
// avairshowfigures.h). An airplane outside a display class (its thrust,
// stall or top speed, as that header says) is declined: a warning names
// the show, the airplane and why, nothing stays added, the result is 0 and
// *declined (where given) 1; it is 0 in every other case.
int AvPrepareAirshowDemo(AvWorld &world, AvDemoSetting &setting, const char *templateName, int show,
                         int *declined = nullptr);

#endif
