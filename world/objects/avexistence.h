#ifndef AVEXISTENCE_H
#define AVEXISTENCE_H

// AvExistence: the base of the simulated objects, AvAirplane and AvGround.
// An object owns its property, its time-stamped record and the history of
// the keyword commands it was given; it points to the visuals and the
// collision shell of its template, which it does not own.
//
// Every object has a search key, unique among all objects of the process:
// the key of the simulation's look-up tables and the object id in network
// packets. Objects refer to each other by key wherever the other may be
// deleted first. Keys come from one counter that only grows and never wraps:
// once it has handed out the largest key, later objects get AVEXISTENCE_NO_KEY
// and a key set from outside at or above the counter's limit is refused.
//
// Copies never share what an object owns: a copy (by construction or by
// assignment) starts without a record of its own, and AvAirplane's and
// AvGround's copies make their property point back to the copy.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "geometry/mesh/kwcollisionshape.h"
#include "geometry/models/kwshellvisual.h"
#include "world/objects/avobjectparts.h"
#include "world/records/avrecordsample.h"

class AvVisual;
class KwSceneryPointSet;

enum : unsigned {
    AVEXISTENCE_NO_KEY = 0xffffffffu
};

// Where the field put the object.
struct AvExistencePlacement
{
    int startFieldId = 0;
    KwString startPosition;  // name of the start position the object was put on
    int sceneryId = 0;
    KwString tag;            // of the field placement that made the object
};

// A ground object driving along a point set of its field.
struct AvExistencePath
{
    const KwSceneryPointSet *motionPath = nullptr;  // a point set of the field, not owned
    int motionPathOption = 0;
    KwVec3 motionVector{0, 0, 0};
    int nextPathPoint = 0;
};

class AvExistence
{
public:
    AvExistence();
    AvExistence(const AvExistence &other);
    AvExistence &operator=(const AvExistence &other);
    virtual ~AvExistence();

    virtual const char *ClassName() const
    {
        return "AvExistence";
    }
    virtual void Draw(int, const KwMatrix4x4 &, double, double, double, double, int)
    {
    }
    virtual void DrawShadow(const KwMatrix4x4 &, double, double, double, double)
    {
    }
    // The base versions warn and answer neutral values: an object of the
    // base class alone has no property to ask.
    virtual const KwVec3 &GetPosition() const;
    virtual const KwAttitude &GetAttitude() const;
    virtual double GetApproximatedCollideRadius() const;
    virtual int GetDamage(int &killed, int amount, int cause);
    virtual int IsAlive() const;
    virtual int IsAirplane() const;

    // ---- search key ----
    unsigned GetSearchKey() const
    {
        return searchKey;
    }
    // 1 when stored; 0 for AVEXISTENCE_NO_KEY. A key at or above the counter
    // moves the counter past it.
    int SetSearchKey(unsigned key);
    // The key the next object will take (for tests and network set-up).
    static unsigned PeekNextSearchKey();

    // ---- template links ----
    void SetVisuals(AvVisual *main, AvVisual *lowDetail)
    {
        visual = main;
        lowDetailVisual = lowDetail;
    }
    AvVisual *GetVisual() const
    {
        return visual;
    }
    AvVisual *GetLowDetailVisual() const
    {
        return lowDetailVisual;
    }
    // Points at the template's shell and keeps a copy of its own, to be
    // placed at the object; null forgets both.
    void SetCollisionShell(KwShellVisual *shell);
    const KwShellVisual &GetOwnCollisionShell() const
    {
        return shellCopy;
    }
    KwShellVisual *GetCollisionShell() const
    {
        return collisionShell;
    }
    // The own shell copy placed by the matrix (object to world); the
    // simulation places it every step and its collision tests use it.
    void PlaceCollisionShell(const KwMatrix4x4 &m)
    {
        shellCopy.SetMatrix(m);
    }
    KwShellVisual &GetPlacedCollisionShell()
    {
        return shellCopy;
    }
    // KwCheckShellCollision's answer for the two placed shells, through
    // shapes read once; no marks are set on the shells, whose marks nothing
    // in a flight reads.
    KWBOOL CheckShellCollision(AvExistence &other)
    {
        return KwShapesMeet(shellShape, other.shellShape);
    }
    const KwCollisionShape &GetCollisionShape() const
    {
        return shellShape;
    }
    // Half the diagonal of the template collision shell's box; 0 without one.
    double GetCollisionShellRadius() const;
    void DrawCollisionShadow(const KwMatrix4x4 &view, double shadowHeight, double nearLimit, double farLimit,
                             double slope) const;

