#ifndef AVWEAPONWORLD_H
#define AVWEAPONWORLD_H

// What the weapon and explosion stores ask of the simulation they live in:
// its objects (to test hits and spread blasts), its objects by search key
// (records and kill credits keep keys, resolved when used, so a deleted
// object is simply not found), the list ids that the flight file writes, the
// player, and the fields (to test ground hits). The simulation answers.

#include "geometry/kwvec.h"

class AvExistence;
class AvField;

class AvWeaponWorld
{
public:
    virtual ~AvWeaponWorld()
    {
    }
    // Airplanes in list order, then ground objects; index 0 to count - 1.
    // The simulation may answer a shorter list of the objects that can be
    // within reach of the point (its lattice neighbourhood); the stores only
    // ever test what is listed.
    virtual int CountObjectsNear(const KwVec3 &point) const = 0;
    virtual AvExistence *GetObjectNear(int index, const KwVec3 &point) const = 0;
    // Every airplane then every ground object (blasts reach any distance).
    virtual int CountObjects() const = 0;
    virtual AvExistence *GetObject(int index) const = 0;
    // The airplane or ground object of a search key; null when there is none.
    virtual AvExistence *FindObjectByKey(unsigned key) const = 0;
    // The list id the flight file writes: kind 'A' (airplane) or 'G' (ground
    // object) and the position in that list; 'N' and -1 for anything else.
    virtual int GetObjectFileId(char &kind, const AvExistence *object) const = 0;
    // The object of a file id; null when the list has no such position.
    virtual AvExistence *GetObjectByFileId(char kind, int id) const = 0;
    virtual AvExistence *GetPlayerObject() const = 0;
    virtual int CountFields() const = 0;
    virtual const AvField *GetFieldAt(int index) const = 0;
};

#endif
