#ifndef AVCONSOLE_H
#define AVCONSOLE_H

// The screen console as the engine's text loops see it: the lines are
// printed through the current print sink (core/kwprintf.h); this seam
// keeps the input line shown below them, whether the console repaints
// itself after each print, and paints it on request. The platform installs
// the full-window console (platform/avscreenmessage.h); the base keeps
// nothing and paints nothing.

#include "core/kwinterfaceslot.h"

class AvConsole
{
public:
    virtual void SetInputLine(const char *)
    {
    }
    virtual void SetAutoDraw(int)  // 1: repaint after each print
    {
    }
    virtual void Draw()
    {
    }

protected:
    ~AvConsole() = default;
};

extern KwInterfaceSlot<AvConsole> avConsole;

#endif
