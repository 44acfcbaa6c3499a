// Test host for the screen saver's preview: shows a white window with a
// white preview area inside, prints the area's handle and place, optionally
// starts a saver in it with "/p HANDLE", and stays for a while.
//
//   previewhost SECONDS [SAVER]
//
// Prints the line "HANDLE X Y WIDTH HEIGHT": the preview area's handle in
// decimal and its client rectangle on the screen. With a saver it then waits
// for the saver's window to appear in the area and prints "preview WIDTH
// HEIGHT", that window's client size. After SECONDS it destroys its windows,
// which takes the saver's preview window with them, and waits for the saver
// to end, and prints "saver ended CODE" (its exit code in hex) or "saver
// outlived its window". Exit code: the saver's, 0 without a saver, 1 on a
// bad command line or a failed window, 3 when the saver outlives its window.

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

// The host window and the preview area inside it, in screen pixels.
const int hostX = 100, hostY = 100, hostWidth = 400, hostHeight = 300;
const int areaX = 50, areaY = 50, areaWidth = 300, areaHeight = 200;
const DWORD saverWaitMs = 10000;  // for the saver's window, and for its end

const char hostClassName[] = "KwPreviewHost";

LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, msg, wParam, lParam);
}

HWND CreateHostWindows(HINSTANCE instance)
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = hostClassName;
    if (RegisterClassA(&wc) == 0) {
        return NULL;
    }
    HWND host = CreateWindowExA(0, hostClassName, "previewhost", WS_POPUP | WS_VISIBLE, hostX,
                                hostY, hostWidth, hostHeight, NULL, NULL, instance, NULL);
    if (host == NULL) {
        return NULL;
    }
    return CreateWindowExA(0, hostClassName, "preview", WS_CHILD | WS_VISIBLE, areaX, areaY,
                           areaWidth, areaHeight, host, NULL, instance, NULL);
}

int StartSaver(const char *saver, HWND area, PROCESS_INFORMATION *pi)
{
    char commandLine[MAX_PATH + 64];
    snprintf(commandLine, sizeof(commandLine), "\"%s\" /p %llu", saver,
             (unsigned long long)(uintptr_t)area);
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof(si));
    si.cb = sizeof(si);
    return CreateProcessA(NULL, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &si, pi) ? 1 : 0;
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpMessagesFor(DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) {
            return;
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, ms - elapsed, QS_ALLINPUT);
        PumpMessages();
    }
}

// Waits for a window of the saver process inside area and reports its size.
void ReportPreviewWindow(HWND area, DWORD saverProcessId)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < saverWaitMs) {
        for (HWND w = GetWindow(area, GW_CHILD); w != NULL; w = GetWindow(w, GW_HWNDNEXT)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            RECT rc;
            if (owner == saverProcessId && GetClientRect(w, &rc)) {
                printf("preview %ld %ld\n", rc.right - rc.left, rc.bottom - rc.top);
                fflush(stdout);
                return;
            }
        }
        PumpMessagesFor(50);
    }
}

// Keeps pumping (the saver's window dies through messages to this thread)
// until the saver has ended; returns its exit code, or 3 after the wait.
int WaitForSaver(HANDLE process)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < saverWaitMs) {
        if (MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0) {
            DWORD code = 3;
            GetExitCodeProcess(process, &code);
            printf("saver ended %#lx\n", (unsigned long)code);
            fflush(stdout);
            return (int)code;
        }
        PumpMessages();
    }
    printf("saver outlived its window\n");
    fflush(stdout);
    TerminateProcess(process, 3);
    return 3;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || atoi(argv[1]) <= 0) {
        fprintf(stderr, "usage: previewhost SECONDS [SAVER]\n");
        return 1;
    }
    HWND area = CreateHostWindows(GetModuleHandleA(NULL));
    if (area == NULL) {
        fprintf(stderr, "previewhost: cannot create the windows\n");
        return 1;
    }
    POINT origin = {0, 0};
    ClientToScreen(area, &origin);
    printf("%llu %ld %ld %d %d\n", (unsigned long long)(uintptr_t)area, origin.x, origin.y,
           areaWidth, areaHeight);
    fflush(stdout);

    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof(pi));
    if (argc == 3 && !StartSaver(argv[2], area, &pi)) {
        fprintf(stderr, "previewhost: cannot start %s (error %lu)\n", argv[2], GetLastError());
        return 1;
    }
    if (pi.hProcess != NULL) {
        ReportPreviewWindow(area, pi.dwProcessId);
    }
    PumpMessagesFor((DWORD)atoi(argv[1]) * 1000);
    DestroyWindow(GetParent(area));
    if (pi.hProcess == NULL) {
        return 0;
    }
    int code = WaitForSaver(pi.hProcess);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}
