// The viewpoint choice of each air show: a random draw, and what it means
// for the show being flown (the table of the air-show demonstration).

#include "core/avrandom.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/airshow/avsimulationairshow.h"
#include "world/airplane/avairshowstatus.h"

namespace {

int Status(AvAirshowStatus &s, const AvAirplane *a)
{
    return AvSimulationAirshow::ReadStatus(s, a);
}

// An airplane that is null or has no air-show pilot gives 0, so the phase-dependent views fall
// back to the ordinary ones.
int PhaseAbove(const AvAirplane *a, int value)
{
    AvAirshowStatus s;
    return Status(s, a) == 1 && s.phase > value ? 1 : 0;
}

}  // namespace

int AvSimulationAirshow::ChooseEarlyShow(const AvDemoSetting &setting)
{
    AvAirshowStatus s;
    const int show = setting.show;
    if (show == 1) {
        const int r = AvRand() % 5;
        // If slot -2 is empty, the tower and slot views below fall back to another member, because
        // they accept null.
        AvAirplane *two = GetSlot(setting, -2);
        if (r == 0) {
            return SetTowerView(setting, nullptr);
        }
        if (r == 1) {
            return SetTowerView2(setting, two);
        }
        if (r == 2) {
            return SetSlotView(setting, two);
        }
        if (r == 3) {
            Player(two, AVVIEW_OUTSIDECHASE);
            Camera(-45.0, -10.0, 0.0);
        } else {
            PairView(two, GetSlot(setting, -1));
        }
        return 1;
    }
    if (show == 2 || show == 5 || show == 6) {
        const int r = AvRand() % 4;
        const int result = Standard(setting, r, nullptr);
        // The closer mode has to come after Standard, which sets the ordinary tower-behind mode
        // itself.
        if (r == 1) {
            camera.SetRequestedViewMode(AVVIEW_TOWERBEHIND_CLOSE);
        }
        return result;
    }
    if (show == 7) {
        TightTurnView(setting, AvRand() % 5);
        return 1;
    }
    if (show == 8) {
        // Picks slot 2 to 6; if that slot is empty, x is null and the standard views choose their
        // own airplane.
        AvAirplane *x = GetSlot(setting, 2 + AvRand() % 5);
        return Standard(setting, AvRand() % 4, x);
    }
    if (show == 9) {
        const int r = AvRand() % 4;
        Standard(setting, r, nullptr);
        AvAirplane *one = GetSlot(setting, 1);
        // Must follow Standard, since its slot and chase views may change the player airplane that
        // is compared here. The roll phase is the leader's, while the view adjusted is that of
        // another member.
        const int early = Status(s, one) == 1 && s.rollPhase < 2 && one != objects.GetPlayerAirplane();
        if (r == 2 && early) {
            camera.SetRequestedViewMode(AVVIEW_COCKPIT);
        } else if (r == 3 && early) {
            // Clears the heading alone, so the pitch set by the chase view stays.
            camera.GetCameraOffset().SetH(0.0);
        }
        return 1;
    }
    return Standard(setting, AvRand() % 4, nullptr);
}

// Show 7: the standard four, or one by the solo's phase.
void AvSimulationAirshow::TightTurnView(const AvDemoSetting &setting, int r)
{
    if (r < 4) {
        Standard(setting, r, nullptr);
        return;
    }
    AvAirplane *solo = GetSlot(setting, -1);
    AvAirshowStatus s;
    // -1 stands for a solo without a status and leads to the pair view at the end.
    const int phase = Status(s, solo) == 1 ? s.phase : -1;
    // In phase 2 the draw splits 90 values into three equal parts: below 30 the chase view, 30 to
    // 59 the AVVIEW_OUTSIDE4 view, and from 60 on the fixed outside view. Other phases don't use
    // q.
    int q = phase == 2 ? AvRand() % 90 : 0;
    if (phase >= 0 && (phase <= 1 || (phase == 2 && q < 30))) {
        Player(solo, AVVIEW_OUTSIDECHASE);
        Camera(10.0, -10.0, 0.0);
    } else if (phase == 2 && q >= 60) {
        Player(solo, AVVIEW_OUTSIDEFIXED);
        // A random heading in steps of 1.8 degrees, from 0 to 358.2; a draw of 50 gives 90
        // degrees.
        Camera((AvRand() % 200) * 180.0 / 100.0, 0.0, 0.0);
    } else if (phase == 2 || phase == 3) {
        Player(solo, AVVIEW_OUTSIDE4);
    } else {
        AvAirplane *four[4] = {GetSlot(setting, 1), GetSlot(setting, 2), GetSlot(setting, 3), GetSlot(setting, 4)};
        // Shuffles the four by swapping each position with a random one, so the pair shown is two
        // different slots in random order.
        for (int i = 0; i < 4; ++i) {
            AvAirplane *t = four[i];
            const int j = AvRand() % 4;
            four[i] = four[j];
            four[j] = t;
        }
        PairView(four[0], four[1]);
    }
}

