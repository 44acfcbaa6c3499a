#ifndef AVAUTOPILOT_H
#define AVAUTOPILOT_H

// AvAutopilot: the computer pilot an airplane may carry. It flies only
// through the setters and automatic controllers of the airplane's property.
// The simulation's autopilot pass calls RunOneStep for every live airplane
// that carries one; the driver runs a shared emergency manoeuvre when one is
// under way, else the class's decision step and then its control step.
//
// The base class lives with the airplane, which owns and deletes it; the
// classes that fly real tasks, and ReadIntention, which makes every class
// from its intention block, live in the autopilot library above the
// simulation. The simulation is only passed through here.
//
// Heights that decide emergencies are measured from the field elevation
// under the airplane (fieldElevation), which RunOneStep refreshes from
// avAutopilotTerrain before anything else; without an installed answer the
// ground is at y = 0.

#include <stdio.h>

#include "core/kwinterfaceslot.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvAirplaneProperty;
class AvGround;
struct AvAirshowStatus;
class AvAutopilotSimulation;

enum {
    AVEMERGENCY_NONE = 0,
    AVEMERGENCY_PULLUP = 1,
    AVEMERGENCY_ATTITUDE = 2,
    AVEMERGENCY_SPEED = 3
};

// Type ids of the autopilot classes (GetType).
enum {
    AVAUTOPILOT_BASE = 0,
    AVAUTOPILOT_GOTOPOSITION = 1,
    AVAUTOPILOT_DOGFIGHT = 2,
    AVAUTOPILOT_GROUNDATTACK = 3,
    AVAUTOPILOT_FORMATION = 4,
    AVAUTOPILOT_AIRSHOW = 5,
    AVAUTOPILOT_LANDING = 6,
    AVAUTOPILOT_TAKEOFF = 7,
    AVAUTOPILOT_HOVERING = 8,
    AVAUTOPILOT_VERTICALLANDING = 9
};

// The field elevation under a point of a simulation, as the autopilots
// measure heights: the base answers 0 (no fields); the autopilot library
// installs the simulation's answer (AvInstallAutopilots).
struct AvDogfightStatus
{
    double gLimit;
    unsigned targetKey;  // AVEXISTENCE_NO_KEY without a target
};

class AvAutopilotTerrain
{
public:
    virtual double GetFieldElevation(const AvAutopilotSimulation *sim, double x, double z);
    // A bound of GetFieldElevation over every point, so that a look along
    // a path can end before it reads the ground: HUGE_VAL (none known) but
    // where a terrain gives its own.
    virtual double GetHighestFieldElevation(const AvAutopilotSimulation *sim);
    // 1 where GetFieldElevation gives `elevation` at every point, so that a
    // look along a path can take it without reading the ground; 0 (none
    // known) but where a terrain knows itself level.
    virtual int GetLevelFieldElevation(const AvAutopilotSimulation *sim, double &elevation);

protected:
    ~AvAutopilotTerrain() = default;
};

extern KwInterfaceSlot<AvAutopilotTerrain> avAutopilotTerrain;

class AvAutopilot
{
public:
    AvAutopilot();
    AvAutopilot(const AvAutopilot &other);
    // Every field but the class identity.
    AvAutopilot &operator=(const AvAutopilot &other);

