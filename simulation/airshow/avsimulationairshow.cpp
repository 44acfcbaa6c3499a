// The air-show viewpoints: the four view operations and the choice of each
// show, which follows the manoeuvre being flown and its phases.

#include "simulation/airshow/avsimulationairshow.h"

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/objects/avsimobjects.h"
#include "world/airplane/avairshowstatus.h"

namespace {

// Maps a slot number to its index in the setting's airplane array: 1 to 10 give 0 to 9, and -1 to
// -10 give 10 to 19, so slot -3 is 9 + 3 = 12. Zero and numbers beyond ten on either side give -1,
// which GetSlot turns into null.
int SlotIndex(int slot)
{
    if (slot >= 1 && slot <= 10) {
        return slot - 1;
    }
    return slot <= -1 && slot >= -10 ? 9 - slot : -1;
}

double Rad(double degrees)
{
    return degrees * KW_RADIAN_PER_DEGREE;
}

}  // namespace

// The status may be read after a result of 1 and not otherwise, so callers test the result first.
// A null airplane is accepted and gives 0, which lets an empty slot be passed straight in.
int AvSimulationAirshow::ReadStatus(AvAirshowStatus &status, const AvAirplane *airplane)
{
    const AvAutopilot *pilot = airplane != nullptr ? airplane->GetAutopilot() : nullptr;
    return pilot != nullptr && pilot->GetAirshowStatus(status) == 1 ? 1 : 0;
}

AvAirplane *AvSimulationAirshow::GetSlot(const AvDemoSetting &setting, int slot)
{
    const int i = SlotIndex(slot);
    return i >= 0 ? setting.airplanes[i] : nullptr;
}

// The inverse of SlotIndex: index 12 gives 9 - 12 = -3. The null test stops a null airplane from
// matching the first empty slot.
int AvSimulationAirshow::GetFormationSlot(const AvDemoSetting &setting, const AvAirplane *airplane)
{
    for (int i = 0; airplane != nullptr && i < AVDEMO_NUM_AIRPLANE_SLOT; ++i) {
        if (setting.airplanes[i] == airplane) {
            return i < 10 ? i + 1 : 9 - i;
        }
    }
    return 0;
}

AvAirplane *AvSimulationAirshow::PickRandomFormationMember(const AvDemoSetting &setting, int *slot,
                                                           int positiveSide, int negativeSide) const
{
    int occupied = 0;
    for (int i = 0; i < AVDEMO_NUM_AIRPLANE_SLOT; ++i) {
        const int side = i < 10 ? positiveSide : negativeSide;
        occupied += side == 1 && setting.airplanes[i] != nullptr ? 1 : 0;
    }
    *slot = 0;
    // Without this exit the counting loop below would run forever, since n drops only at an
    // occupied slot.
    if (occupied == 0) {
        return nullptr;
    }
    // n counts down over the occupied slots and wraps round as often as needed. With three members
    // and n = 5, the first pass leaves 2 and the second stops at the second member.
    int n = AvRand() % 20 + 1;
    for (;;) {
        for (int i = 0; i < AVDEMO_NUM_AIRPLANE_SLOT; ++i) {
            const int side = i < 10 ? positiveSide : negativeSide;
            if (side == 1 && setting.airplanes[i] != nullptr && --n == 0) {
                *slot = i < 10 ? i + 1 : 9 - i;
                return setting.airplanes[i];
            }
        }
    }
}

int AvSimulationAirshow::SetTowerView(const AvDemoSetting &setting, AvAirplane *airplane)
{
    AvAirplane *target = airplane;
    target = target != nullptr ? target : GetSlot(setting, 4);
    target = target != nullptr ? target : GetSlot(setting, 1);
    int slot = 0;
    target = target != nullptr ? target : PickRandomFormationMember(setting, &slot, 1, 1);
    if (target == nullptr) {
        return 0;
    }
    camera.SetViewTarget(target);
    camera.SetRequestedViewMode(AVVIEW_TOWER);
    camera.SetTowerPosition(setting.showCentre);
    return 1;
}

// Runs the whole tower set-up first and then replaces the mode, so the target choice and tower
// position are those of SetTowerView.
int AvSimulationAirshow::SetTowerView2(const AvDemoSetting &setting, AvAirplane *airplane)
{
    if (SetTowerView(setting, airplane) != 1) {
        return 0;
    }
    camera.SetRequestedViewMode(AVVIEW_TOWERBEHIND);
    return 1;
}

