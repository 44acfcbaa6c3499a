#include "world/seams/avmessagepump.h"

#include <windows.h>

#include "platform/win32/avwindowlocal.h"

namespace {

// Enough timer and application messages for one frame: a flood of them
// waits for the next call instead of starving the frame.
const int TIMER_MESSAGES_PER_CALL = 10;

}  // namespace

void AvWin32WindowSystem::ProcessMessages()
{
    MSG msg;
    int timers = 0;
    while (timers < TIMER_MESSAGES_PER_CALL && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_APP || msg.message == WM_TIMER) {
            timers++;
        }
        if (avWindow.recordEdit && IsWindow(avWindow.recordEdit) && IsDialogMessageA(avWindow.recordEdit, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
