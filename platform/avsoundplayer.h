#ifndef AVSOUNDPLAYER_H
#define AVSOUNDPLAYER_H

// The engine's 23 wave sounds: one looping background sound (the engine)
// and one-shot sounds that stop it while they play; one sound at a time.
// The player polls the device for the position instead of taking callbacks.
// Ids outside 0 to 22 (23 is "none") are ignored.

#include "platform/avwavefile.h"

// The sound device as the player uses it: a sound started from its data and
// loop count, stopped, and asked how many bytes it has played.
class AvSoundDevice
{
public:
    virtual ~AvSoundDevice()
    {
    }
    // A handle of the playing sound, or null when it cannot play (no
    // device, format refused): the sound then stays silent.
    virtual void *Start(const AvWaveData &wave, int loops) = 0;
    virtual void Stop(void *handle) = 0;
    virtual unsigned long Position(void *handle) = 0;
};

// The device of the system the program runs on (silent in the null layer).
AvSoundDevice &AvSystemSoundDevice();

class AvWaveSound
{
public:
    AvWaveSound() = default;
    AvWaveSound(const AvWaveSound &) = delete;
    AvWaveSound &operator=(const AvWaveSound &) = delete;
    ~AvWaveSound()
    {
        Release();
    }

    int Load(const char *fileName);
    int Play(AvSoundDevice &device, int loops);  // 1; silent without data or device
    int Stop();
    // 1 while the first pass through the data has not ended; a sound found
    // past its end is stopped.
    int IsPlaying();
    int Release();
    const AvWaveData &Data() const
    {
        return wave;
    }

private:
    AvWaveData wave;
    AvSoundDevice *device = nullptr;
    void *handle = nullptr;
};

class AvSoundPlayer
{
public:
    enum { SOUNDS = 23, NONE = 23, BACKGROUND_LOOPS = 10000 };

    // Loads "sound/NAME.wav" under the folder (the data folder; "" for the
    // current one); a file that cannot be loaded leaves its sound silent.
    AvSoundPlayer(AvSoundDevice &device, const char *folder);
    ~AvSoundPlayer();
    AvSoundPlayer(const AvSoundPlayer &) = delete;
    AvSoundPlayer &operator=(const AvSoundPlayer &) = delete;

    void PlayBackground(int id);
    void PlayOneShot(int id);
    void ResumeBackground();
    void StopAll();

    int Background() const
    {
        return background;
    }
    int OneShot() const
    {
        return oneShot;
    }
    AvWaveSound &Sound(int id)
    {
        return sounds[id];
    }
    static const char *FileName(int id);  // "sound/damage.wav" ...; null outside the ids

private:
    void StopPlaying();

    AvSoundDevice &device;
    int background = NONE, oneShot = NONE;
    AvWaveSound sounds[SOUNDS];
};

extern AvSoundPlayer *avSoundPlayer;  // null while sound is off

#endif
