/*
 * Runs the modal loops of the two pages that follow a flight, drawing through the scene and pacing
 * each frame with the hooks' Sleep. Both pages take keys and the mouse from pageInput, or from a
 * local AvChooserInput when it is null, and wait for held input to be released before their loop
 * starts. Each pass pumps messages before it reads a key, then draws and sleeps. Joystick buttons
 * are read directly, not through the input object.
 */
#include "simulation/scene/avsimpages.h"

#include "simulation/chooser/avchooser.h"
#include "simulation/shared/avsimcontrols.h"
#include "simulation/mission/avsimmission.h"
#include "simulation/scene/avsimscene.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avweaponstores.h"
#include "world/input/avcontrolnames.h"
#include "world/input/avinput.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweaponholder.h"

namespace {

const unsigned kReleasePoll = 10;  // ms between looks while something is held
const unsigned kResultFrame = 100;  // ms
const unsigned kScoreFrame = 40;    // ms

int MouseButtonDown(AvChooserInput &input)
{
    int left, middle, right, x, y;
    input.GetMouseState(left, middle, right, x, y);
    return left != 0 || right != 0;
}

}  // namespace

// A button without an assigned function is passed over, so holding it neither blocks
// WaitForInputRelease nor closes a page.
int AvSimPages::IsAssignedJoystickButtonDown() const
{
    for (int d = 0; d < AVJOYSTICK_IDS; ++d) {
        AvJoystickState state;
        if (AvReadJoystick(state, d) != 1) {
            continue;
        }
        for (int b = 0; b < AVJOYSTICK_BUTTONS; ++b) {
            if (state.button[b] != 0 && controls.assignment.GetButtonFunction(d, b) != AVBUTTON_NULL) {
                return 1;
            }
        }
    }
    return 0;
}

void AvSimPages::WaitForInputRelease(AvChooserInput &input)
{
    for (;;) {
        AvProcessMessages();
        int pending = 0;
        while (input.PopKeyCode() != 0) {
            pending = 1;
        }
        if (pending == 0 && MouseButtonDown(input) == 0) {
            break;
        }
        hooks->Sleep(kReleasePoll);
    }
    // Keys are no longer popped here, so one pressed while a joystick button is still held stays
    // queued for the page.
    while (IsAssignedJoystickButtonDown() == 1) {
        AvProcessMessages();
        hooks->Sleep(kReleasePoll);
    }
}

void AvSimPages::ShowMissionResult()
{
    if (mission.GetMissionGoal().flags == 0) {
        return;
    }
    AvChooserInput platform;
    AvChooserInput &input = pageInput != nullptr ? *pageInput : platform;
    WaitForInputRelease(input);
    KwArray<AvResultLine> lines;
    int accomplished = 0;
    mission.GetMissionResultLines(lines, accomplished);
    for (;;) {
        AvProcessMessages();
        const int key = input.PopKeyCode();
        if (key == AVKEY_ESC || MouseButtonDown(input) == 1) {
            break;
        }
        scene.DrawMissionResultPage(lines, accomplished);
        scene.ShowFrame();
        hooks->Sleep(kResultFrame);
        // SPACE and the joystick are tested after drawing, while ESC and the mouse leave before
        // it.
        if (key == AVKEY_SPACE || IsAssignedJoystickButtonDown() == 1) {
            break;
        }
    }
}

int AvSimPages::ShowScore()
{
    AvChooserInput platform;
    AvChooserInput &input = pageInput != nullptr ? *pageInput : platform;
    WaitForInputRelease(input);
    // Without a weapon store or kills this is -1, and DOWN cannot scroll. Three kills give 2, so
    // first runs from 0 to 2.
    const int last = stores.weapons != nullptr ? stores.weapons->GetKillCredits().GetN() - 1 : -1;
    int first = 0, key = 0;
    for (;;) {
        AvProcessMessages();
        key = input.PopKeyCode();
        if (key == AVKEY_ESC || MouseButtonDown(input) == 1) {
            break;
        }
        if (input.IsKeyDown(AVKEY_UP) == 1 && first > 0) {
            --first;
        }
        if (input.IsKeyDown(AVKEY_DOWN) == 1 && first < last) {
            ++first;
        }
        scene.DrawScorePage(first);
        scene.ShowFrame();
        hooks->Sleep(kScoreFrame);
        if (key == AVKEY_SPACE || IsAssignedJoystickButtonDown() == 1) {
            break;
        }
    }
    // This is the key of the last pass, 0 when the mouse or joystick closed the page with no key
    // queued.
    return key;
}
