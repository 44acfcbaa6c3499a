/*
 * Carries an option record into the running program: window mode, sound player and demonstration
 * flag. AvApplyOptionFile loads a fresh record and hands it to AvApplyOption, which can also be
 * called directly.
 */
#include <new>

#include "core/kwresult.h"
#include "platform/avdisplaymode.h"
#include "platform/avoption.h"
#include "platform/avsoundplayer.h"
#include "world/seams/avwindow.h"

int avOpeningDemo = 1;

namespace {

void ApplyScreenMode(int mode)
{
    int width, height;
    if (mode == 0) {
        AvRestoreWindowedMode();
    } else if (mode == 1) {
        AvMaximizeWindow();
    } else if (AvScreenModeSize(mode, width, height)) {
        AvSetDisplayMode(width, height, 16);
    }
}

void ApplySound(int on)
{
    // A player that already exists is kept, so applying the options again does not reload its
    // sounds.
    if (on && !avSoundPlayer) {
        avSoundPlayer = new (std::nothrow) AvSoundPlayer(AvSystemSoundDevice(), "");  // none: silent
    } else if (!on && avSoundPlayer) {
        delete avSoundPlayer;  // stops what plays
        // Users of the player test this pointer for null before they play.
        avSoundPlayer = nullptr;
    }
}

}  // namespace

int AvApplyOption(const AvOption &option)
{
    ApplyScreenMode(option.screenMode);
    ApplySound(option.sound);
    avOpeningDemo = option.openingDemo;
    return KWOK;
}

int AvApplyOptionFile()
{
    AvOption option;
    if (!option.Load("config/option.cfg")) {
        return KWERR;
    }
    return AvApplyOption(option);
}
