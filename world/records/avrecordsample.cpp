/*
 * Gives both sample types their starting values, cuts recorded poses to coarser steps and decides
 * whether two samples count as one moment. Both quantizers run the same template, and both
 * comparisons use the same tolerance test for floats. Cutting rewrites the samples inside the
 * record and leaves the load factor alone, while comparing changes nothing.
 */
#include "world/records/avrecordsample.h"

#include <math.h>

#include "core/avscale.h"
#include "geometry/kwvec.h"

// g starts at 10000, above avNoLoadFactor, so a sample whose load factor is not set afterwards
// reads as having none recorded.
AvFlightRecord::AvFlightRecord()
    : x(0.0f), y(0.0f), z(0.0f), heading(0.0f), pitch(0.0f), bank(0.0f), g(avNoLoadFactor + 1.0f),
      state(0), variableGeometryWing(0), spoiler(0), landingGear(0), flap(0), wheelBrake(0),
      smoke(0), highG(0), flags(0), strength(0), throttle(0), elevator(0), aileron(0), rudder(0),
      elevatorTrim(0), thrustVector(0), bombBayDoor(0), thrustReverser(0)
{
}

AvGroundRecord::AvGroundRecord()
    : x(0.0f), y(0.0f), z(0.0f), heading(0.0f), pitch(0.0f), bank(0.0f), state(0), strength(0),
      gunAttitude{0.0f, 0.0f, 0.0f}, missileAttitude{0.0f, 0.0f, 0.0f},
      cannonAttitude{0.0f, 0.0f, 0.0f}
{
}

int AvScaleRecordByte(double value, int scale, int lo, int hi)
{
    return AvScaleToRange(value, (double)scale, lo, hi);
}

namespace {

// Dividing by the step, dropping the fraction and multiplying back moves the value toward zero:
// with step 0.25, 1.3 becomes 1.25 and -1.3 becomes -1.25. The step must not be zero, or the
// result is NaN.
float Cut(float value, double step)
{
    return (float)(trunc((double)value / step) * step);
}

// T needs only the six pose fields under these names. The time that GetElement fills in is not
// used, so sample times stay as they were.
template <class T>
void QuantizePose(AvRecord<T> &record, double lengthStep, double angleStep)
{
    int n = record.GetNumElement();
    for (int i = 0; i < n; ++i) {
        double t;
        T *s = record.GetElement(t, i);
        s->x = Cut(s->x, lengthStep);
        s->y = Cut(s->y, lengthStep);
        s->z = Cut(s->z, lengthStep);
        s->heading = Cut(s->heading, angleStep);
        s->pitch = Cut(s->pitch, angleStep);
        s->bank = Cut(s->bank, angleStep);
    }
}

// The test is strict, and a NaN on either side makes it false, so a sample holding one does not
// even equal itself.
int Near(float a, float b)
{
    return fabs((double)a - (double)b) < KwTolerance;
}

int NearAll(const float *a, const float *b, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!Near(a[i], b[i])) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

void AvQuantizeFlightRecord(AvRecord<AvFlightRecord> &record, double lengthStep, double angleStep)
{
    QuantizePose(record, lengthStep, angleStep);
}

void AvQuantizeGroundRecord(AvRecord<AvGroundRecord> &record, double lengthStep, double angleStep)
{
    QuantizePose(record, lengthStep, angleStep);
}

int AvFlightRecordEqual(const AvFlightRecord *a, const AvFlightRecord *b)
{
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    // The pose moves at almost every sample, so it is compared first.
    const float fa[] = {a->x, a->y, a->z, a->heading, a->pitch, a->bank, a->g};
    const float fb[] = {b->x, b->y, b->z, b->heading, b->pitch, b->bank, b->g};
    if (NearAll(fa, fb, 7) != 1) {
        return 0;
    }
    // Widening to int lets signed and unsigned fields be compared by value in one loop. A field
    // added to one list must go at the same place in the other, or unlike fields would be
    // compared.
    const int ia[] = {a->state, a->variableGeometryWing, a->spoiler, a->landingGear, a->flap,
                      a->wheelBrake, a->smoke, a->highG, a->flags, a->strength, a->throttle,
                      a->elevator, a->aileron, a->rudder, a->elevatorTrim, a->thrustVector,
                      a->bombBayDoor, a->thrustReverser};
    const int ib[] = {b->state, b->variableGeometryWing, b->spoiler, b->landingGear, b->flap,
                      b->wheelBrake, b->smoke, b->highG, b->flags, b->strength, b->throttle,
                      b->elevator, b->aileron, b->rudder, b->elevatorTrim, b->thrustVector,
                      b->bombBayDoor, b->thrustReverser};
    for (unsigned i = 0; i < sizeof(ia) / sizeof(ia[0]); ++i) {
        if (ia[i] != ib[i]) {
            return 0;
        }
    }
    return 1;
}

int AvGroundRecordEqual(const AvGroundRecord *a, const AvGroundRecord *b)
{
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    const float pa[] = {a->x, a->y, a->z, a->heading, a->pitch, a->bank};
    const float pb[] = {b->x, b->y, b->z, b->heading, b->pitch, b->bank};
    // The chain stops at the first difference, so the float loops run only when state and strength
    // agree.
    return a->state == b->state && a->strength == b->strength && NearAll(pa, pb, 6) &&
           NearAll(a->gunAttitude, b->gunAttitude, 3) &&
           NearAll(a->missileAttitude, b->missileAttitude, 3) &&
           NearAll(a->cannonAttitude, b->cannonAttitude, 3);
}
