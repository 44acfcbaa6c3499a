#ifndef TESTS_AIRSHOW_SHOWVIEWS_H
#define TESTS_AIRSHOW_SHOWVIEWS_H

// The air-show view table, written out as the demonstration's viewpoint
// choice must follow it, and a watcher that holds the choice to it while a
// show is flown: at each check it seeds the engine's generator so that the
// draws give each outcome of the show's row in turn, lets the simulation
// choose, and compares the view mode, the player, the view target and
// second airplane, the camera's offset and distance and the tower position
// with what the row says for the draws and for the phases the team flies
// in now. It notes which outcome of the row (and which of its phase cases)
// each check met, so that a test can ask for all of them. The generator and
// the player airplane are put back after each check.

#include <functional>
#include <set>
#include <string>

#include "autopilot/avairshowcontrol.h"
#include "simulation/avsimulation.h"

namespace aerotest {

class ShowViews
{
public:
    ShowViews(AvSimulation &sim, AvDemoSetting &setting);
    void Check();
    // Check, when a phase the view table reads has moved on any member.
    void CheckWhenPhasesChange();
    // Fails for each outcome of the show's row no check met.
    void ExpectEveryBranchSeen() const;
    // Whether any of the manoeuvre phases differ.
    static bool PhasesDiffer(const AvAirshowState &a, const AvAirshowState &b);

    // What the table asks of one draw.
    struct Want {
        int mode = -1;
        int modeBySlot = 0;  // 22, 23, 24 or 0 by the player's slot
        AvAirplane *player = nullptr;
        int playerAny = 0;   // a member, one of the positive slots where there are
        AvAirplane *target = nullptr;
        int targetAny = 0;
        AvAirplane *second = nullptr;
        int camera = 0, cameraBySlot = 0;
        double h = 0, p = 0, b = 0;  // degrees
        int distanceTwo = 0;
        int towerCentre = 0, towerAt = 0;
        KwVec3 tower{0, 0, 0};
        int ground = 0;
        // What the row then asks by the player the choice made, and its slot.
        std::function<void(Want &, const AvAirplane *player, int slot)> byPlayer;
    };

private:
    AvSimulation &sim;
    AvDemoSetting &setting;
    std::set<std::string> seen;
    std::string phases;

    AvAirplane *Slot(int slot) const;
    int SlotOf(const AvAirplane *a) const;
    const AvAirshowState *State(int slot) const;
    std::string PhaseText() const;
    // The row's outcome for the draws; the branch met.
    std::string Expect(Want &w, const unsigned draws[6]) const;
    std::string ExpectEarly(Want &w, const unsigned draws[6]) const;
    std::string ExpectMiddle(Want &w, const unsigned draws[6]) const;
    std::string ExpectLate(Want &w, const unsigned draws[6]) const;
    void Compare(const Want &w, const std::string &branch) const;
    std::set<std::string> Branches() const;
};

}  // namespace aerotest

#endif