int AvSimulationAirshow::ChooseMiddleShow(const AvDemoSetting &setting)
{
    AvAirshowStatus s;
    const int show = setting.show;
    AvAirplane *one = GetSlot(setting, 1), *four = GetSlot(setting, 4);
    if (show == 13 || show == 14 || show == 24) {
        const int r = AvRand() % 4;
        Standard(setting, r, nullptr);
        // The phase tested is the leader's, whichever member Standard has made the player.
        if (r == 2 && PhaseAbove(one, 1)) {
            camera.SetRequestedViewMode(AVVIEW_REAR);
        } else if (r == 3 && PhaseAbove(one, 1)) {
            Camera(-170.0, -10.0, 0.0);
        }
        return 1;
    }
    if (show == 15) {
        const int r = AvRand() % 4;
        if (r <= 1) {
            return Standard(setting, r, four);
        }
        if (r == 2) {
            // The right-hand view needs a status with burst phase 0; a later burst phase, or no
            // status, gives the outside view.
            Player(four, Status(s, four) == 1 && s.burstPhase == 0 ? AVVIEW_RIGHT45 : AVVIEW_OUTSIDE4);
        } else {
            Player(four, AVVIEW_OUTSIDECHASE);
            Camera(-45.0, -10.0, 0.0);
        }
        return 1;
    }
    if (show == 18) {
        const int r = AvRand() % 6;
        if (r < 4) {
            return Standard(setting, r, nullptr);
        }
        if (r == 4) {
            PairView(GetSlot(setting, -1), GetSlot(setting, -2));
        } else {
            Player(GetSlot(setting, -2), AVVIEW_OUTSIDECHASE);
            Camera(180.0, -10.0, 0.0);
        }
        return 1;
    }
    if (show == 20) {
        AvAirplane *lead = GetSlot(setting, -1);
        // Draws 4 and 5 are possible only once the lead's phase is above 2. That test also fails
        // for an empty slot, so lead is not null where it is dereferenced below.
        const int r = PhaseAbove(lead, 2) ? AvRand() % 6 : AvRand() % 4;
        if (r < 4) {
            return Standard(setting, r, nullptr);
        }
        // The offset is 1500 along the lead's own x axis, to one side for draw 4 and the other for
        // draw 5, turned into world axes by its attitude. The tower is placed from the lead's
        // position at this moment.
        const KwVec3 off = lead->GetAttitude() * KwVec3(r == 4 ? 1500.0 : -1500.0, 0.0, 0.0);
        camera.SetRequestedViewMode(AVVIEW_TOWER_NOZOOM);
        camera.SetTowerPosition(lead->GetPosition() + off);
        return 1;
    }
    if (show == 23) {
        AvAirplane *x = GetSlot(setting, 4 + AvRand() % 3);
        const int r = AvRand() % 4;
        Standard(setting, r, x);
        // Once this member's burst has begun, the slot view chosen by Standard is replaced by the
        // cockpit. An empty slot has no status and keeps Standard's choice.
        if (r == 2 && Status(s, x) == 1 && s.burstPhase != 0) {
            camera.SetRequestedViewMode(AVVIEW_COCKPIT);
        }
        return 1;
    }
    return Standard(setting, AvRand() % 4, nullptr);
}

int AvSimulationAirshow::ChooseLateShow(const AvDemoSetting &setting)
{
    const int show = setting.show;
    if (show == 25 || show == 26) {
        // Three draws instead of four: the slot view is left out, and draw 2 means the chase view.
        const int r = AvRand() % 3;
        if (r == 2) {
            return SetChaseView(setting, nullptr);
        }
        Standard(setting, r, nullptr);
        if (r == 1) {
            camera.SetRequestedViewMode(AVVIEW_TOWERBEHIND_CLOSE);
        }
        return 1;
    }
    if (show == 27) {
        const int r = AvRand() % 9;
        AvAirplane *one = GetSlot(setting, 1), *four = GetSlot(setting, 4);
        // Read the two tables together: draw r shows airplane on[r] with Standard's view op[r],
        // and -1 marks the pair views. Draw 4 is the slot view of slot 4; draw 7 looks at slot 1
        // with slot 4 as second, and draw 8 the reverse.
        AvAirplane *const on[9] = {one, four, one, four, four, one, four, one, four};
        const int op[9] = {0, 0, 1, 1, 2, 3, 3, -1, -1};
        if (op[r] >= 0) {
            return Standard(setting, op[r], on[r]);
        }
        PairView(r == 7 ? one : four, r == 7 ? four : one);
        return 1;
    }
    if (show == 28 || show == 29) {
        RockWingView(setting, AvRand() % 5);
        return 1;
    }
    if (show == 30) {
        LetterEightView(setting, AvRand() % 4);
        return 1;
    }
    if (show == 32 || show == 33) {
        SideBurstView(setting, AvRand() % 6, show == 32 ? 2 : 1);
        return 1;
    }
    if (show == 34) {
        const int r = AvRand() % 8;
        // Slot 0 means no particular airplane. Draws 0 and 1 are the tower views, 2 and 3 slot
        // views of slots 1 and 4, 4 and 5 chase views of the same two, and 6 and 7 chase views of
        // slots 2 and 3 with their own angles.
        const int slots[8] = {0, 0, 1, 4, 1, 4, 2, 3};
        AvAirplane *x = slots[r] != 0 ? GetSlot(setting, slots[r]) : nullptr;
        if (r < 6) {
            return Standard(setting, r < 2 ? r : (r < 4 ? 2 : 3), x);
        }
        SetChaseView(setting, x);
        // Comes after SetChaseView, which would otherwise overwrite this angle with the one for
        // the slot.
        Camera(r == 6 ? -90.0 : 90.0, -30.0, 0.0);
        return 1;
    }
    return Standard(setting, AvRand() % 4, nullptr);
}

