// Fuzz target of the panel definition reader: each input is read as a panel
// file and the panel laid out on a screen; every vertex and text position
// must come out finite and within reach of the screen.

#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include "tests/fuzz/fuzzfile.h"
#include "world/cockpit/avinstrumentpanel.h"

namespace {

bool Reasonable(double v)
{
    return isfinite(v) && fabs(v) < 1.0e8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile input("panel");
    const char *path = input.Write(data, size);
    if (path == nullptr) {
        return 0;
    }
    AvInstrumentPanel panel;
    panel.LoadPanelFile(path);
    panel.SetDrawingArea(1024, 768);
    AvPanelState state;
    state.airspeed = 120.0;
    state.cruiseSpeed = 200.0;
    state.landingSpeed = 60.0;
    AvInstrumentPicture picture;
    panel.Layout(state, picture);
    for (const AvDrawBatch &b : picture.shapes.batches) {
        for (const AvDrawVertex &v : b.vertices) {
            if (!Reasonable(v.x) || !Reasonable(v.y)) {
                abort();
            }
        }
    }
    for (const AvTextItem &t : picture.texts) {
        if (!Reasonable(t.x) || !Reasonable(t.y)) {
            abort();
        }
    }
    return 0;
}
