#include "platform/averrorlog.h"

#include <stdio.h>

#include "core/avstdsink.h"
#include "core/kwmessagebox.h"
#include "platform/avmessagebox.h"

AvErrorFileLogSink::AvErrorFileLogSink(KwLogSink *next) : next(next)
{
}

static void WriteErrorFile(const char *text, int overwrite)
{
    FILE *fp = fopen("averr.txt", overwrite == 1 ? "w" : "a");
    if (fp == nullptr) {
        return;
    }
    fputs(text, fp);
    fclose(fp);
}

void AvErrorFileLogSink::Write(const KwLogMessage &message)
{
    if (message.level != KWLOG_ERROR) {
        next->Write(message);
        return;
    }
    char text[KWLOG_TEXT_SIZE + 256];
    KwLogFormatMessage(text, (int)sizeof(text), message);
    const AvStderr &from = AvStderr::Printing();
    WriteErrorFile(text, from.overwrite);
    if (from.noMessageBox != 1) {
        KwShowMessageBox(text, "ERROR");
    }
}

void AvInstallEngineLog()
{
    // Never destroyed: the program's statics still log while they are torn
    // down at exit, after a local static sink would be gone.
    static AvErrorFileLogSink *sink = new AvErrorFileLogSink(KwGetLogSink());
    KwSetLogSink(sink);
    kwMessageBox.Set(AvPlatformMessageBox());
}