void AvSimulationAirshow::RockWingView(const AvDemoSetting &setting, int r)
{
    AvAirshowStatus s;
    AvAirplane *one = GetSlot(setting, 1);
    // With no status the phase is -1, which fails the tests below, so the plain views remain.
    const int phase = Status(s, one) == 1 ? s.phase : -1;
    if (r == 0) {
        SetTowerView(setting, nullptr);
        if (phase > 7) {
            camera.SetRequestedViewMode(AVVIEW_TOWER_NOZOOM);
        }
    } else if (r == 1 && setting.show == 28 && phase > 7) {
        camera.SetRequestedViewMode(AVVIEW_TOWER_NOZOOM);
        // s.point is filled here, because a phase above 7 can come only from a successful status
        // read. Show 29 doesn't take this branch and gets the ordinary view from behind.
        camera.SetTowerPosition(s.point[3] + KwVec3(100.0, 2500.0, 0.0));
    } else if (r == 1) {
        SetTowerView2(setting, nullptr);
    } else if (r == 2) {
        SetSlotView(setting, nullptr);
        if (phase > 2) {
            camera.SetRequestedViewMode(AVVIEW_COCKPIT);
        }
    } else if (r == 3) {
        SetChaseView(setting, nullptr);
        // Phases 3 and 4 turn the camera to heading 180, later phases bring it to 0, and earlier
        // ones keep the angle SetChaseView gave for the slot.
        if (phase > 4) {
            Camera(0.0, -10.0, 0.0);
        } else if (phase == 3 || phase == 4) {
            Camera(180.0, -10.0, 0.0);
        }
    } else if (setting.viewGround != nullptr) {
        camera.SetRequestedViewMode(AVVIEW_CARRIER);
        camera.SetViewGround(setting.viewGround);
    } else {
        SetTowerView(setting, nullptr);
    }
}

void AvSimulationAirshow::LetterEightView(const AvDemoSetting &setting, int r)
{
    if (r < 2) {
        Standard(setting, r, nullptr);
        return;
    }
    Standard(setting, r, nullptr);
    // Read after Standard, because the slot and chase views may have just picked a random member
    // as the player; the angle must suit that member.
    const int slot = GetFormationSlot(setting, objects.GetPlayerAirplane());
    if (r == 2) {
        // Indexed by slot number, so entry 0 is a filler that the range test below keeps from
        // being used. Members outside slots 1 to 5 keep the mode from SetSlotView.
        const int modes[6] = {0, AVVIEW_REAR, AVVIEW_RIGHT90, AVVIEW_LEFT90, AVVIEW_COCKPIT, AVVIEW_COCKPIT};
        if (slot >= 1 && slot <= 5) {
            camera.SetRequestedViewMode(modes[slot]);
        }
        return;
    }
    // These angles replace the ones from SetChaseView: slot 5, for example, goes from heading -45
    // to 0. Other slots keep what they had.
    if (slot == 1) {
        Camera(180.0, -10.588235294117647, 0.0);
    } else if (slot == 2) {
        Camera(-90.0, -10.0, 0.0);
    } else if (slot == 3) {
        Camera(90.0, -10.0, 0.0);
    } else if (slot == 4 || slot == 5) {
        Camera(0.0, -10.0, 0.0);
    }
}

// Shows 32 and 33: tower views, or slot and chase views from the side
// airplanes (slot 2, or slot 1, and slot 3).
void AvSimulationAirshow::SideBurstView(const AvDemoSetting &setting, int r, int sideSlot)
{
    AvAirplane *side = GetSlot(setting, sideSlot), *three = GetSlot(setting, 3);
    if (r < 2) {
        Standard(setting, r, nullptr);
    } else if (r == 2) {
        SetSlotView(setting, side);
        // Replaces the mode SetSlotView chose by slot, which would be the 45-degree or rear view
        // here. If the side slot is empty, SetSlotView takes a random member and this mode applies
        // to that one.
        camera.SetRequestedViewMode(AVVIEW_RIGHT90);
    } else if (r == 3) {
        SetSlotView(setting, three);
        camera.SetRequestedViewMode(AVVIEW_LEFT90);
    } else if (r == 4) {
        SetChaseView(setting, side);
        Camera(-90.0, -10.0, 0.0);
    } else {
        SetChaseView(setting, three);
        Camera(90.0, -10.0, 0.0);
    }
}
