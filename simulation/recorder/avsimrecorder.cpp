// The records of the flight: switching recorded objects into playback, the
// times the records reach, and the edits the record dialogs apply to all
// records at once.

#include <string.h>

#include "simulation/recorder/avsimrecorder.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/shared/avweaponstores.h"
#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

namespace {

// A null record and one without samples both give 0.0, the same answer as a record that starts at
// 0, so callers that must tell these apart ask HasSamples as well.
template <class T>
double FirstTime(AvRecord<T> *r)
{
    double t = 0.0;
    return r != nullptr && r->GetFirstElement(t) != nullptr ? t : 0.0;
}

template <class T>
double LastTime(AvRecord<T> *r)
{
    double t = 0.0;
    return r != nullptr && r->GetLastElement(t) != nullptr ? t : 0.0;
}

template <class T>
int HasSamples(AvRecord<T> *r)
{
    return r != nullptr && r->GetNumElement() > 0;
}

}  // namespace

AvSimRecorder::AvSimRecorder(AvSimTemplates *w, AvAutopilotSimulation &s, AvSimObjects &o, AvSimStepper &t,
                             const AvSimConditions &c, const AvSimControls &k, AvSimMessages &m, AvSimHookSlot &h,
                             AvWeaponStores &w2, const AvMissionGoal &g)
    : templates(w), pilots(s), objects(o), stepper(t), conditions(c), controls(k), messages(m), hooks(h),
      stores(w2), goal(g)
{
}

// The playback flag is written either way, so an object whose record has since been emptied drops
// out of the replay here. GetFirstRecordTime and IsReplayFinished count only airplanes with the
// flag at 1, so their answers depend on this having been set.
void AvSimRecorder::PrepareReplay()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        AvAirplane &a = *airplanes[i];
        a.playback = HasSamples(a.GetRecord()) ? 1 : 0;
        if (a.playback == 1) {
            a.PlayRecord(0.0, 0.0);
        }
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        AvGround &g = *grounds[i];
        g.playback = HasSamples(g.GetRecord()) ? 1 : 0;
        if (g.playback == 1) {
            g.PlayRecord(0.0, 0.0);
        }
    }
    messages.Clear();
}

int AvSimRecorder::EraseAllRecord()
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        airplanes[i]->EraseRecord();
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        grounds[i]->EraseRecord();
    }
    if (stores.weapons != nullptr) {
        stores.weapons->EraseRecord();
    }
    if (stores.explosions != nullptr) {
        stores.explosions->EraseRecord();
    }
    return 1;
}

double AvSimRecorder::GetFirstRecordTime() const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    double first = 0.0;
    int found = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane &a = *airplanes[i];
        if (a.playback == 1 && HasSamples(a.GetRecord())) {
            const double t = FirstTime(a.GetRecord());
            // The found flag lets the first sample time replace the initial 0.0, which would
            // otherwise win over every later start. With records starting at 12 and 5, first
            // becomes 12 and then 5.
            first = found == 0 || t < first ? t : first;
            found = 1;
        }
    }
    return first;
}

double AvSimRecorder::GetLastRecordedTime() const
{
    double latest = 0.0;
    // Only the latest time is wanted; whether the replay has finished is dropped.
    IsReplayFinished(latest);
    return latest;
}

// The loop does not stop at the first unfinished airplane, because latest must cover them all.
// With two records ending at 40 and 60 and the clock at 50, latest is 60 and the result 0; once
// the clock reaches 60 the result is 1.
int AvSimRecorder::IsReplayFinished(double &latest) const
{
    const AvSimClock &clock = stepper.GetClock();
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    latest = 0.0;
    int replaying = 0, finished = 1;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        const AvAirplane &a = *airplanes[i];
        if (a.playback != 1) {
            continue;
        }
        ++replaying;
        const double t = LastTime(a.GetRecord());
        latest = t > latest ? t : latest;
        // A replaying airplane without samples has LastTime 0, which would pass as finished, so it
        // is tested separately and holds the result at 0.
        if (!HasSamples(a.GetRecord()) || t > clock.now) {
            finished = 0;
        }
    }
    return replaying > 0 && finished == 1 ? 1 : 0;
}

// A failure does not stop the cutting or undo it: the remaining records are still cut, so after a
// 0 some records have lost the range and others have not.
int AvSimRecorder::DeleteRecordRange(const double &t0, const double &t1)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    int ok = 1;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        // CutRecord is called before ok is looked at, so an earlier failure skips no airplane, and
        // once ok is 0 it stays 0.
        ok = airplanes[i]->CutRecord(t0, t1) == 1 ? ok : 0;
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        ok = grounds[i]->CutRecord(t0, t1) == 1 ? ok : 0;
    }
    // A missing store has nothing to cut and counts as success.
    if (stores.weapons != nullptr && stores.weapons->CutRecord(t0, t1) != 1) {
        ok = 0;
    }
    if (stores.explosions != nullptr && stores.explosions->CutRecord(t0, t1) != 1) {
        ok = 0;
    }
    return ok;
}

// Only the records of airplanes and ground objects are thinned and counted; the weapon and
// explosion records keep all their samples.
int AvSimRecorder::ThinOutRecords(const double &interval)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    int removed = 0;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        removed += airplanes[i]->ThinRecord(interval);
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        removed += grounds[i]->ThinRecord(interval);
    }
    return removed;
}

// The records are changed in place, and those of the weapons and explosions are left as they are.
// Objects without a record are passed over.
int AvSimRecorder::QuantizeRecords(const double &positionStep, const double &angleStep)
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    const KwArray<AvGround *> &grounds = objects.Grounds();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetRecord() != nullptr) {
            AvQuantizeFlightRecord(*airplanes[i]->GetRecord(), positionStep, angleStep);
        }
    }
    for (int i = 0; i < grounds.GetN(); ++i) {
        if (grounds[i]->GetRecord() != nullptr) {
            AvQuantizeGroundRecord(*grounds[i]->GetRecord(), positionStep, angleStep);
        }
    }
    return 1;
}
