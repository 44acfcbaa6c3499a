#ifndef AVSIMPAGES_H
#define AVSIMPAGES_H

// AvSimPages: the full-window pages after a flight, the mission result and
// the score. Each first waits until no key is queued and no mouse or
// assigned joystick button is held, so the key that ended the flight does
// not also close the page; then it shows a frame at a time (drawn by the
// scene) until SPACE, ESC, a mouse button or an assigned joystick button.

class AvChooserInput;
class AvSimHookSlot;
class AvSimMission;
class AvSimScene;
struct AvSimControls;
struct AvWeaponStores;

class AvSimPages
{
public:
    AvSimPages(AvSimScene &scene, const AvSimMission &mission, const AvWeaponStores &stores,
               const AvSimControls &controls, AvSimHookSlot &hooks)
        : scene(scene), mission(mission), stores(stores), controls(controls), hooks(hooks)
    {
    }
    AvSimPages(const AvSimPages &) = delete;
    AvSimPages &operator=(const AvSimPages &) = delete;

    // The mission result; nothing when the goal is empty.
    void ShowMissionResult();
    // The score; UP and DOWN held scroll the kill lines. The last key code
    // read.
    int ShowScore();
    // Where the pages take keys and the mouse; null: the platform's.
    void SetPageInput(AvChooserInput *input)
    {
        pageInput = input;
    }

private:
    AvSimScene &scene;
    const AvSimMission &mission;
    const AvWeaponStores &stores;
    const AvSimControls &controls;
    AvSimHookSlot &hooks;
    AvChooserInput *pageInput = nullptr;

    void WaitForInputRelease(AvChooserInput &input);
    int IsAssignedJoystickButtonDown() const;
};

#endif
