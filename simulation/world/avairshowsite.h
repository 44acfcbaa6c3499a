#ifndef AVAIRSHOWSITE_H
#define AVAIRSHOWSITE_H

// Where an air show is flown on a prepared simulation: the lead airplane's
// start (position and attitude), the show centre the spectators look at,
// and the ground viewpoint (an aircraft carrier) or none.
//
// Every show but the runway shows starts over a carrier near a control
// tower (the tower is the centre), else over any carrier, else 1500 m
// short of a random tower, else at the origin; the centre then lies 1500 m
// ahead of the start, 10 m to a random side and 10 m up. A carrier is an
// ILS ground object whose carrier part has a bridge viewpoint; a carrier
// counts as near within 4000 m of a tower. A near carrier from which the
// team, heading opposite to it, would not find the tower ahead within
// 2500 m and 45 degrees of its heading starts the team 1500 m short of the
// tower on the carrier's side instead, heading at it (the carrier stays the
// ground viewpoint): over it the team would fly away from its centre, or
// start so far out that its figures carry it out of the show box. The site
// also gives the highest ground within 2000 m of the centre, which the
// shows in the air fly above. The runway shows take off from a
// runway of the first field: a start position, whatever its name, whose
// first "POSITION" line stands on a runway longer than 500 m (within 5 m of
// the ground), the airplanes 200 m along it from the runway's end, the given
// distance to the right of its middle.
//
// The random draws (the engine's generator) come in a fixed order, so a
// seeded run repeats itself.

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvGround;
class AvWorld;

struct AvAirshowSite
{
    KwVec3 position{0, 0, 0};    // the lead airplane's start
    KwAttitude attitude{0, 0, 0};
    KwVec3 centre{0, 0, 0};      // the show centre
    AvGround *ground = nullptr;  // the ground viewpoint, or null
    double halfWidth = 0.0;      // m of paved runway either side of its centre line (runway shows)
    double groundTop = 0.0;      // m: the highest ground within 2000 m of the centre (shows in the air)
};

// The site of a show in the air. 1.
int AvFindAirshowSite(AvAirshowSite &site, AvWorld &world);
// The site of a show that takes off, the airplanes offset to the runway's
// side by the given metres; 0 when no runway is found.
int AvFindAirshowRunwaySite(AvAirshowSite &site, AvWorld &world, double sideOffset);
// Turns the site toward its centre: the start moves onto the line through
// the centre square to the former track, at the former distance, facing
// the centre. The turn is made in the horizontal: the centre lies higher
// than a start over the ground, and an attitude aimed at it would climb the
// team, and the lead time would move it back below the show height, into
// the ground. Unchanged when the geometry gives no direction.
void AvTurnAirshowSiteToCentre(AvAirshowSite &site);

#endif
