#ifndef AVAUTOPILOTSIMULATION_H
#define AVAUTOPILOTSIMULATION_H

// AvAutopilotSimulation: what the computer pilots and their set-ups ask of
// the running flight, and nothing more: the objects by walk, key, tag and
// id, the ILS list, the fields' ground and runways, the weapons in flight
// and the wind. AvSimulation implements it, each call a forward to the part
// that owns the state (the object table, the field queries, the weapon
// store, the conditions, the clock); the autopilots and everything else in
// autopilot/ take this interface, never the simulation's face. Answers are
// those of the part, null and 0 where it has none.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvAirplane;
class AvExistence;
class AvGround;
class AvTerrainQuery;
class AvWeaponHolder;
class AvWeaponWorld;
class AvWeather;

class AvAutopilotSimulation
{
public:
    // ---- the objects ----
    virtual AvAirplane *FindNextAirplane(const AvAirplane *previous) const = 0;  // null: the first
    // The airplanes in the order the walk gives them: a law that looks at
    // every other airplane at every step takes them at once.
    virtual const KwArray<AvAirplane *> &GetAirplanes() const = 0;
    virtual AvGround *FindNextGround(const AvGround *previous) const = 0;
    virtual AvAirplane *FindAirplaneBySearchKey(unsigned key) const = 0;
    virtual AvGround *FindGroundBySearchKey(unsigned key) const = 0;
    virtual AvGround *FindGroundByTag(const char *tag) const = 0;
    virtual AvAirplane *GetAirplaneById(int id) const = 0;
    virtual int GetAirplaneId(const AvExistence *object) const = 0;  // -1 when not listed
    // The airplanes and ground objects the lattice lists around the point.
    virtual void CollectObjectsAround(KwArray<AvExistence *> &out, const KwVec3 &point) const = 0;
    virtual int SetPlayerAirplane(AvAirplane *airplane) = 0;
    virtual void MakeIlsAndVorList() = 0;
    virtual const KwArray<AvGround *> &GetIlsList() const = 0;
    virtual int GetNumIlsGround() const = 0;
    virtual AvGround *GetIlsGround(int index) const = 0;  // null out of range
    virtual int GetNumField() const = 0;
    virtual int GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const = 0;

    // ---- the fields' ground and runways ----
    // The field queries as the moving objects and the path checks take them.
    virtual const AvTerrainQuery &GetTerrain() const = 0;
    virtual void GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const = 0;
    // The elevation GetElevationAndNormal gives, without finding the normal.
    virtual double GetFieldElevation(double x, double z) const = 0;
    // A bound of GetFieldElevation over every point: no ground anywhere
    // lies higher.
    virtual double GetHighestFieldElevation() const = 0;
    virtual int IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const = 0;
    virtual int GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position,
                                      const KwAttitude &attitude) const = 0;
    virtual int IsOnRunway(const KwVec3 &point) const = 0;
    virtual int IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const = 0;
    virtual int GetRegionCenterByTag(KwVec3 &center, const char *tag) const = 0;

    // ---- weapons, wind and time ----
    virtual AvWeaponHolder *GetWeaponStore() const = 0;  // null only when memory ran out
    // What the weapons ask of the objects (the object table's answers).
    virtual const AvWeaponWorld &GetWeaponWorld() const = 0;
    // The first weapon aimed at the airplane, with its kind and position;
    // whether the slot's missile still homes; whether it homes on the
    // airplane (0 without a store).
    virtual int FindWeaponAimedAt(int *kind, KwVec3 *position, const AvAirplane *airplane) const = 0;
    virtual int IsMissileHoming(int index) const = 0;
    virtual int IsMissileTargeting(int index, const AvAirplane *airplane) const = 0;
    virtual const AvWeather &GetWeather() const = 0;
    virtual const double *GetCurrentTime() const = 0;  // s, the flight's clock

protected:
    ~AvAutopilotSimulation() = default;
};

#endif
