#ifndef AVSIMVIEWSIGHT_H
#define AVSIMVIEWSIGHT_H

// What a camera shows of the airplane it is meant to show: whether the
// airplane stands in the picture, large enough to be made out, and is not
// hidden behind another object or swallowed by one that the eye is inside.
// The demonstrations prefer views that show their airplane and leave one
// that has stopped showing it.
//
// The test is geometric, on the collision shells: the lines of sight from
// the eye to the middle of the airplane's shell and to the shell's points
// farthest out (wing tips, nose and tail) are cast against every other
// living airplane and ground object that has a shell; any of them blocked
// hides the airplane (a wingman drawn across it counts), and so does an eye
// inside another object's shell (a camera in a wingman's nose). In the picture means its centre within the
// picture and its collision sphere at least AVSIGHT_MIN_RADIUS of the
// picture's width across, for the projection the frame drawing uses.

struct AvCameraShot;
class AvAirplane;
class AvSimObjects;

const double AVSIGHT_MIN_RADIUS = 1.0 / 48.0;  // of the picture's width

// The picture's width and height in pixels and the player's zoom on top of
// the shot's own.
int AvViewShowsAirplane(const AvSimObjects &objects, const AvCameraShot &shot, const AvAirplane &airplane,
                        int width, int height, double userZoom);

#endif
