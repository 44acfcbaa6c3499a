// Writing a field's ground-object placements as the ground-object sections
// of a flight file, which the world code reads to place them as objects:
//
//   ZAVVERSI 20050207
//   GROUNDOB "TANK"                  object (template) name
//   IDENTIFY 1                       IFF
//   GNDPOSIT 100.00m 0.00m 250.00m   position, through every placement
//   GNDATTIT 90.00deg 0.00deg 0.00deg  heading, pitch, bank
//   IDANDTAG 3 "GATE"                only with an ID or a tag
//   PRTARGET                         only for a primary target
//   GNDFLAGS 0                       the flags word, signed
//   MOTNPATH "ROAD" TRUE             only with a path name; TRUE: the MPS flag
//   (an empty line ends the section)
//
// The attitude is taken from the placed forward and up axes in the
// coordinate model 0 of the flight file; the caller's model is given back.

#include <math.h>
#include <stdio.h>

#include "core/kwconstants.h"
#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/scenery/kwflightfilekeys.h"
#include "geometry/scenery/kwscenery.h"

namespace {

const double kDegreePerRadian = KW_DEGREE_PER_RADIAN;

// A value that prints as zero in two decimals is written as 0.00, not as
// "-0.00" from rounding noise below zero (a bank of -1e-17 after the turns).
double Printed(double v)
{
    return fabs(v) < 0.005 ? 0.0 : v;
}

const char *Key(int keyword)
{
    return KwFlightFileKeywordText(keyword);
}

void WriteGroundObject(FILE *fp, const KwScenery &top, const KwSceneryGndObj &obj)
{
    KwMatrix4x4 m;
    top.ComputeItemMatrix(m, &obj);
    KwVec3 pos, forward, up;
    m.Transform(pos, KwVecOrigin(), 1.0);
    m.Transform(forward, KwVec3(0.0, 0.0, 1.0), 0.0);
    m.Transform(up, KwVec3(0.0, 1.0, 0.0), 0.0);
    KwAttitude att;
    att.AlignToForwardAndUp(forward, up);

    fprintf(fp, "%s \"%s\"\n", Key(KWFLIGHTKEY_GROUNDOB), obj.GetObjectName());
    fprintf(fp, "%s %d\n", Key(KWFLIGHTKEY_IDENTIFY), obj.GetIff());
    fprintf(fp, "%s %.2lfm %.2lfm %.2lfm\n", Key(KWFLIGHTKEY_GNDPOSIT), Printed(pos.x()), Printed(pos.y()),
            Printed(pos.z()));
    fprintf(fp, "%s %.2lfdeg %.2lfdeg %.2lfdeg\n", Key(KWFLIGHTKEY_GNDATTIT), Printed(att.h() * kDegreePerRadian),
            Printed(att.p() * kDegreePerRadian), Printed(att.b() * kDegreePerRadian));
    if (obj.GetId() != 0 || obj.GetTag()[0] != 0) {
        fprintf(fp, "%s %d \"%s\"\n", Key(KWFLIGHTKEY_IDANDTAG), obj.GetId(), obj.GetTag());
    }
    if (obj.GetPmtFlag() == 1) {
        fprintf(fp, "%s\n", Key(KWFLIGHTKEY_PRTARGET));
    }
    fprintf(fp, "%s %d\n", Key(KWFLIGHTKEY_GNDFLAGS), (int)obj.GetFlags());
    if (obj.GetMotionPathName()[0] != 0) {
        fprintf(fp, "%s \"%s\" %s\n", Key(KWFLIGHTKEY_MOTNPATH), obj.GetMotionPathName(),
                obj.GetMpsFlag() == 1 ? "TRUE" : "FALSE");
    }
    fprintf(fp, "\n");
}

}  // namespace

KWRESULT KwScenery::SaveGroundObjectList(const char *fn) const
{
    FILE *fp = fopen(fn, "w");
    if (fp == nullptr) {
        return KWERR;
    }
    fprintf(fp, "%s 20050207\n", Key(KWFLIGHTKEY_ZAVVERSI));
    int savedModel = KwCoordinateSystemModel;
    KwCoordinateSystemModel = 0;
    KwSceneryGndObjList objects;
    CollectGroundObjects(objects);
    for (int i = 0; i < objects.GetN(); ++i) {
        WriteGroundObject(fp, *this, *objects[i]);
    }
    KwCoordinateSystemModel = savedModel;
    // A full disk shows only at the flush: a file cut short is no success.
    bool failed = ferror(fp) != 0;
    failed = fclose(fp) != 0 || failed;
    return failed ? KWERR : KWOK;
}
