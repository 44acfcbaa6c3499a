// Recording and replay of airplanes and ground objects: a sample of the
// object's state stored at a time, and the object put back into the state
// of any time of its record.
//
// An airplane counts as dead before its record begins and from 0.5 s after
// it ends; a ground object is "not present" (state 1) before its first
// sample and stays at its last one after the end.

#include "world/avairplane.h"
#include "world/avairplanestate.h"
#include "world/avground.h"

namespace {

const double airplaneAfterLife = 0.5;  // s an airplane is shown past its record

}  // namespace

// ---- airplanes ----------------------------------------------------------------

// The pose and state of the property; the control positions and the load
// factor come with the airplane's own sample maker.
int AvAirplane::RecordState(double t, int force)
{
    AvFlightRecord r;
    r.x = (float)GetPosition().x();
    r.y = (float)GetPosition().y();
    r.z = (float)GetPosition().z();
    r.heading = (float)GetAttitude().h();
    r.pitch = (float)GetAttitude().p();
    r.bank = (float)GetAttitude().b();
    r.g = 10000.0f;
    r.state = (unsigned char)prop.GetAirplaneState();
    return AddRecordElement(t, r, force);
}

int AvAirplane::PlayRecord(double t, double)
{
    AvRecord<AvFlightRecord> *r = record.Get();
    if (r == nullptr) {
        return 0;
    }
    int i;
    double tb, ta;
    const AvFlightRecord *b = r->GetIndexFromTime(i, t) == 1 ? r->GetElement(tb, i) : nullptr;
    const AvFlightRecord *a = b != nullptr ? r->GetElement(ta, i + 1) : nullptr;
    if (b != nullptr && a != nullptr) {
        KwVec3 p;
        KwAttitude att;
        double speed;
        AvInterpolatePose(p, att, speed, *b, tb, *a, ta, t);
        prop.SetAirplaneState(b->state, 0);
        prop.SetPositionAndAttitude(p, att);
        prop.SetVelocity((KwVec3(a->x, a->y, a->z) - KwVec3(b->x, b->y, b->z)) * (1.0 / (ta - tb)));
        return 1;
    }
    const AvFlightRecord *shown = b;
    double ts = tb;
    if (shown == nullptr) {
        shown = record.Newest();
        r->GetElement(ts, r->GetNumElement() - 1);
        if (shown == nullptr || t < r->GetFirstTime() || t > ts + airplaneAfterLife) {
            prop.SetAirplaneState(AVSTATE_DEAD, 0);
            return 0;
        }
        if (t <= ts) {
            return 0;
        }
    }
    prop.SetAirplaneState(shown->state, 0);
    prop.SetPositionAndAttitude(KwVec3(shown->x, shown->y, shown->z),
                                KwAttitude(shown->heading, shown->pitch, shown->bank));
    prop.SetVelocity(KwVec3(0, 0, 0));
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
        s.x = (float)p.x();
        s.y = (float)p.y();
        s.z = (float)p.z();
        s.heading = (float)att.h();
        s.pitch = (float)att.p();
        s.bank = (float)att.b();
        prop.ApplyRecordSample(s, speed);
        return 1;
    }
    const AvGroundRecord *last = b != nullptr ? b : record.Newest();
    if (last != nullptr) {
        prop.ApplyRecordSample(*last, 0.0);
    }
    return 0;
}

