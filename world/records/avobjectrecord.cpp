// Recording and replay of airplanes and ground objects: a sample of the
// object's state stored at a time, and the object put back into the state
// of any time of its record.
//
// An airplane counts as dead before its record begins and from 0.5 s after
// it ends; a ground object is "not present" (state 1) before its first
// sample and stays at its last one after the end.

#include "geometry/avquadratic.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/ground/avground.h"
#include "world/data/avunits.h"

namespace {

const double airplaneAfterLife = 0.5;  // s an airplane is shown past its record

// A sample of either kind moved to the interpolated pose.
template <class T>
void PutPose(T &s, const KwVec3 &p, const KwAttitude &att)
{
    s.x = (float)p.x();
    s.y = (float)p.y();
    s.z = (float)p.z();
    s.heading = (float)att.h();
    s.pitch = (float)att.p();
    s.bank = (float)att.b();
}

}  // namespace

// ---- airplanes ----------------------------------------------------------------

int AvAirplane::RecordState(double t, int force)
{
    AvFlightRecord r;
    prop.MakeRecordSample(r);
    return AddRecordElement(t, r, force);
}

namespace {

// a's attitude seen from b's body axes, per second of ta - tb: heading,
// pitch and bank rates.
KwVec3 RecordedRotation(const AvFlightRecord &b, const AvFlightRecord &a, double span)
{
    const KwAttitude ab(b.heading, b.pitch, b.bank), aa(a.heading, a.pitch, a.bank);
    KwVec3 forward, up;
    ab.WorldToLocal(forward, aa * KwVec3(0, 0, 1));
    ab.WorldToLocal(up, aa * KwVec3(0, 1, 0));
    KwAttitude turn;
    turn.AlignToForwardAndUp(forward, up);
    return KwVec3(turn.h(), turn.p(), turn.b()) * (1.0 / span);
}

// The force that reproduces the recorded motion: the recorded load factor
// along the interpolated up axis when there is one; else, while flying, the
// path's second difference with gravity taken out. Zero without a third
// sample, which the second difference needs.
KwVec3 RecordedForce(const AvFlightRecord &b, double tb, const AvFlightRecord &a, double ta,
                     const AvFlightRecord *c, double tc, double f, const KwAttitude &att, double mass)
{
    if (c == nullptr) {
        return KwVec3(0, 0, 0);
    }
    if (b.g <= avNoLoadFactor) {
        const double g = b.g + (a.g - b.g) * f;
        return att * KwVec3(0.0, g * avGravity * mass, 0.0);
    }
    if (b.state != AVSTATE_FLYING) {
        return KwVec3(0, 0, 0);
    }
    const KwVec3 pb(b.x, b.y, b.z), pa(a.x, a.y, a.z), pc(c->x, c->y, c->z);
    const KwVec3 accel = ((pc - pa) * (1.0 / (tc - ta)) - (pa - pb) * (1.0 / (ta - tb))) * (1.0 / (tc - ta));
    return (accel + KwVec3(0.0, avGravity, 0.0)) * mass;
}

// The unit direction of travel at t: along the parabola through the three
// samples when there is a third, else straight from b to a; zero when it
// cannot be told.
KwVec3 RecordedDirection(const AvFlightRecord &b, double tb, const AvFlightRecord &a, double ta,
                         const AvFlightRecord *c, double tc, double t)
{
    const KwVec3 pb(b.x, b.y, b.z), pa(a.x, a.y, a.z);
    KwVec3 d = pa - pb;
    if (c != nullptr) {
        if (KwParabolaTangent(0.0, ta - tb, tc - tb, d, t - tb, pb, pa, KwVec3(c->x, c->y, c->z)) != KWOK) {
            d = KwVec3(0, 0, 0);
        }
        return d;
    }
    const double len = d.Length();
    return len > 0.0 ? d * (1.0 / len) : KwVec3(0, 0, 0);
}

}  // namespace

// Between samples b and a the airplane takes b's discrete values (state,
// controls, gear, flags, turrets) with the pose interpolated toward a.
int AvAirplane::PlayRecord(double t, double dt)
{
    AvRecord<AvFlightRecord> *r = record.Get();
    if (r == nullptr) {
        return 0;
    }
    const KwVec3 still(0, 0, 0);
    int i;
    double tb, ta, tc;
    const AvFlightRecord *b = r->GetIndexFromTime(i, t) == 1 ? r->GetElement(tb, i) : nullptr;
    const AvFlightRecord *a = b != nullptr ? r->GetElement(ta, i + 1) : nullptr;
    if (b != nullptr && a != nullptr) {
        const AvFlightRecord *c = r->GetElement(tc, i + 2);
        KwVec3 p;
        KwAttitude att;
        double speed;
        AvInterpolatePose(p, att, speed, *b, tb, *a, ta, t);
        const double f = (t - tb) / (ta - tb);
        AvFlightRecord s = *b;
        PutPose(s, p, att);
        prop.ApplyRecordSample(s, dt, speed, RecordedRotation(*b, *a, ta - tb),
                               RecordedForce(*b, tb, *a, ta, c, tc, f, att, prop.GetTotalWeight()),
                               RecordedDirection(*b, tb, *a, ta, c, tc, t));
        return 1;
    }
    const AvFlightRecord *shown = b;
    if (shown == nullptr) {
        shown = record.Newest();
        double ts;
        r->GetElement(ts, r->GetNumElement() - 1);
        if (shown == nullptr || t < r->GetFirstTime() || t > ts + airplaneAfterLife) {
            prop.SetAirplaneState(AVSTATE_DEAD, 0);
            return 0;
        }
        if (t <= ts) {
            return 0;
        }
    }
    prop.ApplyRecordSample(*shown, dt, 0.0, still, still, still);
    return 0;
}

// ---- ground objects ------------------------------------------------------------

int AvGround::RecordState(double t, int force)
{
    AvGroundRecord r;
    prop.GetRecordSample(r);
    return AddRecordElement(t, r, force);
}

int AvGround::PlayRecord(double t, double)
{
    AvRecord<AvGroundRecord> *r = record.Get();
    if (r == nullptr) {
        return 0;
    }
    if (r->GetFirstTime() > t) {
        prop.SetState(1);
        return 1;
    }
    int i;
    double tb, ta;
    const AvGroundRecord *b = r->GetIndexFromTime(i, t) == 1 ? r->GetElement(tb, i) : nullptr;
    const AvGroundRecord *a = b != nullptr ? r->GetElement(ta, i + 1) : nullptr;
    if (b != nullptr && a != nullptr) {
        AvGroundRecord s = *b;
        KwVec3 p;
        KwAttitude att;
        double speed;
        AvInterpolatePose(p, att, speed, *b, tb, *a, ta, t);
        PutPose(s, p, att);
        prop.ApplyRecordSample(s, speed);
        return 1;
    }
    const AvGroundRecord *last = b != nullptr ? b : record.Newest();
    if (last != nullptr) {
        prop.ApplyRecordSample(*last, 0.0);
    }
    return 0;
}

