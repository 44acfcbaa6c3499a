#ifndef AVAIRPLANEDATAWRITER_H
#define AVAIRPLANEDATAWRITER_H

// AvAirplaneDataWriter: an airplane's type written back as data-file lines
// for a network peer, which sends each line to a new property
// (AvAirplaneDataReader). It writes the engine, weights, aerodynamic
// references and limits, the strength, the second gun, the thrust
// vectoring, the class, the gun power and, for newer peers, the bomb bay and
// the gun interval, then AUTOCALC; the turrets go to a second array. It
// writes nothing else: not the identifier, category, gear, cockpit, weapon
// slots and loads, controls or pose.
//
// The peer's protocol version (a date such as 20060828) decides the lines:
// above 20050206 the bomb-bay and gun-interval lines, above 20060804 the gun
// count and the "*N" keywords (AvCompactDataLine); AIRCLASS and AUTOCALC
// always travel in full. Peers rely on every byte: the numbers' formats are
// those of the lines below ("%s" the shortest decimal text of the value,
// "%d" the value cut toward zero), e.g.
//   *0 TRUE          AFTBURNR, a flag
//   *11 0.349rad     CRITAOAP, "%.3lfrad"
//   *3 3700kg        WEIGHCLN, "%dkg"
//   GUNINTVL 0.07sec "%.2lfsec" for an old-keyword peer
//
// A writer lives for one call: it holds the records it reads.

#include "core/kwarray.h"
#include "core/kwstring.h"

struct AvAirplaneData;
class AvAirplaneStatus;

class AvAirplaneDataWriter
{
public:
    // The type's values and the live strength, which travels with them.
    AvAirplaneDataWriter(const AvAirplaneData &data, const AvAirplaneStatus &status);

    // Appends the lines to the two arrays (turret lines to the second). 1.
    int Write(KwArray<KwString> &lines, KwArray<KwString> &turretLines, int version) const;

private:
    const AvAirplaneData &data;
    const AvAirplaneStatus &status;
};

// The line with its first word replaced by "*N" for a peer of a version from
// 20060805 on, when that word is a keyword; otherwise the line unchanged.
int AvCompactDataLine(KwString &out, const char *line, int version);

#endif
