// The system's sound device: the wave mapper of the multimedia wave output,
// one open device and one prepared header per playing sound, no callback.

#include <windows.h>
#include <mmsystem.h>

#include "platform/avsoundplayer.h"

namespace {

// Kept on the heap because the system holds the header's address from prepare to unprepare; it
// must not move. Its pointer is the handle that Stop and Position receive.
struct Playing
{
    HWAVEOUT device;
    WAVEHDR header;
};

class WaveOutDevice final : public AvSoundDevice
{
public:
    void *Start(const AvWaveData &wave, int loops) override
    {
        WAVEFORMATEX format{};
        format.wFormatTag = wave.format.formatTag;
        format.nChannels = wave.format.channels;
        format.nSamplesPerSec = wave.format.samplesPerSec;
        format.nAvgBytesPerSec = wave.format.avgBytesPerSec;
        format.nBlockAlign = wave.format.blockAlign;
        format.wBitsPerSample = wave.format.bitsPerSample;
        format.cbSize = 0;
        Playing *p = new Playing{};
        // With CALLBACK_NULL the device sends no notice when a sound ends; progress shows only
        // through Position.
        if (waveOutOpen(&p->device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL | WAVE_ALLOWSYNC) !=
            MMSYSERR_NOERROR) {
            delete p;
            return nullptr;
        }
        // The samples are not copied: wave's buffer has to stay alive and unmoved until Stop.
        p->header.lpData = (LPSTR)wave.samples.data();
        p->header.dwBufferLength = (DWORD)wave.samples.size();
        // Both flags on one header make the whole buffer the loop, and dwLoops is the number of
        // times it plays.
        p->header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        p->header.dwLoops = (DWORD)loops;
        if (waveOutPrepareHeader(p->device, &p->header, sizeof p->header) != MMSYSERR_NOERROR) {
            waveOutClose(p->device);
            delete p;
            return nullptr;
        }
        waveOutWrite(p->device, &p->header, sizeof p->header);
        return p;
    }
    void Stop(void *handle) override
    {
        Playing *p = (Playing *)handle;
        // The reset comes first because it hands the buffer back. A header still queued can't be
        // unprepared, nor can its device be closed. The handle is dead after this call.
        waveOutReset(p->device);
        waveOutUnprepareHeader(p->device, &p->header, sizeof p->header);
        waveOutClose(p->device);
        delete p;
    }
    unsigned long Position(void *handle) override
    {
        Playing *p = (Playing *)handle;
        MMTIME time{};
        time.wType = TIME_BYTES;
        // A driver that can't count in bytes may answer in another unit and change wType, so a
        // successful call alone does not make cb valid.
        if (waveOutGetPosition(p->device, &time, sizeof time) != MMSYSERR_NOERROR || time.wType != TIME_BYTES) {
            return (unsigned long)-1;  // no position: take the sound as played through
        }
        return time.u.cb;
    }
};

}  // namespace

AvSoundDevice &AvSystemSoundDevice()
{
    // Built at the first call, so it doesn't depend on the order in which other files' globals are
    // initialised.
    static WaveOutDevice device;
    return device;
}
