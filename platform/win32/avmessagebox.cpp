#include "platform/avmessagebox.h"

#include <windows.h>

// The box belongs to the engine's main window. Until the window layer has a
// window the box has no owner; it is modal for the calling thread all the same.
static HWND MessageBoxOwner()
{
    return GetActiveWindow();
}

void AvMessageBox(const char *text, const char *caption)
{
    MessageBoxA(MessageBoxOwner(), text != nullptr ? text : "", caption != nullptr ? caption : "",
                MB_OK | MB_APPLMODAL);
}
