#include "platform/avmessagebox.h"

#include "core/kwmessagebox.h"

namespace {

// Whichever layer is linked (Windows or null) answers AvMessageBox.
class AvPlatformBox : public KwMessageBox
{
public:
    void Show(const char *text, const char *caption) override
    {
        AvMessageBox(text, caption);
    }
};

}  // namespace

KwMessageBox *AvPlatformMessageBox()
{
    static AvPlatformBox box;
    return &box;
}