    // Back to the state of a new object, with a new search key.
    void Initialize();

    int iff;
    AvExistencePlacement placement;
    int playback;            // 1 while the record moves the object
    double nextSmokeTime;
    KwVec3 previousPosition;
    double previousStep;
    int externallyControlled;
    unsigned lastAirTargetKey, lastGroundTargetKey;  // AVEXISTENCE_NO_KEY when none
    int alive;
    int netCounter[2];
    int primaryTarget;
    AvExistencePath path;

protected:
    // The template collision shell copied and placed at the object, and its
    // polygons read for the collision tests.
    KwShellVisual shellCopy;
    KwCollisionShape shellShape;
    void CleanUpExistence();
    void DrawVisualShadow(AvVisual &v, const KwMatrix4x4 &view, double shadowHeight, double nearLimit,
                          double farLimit, double slope) const;

private:
    unsigned searchKey;
    AvVisual *visual;
    AvVisual *lowDetailVisual;
    KwShellVisual *collisionShell;  // of the template

    void ResetMembers();
    void CopyMembers(const AvExistence &other);
};

// The operations airplanes and ground objects answer alike from their
// property and their record (avobjectparts.h: a copy starts without one).
template <class Property, class Sample>
class AvPropertyExistence : public AvExistence
{
public:
    AvRecord<Sample> *GetRecord() const
    {
        return record.Get();
    }
    AvRecord<Sample> *MakeRecord()  // null without memory
    {
        return record.Make();
    }
    // Stores the sample unless it equals the newest (then 1); with force 1
    // even then. A sample not later than the newest is refused (0).
    int AddRecordElement(double t, const Sample &sample, int force)
    {
        return record.Add(sample, t, force, AvRecordSampleEqual);
    }
    const Sample *GetLastRecordedElement() const
    {
        return record.Newest();
    }
    int GetLastRecordedState() const  // 0 without samples
    {
        const Sample *s = record.Newest();
        return s != nullptr ? s->state : 0;
    }
    KwVec3 GetLastRecordedPosition() const  // the origin without samples
    {
        const Sample *s = record.Newest();
        return s != nullptr ? KwVec3(s->x, s->y, s->z) : KwVec3(0, 0, 0);
    }
    int ThinRecord(double minInterval)  // the number of samples left out
    {
        return record.Thin(minInterval);
    }
    int CutRecord(double t0, double t1)  // avrecordcut.h; 0 out of memory
    {
        return record.Cut(t0, t1);
    }
    void EraseRecord()
    {
        record.Delete();
    }
    void DeleteOldRecord()
    {
        if (record.Get() != nullptr) {
            record.Get()->DeleteOldBlocks();
        }
    }

    const KwVec3 &GetPosition() const override
    {
        return prop.GetPosition();
    }
    const KwAttitude &GetAttitude() const override
    {
        return prop.GetAttitude();
    }
    double GetApproximatedCollideRadius() const override
    {
        return prop.GetHitRadius();
    }
    int IsAlive() const override
    {
        return prop.IsAlive();
    }
    // The main visual's shadow at the object.
    void DrawShadow(const KwMatrix4x4 &view, double shadowHeight, double nearLimit, double farLimit,
                    double slope) override
    {
        if (GetVisual() != nullptr) {
            DrawVisualShadow(*GetVisual(), view, shadowHeight, nearLimit, farLimit, slope);
        }
    }
    Property &GetProperty()
    {
        return prop;
    }
    const Property &GetProperty() const
    {
        return prop;
    }

protected:
    Property prop;
    AvOwnedRecord<Sample> record;
};

#endif