    virtual int GetType() const;
    virtual ~AvAutopilot();
    // The player's control groups that still reach the airplane.
    virtual int GetPlayerControlMask() const;
    virtual int CheckEmergency(AvAirplane &airplane);
    virtual int MakeDecision(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    virtual int ApplyControl(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    virtual int ReservedQuery() const;
    virtual int MissionAccomplished(AvAirplane &airplane, AvAutopilotSimulation *sim) const;
    // The class's line or lines of the intention block (avautopilot files).
    virtual int SaveIntention(FILE *fp, const AvAutopilotSimulation *sim) const;
    // What a watcher of a landing asks (the demonstration's viewpoints and
    // its end): the phase of the approach and the ground object whose ILS
    // it flies. A pilot that flies no approach answers -1 and null.
    virtual int GetLandingPhase() const;
    virtual AvGround *GetIlsGround(const AvAutopilotSimulation *sim) const;
    // The search key of that ground object, for a watcher that holds only
    // the object table (the head-up display); AVEXISTENCE_NO_KEY for none.
    virtual unsigned GetIlsGroundKey() const;
    // What a watcher of an air show asks: 1 with the status of the
    // manoeuvre, or 0 for a pilot that flies none.
    virtual int GetAirshowStatus(AvAirshowStatus &status) const;
    // What a watcher of a dogfight asks (the demonstration's pair choice):
    // 1 with the pilot's G limit and its target's search key, or 0 for a
    // pilot that does not dogfight.
    virtual int GetDogfightStatus(AvDogfightStatus &status) const;

    // ---- driver and emergencies (avautopilot.cpp) ----
    // 1, or 0 when the decision or the control step failed.
    int RunOneStep(AvAirplane &airplane, AvAutopilotSimulation *sim, double step);
    int ControlEmergency(AvAirplane &airplane);
    static double GetPullUpAltitude(double minimumAltitude, const AvAirplane &airplane);
    static double GetRelativeBank(const KwAttitude &attitude, const KwAttitude &reference);
    static int GetAttitudeRelativeToAirplane(KwAttitude &out, const KwAttitude &attitude,
                                             const AvAirplane &airplane);
    // Height of the airplane above the field elevation of the last step.
    double GetHeightAboveField(const AvAirplane &airplane) const;
    void SetFieldElevation(double elevation)
    {
        fieldElevation = elevation;
    }
    double GetFieldElevation() const
    {
        return fieldElevation;
    }

    // ---- control laws (avautopilotlaws.cpp); altitudes are world y ----
    int ControlLevelTurn(AvAirplane &airplane, AvAutopilotSimulation *sim, const double &altitude,
                         const double &bankLimit);
    int ControlAltitude(AvAirplane &airplane, AvAutopilotSimulation *sim, const double &altitude,
                        const double &climbRateOffset, const double &gLimit);
    int ControlVerticalSpeed(AvAirplane &airplane, AvAutopilotSimulation *sim, const double &verticalSpeed,
                             const double &gLimit);
    int ControlPullOut(AvAirplane &airplane, AvAutopilotSimulation *sim, const double &floorAltitude,
                       const double &targetPitch, const double &maxG, const double &minG);
    void ControlToTarget(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwVec3 &target,
                         const KwVec3 &targetVelocity, const double &gLimit);
    double ControlToRelativePosition(AvAirplane &airplane, AvAutopilotSimulation *sim, const KwVec3 &target,
                                     const KwAttitude &targetAttitude, const KwVec3 &targetVelocity,
                                     const double &loadFactor, const double &step, const double &maxG,
                                     const double &minG, int gunLead);
    // 0, commanding nothing, for an airplane that cannot hover.
    int ControlHover(AvAirplane &airplane, const KwVec3 &hoverPoint, const KwVec3 &hoverVelocity);
    void ControlFlare(AvAirplane &airplane, AvAutopilotSimulation *sim);
    static int IsFacingEachOther(const AvAirplane &a, const AvAirplane &b);

    // ---- intention blocks: the writer here, the reader (the factory of
    // every class) in the autopilot library ----
    // "INTENTIO", "MINIALTI", the class's lines, "ENDINTEN".
    int SaveIntentionBlock(FILE *fp, const AvAutopilotSimulation *sim) const;
    // Reads the lines after "INTENTIO" up to and including "ENDINTEN" (path
    // and lineNo name them in messages; lineNo counts the lines read). KWOK
    // with the block's autopilot, owned by the caller, or null for a block
    // that names none; KWERR, with one message and null, for a bad line or
    // a file that ends inside the block.
    static int ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo);

    int emergencyMode;
    double minimumAltitude;  // m, scales the pull-up altitude
    double pathAngleIntegral, pathAnglePrevious;
    double previousBearing;
    double pitchIntegral, pitchPrevious;
    double negativeGTime;
    double rollOverTimeLeft;
    KwVec3 rollOverUp;

protected:
    double fieldElevation;  // under the airplane at the last step, m

private:
    void PullUp(AvAirplane &airplane, double minimum);
    void RecoverAttitude(AvAirplane &airplane);
    void RecoverSpeed(AvAirplane &airplane);
    // The stages of ControlToRelativePosition (avautopilotrelative.cpp).
    int RollOverOnNegativeLoad(AvAirplaneProperty &prop, const KwVec3 &up, const KwVec3 &r, double presentG,
                               double dt);
    void SteerBankToRelative(AvAirplane &airplane, const KwAttitude &targetAttitude, const KwAttitude &frameH,
                             const KwVec3 &targetUp, const KwVec3 &r, const KwVec3 &t, double loadFactor,
                             double presentG, double dt);
    void SteerLoadToRelative(AvAirplane &airplane, const KwAttitude &frameT, const KwVec3 &velocity,
                             const KwVec3 &point, const KwVec3 &r, const KwVec3 &t, const KwVec3 &up,
                             double loadFactor, double maxG, double minG, int gunLead, double dt);
};

// The autopilot an airplane owns. A copy, made or assigned, starts without
// one, so two airplanes never share (and twice delete) an autopilot.
class AvOwnedAutopilot
{
public:
    AvOwnedAutopilot() = default;
    AvOwnedAutopilot(const AvOwnedAutopilot &)
    {
    }
    AvOwnedAutopilot &operator=(const AvOwnedAutopilot &other)
    {
        if (this != &other) {
            Set(nullptr);
        }
        return *this;
    }
    ~AvOwnedAutopilot()
    {
        Set(nullptr);
    }
    AvAutopilot *Get() const
    {
        return autopilot;
    }
    // Deletes the one held before, unless it is the one given.
    void Set(AvAutopilot *a)
    {
        if (a != autopilot) {
            delete autopilot;
            autopilot = a;
        }
    }

private:
    AvAutopilot *autopilot = nullptr;
};

#endif
