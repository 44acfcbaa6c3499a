#ifndef AVSAMPLEMODEL_H
#define AVSAMPLEMODEL_H

// An airplane's live status and a flight-record sample
// (world/records/avrecordsample.h): packed into one while recording, the
// positions in scaled bytes (cut toward zero), and unpacked from one while
// replaying (divided back), with the speed, rotation rates, force and
// direction of travel that the replay interpolates between two samples.
// Turret angles travel when the counts agree.

#include "core/kwarray.h"
#include "geometry/kwvec.h"
#include "world/airplane/avairplanecontrols.h"
#include "world/airplane/avairplaneparts.h"
#include "world/airplane/avairplanestatus.h"

struct AvFlightRecord;

// What a sample carries beside the status and the settings.
struct AvSampleInputs
{
    double g = 0.0;  // load factor
    int smokeOn = 0;
    int highG = 0;   // load factor out of -3..4
};

class AvSampleModel
{
public:
    explicit AvSampleModel(const AvSampleInputs &in) : in(in)
    {
    }

    void Make(AvFlightRecord &r, const AvAirplaneStatus &s, const AvAirplaneControls &c,
              const KwArray<AvTurretState> &turrets) const;

    // The sample's state, pose, surfaces, settings and turrets, and the
    // replay's motion: speed (m/s) along the direction (unit, or zero to fly
    // along the recorded attitude), rotation (heading, pitch, bank rates),
    // force (N, world). 1.
    static int Apply(AvAirplaneStatus &s, AvAirplaneControls &c, KwArray<AvTurretState> &turrets,
                     const AvFlightRecord &r, double dt, double speed, const KwVec3 &rotation, const KwVec3 &force,
                     const KwVec3 &direction);

private:
    AvSampleInputs in;
};

#endif
