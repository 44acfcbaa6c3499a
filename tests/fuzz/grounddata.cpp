// Fuzz target of the ground-object data file: the input is read as a data
// file; whatever was read, the names must end within their buffers, the
// kinds stay within their tables and every number be finite, in the property
// and in a copy of it.

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "tests/fuzz/fuzzinput.h"
#include "world/ground/avgroundproperty.h"

namespace {

bool Finite(const KwVec3 &v)
{
    return isfinite(v.x()) && isfinite(v.y()) && isfinite(v.z());
}

bool FiniteNumbers(const AvGroundData &d)
{
    const double numbers[] = {d.hitRadius,       d.maxSpeed,        d.maxTurnRate,    d.constHeadingRate,
                              d.constPitchRate,  d.constBankRate,   d.reloadTime,     d.gunMinPitch,
                              d.gunMaxPitch,     d.missileMinPitch, d.missileMaxPitch, d.cannonMinPitch,
                              d.cannonMaxPitch,  d.projectileSpeed, d.gunRange,       d.cannonRange,
                              d.aimHeadingRate,  d.aimPitchRate,    d.missileRange,   d.vorRange};
    for (double v : numbers) {
        if (!isfinite(v)) {
            return false;
        }
    }
    return Finite(d.gunMount) && Finite(d.missileMount) && Finite(d.cannonMount) && Finite(d.aimPoint);
}

void Check(const AvGroundProperty &p)
{
    const AvGroundData &d = p.data;
    const bool ok = memchr(d.identifier, 0, sizeof d.identifier) != nullptr && d.groundType >= AVGROUND_STATIC &&
                    d.groundType <= AVGROUND_NAVYSHIP && d.landingAid >= AVLANDINGAID_NONE &&
                    d.landingAid <= AVLANDINGAID_VASI && FiniteNumbers(d) && Finite(p.GetPosition()) &&
                    isfinite(p.GetAttitude().h()) && isfinite(p.GetAttitude().p()) && isfinite(p.GetAttitude().b());
    if (!ok) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aerofuzz::SilenceErrors();
    const std::string path = aerofuzz::TempPath("grounddata");
    if (!aerofuzz::WriteFile(path, data, size)) {
        return 0;
    }
    AvGroundProperty p;
    char carrierFile[AVGROUNDPROPERTY_NAME_SIZE];
    memset(carrierFile, 'x', sizeof carrierFile);
    p.LoadDataFile(path.c_str(), carrierFile);
    remove(path.c_str());
    if (memchr(carrierFile, 0, sizeof carrierFile) == nullptr) {
        abort();
    }
    Check(p);
    AvGroundProperty copy(p);
    Check(copy);
    return 0;
}
