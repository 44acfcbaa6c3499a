#ifndef TESTLOGCAPTURE_H
#define TESTLOGCAPTURE_H

// While alive, collects the warnings and errors of the log instead of
// printing them, so that a test checks the ones it expects and fails on the
// others; the previous sink comes back on destruction.

#include <string>

#include "core/kwlog.h"

namespace aerotest {

class CaptureLogText : public KwLogSink
{
public:
    CaptureLogText()
    {
        saved = KwSetLogSink(this);
    }
    ~CaptureLogText() override
    {
        KwSetLogSink(saved);
    }
    CaptureLogText(const CaptureLogText &) = delete;
    CaptureLogText &operator=(const CaptureLogText &) = delete;

    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            char line[KWLOG_TEXT_SIZE + 256];
            KwLogFormatMessage(line, (int)sizeof line, message);  // as it would be printed
            text += line;
        }
    }
    std::string Take()  // the text so far, emptying the capture
    {
        std::string taken;
        taken.swap(text);
        return taken;
    }

private:
    KwLogSink *saved = nullptr;
    std::string text;
};

}  // namespace aerotest

#endif
