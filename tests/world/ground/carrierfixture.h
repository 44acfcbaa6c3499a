#ifndef TESTS_WORLD_CARRIERFIXTURE_H
#define TESTS_WORLD_CARRIERFIXTURE_H

// Carrier files for tests: deck and zone meshes of one rectangle each.

#include <stdio.h>

#include <string>

namespace aerotest {

// An SRF mesh of one rectangle at height y, from x0..x1 across and z0..z1
// along.
inline std::string DeckRectangle(double x0, double x1, double z0, double z1, double y)
{
    char text[512];
    snprintf(text, sizeof text,
             "SURF\nV %g %g %g\nV %g %g %g\nV %g %g %g\nV %g %g %g\nF\nV 0 1 2 3\nE\nE\n",
             x0, y, z0, x1, y, z0, x1, y, z1, x0, y, z1);
    return text;
}

}  // namespace aerotest

#endif
