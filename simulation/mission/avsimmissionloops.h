#ifndef AVSIMMISSIONLOOPS_H
#define AVSIMMISSIONLOOPS_H

// AvSimMissionLoops: the interactive run loops that fly a prepared flight:
// a plain flight, and three missions whose generators add airplanes or
// ground targets while it goes on (avsimmissionendurance.cpp,
// avsimmissionintercept.cpp, avsimmissiongroundtargets.cpp): an endurance
// fight against waves of fighters, an intercept of attackers that go for a
// friendly primary target, and close air support against enemy tanks.
//
// Every loop empties the key queue, prepares the flight, and then steps it
// frame by frame with the frame timer (which waits when frames come faster
// than 10 ms and hands out at most 0.1 s) and recording on. The player's
// keys, joysticks and menus come through the frame step's user control
// (the hooks' ProcessUserControl), which also raises the terminate request
// on the second ESC. A loop ends on that request, and once the end timer
// (set a few seconds after the player's airplane is lost) has run out. It
// takes a last sample of every object and ends the flight; the world then
// shows the result and score pages.
//
// The missions keep a clock: 900 s remaining, counted down (and the elapsed
// time up) only while the flight is not paused, shown in the replay caption
// ("TIME REMAIN : 123.4", then "TIME IS UP. RETURN TO BASE."). Their
// generators run every frame while time remains; each keeps no state of its
// own beyond the wave size and G limit of the endurance fight, and each
// adds nothing when its conditions are not met. The missions seed the
// engine's generator from the hooks' clock (the system's tick count), so a
// headless run with a fixed clock repeats.

#include "simulation/mission/avinterceptmissionsetting.h"

class AvAirplane;
class AvSimHookSlot;
class AvSimObjects;
class AvSimRecorder;
class AvSimStepper;
class AvSimQueries;
class AvSimTemplates;
struct AvSimControls;

enum {
    AVMISSION_IFF_ENEMY = 3,       // the generated enemies' side
    AVMISSION_GROUND_FLAGS = 0x2c  // generated enemy ground targets (0x20 keeps them dead)
};

// The numbers the missions' generators are asked for, by the seconds of
// the mission flown so far (the server's missions count the same way): an
// intercept wants one attacker more every whole 120 s, from 1 up to the
// setting's largest number (at least 1); close air support 3 enemy tanks
// and one more every whole minute, up to 10.
int AvInterceptAttackersWanted(double elapsed, int numAttacker);
int AvCloseAirSupportTanksWanted(double elapsed);

class AvSimMissionLoops
{
public:
    AvSimMissionLoops(AvSimTemplates *templates, AvSimStepper &stepper, AvSimObjects &objects,
                      const AvSimQueries &queries, AvSimRecorder &recorder, AvSimControls &controls,
                      AvSimHookSlot &hooks);
    AvSimMissionLoops(const AvSimMissionLoops &) = delete;
    AvSimMissionLoops &operator=(const AvSimMissionLoops &) = delete;

    void RunSimulation();
    void RunEnduranceMission(int allowAAM);
    void RunInterceptMission(const AvInterceptMissionSetting &setting);
    // The name is handed to the generator, which does not use it.
    void RunCloseAirSupportMission(const char *name);

    // ---- the generators; each 1 when it added something ----
    // Fighters of IFF 3, 8 km from the last friendly airplane, when the
    // wave is shot down or too small for the time left; waves grow to 5 and
    // the G limit by 0.7 a wave to 8.5.
    int GenerateEnduranceWave(int &waveSize, double &gLimit, const double &timeRemaining, int allowAAM);
    // Attackers (and fighters, heavy bombers as allowed) 20 km from the
    // friendly primary target of IFF 0 until wanted of them fly; disarmed
    // ones far from it leave.
    int GenerateInterceptAttacker(int wanted, const AvInterceptMissionSetting &setting);
    // Wingmen of the player's type at the first field's free runway start
    // positions, while the player flies and fewer than NUMWINGMAN are left.
    int GenerateInterceptWingman(const AvInterceptMissionSetting &setting);
    // Tanks of the IFF in the fields' regions of the id, until wanted of
    // them (counting the live ones of that IFF when countExisting is 1, of
    // those only the generated ones when flagNew is 1) stand; primary
    // targets, of the strength when it is 0 or more. The name and the
    // reserved number are not looked at.
    int GenerateGroundTarget(int wanted, const char *name, int flagNew, int countExisting, int reserved, int iff,
                             int regionId, int strength);

    double GetTimeRemaining() const
    {
        return timeRemaining;
    }
    double GetElapsedTime() const
    {
        return elapsed;
    }

private:
    enum Kind { PLAIN, ENDURANCE, INTERCEPT, CLOSE_AIR_SUPPORT };

    AvSimTemplates *templates;  // the world's, which the generators add from; null without a world
    AvSimStepper &stepper;
    AvSimObjects &objects;
    const AvSimQueries &queries;
    AvSimRecorder &recorder;
    AvSimControls &controls;
    AvSimHookSlot &hooks;
    Kind kind = PLAIN;
    double timeRemaining = 0.0, elapsed = 0.0;
    int waveSize = 0, allowAAM = 0;
    double waveGLimit = 4.0;
    AvInterceptMissionSetting intercept;
    const char *supportName = nullptr;

    // ---- the frame (avsimmissionloops.cpp) ----
    void Run(Kind k);
    void SetUpMission();
    void AdvanceClock(double dt);
    void Generate();
    void DisarmGround(int playerSideToo);

    // ---- shared by the generators ----
    AvAirplane *AddAirplane(const char *name, int iff);
    void GiveDogfight(AvAirplane &airplane, double gLimit, double minimumAltitude, unsigned friendKey);
    int CountActive(int iff) const;
};

#endif
