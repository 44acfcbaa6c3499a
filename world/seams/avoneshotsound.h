#ifndef AVONESHOTSOUND_H
#define AVONESHOTSOUND_H

// One-shot sounds of the world's events. The platform layer implements
// AvOneShotSound and installs it into the slot before main runs
// (core/kwinterfaceslot.h): its sound player plays the sound, and is silent
// while sound is off and in the null layer. The base plays nothing.

#include "core/kwinterfaceslot.h"

enum { AVSOUND_DAMAGE = 0, AVSOUND_BLAST = 4, AVSOUND_HIT = 12 };

class AvOneShotSound
{
public:
    virtual void PlayOneShot(int id);  // an AVSOUND_ id

protected:
    ~AvOneShotSound() = default;
};

extern KwInterfaceSlot<AvOneShotSound> avOneShotSound;

#endif
