#ifndef AVNETWORKWINDOWS_H
#define AVNETWORKWINDOWS_H

// The windows of network play: the server's and the client's status
// windows, which offer the menu's command keys as buttons beside the main
// window, and the two start dialogs that ask for the user name and the
// field (server) or the host (client).
//
// A status window does not act itself: a button leaves the key code of its
// command (AVKEY_, world/input/avcontrolnames.h) in a one-code mailbox, a
// newer press replacing one not yet taken, and the network loop takes it
// every frame (TakeServerWindowCommand) when no key was typed. A few
// controls change the fields the loop shares with the window (the IFF, the
// locks, the chat switch, the stop request) and set their changed flag.
//
// The Windows layer makes the windows (platform/win32); the null layer
// records the calls and answers from a script; the base has no windows:
// none opens, no command comes and both dialogs are cancelled.

#include "core/kwinterfaceslot.h"

// Fields of a network mode's state that its status window shows and sets.
struct AvNetStatusFields
{
    int iff = 0;          // 0..3, shown as 1..4
    int changed = 0;      // set by the window when it changed a field
    int stop = 0;         // set by the window's stop button: the mode ends
    int locked = 0;       // server: every log-on refused
    int joinLocked = 0;   // server: every join refused
    int disableChat = 0;  // server: chat refused
    int port = 0;         // server: shown
};

// The texts the start dialogs fill in: at most size - 1 characters each.
struct AvNetStartAnswer
{
    char user[256];
    char other[256];  // the field or the host
};

class AvNetworkWindows
{
public:
    // ---- status windows; index 0 is the server's, 1 the client's ----
    // Opens the window beside the main window (when not open), fills it
    // from the fields and keeps them; its mailbox starts empty. 1 open.
    virtual int OpenStatusWindow(int, AvNetStatusFields *)
    {
        return 0;
    }
    virtual void FillStatusWindow(int)  // from the fields kept; nothing while closed
    {
    }
    virtual void CloseStatusWindow(int)  // and forgets the fields
    {
    }
    virtual int IsStatusWindowOpen(int)
    {
        return 0;
    }
    virtual void MoveStatusWindow(int)  // to the main window's right edge
    {
    }
    virtual int TakeWindowCommand(int)  // the mailbox's key code, 0 when empty; emptied
    {
        return 0;
    }
    // ---- start dialogs: 1 with the answer on OK, 0 (answer empty) on cancel ----
    // The user name and one of the choices (the world's fields, or the
    // server history), each proposed with its default.
    // Arguments: the answer, the default user, the default field or host,
    // the choices and their count.
    virtual int AskUserAndFieldName(AvNetStartAnswer &answer, const char *, const char *, const char *const *, int)
    {
        answer.user[0] = answer.other[0] = 0;
        return 0;
    }
    virtual int AskHostAndUserName(AvNetStartAnswer &answer, const char *, const char *, const char *const *, int)
    {
        answer.user[0] = answer.other[0] = 0;
        return 0;
    }

protected:
    ~AvNetworkWindows() = default;
};

enum { AVNETWINDOW_SERVER = 0, AVNETWINDOW_CLIENT = 1 };

extern KwInterfaceSlot<AvNetworkWindows> avNetworkWindows;

inline int AvOpenServerStatusWindow(AvNetStatusFields *fields)
{
    return avNetworkWindows.Get().OpenStatusWindow(AVNETWINDOW_SERVER, fields);
}
inline void AvFillServerStatusWindow()
{
    avNetworkWindows.Get().FillStatusWindow(AVNETWINDOW_SERVER);
}
inline void AvCloseServerStatusWindow()
{
    avNetworkWindows.Get().CloseStatusWindow(AVNETWINDOW_SERVER);
}
inline int AvIsServerStatusWindowOpen()
{
    return avNetworkWindows.Get().IsStatusWindowOpen(AVNETWINDOW_SERVER);
}
inline void AvMoveServerStatusWindow()
{
    avNetworkWindows.Get().MoveStatusWindow(AVNETWINDOW_SERVER);
}
inline int AvTakeServerWindowCommand()
{
    return avNetworkWindows.Get().TakeWindowCommand(AVNETWINDOW_SERVER);
}
inline int AvOpenClientStatusWindow(AvNetStatusFields *fields)
{
    return avNetworkWindows.Get().OpenStatusWindow(AVNETWINDOW_CLIENT, fields);
}
inline void AvFillClientStatusWindow()
{
    avNetworkWindows.Get().FillStatusWindow(AVNETWINDOW_CLIENT);
}
inline void AvCloseClientStatusWindow()
{
    avNetworkWindows.Get().CloseStatusWindow(AVNETWINDOW_CLIENT);
}
inline int AvIsClientStatusWindowOpen()
{
    return avNetworkWindows.Get().IsStatusWindowOpen(AVNETWINDOW_CLIENT);
}
inline void AvMoveClientStatusWindow()
{
    avNetworkWindows.Get().MoveStatusWindow(AVNETWINDOW_CLIENT);
}
inline int AvTakeClientWindowCommand()
{
    return avNetworkWindows.Get().TakeWindowCommand(AVNETWINDOW_CLIENT);
}

#endif
