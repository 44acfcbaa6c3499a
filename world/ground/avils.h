#ifndef AVILS_H
#define AVILS_H

// AvILS: an instrument landing system, a placed approach axis with a range.
// The position is the touch-down reference point; the attitude's forward
// (z) axis points from it out along the approach, opposite to the landing
// direction, so an approaching airplane lies at positive z, with y up and x
// to the side. Deviations are angles in degrees off that axis: lateral
// toward +x, vertical positive below the axis.

#include "geometry/kwattitude.h"
#include "geometry/kwcolor.h"
#include "geometry/kwvec.h"

class AvILS
{
public:
    AvILS();
    virtual ~AvILS() = default;

    int Set(const KwVec3 &position, const KwAttitude &attitude, double range);  // 1
    // 1 and the deviations of a point ahead of the touch-down point and
    // within the range (0 < z < range in the ILS axes); else 0.
    int GetDeviation(double &lateral, double &vertical, const KwVec3 &point) const;
    // 1 when the point has a deviation less than 20 degrees to the side and
    // 60 degrees up or down.
    virtual int IsInRange(const KwVec3 &point) const;
    // The landing direction as a heading in 0..2 pi.
    double GetRunwayHeading() const;
    // The course that the ILS indicator shows, in degrees 0..360.
    double GetCourseDegrees() const;
    void GetLandingPositionAndAttitude(KwVec3 &position, KwAttitude &attitude) const;
    // Draws the localizer and glide-slope needles over the main view for a
    // viewer with a deviation (nothing otherwise): full deflection at 5
    // degrees aside and 3 degrees up or down. 1.
    virtual int DrawIndicator(const KwVec3 &viewer, const KwRgbColor &color) const;
    double GetRange() const
    {
        return range;
    }

private:
    KwVec3 position;
    KwAttitude attitude;
    double range;
};

#endif
