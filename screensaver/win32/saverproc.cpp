// The saver window's procedure and the worker thread behind it. The window
// thread paints the window black and starts the worker; the worker starts
// Direct3D on the window, runs the engine and prints its progress on the
// console, and its errors go to the console and the error file, never into
// a box that would hide behind the saver or close it. Until the device has
// started (the slowest part of the start) the console paints through the
// window system, so its text is on the screen from the first moment. The worker stops at a flag: the window thread sets it and waits
// a few seconds; only a worker that does not end then is killed, and what
// it may have held is left to the process's exit.

#include <windows.h>

#include <scrnsave.h>

#include <atomic>

#include "core/avstdsink.h"
#include "core/kwlog.h"
#include "platform/avscreenmessage.h"
#include "platform/win32/avwindow.h"
#include "platform/win32/kwscrnsavedraw.h"
#include "screensaver/saverdemo.h"
#include "screensaver/saverworker.h"
#include "screensaver/win32/saverconsole.h"
#include "screensaver/win32/saverfolder.h"

namespace {

const DWORD kStopWaitMs = 3000;

void SleepFor(int milliseconds)
{
    Sleep((DWORD)milliseconds);
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The console leaves the window system's painting for the device's once
// the first demonstration frame is on the screen: until then every
// console frame the device would draw first waits for the drawing to warm
// up, and the window system shows the text at once.
int StepDemo(AvWorld &world, AvDemoSetting &demo)
{
    const int goesOn = ScreenSaverStepDemo(world, demo);
    ScreenSaverPaintConsoleWithDevice();
    return goesOn;
}

const ScreenSaverWorkerHooks kHooks = {ScreenSaverCreateWorld, ScreenSaverPrepareDemo, StepDemo,
                                       ScreenSaverTerminateDemo, SleepFor,              PumpMessages};

// Errors reach the console as well as the error file behind it.
class ConsoleLogSink : public KwLogSink
{
public:
    explicit ConsoleLogSink(KwLogSink *next) : next(next)
    {
    }
    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            char text[KWLOG_TEXT_SIZE + 256];
            KwLogFormatMessage(text, (int)sizeof(text), message);
            avScreenMessage.Printf("%s\n", text);
        }
        next->Write(message);
    }

private:
    KwLogSink *next;
};

ScreenSaverWorker *worker = nullptr;
HANDLE workerThread = NULL;
std::atomic<int> stopWorker(0);
HWND saverWindow = NULL;  // the window the next worker draws on

void InstallSaverLog()
{
    static bool installed = false;
    if (!installed) {
        // Never destroyed, as the engine's own sink: logging goes on while
        // the statics are torn down at exit.
        static ConsoleLogSink *sink = new ConsoleLogSink(KwGetLogSink());
        KwSetLogSink(sink);
        avStderr.noMessageBox = 1;
        installed = true;
    }
}

// Each window gets its device from the worker that draws on it.
void StartDrawing()
{
    ScreenSaverSay("Starting the display.");
    AvAttachWindow(saverWindow);
}

DWORD WINAPI WorkerThread(LPVOID)
{
    StartDrawing();
    if (worker == nullptr) {
        char settings[SCREENSAVER_PATH_SIZE], flight[SCREENSAVER_PATH_SIZE];
        ScreenSaverGetConfigPaths(settings, flight, SCREENSAVER_PATH_SIZE);
        worker = new ScreenSaverWorker(kHooks);
        worker->SetConfigPaths(settings, flight);
    }
    worker->Run(stopWorker);
    return 0;
}

void StartWorker()
{
    stopWorker.store(0);
    DWORD id = 0;
    workerThread = CreateThread(NULL, 0, WorkerThread, NULL, 0, &id);
    if (workerThread != NULL) {
        SetThreadPriority(workerThread, THREAD_PRIORITY_BELOW_NORMAL);
    }
}

void StopWorker()
{
    if (workerThread == NULL) {
        return;
    }
    stopWorker.store(1);
    if (WaitForSingleObject(workerThread, kStopWaitMs) == WAIT_OBJECT_0) {
        // What the release prints is kept, not painted into a window that
        // is going away.
        avScreenMessage.SetAutoDraw(0);
        if (worker != nullptr) {
            worker->ReleaseWorld();
        }
    } else {
        // The worker may hold the heap or the device, so nothing may be
        // freed after it is cut off, not even by the program's exit: the
        // process ends here, with the exit code of a normal end.
        TerminateThread(workerThread, 0);
        TerminateProcess(GetCurrentProcess(), 0);
    }
    CloseHandle(workerThread);
    workerThread = NULL;
}

}  // namespace

LRESULT WINAPI ScreenSaverProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ScreenSaverEnterDataFolder();
    switch (msg) {
    case WM_CREATE:
        StopWorker();
        InstallSaverLog();
        // The device of an earlier window goes before the new one starts.
        AvDetachWindow();
        saverWindow = KwScreenSaverDrawingWindow(window);
        ScreenSaverPaintConsoleOn(saverWindow);
        avScreenMessage.SetAutoDraw(1);
        break;
    case WM_ERASEBKGND:
        if (workerThread == NULL) {
            RECT rc;
            GetClientRect(window, &rc);
            FillRect((HDC)wParam, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
            StartWorker();
        }
        return 0;
    case WM_DESTROY:
        StopWorker();
        // Direct3D ends here, on the thread that started it and while its
        // window still exists, not in the process's exit.
        AvDetachWindow();
        break;
    default:
        break;
    }
    return DefScreenSaverProc(window, msg, wParam, lParam);
}

// The configuration dialog uses only the system's window classes.
WINBOOL WINAPI RegisterDialogClasses(HANDLE)
{
    return TRUE;
}
