// The network windows (world/seams/avnetworkwindows.h) on Win32: the two
// modeless status windows beside the main window and the two start
// dialogs, laid out in memory (avdialogtemplate.h). Installed before main.

#include <windows.h>

#include <stdio.h>

#include "core/kwprintf.h"
#include "platform/win32/avnetworkwindows.h"

#include "platform/win32/avdialogtemplate.h"
#include "platform/win32/avwindow.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avnetworkwindows.h"
#include "world/seams/avsocketsystem.h"

namespace {

// The IFF buttons take the four numbers from 1186 to 1189: StatusLayout, Fill and Command all
// reckon with ID_IFF1 plus an index, so nothing else may move into that range.
enum {
    ID_IFF1 = 1186,
    ID_AIRPLANE = 1190, ID_START = 1191, ID_JOIN = 1192, ID_LIST = 1194, ID_DISPEL = 1195,
    ID_LOCK = 1196, ID_JOINLOCK = 1197, ID_OBSERVE = 1198, ID_NOTE = 1199, ID_ENDURANCE = 1200,
    ID_INTERCEPT = 1201, ID_ARMREVIVE = 1202, ID_PORT = 1203, ID_SUPPORT = 1204, ID_REVIVE = 1205,
    ID_ARMSTOP = 1206, ID_STOP = 1207, ID_NOCHAT = 1163, ID_ADDRESS1 = 1181,
    ID_USER = 1125, ID_HOSTS = 1126, ID_FIELDS = 1063
};
// A table because the numbers are not consecutive: 1183 is not among them.
const int kAddressIds[4] = {1181, 1182, 1184, 1185};

// The key code each command button leaves in the mailbox.
int CommandKey(int id)
{
    static const struct { int id; char key; } buttons[] = {
        {ID_AIRPLANE, 'A'}, {ID_START, 'S'}, {ID_JOIN, 'J'}, {ID_LIST, 'L'}, {ID_DISPEL, 'D'},
        {ID_OBSERVE, 'V'}, {ID_ENDURANCE, 'E'}, {ID_INTERCEPT, 'B'}, {ID_SUPPORT, 'P'}, {ID_REVIVE, 'R'}};
    for (const auto &b : buttons) {
        if (b.id == id) {
            return AvLetterKey(b.key);
        }
    }
    return 0;
}

// State of one status window. A null window means closed; fields is the caller's and is read and
// written while the window is open, so it must live that long. The mailbox holds a single key
// code, and a second click before TakeWindowCommand replaces the first.
struct StatusWindow
{
    HWND window = nullptr;
    AvNetStatusFields *fields = nullptr;
    int mailbox = 0;
};
StatusWindow windows[2];

void Button(AvDialogTemplate &t, int id, int x, int y, int w, const char *text, DWORD style = BS_PUSHBUTTON)
{
    t.Add(id, AvDialogTemplate::BUTTON, style | WS_TABSTOP, x, y, w, 14, text);
}

// The client's window ends after the Stop row at 112; the server's is 104 units taller and has
// that row at 216 instead, below the controls added after the early return.
AvDialogTemplate StatusLayout(int server)
{
    AvDialogTemplate t(server ? "Server Status" : "Client Status", WS_POPUP | WS_CAPTION | WS_VISIBLE, 170,
                       server ? 236 : 132);
    Button(t, ID_AIRPLANE, 6, 6, 76, "Choose Airplane");
    Button(t, ID_START, 88, 6, 76, "Start Position");
    Button(t, ID_JOIN, 6, 24, 76, "Join Flight");
    Button(t, ID_LIST, 88, 24, 76, "List Players");
    Button(t, ID_OBSERVE, 6, 42, 76, "Observer Mode");
    Button(t, ID_DISPEL, 88, 42, 76, "Dispel User");
    for (int i = 0; i < 4; ++i) {
        char text[8];
        snprintf(text, sizeof(text), "IFF %d", i + 1);
        // The four buttons start at 6, 46, 86 and 126. WS_GROUP on the first opens the group in
        // which the system unchecks the others when one is clicked.
        Button(t, ID_IFF1 + i, 6 + 40 * i, 62, 38, text, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
    }
    Button(t, ID_ARMSTOP, 6, server ? 216 : 112, 76, "Unlock Stop", BS_PUSHBUTTON);
    Button(t, ID_STOP, 88, server ? 216 : 112, 76, "Stop", BS_PUSHBUTTON);
    if (!server) {
        return t;
    }
    Button(t, ID_LOCK, 6, 80, 76, "Lock Server", BS_AUTOCHECKBOX);
    Button(t, ID_JOINLOCK, 88, 80, 76, "Join-Lock", BS_AUTOCHECKBOX);
    Button(t, ID_NOCHAT, 6, 96, 158, "Disable Chat", BS_AUTOCHECKBOX);
    Button(t, ID_ENDURANCE, 6, 114, 76, "Endurance");
    Button(t, ID_INTERCEPT, 88, 114, 76, "Intercept");
    Button(t, ID_SUPPORT, 6, 132, 76, "Air Support");
    Button(t, ID_ARMREVIVE, 6, 150, 76, "Unlock Revive");
    Button(t, ID_REVIVE, 88, 150, 76, "Revive Ground");
    for (int i = 0; i < 4; ++i) {
        // Two by two: i = 3 lands at x 86, y 180.
        t.Add(kAddressIds[i], AvDialogTemplate::STATIC, SS_LEFT, 6 + 80 * (i % 2), 170 + 10 * (i / 2), 78, 9, "");
    }
    t.Add(ID_NOTE, AvDialogTemplate::STATIC, SS_LEFT, 6, 190, 158, 9, "More than one address: some may not work.");
    t.Add(ID_PORT, AvDialogTemplate::STATIC, SS_LEFT, 6, 202, 158, 9, "");
    return t;
}

// Shows the fields in the controls, and needs both the window and the fields. It also disarms Stop
// and, on the server, Revive Ground, so a refill between arming and clicking means arming again.
void Fill(int index)
{
    StatusWindow &w = windows[index];
    if (w.window == nullptr || w.fields == nullptr) {
        return;
    }
    EnableWindow(GetDlgItem(w.window, ID_STOP), FALSE);
    for (int i = 0; i < 4; ++i) {
        CheckDlgButton(w.window, ID_IFF1 + i, w.fields->iff == i ? BST_CHECKED : BST_UNCHECKED);
    }
    if (index != AVNETWINDOW_SERVER) {
        return;
    }
    EnableWindow(GetDlgItem(w.window, ID_REVIVE), FALSE);
    AvSocketSystem &sockets = avSocketSystem.Get();
    char host[256];
    AvNetAddress addresses[4];
    // A negative n, as when the host name cannot be had, leaves the address lines and the note as
    // they are. Otherwise n addresses are shown and the lines past them are emptied: with n = 1,
    // the second to the fourth.
    int n = sockets.GetHostName(host, sizeof(host)) == 1 ? sockets.LookUpHost(host, addresses, 4) : -1;
    for (int i = 0; n >= 0 && i < 4; ++i) {
        char text[32] = "";
        if (i < n) {
            const unsigned char *b = addresses[i].byte;
            snprintf(text, sizeof(text), "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
        }
        SetDlgItemTextA(w.window, kAddressIds[i], text);
    }
    if (n >= 0 && n <= 1) {
        SetDlgItemTextA(w.window, ID_NOTE, "");
    }
    char port[16];
    snprintf(port, sizeof(port), "%d", w.fields->port);
    SetDlgItemTextA(w.window, ID_PORT, port);
    CheckDlgButton(w.window, ID_LOCK, w.fields->locked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(w.window, ID_JOINLOCK, w.fields->joinLocked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(w.window, ID_NOCHAT, w.fields->disableChat ? BST_CHECKED : BST_UNCHECKED);
}

// Handles a click on one button of the window. The fields must be set, which StatusProc checks
// before it calls.
void Command(int index, int id)
{
    StatusWindow &w = windows[index];
    AvNetStatusFields &f = *w.fields;
    HWND control = GetDlgItem(w.window, id);
    if (control != nullptr && !IsWindowEnabled(control)) {
        return;  // an armed button that was not armed
    }
    if (int key = CommandKey(id)) {
        w.mailbox = key;
    } else if (id >= ID_IFF1 && id < ID_IFF1 + 4) {
        // 1188, for example, gives 2, on the same scale of 0 to 3 that Fill compares with.
        f.iff = id - ID_IFF1;
        f.changed = 1;
    } else if (id == ID_LOCK || id == ID_JOINLOCK) {
        (id == ID_LOCK ? f.locked : f.joinLocked) = IsDlgButtonChecked(w.window, id) == BST_CHECKED ? 1 : 0;
        // An automatic check box has changed its state before the click is reported, so the state
        // just read is already the new one.
        f.changed = 1;
    } else if (id == ID_NOCHAT) {
        f.disableChat = IsDlgButtonChecked(w.window, id) == BST_CHECKED ? 1 : 0;
        f.changed = 1;
    } else if (id == ID_STOP) {
        // Stop gets here when Unlock Stop was the click before: that click enabled the button, and
        // the step after this chain disables it again.
        f.stop = 1;
    }
    // Each arming lasts one click.
    EnableWindow(GetDlgItem(w.window, ID_STOP), id == ID_ARMSTOP ? TRUE : FALSE);
    // The client's layout has no Revive Ground button to arm.
    if (index == AVNETWINDOW_SERVER) {
        EnableWindow(GetDlgItem(w.window, ID_REVIVE), id == ID_ARMREVIVE ? TRUE : FALSE);
    }
}

INT_PTR CALLBACK StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    int index = window == windows[AVNETWINDOW_CLIENT].window ? AVNETWINDOW_CLIENT : AVNETWINDOW_SERVER;
    INT_PTR handled = FALSE;
    if (message == WM_COMMAND && windows[index].fields != nullptr && HIWORD(wParam) == BN_CLICKED) {
        Command(index, LOWORD(wParam));
        handled = TRUE;
    }
    // Hands the keyboard back to the main window once the left button is up. While it is held the
    // focus stays, so that a click can finish in the button. IsWindow covers a window that went
    // away during the command.
    if (message != WM_INITDIALOG && (GetKeyState(VK_LBUTTON) & 0x8000) == 0 && AvGetMainWindow() != nullptr &&
        GetFocus() != AvGetMainWindow() && IsWindow(window)) {
        SetFocus(AvGetMainWindow());
    }
    return message == WM_INITDIALOG ? FALSE : handled;
}

// ---- the start dialogs ----

struct StartDialog
{
    int server;  // 1: the field combo, else the host combo
    // Each may be null, which StartProc shows as empty text. The strings and the choices are only
    // pointed to, which is enough as the dialog is modal.
    const char *defaultUser, *defaultOther;
    const char *const *choices;
    int count;
    AvNetStartAnswer *answer;
};

void ReadStart(HWND dialog, const StartDialog &s)
{
    GetDlgItemTextA(dialog, ID_USER, s.answer->user, sizeof(s.answer->user));
    KwPrintf("Username=%s\n", s.answer->user);
    GetDlgItemTextA(dialog, s.server ? ID_FIELDS : ID_HOSTS, s.answer->other, sizeof(s.answer->other));
    KwPrintf(s.server ? "Field=%s\n" : "Hostname=%s\n", s.answer->other);
}

INT_PTR CALLBACK StartProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the pointer; some messages arrive earlier, hence the null
    // test before ReadStart.
    StartDialog *s = reinterpret_cast<StartDialog *>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        s = reinterpret_cast<StartDialog *>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)s);
        SetDlgItemTextA(dialog, ID_USER, s->defaultUser != nullptr ? s->defaultUser : "");
        HWND combo = GetDlgItem(dialog, s->server ? ID_FIELDS : ID_HOSTS);
        for (int i = 0; i < s->count; ++i) {
            SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)s->choices[i]);
        }
        // This fills the edit part of the host combo. The field combo is a plain drop-down list
        // without one, so its default is selected from the list instead.
        SetWindowTextA(combo, s->defaultOther != nullptr ? s->defaultOther : "");
        if (s->server) {
            // -1 searches from the first entry. The system matches beginnings and ignores case, so
            // "isl" would select "ISLAND".
            SendMessageA(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(s->defaultOther ? s->defaultOther : ""));
        }
        return TRUE;
    }
    // Cancel reads the texts too; RunStartDialog empties them afterwards.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && s != nullptr) {
        ReadStart(dialog, *s);
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    if (message == WM_CLOSE) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

