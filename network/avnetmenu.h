#ifndef AVNETMENU_H
#define AVNETMENU_H

// AvNetModeMenu: what the server's and the client's menus share: the key
// source (typed keys first, then the status window's command), the menu
// keys common to both (ESC twice to end, A the airplane chooser, S the
// start-position chooser, F12 a chat line), the two choosers drawn while
// they are open, and the chat line typed on the console.
//
// The chat line is at most AVNETMENU_LINE_MAX characters after its ">";
// only printable characters are typed into it.

#include "core/kwstring.h"
#include "simulation/chooser/avchooser.h"

class AvWorld;

enum {
    AVNETMENU_MAIN = 0,
    AVNETMENU_AIRPLANE = 1,  // the airplane chooser
    AVNETMENU_START = 2,     // the start-position chooser
    AVNETMENU_TYPING = 10,   // a chat line
    AVNETMENU_LINE_MAX = 80,
    AVNETMENU_ROWS = 16
};

class AvNetModeMenu
{
public:
    // window: AVNETWINDOW_SERVER or AVNETWINDOW_CLIENT (avnetworkwindows.h).
    AvNetModeMenu(AvWorld &world, int window);
    // Where keys, typed characters and the mouse come from; null: the
    // platform's.
    void SetInput(AvChooserInput *source);
    AvChooserInput &Input()
    {
        return source != nullptr ? *source : platform;
    }
    AvChooser &Airplanes()
    {
        return airplanes;
    }
    AvChooser &StartPositions()
    {
        return startPositions;
    }
    int GetSubState() const
    {
        return subState;
    }
    int GetEscapeCount() const
    {
        return escapeCount;
    }
    void ClearEscapeCount()
    {
        escapeCount = 0;
    }
    // The key of this frame: a typed one, else the status window's command
    // (which a typed key drops).
    int TakeKey();
    // The menu keys of both modes for this frame's key (0 for none);
    // fieldLoaded permits the start-position chooser. The open chooser is
    // drawn and given the key and the mouse.
    void ProcessNetworkMenuKey(int key, int fieldLoaded);
    // Back to the menu from a chooser (the weapon-loading window closed).
    void LeaveChooser();
    // ENTER while typing: the chat text (without its ">"), the line emptied
    // and the menu back; null otherwise.
    const char *TakeChatLine(int key);

private:
    AvWorld &world;
    int window;
    AvChooserInput platform;
    AvChooserInput *source = nullptr;
    AvChooser airplanes, startPositions;
    int subState = AVNETMENU_MAIN;
    int escapeCount = 0;
    KwString line;
    KwString chat;

    void MainKey(int key, int fieldLoaded);
    void ChooserFrame(AvChooser &chooser, int key, int preview);
    void TypeKey(int key);
    void ShowLine();
};

#endif
