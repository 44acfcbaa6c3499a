// The view request: the view buttons, and the choice of carrier and tower
// for their views.

#include "simulation/camera/avsimcamera.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/input/avcontrolnames.h"
#include "world/weapons/avweapontype.h"

namespace {

// The next living airplane after the given one in list order, around the
// list at most once; null when none lives.
AvAirplane *NextLiving(const AvSimObjects &objects, AvAirplane *from)
{
    // The start itself is tested last: from B in a list A, B, C the order is C, A, B, so a lone
    // living airplane is returned again. A null start begins at the head of the list.
    AvAirplane *a = from;
    for (int i = 0; i < objects.Airplanes().GetN(); ++i) {
        a = objects.FindNextAirplane(a);
        // Null from FindNextAirplane is taken as the end of the list, and asking again with null
        // wraps to the first.
        a = a != nullptr ? a : objects.FindNextAirplane(nullptr);
        if (a != nullptr && a->IsAlive()) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

void AvSimCamera::ProcessViewButton(int function, int controlMode, int shiftHeld)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    // A reference, so each assignment below changes the requested mode at once.
    int &mode = requestedViewMode;
    switch (function) {
    case AVBUTTON_COCKPITVIEW:
        if (player != nullptr) {
            NextCockpitView(*player);
        }
        return;
    case AVBUTTON_OUTSIDEPLAYERVIEW:
        if (player == nullptr) {
            return;
        }
        // The increment leads from outside 1 through 2 and 3 to 4, which relies on the four modes
        // having consecutive values.
        if (mode == AVVIEW_OUTSIDE1 || mode == AVVIEW_OUTSIDE2 || mode == AVVIEW_OUTSIDE3) {
            ++mode;
            // The cameras of outside 1 to 3 place the eye by the spot point, so it is updated
            // together with the step.
            UpdateSpotPoint(500.0, 1);
        } else {
            // Outside 4 leads on to the side view; from there, or from an unrelated mode, the
            // cycle starts at outside 1.
            mode = mode == AVVIEW_OUTSIDE4 ? AVVIEW_SIDE : AVVIEW_OUTSIDE1;
        }
        return;
    case AVBUTTON_COMPUTERAIRPLANEVIEW: {
        // The first press starts at the head of the list, and later ones step on from the current
        // target. Whether the airplane lives is not tested here; ComputerAirplaneView moves on to
        // a living one other than the viewed airplane.
        AvAirplane *next = mode == AVVIEW_COMPUTERAIRPLANE ? objects.FindNextAirplane(GetViewTarget()) : nullptr;
        SetViewTarget(next != nullptr ? next : objects.FindNextAirplane(nullptr));
        mode = AVVIEW_COMPUTERAIRPLANE;
        return;
    }
    case AVBUTTON_WEAPONVIEW:
        mode = AVVIEW_WEAPON;
        return;
    case AVBUTTON_ILSVIEW:
        ChooseCarrierView();
        return;
    case AVBUTTON_OUTSIDEPLAYERVIEW2:
        mode = AVVIEW_OUTSIDEFIXED;
        return;
    case AVBUTTON_OUTSIDEPLAYERVIEW3:
        mode = AVVIEW_OUTSIDECHASE;
        return;
    case AVBUTTON_CONTROLTOWERVIEW:
        ChooseTowerView(shiftHeld);
        return;
    case AVBUTTON_CHANGEAIRPLANE:
        ChangeAirplane(controlMode);
        return;
    case AVBUTTON_GHOSTVIEW:
        // Pressing the button again inside the ghost view must not stop the ghost, so its speed is
        // cleared on entry alone.
        if (mode != AVVIEW_GHOST) {
            mode = AVVIEW_GHOST;
            ghostSpeed = 0.0;
        }
        return;
    case AVBUTTON_VIEWZOOM:
        // The limit is tested before the step, so the zoom can end above 12: from 1.0, 26 presses
        // give about 11.92 and the next about 13.11.
        userZoom = userZoom < 12.0 ? userZoom * 1.1 : userZoom;
        return;
    case AVBUTTON_VIEWMOOZ:
        // In the same way the last step can end a little below 1.0, as 1.05 becomes about 0.95.
        userZoom = userZoom > 1.0 ? userZoom / 1.1 : userZoom;
        return;
    }
}

// The cockpit, then each extra camera of the airplane, then the bombing view
// while it carries bombs, then the cockpit again.
void AvSimCamera::NextCockpitView(const AvAirplane &player)
{
    int &mode = requestedViewMode;
    const AvAirplaneProperty &p = player.GetProperty();
    // With two extra cameras and bombs aboard, presses give cockpit, camera 0, camera 1, bombing,
    // cockpit. The bombing view, like unrelated modes, reaches the last branch.
    if (mode == AVVIEW_COCKPIT && p.data.extraCameras.GetN() > 0) {
        mode = AVVIEW_EXTRACAMERA;
        extraCameraIndex = 0;
    } else if (mode == AVVIEW_EXTRACAMERA && extraCameraIndex + 1 < p.data.extraCameras.GetN()) {
        ++extraCameraIndex;
    } else if (mode == AVVIEW_COCKPIT || mode == AVVIEW_EXTRACAMERA) {
        // Reached when no extra camera is left; without bombs the cockpit view stays or returns.
        mode = p.GetNumWeapon(AVWEAPON_B500) + p.GetNumWeapon(AVWEAPON_B250) > 0 ? AVVIEW_BOMBING : AVVIEW_COCKPIT;
    } else {
        mode = AVVIEW_COCKPIT;
    }
}

// The player takes the next living airplane: while every airplane replays,
// or for a network observer (control mode 2), unless the server forbids it.
void AvSimCamera::ChangeAirplane(int controlMode)
{
    if (objects.AllAirplanesPlayingRecord() != 1 && controlMode != 2) {
        return;
    }
    // Tested after the first condition, so the message appears just for a player who could
    // otherwise have changed.
    if (IsThirdAirplaneViewDisabled() == 1) {
        messages.Add("The server does not allow third airplane view.");
        return;
    }
    // With no living airplane the player keeps the present one.
    if (AvAirplane *next = NextLiving(objects, objects.GetPlayerAirplane())) {
        objects.SetPlayerAirplane(next);
    }
}

// Only carriers whose bridge may be a viewpoint count: the next after the
// current one while in the carrier view, else the nearest.
void AvSimCamera::ChooseCarrierView()
{
    const KwArray<AvGround *> &ilsList = objects.GetIlsList();
    AvAirplane *player = objects.GetPlayerAirplane();
    // Null outside the carrier view, which selects the search by distance below.
    const AvGround *current = requestedViewMode == AVVIEW_CARRIER ? GetViewGround() : nullptr;
    const AvExistence *from = player != nullptr ? static_cast<const AvExistence *>(player) : GetViewTarget();
    AvGround *chosen = nullptr;
    double best = 0.0;
    const int n = ilsList.GetN();
    int start = 0;
    // The search starts one past the current carrier, or at 0 when it is not in the list.
    for (int i = 0; current != nullptr && i < n; ++i) {
        start = ilsList[i] == current ? i + 1 : start;
    }
    for (int k = 0; k < n; ++k) {
        // The modulo wraps the search: with three entries and the current one at index 2, start is
        // 3 and the order is 0, 1, 2. The current carrier comes last, so it is chosen again if no
        // other qualifies.
        AvGround *g = ilsList[(start + k) % n];
        const AvAircraftCarrierProperty *deck = g->GetProperty().GetAircraftCarrierProperty();
        if (deck == nullptr || deck->HasBridgeViewpoint() != 1) {
            continue;
        }
        if (current != nullptr) {
            chosen = g;
            break;
        }
        // Without a reference object each distance is 0, and the strict comparison below keeps the
        // first carrier that qualifies.
        const double d = from != nullptr ? (g->GetPosition() - from->GetPosition()).Length() : 0.0;
        if (chosen == nullptr || d < best) {
            chosen = g;
            best = d;
        }
    }
    // When no carrier qualifies, both the mode and the view's ground object stay as they were.
    if (chosen != nullptr) {
        SetViewGround(chosen);
        requestedViewMode = AVVIEW_CARRIER;
    }
}

void AvSimCamera::ChooseTowerView(int shiftHeld)
{
    const KwArray<KwVec3> &towerPositions = objects.GetTowerPositions();
    // An empty list would make the modulo and the indexing below invalid.
    if (towerPositions.GetN() == 0) {
        return;
    }
    if (requestedViewMode == AVVIEW_TOWER) {
        // Shift changes the airplane being watched and keeps the tower.
        if (shiftHeld == 1) {
            SetViewTarget(NextLiving(objects, GetViewTarget()));
            return;
        }
        towerIndex = (towerIndex + 1) % towerPositions.GetN();
    } else {
        requestedViewMode = AVVIEW_TOWER;
        AvAirplane *o = GetViewTarget();
        // A living target is kept on entering the view; otherwise the next living airplane
        // replaces it, or null when none lives.
        if (o == nullptr || !o->IsAlive()) {
            o = NextLiving(objects, o);
            SetViewTarget(o);
        }
        // The nearest tower to the target wins, the lower index on a tie; without a target it is
        // tower 0.
        towerIndex = 0;
        for (int i = 1; o != nullptr && i < towerPositions.GetN(); ++i) {
            if ((towerPositions[i] - o->GetPosition()).Length() < (towerPositions[towerIndex] - o->GetPosition()).Length()) {
                towerIndex = i;
            }
        }
    }
    // TowerView reads this position and not the index, so it must follow each change of
    // towerIndex.
    towerPosition = towerPositions[towerIndex];
}
