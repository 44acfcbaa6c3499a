#ifndef AVCLOUDDOME_H
#define AVCLOUDDOME_H

// The base dome of every solid cloud: a closed triangle mesh of 75 vertices
// and 146 triangles approximating a sphere of radius 4.95 around the origin
// whose part below y = -2.78 is cut off flat.
//
// Built as a pole at the top, five rings of 10, 15, 16, 16 and 16 vertices
// at polar angles evenly spaced down to the cut (the last ring lies on it),
// and a centre vertex of the flat bottom. Neighbouring rings of different
// counts are joined by walking both rings by azimuth and always advancing
// the one whose next vertex comes first, which gives one triangle per step
// and no sliver crossing. Every triangle is counter-clockwise about its
// outward normal; the bottom fan's normal is (0, -1, 0).

class KwShell;

enum { AVCLOUDDOME_VERTICES = 75, AVCLOUDDOME_TRIANGLES = 146 };

// Adds the dome's vertices and triangles with their normals to the shell;
// 1, or 0 when the shell could not take them.
int AvAddCloudDome(KwShell &shell);

#endif
