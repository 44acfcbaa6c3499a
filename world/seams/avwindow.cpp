/*
 * Gives the answers of a program without windows: opening, closing and child selection fail, while
 * the calls without a result do nothing.
 */
#include "world/seams/avwindow.h"

#include "core/kwresult.h"

KwInterfaceSlot<AvWindowSystem> avWindowSystem;

int AvWindowSystem::OpenWindow(int, int, int, int)
{
    return KWERR;
}

int AvWindowSystem::OpenWindowCentered(int, int)
{
    return KWERR;
}

int AvWindowSystem::CloseWindow()
{
    return KWERR;
}

int AvWindowSystem::OpenChildWindow(int)
{
    return KWERR;
}

int AvWindowSystem::CloseChildWindow(int)
{
    return KWERR;
}

int AvWindowSystem::ChildWindowIsOpen(int)
{
    return 0;
}

int AvWindowSystem::SelectChildWindow(int)
{
    return KWERR;
}

// Succeeds because no child can be selected here, so the main window stays the target, in
// agreement with IsMainWindowCurrent.
int AvWindowSystem::SelectMainWindow()
{
    return KWOK;
}

int AvWindowSystem::IsMainWindowCurrent()
{
    return 1;
}

int AvWindowSystem::IsEngineWindowActive()
{
    return 0;
}

void AvWindowSystem::MaximizeWindow()
{
}

void AvWindowSystem::HideMenuBar()
{
}

void AvWindowSystem::ShowMenuBar()
{
}

void AvWindowSystem::SetPaintCallback(AvOnPaintCallback *)
{
}

// KWERR stands for No, so callers need no separate case for a missing window.
int AvWindowSystem::AskYesNo(const char *, const char *)
{
    return KWERR;
}

int AvWindowSystem::OpenHelpFile(const char *)
{
    return KWERR;
}

void AvWindowSystem::ProcessMessages()
{
}

void AvWindowSystem::Sleep(int)
{
}

// Does not go through the slot, so the title is the same for every window system.
const char *AvGetWindowTitle()
{
    return "WINGMERE (Direct3D)";
}
