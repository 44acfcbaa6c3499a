/*
 * Loads a fixed set of wave files and plays them through a sound device, stopping what plays
 * before it starts another. AvWaveSound pairs the samples with the device's handle, which is
 * non-null from a start until Stop. AvSoundPlayer adds the choice between a looping background and
 * a one-shot, which goes first; background and oneShot remember the ids last started.
 */
#include "platform/avsoundplayer.h"

#include <string>

#include "core/kwresult.h"

AvSoundPlayer *avSoundPlayer = nullptr;

int AvWaveSound::Load(const char *fileName)
{
    Release();
    return AvLoadWave(fileName, wave);
}

int AvWaveSound::Play(AvSoundDevice &on, int loops)
{
    // A sound that has not been stopped is not started twice; the second handle would overwrite
    // the first, which could then no longer be stopped.
    if (wave.samples.empty() || handle) {
        return KWOK;
    }
    device = &on;
    handle = on.Start(wave, loops);
    return KWOK;
}

int AvWaveSound::Stop()
{
    if (handle) {
        device->Stop(handle);
        handle = nullptr;
    }
    return KWOK;
}

int AvWaveSound::IsPlaying()
{
    if (!handle) {
        return 0;
    }
    if (device->Position(handle) < wave.samples.size()) {
        return 1;
    }
    // The end is noticed only when someone asks; the handle is given back here so that Play can
    // start the sound again.
    Stop();
    return 0;
}

int AvWaveSound::Release()
{
    // Stopped before the samples are freed, as the device was started on them.
    Stop();
    wave = AvWaveData();
    return KWOK;
}

const char *AvSoundPlayer::FileName(int id)
{
    // Indexed by sound id, so the order matters.
    static const char *const names[SOUNDS] = {
        "sound/damage.wav",     "sound/gun.wav",        "sound/missile.wav",    "sound/bang.wav",
        "sound/blast.wav",      "sound/enginelow.wav",  "sound/enginemid.wav",  "sound/enginehigh.wav",
        "sound/enginemax.wav",  "sound/burner.wav",     "sound/touchdwn.wav",   "sound/engine.wav",
        "sound/hit.wav",        "sound/warning.wav",    "sound/blast2.wav",     "sound/retractldg.wav",
        "sound/extendldg.wav",  "sound/proplow.wav",    "sound/propmid.wav",    "sound/prophigh.wav",
        "sound/propmax.wav",    "sound/bombsaway.wav",  "sound/rocket.wav"};
    return id >= 0 && id < SOUNDS ? names[id] : nullptr;
}

AvSoundPlayer::AvSoundPlayer(AvSoundDevice &device, const char *folder) : device(device)
{
    std::string prefix = folder && *folder ? std::string(folder) + "/" : std::string();
    for (int id = 0; id < SOUNDS; id++) {
        sounds[id].Load((prefix + FileName(id)).c_str());
    }
}

AvSoundPlayer::~AvSoundPlayer()
{
    for (int id = SOUNDS - 1; id >= 0; id--) {
        sounds[id].Release();
    }
}

void AvSoundPlayer::StopPlaying()
{
    for (AvWaveSound &s : sounds) {
        if (s.IsPlaying()) {
            s.Stop();
        }
    }
}

void AvSoundPlayer::PlayBackground(int id)
{
    // Asking again for the running background does nothing, so the loop does not start over.
    if (id < 0 || id >= SOUNDS || id == background) {
        return;
    }
    if (oneShot != NONE && sounds[oneShot].IsPlaying()) {
        return;
    }
    StopPlaying();
    sounds[id].Play(device, BACKGROUND_LOOPS);
    background = id;
}

void AvSoundPlayer::PlayOneShot(int id)
{
    if (id < 0 || id >= SOUNDS || sounds[id].IsPlaying()) {
        return;
    }
    StopPlaying();
    sounds[id].Play(device, 1);
    oneShot = id;
    // Forgotten because StopPlaying has ended it; otherwise a later PlayBackground with the same
    // id would take it as still running.
    background = NONE;
}

void AvSoundPlayer::ResumeBackground()
{
    if (oneShot != NONE && !sounds[oneShot].IsPlaying()) {
        oneShot = NONE;
        PlayBackground(background);
    }
}

void AvSoundPlayer::StopAll()
{
    for (AvWaveSound &s : sounds) {
        s.Stop();
    }
    background = oneShot = NONE;
}
