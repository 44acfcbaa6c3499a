#ifndef AVDISPLAYMODE_H
#define AVDISPLAYMODE_H

// Full-screen display modes of the engine's stand-alone window. Only that
// window can change the mode (it makes the display object when it opens);
// with a window attached from outside, or when the display object could not
// be made, both calls do nothing. A mode that the display does not offer,
// or cannot take, is reported and leaves the normal window.

// The display object of the primary display; a failure is reported and
// leaves mode changes off.
void AvCreateDirectDraw();
void AvReleaseDirectDraw();
void AvSetDisplayMode(int width, int height, int bitsPerPixel);
void AvRestoreWindowedMode();

#endif
