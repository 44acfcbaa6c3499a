/*
 * Forwards the texts of both sinks to KwLogText. While an AvStderr prints, a thread-local pointer
 * names it, so code running inside that log call can reach its flags through Printing().
 */
#include "core/avstdsink.h"

#include "core/kwlog.h"
#include "core/kwmessagebox.h"

AvStdout avStdout;
AvStderr avStderr;

namespace {
thread_local const AvStderr *printing = nullptr;  // while its Output hands a text to the log
}

AvStdout::AvStdout() : noMessageBox(0)
{
}

AvStdout::~AvStdout()
{
}

void AvStdout::Output(const char *text)
{
    KwLogText(KWLOG_INFO, nullptr, 0, text);
    if (noMessageBox != 1) {
        KwShowMessageBox(text, "MESSAGE");
    }
}

const char *AvStdout::ClassName() const
{
    return "AvStdout";
}

AvStderr::AvStderr() : noMessageBox(0), overwrite(1)
{
}

AvStderr::~AvStderr()
{
}

void AvStderr::Output(const char *text)
{
    // Restored afterwards rather than cleared, so an Output nested inside the log call leaves the
    // outer object named.
    const AvStderr *outer = printing;
    printing = this;
    KwLogText(KWLOG_ERROR, nullptr, 0, text);
    printing = outer;
}

const AvStderr &AvStderr::Printing()
{
    return printing != nullptr ? *printing : avStderr;
}

const char *AvStderr::ClassName() const
{
    return "AvStderr";
}
