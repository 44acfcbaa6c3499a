#ifndef AVGROUND_H
#define AVGROUND_H

// AvGround: one ground object of a simulation (vehicle, ship, aircraft
// carrier, building). It owns its ground property, which points back to it,
// its ground record and the history of its command lines. The position and
// attitude last set through the object are kept beside the property's (the
// values a flight file writes back).

#include "world/objects/avexistence.h"
#include "world/ground/avgroundproperty.h"
#include "world/objects/avobjectparts.h"
#include "world/records/avrecordsample.h"

class AvTerrainQuery;
class AvWeaponWorld;
class AvAirplane;

class AvGround : public AvPropertyExistence<AvGroundProperty, AvGroundRecord>
{
public:
    AvGround();
    AvGround(const AvGround &other);
    AvGround &operator=(const AvGround &other);
    ~AvGround() override;

    const char *ClassName() const override
    {
        return "AvGround";
    }
    // A carrier's main visual is drawn with its flag set, so its deck and
    // superstructure go out in one pass.
    void Draw(int detail, const KwMatrix4x4 &view, double viewpoint, double nearLimit, double farLimit,
              double slope, int flags) override;
    int GetDamage(int &killed, int amount, int cause) override;
    int IsAirplane() const override
    {
        return 0;
    }

    void SetTemplateProperty(const AvGroundProperty &templateProperty);
    int SetPosition(const KwVec3 &p);
    int SetAttitude(const KwAttitude &a);
    const KwVec3 &GetSetPosition() const
    {
        return setPosition;
    }
    const KwAttitude &GetSetAttitude() const
    {
        return setAttitude;
    }

    int SendCommand(const char *line);  // kept in the history even when refused
    const AvCommandHistory &GetCommands() const
    {
        return commands;
    }


    // Back to a new object's state, with a new search key (an object reused).
    // ---- motion (avgroundmotion.cpp) ----
    // One motion step: the object moves by its velocity and turn rates,
    // hugs the terrain when its flags say so, and sets its velocity and turn
    // rate for the next step by its motion path or, as a carrier, its
    // patrol. Occupants of a carrier move with it. The motion clock always
    // advances. The terrain query (the simulation) answers heights and path
    // points.
    void MoveAlongPath(const AvTerrainQuery *terrain, double dt);
    // Places the collision shell at the object's pose: AvPlacementMatrix of
    // its position and attitude. Most ground objects stand still, so the
    // matrix is made again only once the pose's bits or the coordinate-system
    // model changed since it was made, or the shell holds another matrix.
    void PlaceCollisionShellAtPose();

    // ---- targeting and aiming (avgroundtargeting.cpp) ----
    // One step: chooses targets from time to time, turns the three mounts
    // toward them with a lead and raises the fire flags. Always 1.
    int Step(const AvWeaponWorld &world, double dt);
    // The nearest hostile ground target (primary targets first) and air
    // target; never the object itself.
    void ChooseTargets(const AvWeaponWorld &world);
    // Turns a mount by at most one step toward the point; 0 when the heading
    // difference cannot be wrapped into -pi..pi.
    int AimMount(KwAttitude &mount, const KwVec3 &target, const KwVec3 &mountPosition, double dt, double minPitch,
                 double maxPitch) const;

    // ---- recording and replay (avobjectrecord.cpp) ----
    int RecordState(double t, int force);
    // Puts the object into its recorded state of time t; see the file.
    int PlayRecord(double t, double dt);

    void Initialize();
    void CleanUp();

    int objectFlags;      // bit value 4: drive at the ground target
    double targetTimer;   // seconds until the next target choice

private:
    // The pose the shell's matrix was made for last, and that matrix.
    struct ShellPose {
        int model = -1;  // the coordinate-system model; -1 before the first
        KwVec3 position;
        KwAttitude attitude;
        KwMatrix4x4 matrix;
    };

    KwVec3 setPosition;
    KwAttitude setAttitude;
    AvCommandHistory commands;
    ShellPose shellPose;

    void CopyFrom(const AvGround &other);
    void SteerAlongPath(const AvTerrainQuery *terrain);
    void InitializeOwnPart();
    void AimCannon(const AvGround &target, double dt);
    void AimAtAir(const AvAirplane &target, double dt);
    void DriveAt(const AvGround &target);
};

#endif
