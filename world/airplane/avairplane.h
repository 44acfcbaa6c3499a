#ifndef AVAIRPLANE_H
#define AVAIRPLANE_H

// AvAirplane: one airplane of a simulation. It owns its property, its flight
// record (made on the first recording) and the history of the command lines
// it was given, which ResendCommands plays again after the property has been
// rebuilt from its template.

#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/airplane/avautopilot.h"
#include "world/objects/avexistence.h"
#include "world/objects/avobjectparts.h"
#include "world/records/avrecordsample.h"

// An airplane can stand on a carrier's deck and be carried along with it.
class AvWeaponWorld;

class AvAirplane : public AvPropertyExistence<AvAirplaneProperty, AvFlightRecord>, public AvDeckOccupant
{
public:
    AvAirplane();
    // A copy starts without a record of its own.
    AvAirplane(const AvAirplane &other) = default;
    AvAirplane &operator=(const AvAirplane &other) = default;
    ~AvAirplane() override;

    const char *ClassName() const override
    {
        return "AvAirplane";
    }
    // A detail flag of 1 or more draws the low-detail visual when there is
    // one. The viewpoint value is not used by airplanes.
    void Draw(int detail, const KwMatrix4x4 &view, double viewpoint, double nearLimit, double farLimit,
              double slope, int flags) override;
    void DrawWithOffset(int detail, const KwMatrix4x4 &view, double nearLimit, double farLimit, double slope,
                        const KwVec3 &offset, int flags);
    // The trails from the flight record up to now (avairplanetrails.cpp):
    // the smoke of the last smokeTime seconds in the smoke type
    // (AVSMOKE_..., nothing for AVSMOKE_NULL), every smokeStep-th older
    // sample; the vapour of the wing tips over the last length seconds.
    // Nothing without a record.
    void DrawSmoke(double now, double smokeTime, int smokeType, int smokeStep, int transparent);
    void DrawVapor(double now, double length, int step, int transparent);
    int GetDamage(int &killed, int amount, int cause) override
    {
        return prop.Damage(killed, amount, cause);
    }
    int IsAirplane() const override
    {
        return 1;
    }

    void SetTemplateProperty(const AvAirplaneProperty &templateProperty);

    // Kept in the history even when the property refuses the line.
    int SendCommand(const char *line);
    // Into the history only: ResendCommands gives it to the property.
    void AddCommand(const char *line)
    {
        commands.Add(line);
    }
    void ResendCommands();
    const AvCommandHistory &GetCommands() const
    {
        return commands;
    }

    // "UNLOADWP", then "LOADWEPN <name> <number>" for each whole pair.
    int LoadWeapons(int count, const int pairs[]);
    int SetLoading(int count, const int pairs[], int smoke, int fuelPercent);


    void SetCockpitVisual(AvVisual *v)
    {
        cockpitVisual = v;
    }
    AvVisual *GetCockpitVisual() const
    {
        return cockpitVisual;
    }

    // Back to a new object's state, with a new search key (an object reused).
    // ---- recording and replay (avobjectrecord.cpp) ----
    int RecordState(double t, int force);
    // Puts the object into its recorded state of time t; see the file.
    int PlayRecord(double t, double dt);

    void Initialize();
    void CleanUp();

    KwVec3 GetDeckVelocity() const override;
    void SetDeckVelocity(const KwVec3 &v) override;
    void GetDeckPose(KwVec3 &position, KwAttitude &attitude) const override;
    void SetDeckPose(const KwVec3 &position, const KwAttitude &attitude) override;
    int IsReplaying() const override
    {
        return playback;
    }

    // The computer pilot flying the airplane, or null. The airplane owns it:
    // SetAutopilot deletes the one installed before, and a copy of the
    // airplane starts without one.
    AvAutopilot *GetAutopilot() const
    {
        return autopilot.Get();
    }
    void SetAutopilot(AvAutopilot *a)
    {
        autopilot.Set(a);
    }

    // Chooses this step's missile targets among the world's objects: with
    // air-to-air missiles aboard the living airplane of another side nearest
    // the nose within 30 degrees and the missile's range (times the
    // target's radar cross section); with air-to-ground missiles the living
    // game object of another side nearest the nose within 20 degrees. 1.
    int LockOn(const AvWeaponWorld &world);

    double gLimitOverride;  // the load-factor limit a dogfight autopilot takes over

private:
    AvVisual *cockpitVisual;
    AvCommandHistory commands;
    AvOwnedAutopilot autopilot;

    AvVisual *ChooseVisual(int detail) const;
    void InitializeOwnPart();
};

#endif
