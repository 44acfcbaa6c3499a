// The world's one-shot sounds through the program's sound player.

#include "platform/avsoundplayer.h"
#include "world/seams/avoneshotsound.h"

void AvPlayOneShotSound(int id)
{
    if (avSoundPlayer != nullptr) {
        avSoundPlayer->PlayOneShot(id);
    }
}
