/*
 * Answers what joysticks can do and what they read now, through whichever source is chosen. The
 * first query that needs a device probes the ids and keeps their presence and capabilities in
 * file-wide tables; later readings use those tables to pick and scale the raw values. Choosing
 * another source marks the tables stale, and the next such query refills them.
 */
#include "platform/avjoystick.h"

#include "core/kwresult.h"
#include "platform/avjoystickaxis.h"
#include "world/input/avinput.h"

namespace {

enum { PROBED_IDS = 4 };

AvJoystickSource *chosen = nullptr;
int probed = 0;
int present[PROBED_IDS];
AvJoystickCaps caps[PROBED_IDS];

AvJoystickSource &Source()
{
    return chosen ? *chosen : AvSystemJoystickSource();
}

// A silent device costs 8 tries with a 10 ms pause after each, so about 80 ms. Capabilities are
// fetched only once a position has been read.
int ProbeOne(AvJoystickSource &source, int id)
{
    AvJoystickPosition position;
    for (int attempt = 0; attempt < AVJOYSTICK_PROBE_TRIES; attempt++) {
        if (source.ReadPosition(id, 0, position)) {
            return source.ReadCaps(id, caps[id]);
        }
        source.Pause(AVJOYSTICK_PROBE_PAUSE_MS);
    }
    return KWERR;
}

// Once a process (or a source): joysticks plugged in later are not seen.
void Probe()
{
    if (probed) {
        return;
    }
    probed = 1;
    AvJoystickSource &source = Source();
    int n = source.DeviceCount();
    n = n > PROBED_IDS ? PROBED_IDS : n;
    for (int id = 0; id < PROBED_IDS; id++) {
        present[id] = id < n ? ProbeOne(source, id) : 0;
    }
}

}  // namespace

// Only the pointer is kept, so the source must outlive its use here.
void AvSetJoystickSource(AvJoystickSource *source)
{
    chosen = source;
    probed = 0;
}

int AvPlatformInput::JoystickHasCapability(int id, int capability)
{
    // The mouse is answered before the probe, as it has X and Y whatever joysticks exist.
    if (id == AVJOYSTICK_MOUSE) {
        return capability == 0 || capability == 1;
    }
    if (id < 0 || id > AVJOYSTICK_MOUSE || capability < 0 || capability > 5) {
        return 0;
    }
    Probe();
    if (!present[id]) {
        return 0;
    }
    return capability <= 1 ? 1 : caps[id].hasAxis[capability] != 0;
}

int AvReadJoystickDevice(AvJoystickState &state, int id)
{
    Probe();
    // Reset before the checks, so a failed reading leaves no old values in the state.
    AvResetJoystickState(state);
    if (id < 0 || id >= AVJOYSTICK_MOUSE || !present[id]) {
        return 0;
    }
    const AvJoystickCaps &c = caps[id];
    AvJoystickPosition p;
    if (!Source().ReadPosition(id, c.hasPov, p)) {
        return 0;
    }
    for (int i = 0; i < c.buttonCount && i < AVJOYSTICK_BUTTONS; i++) {
        // A mask of 5 (binary 101) sets buttons 0 and 2.
        state.button[i] = (p.buttons >> i) & 1;
    }
    for (int a = 0; a < AVJOYSTICK_AXES; a++) {
        // An axis the device lacks keeps its reset value, as its range means nothing.
        if (a < 2 || c.hasAxis[a]) {
            state.axis[a] = AvNormaliseAxis(p.axis[a], c.minimum[a], c.maximum[a]);
        }
    }
    if (c.hasPov) {
        AvHatDirection(p.pov, state.povSwitch, state.povAngle);
    }
    return 1;
}

void AvMouseAsJoystick(AvJoystickState &state, int left, int middle, int right, int x, int y, int width,
                       int height)
{
    AvResetJoystickState(state);
    state.button[0] = left;
    state.button[1] = right;
    state.button[2] = middle;
    // The cast keeps the fraction: x = 320 over width 640 gives 0.5, where integer division would
    // give 0.
    state.axis[0] = width > 0 ? (double)x / width : 0.0;
    state.axis[1] = height > 0 ? (double)y / height : 0.0;
}
