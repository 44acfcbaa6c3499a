#ifndef AVSIMMISSION_H
#define AVSIMMISSION_H

// AvSimMission: the mission of the running flight: its goal (read from the
// flight file, evaluated at the end), the counts of primary targets the
// mission set-ups ask for, the lines of the mission-result page, and the
// mission text line of the overlay. The goal's tests take the simulation
// itself, as their contract says; the mission hands it on and calls
// nothing on it.

#include "core/kwarray.h"
#include "simulation/mission/avmissiongoal.h"

class AvSimObjects;

class AvSimMission
{
public:
    explicit AvSimMission(const AvSimObjects &objects) : objects(objects)
    {
    }
    AvSimMission(const AvSimMission &) = delete;
    AvSimMission &operator=(const AvSimMission &) = delete;

    AvMissionGoal &GetMissionGoal()
    {
        return goal;
    }
    const AvMissionGoal &GetMissionGoal() const
    {
        return goal;
    }
    int SetMissionGoal(const AvMissionGoal &g)  // 1
    {
        goal = g;
        return 1;
    }
    int CountPrimaryTarget(int iff) const;
    int HasPrimaryTargetOfIff0() const;  // a living one
    // A living primary target of IFF 0 and a ground-attack area (region
    // id 6) on a field.
    int HasGroundAttackArea() const;
    // The lines of the mission-result page: failures in red, successes in
    // green only when the whole mission holds (destroying every enemy
    // airplane is always shown); none when the goal is empty.
    void GetMissionResultLines(KwArray<AvResultLine> &lines, int &accomplished) const;
    // The overlay's mission line; copied, at most 255 characters, never used
    // as a format.
    void SetMissionText(const char *text);
    const char *GetMissionText() const
    {
        return missionText;
    }

private:
    const AvSimObjects &objects;
    AvMissionGoal goal;
    char missionText[256] = "";
};

#endif
