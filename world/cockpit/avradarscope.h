#ifndef AVRADARSCOPE_H
#define AVRADARSCOPE_H

// The radar scope in a corner of the cockpit view: the own airplane's
// marker, the seeker's cone or the bomb's impact point, and the contacts
// in the own airplane's heading frame (pitch and bank left out), one mile
// counted as 1600 m. The simulation fills the record from its objects; the
// layout is in pixels (x right, y down), so it is tested without a device.
//
// Ground contacts are crosses (white on the own side, else green); air
// contacts filled squares (white or green while active, black otherwise)
// with a short line along their course, and only when they fly higher
// than (1 - radar cross section) x 1000 m over the base altitude; missiles
// in flight red points, air-to-ground missiles and rockets yellow.

#include <vector>

#include "geometry/kwvec.h"
#include "world/cockpit/avinstrumentpicture.h"

enum { AVRADAR_AIR = 0, AVRADAR_AGM = 1, AVRADAR_BOMB = 2 };

struct AvRadarContact
{
    KwVec3 position, velocity;
    int iff;
    int active;
    double radarCrossSection;
};

struct AvRadarGroundContact
{
    KwVec3 position;
    int iff;
};

struct AvRadarWeapon
{
    KwVec3 position;
    int kind;  // AVWEAPON_
};

struct AvRadarScope
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the frame, pixels
    double rangeMiles = 10.0;
    KwVec3 own;
    double ownHeading = 0.0;  // rad
    int ownIff = 0;
    int mode = AVRADAR_AIR;   // a negative mode draws no cone
    double baseAltitude = 0.0;  // RADARALTI, m
    int hasImpact = 0;          // the bomb's impact point is known
    KwVec3 impact;
    std::vector<AvRadarContact> air;
    std::vector<AvRadarGroundContact> ground;
    std::vector<AvRadarWeapon> weapons;
};

// Where a world point lies on the scope; 0 when outside its frame.
int AvRadarScopePoint(const AvRadarScope &s, const KwVec3 &world, double &x, double &y);
// The own marker's centre.
void AvRadarScopeCentre(const AvRadarScope &s, int &cx, int &cy);
// 1 when the air contact is drawn (alive contacts only are handed in).
int AvRadarShowsContact(const AvRadarScope &s, const AvRadarContact &c);
void AvLayoutRadarScope(const AvRadarScope &s, AvInstrumentPicture &out);
// The layout handed to the drawing layer as one 2-D list.
void AvDrawRadarScope(const AvRadarScope &s);

#endif
