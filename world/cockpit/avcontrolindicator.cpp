/*
 * Turns the pilot's elevator, aileron, throttle and rudder values into poses of three shared
 * models and draws them. Each draw function first runs the loader, then takes its model from one
 * file-wide table, blends its classes and draws it. A null slot in that table means the model is
 * not loaded, and its drawing is skipped.
 */
#include "world/cockpit/avcontrolindicator.h"

#include <new>

#include "core/kwassert.h"
#include "geometry/kwmatrix.h"
#include "geometry/models/kwdnm.h"
#include "world/input/avflightcontrol.h"

namespace {

const char *const kFiles[] = {"misc/stick.dnm", "misc/throttle.dnm", "misc/rudder.dnm"};
// Checks the count only; the names must also stand in the enum's order, since the draw functions
// pick models by enum value.
static_assert(KW_COUNT_OF(kFiles) == AVINDICATOR_COUNT, "one model file per indicator");
KwDynamicModel *models[AVINDICATOR_COUNT] = {nullptr, nullptr, nullptr};

// Blends a class from state 0 toward state 1 for positive values and toward
// state 2 for negative ones.
void PoseBothWays(KwDynamicModel &m, int classId, double value)
{
    if (value > 0.0) {
        m.InterpolateClassState(classId, 0, 1, value);
    } else {
        // The weight is negated to become positive: -0.4 blends 0.4 toward state 2. Zero comes
        // here too, with a weight of zero.
        m.InterpolateClassState(classId, 0, 2, -value);
    }
}

void Draw(KwDynamicModel &m, const KwVec3 &position, const KwAttitude &attitude)
{
    KwMatrix4x4 view;
    m.DrawAtPositionWithFlags(view, position, attitude, 3);
}

}  // namespace

int AvLoadControlIndicators()
{
    int loaded = 0;
    for (int i = 0; i < AVINDICATOR_COUNT; ++i) {
        if (models[i] == nullptr) {
            KwDynamicModel *m = new (std::nothrow) KwDynamicModel;
            if (m != nullptr && m->ReadDnmFile(kFiles[i]) == KWOK) {
                models[i] = m;
            } else {
                // Reached after a failed allocation as well, where deleting null does nothing.
                delete m;
            }
        }
        loaded += models[i] != nullptr;
    }
    return loaded;
}

KwDynamicModel *AvGetControlIndicator(int which)
{
    return which >= 0 && which < AVINDICATOR_COUNT ? models[which] : nullptr;
}

void AvFreeControlIndicators()
{
    for (KwDynamicModel *&m : models) {
        delete m;
        // Emptied slots let a later draw load the models again; pointers handed out before are
        // dead.
        m = nullptr;
    }
}

void AvDrawStickIndicator(const AvFlightControl &c, const KwVec3 &position, const KwAttitude &attitude)
{
    AvLoadControlIndicators();
    if (KwDynamicModel *m = models[AVINDICATOR_STICK]) {
        PoseBothWays(*m, 6, c.stick.elevator);
        PoseBothWays(*m, 7, c.stick.aileron);
        Draw(*m, position, attitude);
    }
}

void AvDrawThrottleIndicator(const AvFlightControl &c, const KwVec3 &position, const KwAttitude &attitude)
{
    AvLoadControlIndicators();
    if (KwDynamicModel *m = models[AVINDICATOR_THROTTLE]) {
        m->InterpolateClassState(0, 0, 1, c.levers.throttle);
        Draw(*m, position, attitude);
    }
}

void AvDrawRudderIndicator(const AvFlightControl &c, const KwVec3 &position, const KwAttitude &attitude)
{
    AvLoadControlIndicators();
    if (KwDynamicModel *m = models[AVINDICATOR_RUDDER]) {
        PoseBothWays(*m, 8, c.stick.rudder);
        Draw(*m, position, attitude);
    }
}
