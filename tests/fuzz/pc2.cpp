// Fuzz target of the Pict2 reader: each input is read as a file, with the
// tessellation switch on for inputs whose first byte is odd, so that the
// polygon subdivision sees what the reader lets through. Every point of a
// drawn element must lie in the drawing's box and in its element's box.

#include <stdint.h>
#include <stdlib.h>

#include "geometry/kwbox.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "tests/fuzz/fuzzfile.h"

namespace {

void Check(const Kw2DDrawing &d)
{
    KwVec2 mn, mx;
    d.GetBoundingBox(mn, mx);
    for (const Kw2DDrawingElement *e = d.FindNextElement(nullptr); e != nullptr; e = d.FindNextElement(e)) {
        for (int i = 0; i < e->points.GetN(); ++i) {
            if (KwIsInsideBox2(e->points[i], mn, mx) != 1 || KwIsInsideBox2(e->points[i], e->boxMin, e->boxMax) != 1) {
                abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile input("pc2");
    const char *path = input.Write(data, size);
    kwShellVisualTessellate = (size > 0 && (data[0] & 1) != 0) ? 1 : 0;
    Kw2DDrawing d;
    if (path != nullptr && d.ReadPict2File(path) == 1) {
        Check(d);
    }
    kwShellVisualTessellate = 0;
    return 0;
}
