// The world's one-shot sounds through the program's sound player, in both
// flavours of the layer; installed before main runs.

#include "platform/avsoundplayer.h"
#include "world/seams/avoneshotsound.h"

namespace {

class PlayerSound final : public AvOneShotSound
{
public:
    void PlayOneShot(int id) override
    {
        if (avSoundPlayer != nullptr) {
            avSoundPlayer->PlayOneShot(id);
        }
    }
};

PlayerSound playerSound;
const bool installed = (avOneShotSound.Set(&playerSound), true);

}  // namespace
