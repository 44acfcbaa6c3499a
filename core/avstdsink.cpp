#include "core/avstdsink.h"

#include "core/kwlog.h"
#include "core/kwmessagebox.h"

AvStdout avStdout;
AvStderr avStderr;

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
    KwLogText(KWLOG_ERROR, nullptr, 0, text);
}

const char *AvStderr::ClassName() const
{
    return "AvStderr";
}
