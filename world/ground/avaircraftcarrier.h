#ifndef AVAIRCRAFTCARRIER_H
#define AVAIRCRAFTCARRIER_H

// AvAircraftCarrierProperty: the carrier part of a ground object whose data
// file names a carrier file. It holds the deck and the arresting-wire and
// catapult zones as polygons in the carrier's axes (x right, y up, z
// forward), the deck ILS that moves with the ship, the arresting wire, the
// bridge viewpoint, the airplanes standing on the deck and a simple patrol.
//
// Carrier file: four lines naming the deck mesh, the wire-zone mesh and the
// catapult-zone mesh (SRF, one polygon each) and the carrier's visual, then
// keyword lines:
//   ILS 0m 20m -80m 180deg 3deg 0deg 10km
//   VIEWPOINT TRUE
//   ARRESTINGWIRE -10m 18m -60m 10m 18m -60m
//   BRIDGEPOS 15m 40m 0m
//   REM any remark
// A keyword with another number of words than shown, or an unknown first
// word, refuses the file.
//
// Airplanes on the deck are seen through AvDeckOccupant: the carrier keeps
// their velocities relative to the deck while they stand on it and carries
// them along when it moves or turns.

#include "core/kwarray.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"
#include "world/ground/avils.h"

class AvGroundProperty;

// What the carrier needs of an object standing on its deck.
class AvDeckOccupant
{
public:
    virtual KwVec3 GetDeckVelocity() const = 0;  // world axes
    virtual void SetDeckVelocity(const KwVec3 &v) = 0;
    virtual void GetDeckPose(KwVec3 &position, KwAttitude &attitude) const = 0;
    // Sets the pose and whatever follows from it (matrices, collision shell).
    virtual void SetDeckPose(const KwVec3 &position, const KwAttitude &attitude) = 0;
    virtual int IsReplaying() const = 0;  // 1: its record places it

protected:
    ~AvDeckOccupant() = default;
};

enum { AVCARRIER_NAME_SIZE = 256, AVCARRIER_PATROL_SAILING = 0, AVCARRIER_PATROL_TURNING = 1 };
constexpr double AVCARRIER_PATROL_TIME = 600.0;  // s sailing straight between turns

class AvAircraftCarrierProperty
{
public:
    char visualFile[AVCARRIER_NAME_SIZE];  // the model the drawing layer loads
    KwArray<KwVec3> deck, wireZone, catapultZone;
    KwVec3 boxMin, boxMax;
    double size;  // the box diagonal
    int viewpoint;
    int hasArrestingWire;
    KwVec3 wireEnd[2];
    KwVec3 bridgePosition;
    KwArray<AvDeckOccupant *> occupants;  // not owned
    // Sailing straight for the patrol time, then turning about.
    struct Patrol {
        int state = AVCARRIER_PATROL_SAILING;
        double timer = AVCARRIER_PATROL_TIME;  // s left sailing straight
        double targetHeading = 0.0;  // of the turn
    } patrol;
    AvILS ils;
    KwVec3 ilsPosition;
    KwAttitude ilsAttitude;
    double ilsRange;
    AvGroundProperty *owner;

    AvAircraftCarrierProperty();
    AvAircraftCarrierProperty(const AvAircraftCarrierProperty &) = delete;
    AvAircraftCarrierProperty &operator=(const AvAircraftCarrierProperty &) = delete;

    // 1 when the file was read whole; 0 (one message naming the file, and
    // the line for a refused keyword line) otherwise.
    int Load(const char *fileName);

    double GetDeckHeight() const;
    // 1 when the world point lies over the polygon, within the hit radius
    // of a carrier in play.
    int IsOnDeck(const KwVec3 &point) const;
    int IsInArrestingZone(const KwVec3 &point) const;
    int IsInCatapultZone(const KwVec3 &point) const;
    int IsInsideDeckLocal(const KwVec3 &local) const;
    // 1 when an airplane moving from previous to position, with its three
    // gear contact points, touches down on the deck.
    int CheckTouchDeck(const KwVec3 &previous, const KwVec3 &position, const KwVec3 gear[3]) const;
    // CheckTouchDeck without the gear: 1 when the airplane came down to or
    // through the deck's height from above it, over the deck. Only then can
    // its gear touch down, so the gear's points need not be found before.
    int IsComingDownOnDeck(const KwVec3 &previous, const KwVec3 &position) const;

    // 0 when already listed; else its velocity becomes relative to the deck.
    int AddOccupant(AvDeckOccupant *occupant);
    // 0 when not listed; else its velocity becomes world motion again.
    int RemoveOccupant(AvDeckOccupant *occupant);
    int IsOccupant(const AvDeckOccupant *occupant) const;

    AvILS &GetILS()
    {
        return ils;
    }
    int HasBridgeViewpoint() const
    {
        return viewpoint;
    }
    const KwVec3 &GetBridgePosition() const
    {
        return bridgePosition;
    }

    // Carries the occupants from the old placement to the new one and
    // places the deck ILS by the new one.
    void MoveWithCarrier(const KwMatrix4x4 &newPlacement, const KwMatrix4x4 &oldPlacement);
    // Sails straight for 600 s, then turns about at the maximum turn rate.
    void UpdatePatrol(double dt);

private:
    int InsidePolygon(const KwArray<KwVec3> &polygon, const KwVec3 &point) const;
    int ReadKeywordLine(int count, char *const words[]);
};

// The placement matrix of a position and attitude: local to world.
KwMatrix4x4 AvPlacementMatrix(const KwVec3 &position, const KwAttitude &attitude);

#endif