int RunStartDialog(StartDialog &s)
{
    AvDialogTemplate t(s.server ? "Start Server" : "Connect to Server",
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 84);
    t.Add(0, AvDialogTemplate::STATIC, SS_LEFT, 8, 10, 50, 9, "User name:");
    t.Add(ID_USER, AvDialogTemplate::EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 62, 8, 130, 13, "");
    t.Add(0, AvDialogTemplate::STATIC, SS_LEFT, 8, 30, 50, 9, s.server ? "Field:" : "Host:");
    // A host may be typed in, a field has to be one of the list.
    DWORD combo = (s.server ? CBS_DROPDOWNLIST : CBS_DROPDOWN) | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    t.Add(s.server ? ID_FIELDS : ID_HOSTS, AvDialogTemplate::COMBOBOX, combo, 62, 28, 130, 80, "");
    t.Add(IDOK, AvDialogTemplate::BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 62, 60, 60, 14, "OK");
    t.Add(IDCANCEL, AvDialogTemplate::BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 132, 60, 60, 14, "Cancel");
    INT_PTR result =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Get(), AvGetMainWindow(), StartProc, (LPARAM)&s);
    // Cancel, closing and a dialog that could not be opened all end here, with both texts left
    // empty.
    if (result != IDOK) {
        s.answer->user[0] = s.answer->other[0] = 0;
        return 0;
    }
    return 1;
}

