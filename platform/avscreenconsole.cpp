// The console seam (world/seams/avconsole.h) on the full-window console of
// avscreenmessage.h; installed before main runs.

#include "platform/avscreenmessage.h"
#include "world/seams/avconsole.h"

namespace {

class ScreenConsole final : public AvConsole
{
public:
    void SetInputLine(const char *text) override
    {
        avScreenMessage.inputLine = text != nullptr ? text : "";
    }
    void SetAutoDraw(int flag) override
    {
        avScreenMessage.SetAutoDraw(flag);
    }
    void Draw() override
    {
        avScreenMessage.Draw();
    }
};

ScreenConsole screenConsole;
const bool installed = (avConsole.Set(&screenConsole), true);

}  // namespace
