#ifndef AVSIMULATION_H
#define AVSIMULATION_H

// AvSimulation: one running flight. It owns its airplanes, ground objects
// and fields; the world builds an object from a template and hands it over,
// and the simulation keeps a copy of its own. Objects are found by list
// position, by search key and (ground objects) by tag; the ILS and VOR lists
// hold the ground objects with a carrier part or a VOR range, each once.
//
// Deleting an object leaves no pointer to it in the simulation: the player
// airplane, the carriers' occupant lists, ground objects' targets and the
// ILS and VOR lists forget it first.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "simulation/avweaponstores.h"
#include "world/avairplane.h"
#include "world/avcloud.h"
#include "world/avfield.h"
#include "world/avground.h"
#include "world/avsolidcloud.h"
#include "world/avterrainquery.h"
#include "world/avweaponworld.h"
#include "world/avweather.h"

class AvWorld;

class AvSimulation : public AvTerrainQuery, public AvWeaponWorld
{
public:
    explicit AvSimulation(AvWorld *world);
    ~AvSimulation() override;
    AvSimulation(const AvSimulation &) = delete;
    AvSimulation &operator=(const AvSimulation &) = delete;

    AvWorld *GetWorld() const
    {
        return world;
    }

    // A copy of the source in a new item; player 1 makes it the player
    // airplane; a key other than 0 becomes its search key.
    AvAirplane *AddAirplane(const AvAirplane &source, int player, unsigned key);
    AvGround *AddGround(const AvGround &source, unsigned key);
    AvField *AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude);
    // Lists a ground object of this simulation whose carrier part came after
    // it was added (the world loads the part into the simulation's copy).
    void ListAircraftCarrier(AvGround *ground);
    int DeleteAirplane(AvAirplane *airplane);  // 0 when not of this simulation
    int DeleteGround(AvGround *ground);

    int GetNumAirplane() const
    {
        return airplanes.GetN();
    }
    int GetNumGround() const
    {
        return grounds.GetN();
    }
    int GetNumField() const
    {
        return fields.GetN();
    }
    // The first for null, else the one after; null after the last (also for
    // an object not of this simulation).
    AvAirplane *FindNextAirplane(const AvAirplane *previous) const;
    AvGround *FindNextGround(const AvGround *previous) const;
    AvField *FindNextField(const AvField *previous) const;
    AvAirplane *GetAirplaneById(int id) const;  // by list position
    AvGround *GetGroundById(int id) const;
    AvField *GetFieldById(int id) const;
    int GetAirplaneId(const AvExistence *object) const;  // -1 when not an airplane of this list
    int GetGroundId(const AvExistence *object) const;
    AvAirplane *FindAirplaneBySearchKey(unsigned key) const;
    AvGround *FindGroundBySearchKey(unsigned key) const;
    AvGround *FindGroundByTag(const char *tag) const;  // exact, first in list order
    // The name (up to size - 1 characters), position and attitude of the
    // field at that list position; 0 when there is none.
    int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const;

    // The terrain under (x, z): the first field with scenery there answers;
    // elevation 0 and normal (0, 1, 0) without fields.
    void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const override;
    // The points of a point set of one of the fields' sceneries, in world
    // coordinates; 0 (and no points) when no field holds it.
    int GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const override;

    AvAirplane *GetPlayerAirplane() const
    {
        return player;
    }
    int SetPlayerAirplane(AvAirplane *a)
    {
        player = a;
        return 1;
    }
    const double *GetCurrentTime() const
    {
        return &currentTime;
    }
    // 1 when any airplane is moved by its record.
    int IsPlayingRecord() const;
    // 1 when no airplane or ground object was put on that start position.
    int IsStartPositionFree(int fieldId, const char *name) const;

    int GetEnvironment() const
    {
        return environment;
    }
    int SetEnvironment(int e)  // 0 day, 1 night
    {
        environment = e;
        return 1;
    }
    int GetAllowAAM() const
    {
        return allowAAM;
    }
    int SetAllowAAM(int allow)
    {
        allowAAM = allow;
        return 1;
    }
    AvWeather &GetWeather()
    {
        return weather;
    }
    AvClouds &GetClouds()
    {
        return clouds;
    }
    AvSolidClouds &GetSolidClouds()
    {
        return solidClouds;
    }
    const KwArray<AvGround *> &GetIlsList() const
    {
        return ilsList;
    }
    const KwArray<AvGround *> &GetVorList() const
    {
        return vorList;
    }

    // ---- weapons and explosions (avsimulationweapons.cpp) ----
    AvWeaponHolder *GetWeaponHolder() const
    {
        return stores.weapons;
    }
    AvExplosionHolder *GetExplosionHolder() const
    {
        return stores.explosions;
    }
    // One integration sub-step of every weapon and explosion.
    void MoveWeapons(double dt);
    // Once a frame after the sub-steps: weapons against objects, then
    // against the ground.
    void CheckWeaponHits();
    // Every ground object chooses targets and aims; the living ones that are
    // not replayed fire their guns, and those not driven by a peer their
    // missiles.
    void StepGroundWeapons(double dt);
    // Called before an object is deleted: no weapon or airplane keeps aiming
    // at it.
    void ForgetInWeapons(const AvExistence *object);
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
    AvWorld *world;
    AvAirplane *player = nullptr;
    KwArray<AvAirplane *> airplanes;
    KwArray<AvGround *> grounds;
    KwArray<AvField *> fields;
    KwArray<AvGround *> ilsList, vorList;
    double currentTime = 0.0;
    int environment = 0;
    int allowAAM = 1;
    AvWeather weather;
    AvClouds clouds;
    AvSolidClouds solidClouds;
    AvWeaponStores stores;
};

#endif
