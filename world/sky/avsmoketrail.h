#ifndef AVSMOKETRAIL_H
#define AVSMOKETRAIL_H

// The vertices of the trails an airplane leaves, taken from its flight
// record: the smoke of the smoke generator and the vapour from its wing tips
// under high load. The samples are the record's, oldest first; the live
// airplane, when given, is the newest end of the trail. Walking back from
// now, the newest part of a smoke trail takes every sample and the older
// part every step-th, and a pair of samples neither of which has its flag
// set breaks the trail.
//
// Styles: CIRCLE points, NOODLE a line, TOWEL a flat two-sided ribbon,
// SOLID a four-sided tube closed at its ends, NULL nothing. A puff's half
// width grows with its age a as 5 sqrt(a) metres, from 0.01 to 5.

#include <vector>

#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "world/seams/avdrawlist.h"
#include "world/data/avflightconfig.h"  // the styles AVSMOKE_, as SMOKETYPE names them
#include "world/records/avrecord.h"
#include "world/records/avrecordsample.h"

struct AvTrailSample
{
    double time = 0.0;  // s
    KwVec3 position;
    KwAttitude attitude;
    int on = 0;         // the smoke byte, or the high-g byte for vapour
};

struct AvSmokeOptions
{
    double now = 0.0;
    double length = 10.0;  // s of trail; 0 or less is taken as 0.05 s
    int type = AVSMOKE_SOLID;
    int step = 1;          // 0 or less is taken as 1
    int transparent = 0;
    KwVec3 emitter;        // where the smoke leaves, airplane axes
};

// The samples of an airplane's record that a trail of the length ending at
// now may use, oldest first: from the one before now - length to the first
// at or after now. Their flag is the smoke byte, or the high-g byte for
// vapour. A record with no sample in that span gives none.
void AvTrailSamplesOf(AvRecord<AvFlightRecord> &record, double now, double length, int vapour,
                      std::vector<AvTrailSample> &out);

// The puff's half width at an age in seconds.
double AvSmokePuffSize(double age);

// The record indices a smoke trail visits, newest first, from the newest
// sample at or after now back to index 0 or the first not younger than
// now - length.
void AvSmokeTrailIndices(const AvTrailSample *samples, int count, const AvSmokeOptions &o,
                         std::vector<int> &indices);

void AvBuildSmokeTrail(AvDrawList &out, const AvTrailSample *samples, int count, const AvTrailSample *live,
                       const AvSmokeOptions &o);

// Two white lines from the vapour point and its mirror image (x negated) at
// both ends of every segment with high g, faded with age when transparent.
void AvBuildVaporTrail(AvDrawList &out, const AvTrailSample *samples, int count, const AvTrailSample *live,
                       double now, double length, int step, const KwVec3 &vaporPoint, int transparent);

#endif
