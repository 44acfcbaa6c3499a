#ifndef AVSTARTPOSITION_H
#define AVSTARTPOSITION_H

// Start positions: named places where an airplane begins a flight, read from
// a field's start-position (STP) file. The first character of a line gives
// its kind; its text begins at the third character:
//   N name                  begins a start position (the name may hold blanks)
//   C command               a command line for the airplane's property
//   P IFF n                 meant for IFF n (99, any, without such a line)
//   P CARRIER tag x y z h p b
//                           on the deck of the carrier with that tag, at x y z
//                           and h p b in the carrier's frame (words with units)
// Other lines are passed over. A start position runs to the next N line.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"

class AvFieldTemplate;

enum { AVSTARTPOSITION_ANY_IFF = 99 };

class AvStartPositionInfo
{
public:
    AvStartPositionInfo()
    {
        Initialize();
    }
    void Initialize();

    // Fills the info from the template's lines; 1 when a start position of
    // exactly that name exists (the first of that name).
    int Find(const AvFieldTemplate &field, const char *name);
    // The position and attitude of the POSITION and ATTITUDE command lines,
    // without the field's placement: the origin and zero when absent.
    void GetPositionAndAttitude(KwVec3 &position, KwAttitude &attitude) const;

    KwString name;
    int iff;
    KwArray<KwString> commands;
    int onCarrier;
    KwString carrierTag;
    KwVec3 carrierPosition;
    KwAttitude carrierAttitude;

private:
    void ReadPropertyLine(const char *text);
};

// The name of the n-th start position (0-based) of the field template; 0
// when it has n or fewer.
int AvGetStartPositionName(KwString &name, const AvFieldTemplate &field, int n);

#endif
