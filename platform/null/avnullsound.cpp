// The null layer's sound device: every sound is silent.

#include "platform/avsoundplayer.h"

namespace {

class SilentDevice final : public AvSoundDevice
{
public:
    void *Start(const AvWaveData &, int) override
    {
        return nullptr;
    }
    void Stop(void *) override
    {
    }
    unsigned long Position(void *) override
    {
        return 0;
    }
};

}  // namespace

AvSoundDevice &AvSystemSoundDevice()
{
    static SilentDevice silent;
    return silent;
}
