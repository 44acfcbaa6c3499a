#ifndef KWMESSAGEBOX_H
#define KWMESSAGEBOX_H

// The modal box through which the engine shows a text to the user, as the
// library sees it.
//
// The library and the engine only ask for a box; the platform layer shows
// it (a real box in the Windows build, a recorded call in the null layer)
// once a program has installed the platform's box at start-up
// (AvInstallEngineLog). Until then the base below answers and shows
// nothing: a test program, a tool or a headless run never waits for a user.
// The slot is process-wide (core/kwinterfaceslot.h); it is set at start-up
// or by a test, never while another thread shows a box.

#include "core/kwinterfaceslot.h"

class KwMessageBox
{
public:
    // Shows the text (line ends included) under the caption and returns
    // when the user has closed the box. Neither is null.
    virtual void Show(const char *text, const char *caption);

protected:
    ~KwMessageBox() = default;
};

extern KwInterfaceSlot<KwMessageBox> kwMessageBox;

// Shows the text in the installed box; nothing while none is installed.
// Null texts show as empty ones.
void KwShowMessageBox(const char *text, const char *caption);

#endif
