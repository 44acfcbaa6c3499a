#ifndef AVD3DSWAPCHAIN_H
#define AVD3DSWAPCHAIN_H

// Drawing into child windows: each of two slots holds a child window and a
// further swap chain of the engine's device. The chains are default-pool
// resources of the device: they are released before every reset and
// termination and made again after a reset or restart for the windows the
// slots still hold, so that a reset never runs with a chain alive.

#include <windows.h>

enum { AVD3D_CHILD_SLOTS = 2 };

// KWOK with the slot's chain made (or already there); KWERR, reported and
// the slot left free, when it cannot be made or the slot is out of range.
int AvD3dOpenChildSwapChain(HWND child, int slot);
void AvD3dCloseChildSwapChain(HWND child, int slot);
int AvD3dSelectMainTarget(HWND window);            // KWOK
int AvD3dSelectChildTarget(HWND window, int slot);  // KWERR for a free slot, the target unchanged
// Resets the device to the window's new size when it is the device's window.
void AvD3dResizeWindow(HWND window, int width, int height);
int AvGetTypedChar();  // always 0: this layer delivers no typed characters

// Used by the device around resets and by the frame's end.
void AvD3dReleaseChildChains();
void AvD3dRemakeChildChains();
int AvD3dPresentChild(HWND window);  // KWOK when the window is an open child's
// Before every reset and termination: the queries that hold the shown
// frames back.
void AvD3dReleaseFrameQueries();

#endif