// An airplane given by the caller is kept even if it holds no slot; its slot is then 0, and the
// slot and chase views use their fallback cases for it.
AvAirplane *AvSimulationAirshow::PickTarget(const AvDemoSetting &setting, AvAirplane *airplane, int &slot) const
{
    slot = GetFormationSlot(setting, airplane);
    AvAirplane *target = airplane;
    if (target == nullptr) {
        target = PickRandomFormationMember(setting, &slot, 1, 0);
    }
    if (target == nullptr) {
        target = PickRandomFormationMember(setting, &slot, 0, 1);
    }
    return target;
}

int AvSimulationAirshow::SetSlotView(const AvDemoSetting &setting, AvAirplane *airplane)
{
    int slot = 0;
    AvAirplane *target = PickTarget(setting, airplane, slot);
    if (target == nullptr) {
        return 0;
    }
    int mode = AVVIEW_COCKPIT;
    if (slot == 1) {
        mode = AVVIEW_REAR;
    } else if (slot == 2 || slot == 5) {
        mode = AVVIEW_RIGHT45;
    } else if (slot == 3 || slot == 6) {
        mode = AVVIEW_LEFT45;
    }
    Player(target, mode);
    return 1;
}

// The slot decides where the camera stands: slot 2 or 5 gets heading -45 degrees, slot 3 or 6 gets
// 45, and slot 1 gets 180. This replaces the camera offset, so a show that wants its own angle
// must set it after this call.
int AvSimulationAirshow::SetChaseView(const AvDemoSetting &setting, AvAirplane *airplane)
{
    int slot = 0;
    AvAirplane *target = PickTarget(setting, airplane, slot);
    if (target == nullptr) {
        return 0;
    }
    Player(target, AVVIEW_OUTSIDECHASE);
    camera.SetCameraDistance(2.0);
    if (slot == 1) {
        Camera(180.0, -18.0, 0.0);
    } else if (slot == 2 || slot == 5) {
        Camera(-45.0, -10.0, 0.0);
    } else if (slot == 3 || slot == 6) {
        Camera(45.0, -10.0, 0.0);
    } else {
        Camera(0.0, -10.0, 0.0);
    }
    return 1;
}

int AvSimulationAirshow::IsShowDone() const
{
    AvAirshowStatus s;
    return ReadStatus(s, objects.FindNextAirplane(nullptr)) == 1 && s.done == 1 ? 1 : 0;
}

// A null airplane leaves the current player in place, but the view mode still changes.
void AvSimulationAirshow::Player(AvAirplane *airplane, int mode)
{
    if (airplane != nullptr) {
        objects.SetPlayerAirplane(airplane);
    }
    camera.SetRequestedViewMode(mode);
}

// Takes degrees and replaces heading, pitch and bank together; the camera's offset is held in
// radians.
void AvSimulationAirshow::Camera(double headingDeg, double pitchDeg, double bankDeg)
{
    camera.GetCameraOffset() = KwAttitude(Rad(headingDeg), Rad(pitchDeg), Rad(bankDeg));
}

void AvSimulationAirshow::PairView(AvAirplane *target, AvAirplane *second)
{
    camera.SetRequestedViewMode(AVVIEW_AIRTOAIR);
    camera.SetViewTarget(target);
    camera.SetSecondViewAirplane(second);
}

// The four views most shows choose among: tower, tower from behind, slot
// and chase, on the airplane or a member.
int AvSimulationAirshow::Standard(const AvDemoSetting &setting, int r, AvAirplane *x)
{
    switch (r) {
    case 0: return SetTowerView(setting, x);
    case 1: return SetTowerView2(setting, x);
    case 2: return SetSlotView(setting, x);
    default: return SetChaseView(setting, x);
    }
}

// The bounds are inclusive: show 9 is still an early show and show 24 still a middle one.
int AvSimulationAirshow::ChooseDemoView(const AvDemoSetting &setting)
{
    if (setting.show <= 9) {
        return ChooseEarlyShow(setting);
    }
    if (setting.show <= 24) {
        return ChooseMiddleShow(setting);
    }
    return ChooseLateShow(setting);
}
