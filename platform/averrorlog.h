#ifndef AVERRORLOG_H
#define AVERRORLOG_H

// The log sink of the engine's programs: errors to the error file and a box.
//
// An error (the engine's avStderr prints among them) replaces the contents
// of "averr.txt" in the current folder (or is appended to it while the
// overwrite flag is not 1) and is shown in the installed message box
// captioned "ERROR" (none while the no-box flag is 1): the flags of the
// AvStderr that printed it, or the global avStderr's for an error logged
// otherwise (AvStderr::Printing). A
// data error is written as "file(line): text". A file that cannot be
// opened is skipped and the box is still shown. Every other level goes on to
// the sink that was current when this one was installed (by default the
// standard streams).
//
// AvInstallEngineLog installs this sink and the platform's message box
// (platform/avmessagebox.h); programs call it once at start-up. Tests never
// do: their own sink captures the errors and no box opens.

#include "core/kwlog.h"

class AvErrorFileLogSink : public KwLogSink
{
public:
    // next: where texts below the error level go; never null.
    explicit AvErrorFileLogSink(KwLogSink *next);
    void Write(const KwLogMessage &message) override;

private:
    KwLogSink *next;
};

void AvInstallEngineLog();

#endif
