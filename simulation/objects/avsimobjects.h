#ifndef AVSIMOBJECTS_H
#define AVSIMOBJECTS_H

// AvSimObjects: the object table of one running flight. It owns the
// airplanes, ground objects and fields (the world builds an object from a
// template and hands it over; the table keeps a copy of its own), the
// lattice over them, the ILS and VOR lists (the ground objects with a
// carrier part or a VOR range, each once), the tower positions of the
// fields, and which airplane the player flies. Objects are found by list
// position, by search key and (ground objects) by tag. It answers the
// weapon and explosion stores' questions about the objects.
//
// Deleting an object leaves no pointer to it in the flight: the player
// airplane, the carriers' occupant lists, the airplanes' and ground
// objects' targets, the ILS and VOR lists, the lattice, the weapon store
// and the hooks forget it first. Views and records hold search keys.
//
// List walks take the previous object, null for the first, and give null
// after the last (also for an object not of this table).

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "simulation/objects/avlattice.h"
#include "world/airplane/avairplane.h"
#include "world/ground/avground.h"
#include "world/objects/avfield.h"
#include "world/weapons/avweaponworld.h"

class AvSimHookSlot;
class AvSimTemplates;
struct AvWeaponStores;

class AvSimObjects : public AvWeaponWorld
{
public:
    AvSimObjects(AvSimTemplates *templates, AvSimHookSlot &hooks, AvWeaponStores &stores);
    ~AvSimObjects() override;  // airplanes first: they may stand on carriers of the ground list
    AvSimObjects(const AvSimObjects &) = delete;
    AvSimObjects &operator=(const AvSimObjects &) = delete;

    // ---- adding and deleting ----
    // A copy of the source in a new item; player 1 makes it the player
    // airplane; a key other than 0 becomes its search key.
    AvAirplane *AddAirplane(const AvAirplane &source, int player, unsigned key);
    AvGround *AddGround(const AvGround &source, unsigned key);
    // A copy of the field placed there; its regions of id 10 add tower
    // positions.
    AvField *AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude);
    // Lists a ground object of this table whose carrier part came after it
    // was added (the world loads the part into the table's copy).
    void ListAircraftCarrier(AvGround *ground);
    int DeleteAirplane(AvAirplane *airplane);  // 0 when not of this table
    int DeleteGround(AvGround *ground);
    // Every ground object but the generated targets (flag 0x20) whole and
    // alive again from its template, where it stands; nothing without a
    // world.
    void ReviveGround();

    // ---- the lists ----
    const KwArray<AvAirplane *> &Airplanes() const
    {
        return airplanes;
    }
    const KwArray<AvGround *> &Grounds() const
    {
        return grounds;
    }
    const KwArray<AvField *> &Fields() const
    {
        return fields;
    }
    // A bound of the fields' ground anywhere, never below 0: the highest of
    // their bounds, taken as each is added (fields do not move).
    double GetHighestFieldElevation() const
    {
        return highestField;
    }
    AvAirplane *FindNextAirplane(const AvAirplane *previous) const;
    AvGround *FindNextGround(const AvGround *previous) const;
    AvField *FindNextField(const AvField *previous) const;
    AvAirplane *FindPrevAirplane(const AvAirplane *next) const;  // the last for null
    AvGround *FindPrevGround(const AvGround *next) const;
    AvField *FindPrevField(const AvField *next) const;
    AvAirplane *GetAirplaneById(int id) const;  // by list position; null outside
    AvGround *GetGroundById(int id) const;
    AvField *GetFieldById(int id) const;
    int GetAirplaneId(const AvExistence *object) const;  // -1 when not an airplane of this table
    int GetGroundId(const AvExistence *object) const;
    AvAirplane *FindAirplaneBySearchKey(unsigned key) const;
    AvGround *FindGroundBySearchKey(unsigned key) const;
    AvGround *FindGroundByTag(const char *tag) const;  // exact, first in list order
    // The name (up to size - 1 characters), position and attitude of the
    // field at that list position; 0 when there is none.
    int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const;
    // 1 when no airplane or ground object was put on that start position.
    int IsStartPositionFree(int fieldId, const char *name) const;

    // ---- the player ----
    AvAirplane *GetPlayerAirplane() const
    {
        return player;
    }
    int SetPlayerAirplane(AvAirplane *a)  // null allowed; 1
    {
        player = a;
        return 1;
    }
    // first when it is active, else fallback when it is alive; 1.
    int SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback);

    // ---- records ----
    int IsPlayingRecord() const;            // 1 when any airplane is moved by its record
    int AllAirplanesPlayingRecord() const;  // 0 without airplanes
    double GetLatestRecordTime() const;     // of any airplane's record; 0 without records

    // ---- carriers, VOR stations and towers ----
    const KwArray<AvGround *> &GetIlsList() const
    {
        return ilsList;
    }
    const KwArray<AvGround *> &GetVorList() const
    {
        return vorList;
    }
    void MakeIlsAndVorList();
    AvGround *GetIlsGround(int index) const;  // null out of range
    const KwArray<KwVec3> &GetTowerPositions() const
    {
        return towerPositions;
    }
    // A control-tower position the tower views may choose.
    void AddTowerPosition(const KwVec3 &p)
    {
        towerPositions.Append(p);
    }
    AvLattice &GetLattice()
    {
        return lattice;
    }
    const AvLattice &GetLattice() const
    {
        return lattice;
    }
    // The airplanes and ground objects listed in the lattice cells of the
    // 3 x 3 neighbourhood of the point (the outside element when any of them
    // lies outside), each once: all that can be near it.
    void CollectObjectsAround(KwArray<AvExistence *> &out, const KwVec3 &point) const;

    // ---- what the weapon and explosion stores ask ----
    int CountObjectsNear(const KwVec3 &point) const override;
    AvExistence *GetObjectNear(int index, const KwVec3 &point) const override;
    int CountObjects() const override;
    AvExistence *GetObject(int index) const override;
    AvExistence *FindObjectByKey(unsigned key) const override;
    int GetObjectFileId(char &kind, const AvExistence *object) const override;
    AvExistence *GetObjectByFileId(char kind, int id) const override;
    AvExistence *GetPlayerObject() const override;
    int CountFields() const override;
    const AvField *GetFieldAt(int index) const override;

private:
    AvSimTemplates *templates;  // the world's; null without a world
    AvSimHookSlot &hooks;
    AvWeaponStores &stores;
    AvAirplane *player = nullptr;
    KwArray<AvAirplane *> airplanes;
    KwArray<AvGround *> grounds;
    KwArray<AvField *> fields;
    double highestField = 0.0;  // m, GetHighestFieldElevation
    KwArray<AvGround *> ilsList, vorList;
    AvLattice lattice;
    KwArray<KwVec3> towerPositions;
    // Where the last FindNext... call of each list stopped.
    struct WalkHints
    {
        int airplane = 0, ground = 0, field = 0;
    };
    mutable WalkHints walkHints;

    // No weapon, airplane or ground object keeps the object as target.
    void ForgetInWeapons(const AvExistence *object);
    void AddTowerPositions(const AvField &field);
    // Every airplane, ground object and field, when the table ends, in time
    // linear in their number.
    void DeleteAllObjects();
};

#endif