class Win32NetworkWindows final : public AvNetworkWindows
{
public:
    // A window already open is kept with its unread command; it only gets the new fields and is
    // refilled. 0 means a bad index or a window that could not be created.
    int OpenStatusWindow(int index, AvNetStatusFields *fields) override
    {
        if (index < 0 || index > 1) {
            return 0;
        }
        StatusWindow &w = windows[index];
        if (w.window == nullptr) {
            AvDialogTemplate t = StatusLayout(index == AVNETWINDOW_SERVER);
            w.mailbox = 0;
            w.window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), AvGetMainWindow(),
                                                  StatusProc, 0);
            if (w.window == nullptr) {
                return 0;
            }
            MoveStatusWindow(index);
        }
        w.fields = fields;
        Fill(index);
        if (AvGetMainWindow() != nullptr) {
            SetFocus(AvGetMainWindow());
        }
        return 1;
    }
    void FillStatusWindow(int index) override
    {
        if (index >= 0 && index <= 1) {
            Fill(index);
        }
    }
    void CloseStatusWindow(int index) override
    {
        if (index >= 0 && index <= 1 && windows[index].window != nullptr) {
            DestroyWindow(windows[index].window);
            // Back to the defaults: null handle, no fields, and an unread command is dropped.
            windows[index] = StatusWindow();
        }
    }
    int IsStatusWindowOpen(int index) override
    {
        return index >= 0 && index <= 1 && windows[index].window != nullptr ? 1 : 0;
    }
    void MoveStatusWindow(int index) override
    {
        HWND w = index >= 0 && index <= 1 ? windows[index].window : nullptr;
        HWND main = AvGetMainWindow();
        RECT own, frame;
        if (w == nullptr || main == nullptr || !GetWindowRect(w, &own) || !GetWindowRect(main, &frame)) {
            return;
        }
        int width = own.right - own.left;
        // Right and top edges meet: with the main window's right edge at 1000 and a width of 260,
        // x is 740. SWP_NOSIZE makes the two zeros count for nothing.
        SetWindowPos(w, nullptr, frame.right - width, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Reading empties the mailbox, so a click is delivered once; 0 means that no command is
    // waiting.
    int TakeWindowCommand(int index) override
    {
        if (index < 0 || index > 1) {
            return 0;
        }
        int key = windows[index].mailbox;
        windows[index].mailbox = 0;
        return key;
    }
    int AskUserAndFieldName(AvNetStartAnswer &answer, const char *user, const char *field,
                            const char *const *fields, int count) override
    {
        StartDialog s = {1, user, field, fields, count, &answer};
        return RunStartDialog(s);
    }
    int AskHostAndUserName(AvNetStartAnswer &answer, const char *user, const char *host, const char *const *hosts,
                           int count) override
    {
        StartDialog s = {0, user, host, hosts, count, &answer};
        return RunStartDialog(s);
    }
};

Win32NetworkWindows win32NetworkWindows;
// Set runs during static initialization, after the object defined above it.
const bool installed = (avNetworkWindows.Set(&win32NetworkWindows), true);

}  // namespace

// For the pictures of the network windows: the status window's handle, null
// while closed.
HWND AvGetStatusWindow(int index)
{
    return index >= 0 && index <= 1 ? windows[index].window : nullptr;
}
