/*
 * Defines the sound slot and the silent default player.
 */
#include "world/seams/avoneshotsound.h"

KwInterfaceSlot<AvOneShotSound> avOneShotSound;

void AvOneShotSound::PlayOneShot(int)
{
}
