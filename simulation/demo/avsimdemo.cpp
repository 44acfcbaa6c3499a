#include "simulation/usercontrol/avautopilotorders.h"
#include "simulation/demo/avsimdemo.h"

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "simulation/camera/avsimcamera.h"
#include "simulation/shared/avsimclock.h"
#include "simulation/objects/avsimconditions.h"
#include "simulation/shared/avsimmessages.h"
#include "simulation/objects/avsimobjects.h"
#include "simulation/recorder/avsimrecorder.h"
#include "simulation/stepper/avsimstepper.h"
#include "simulation/airshow/avsimulationairshow.h"
#include "simulation/camera/avsimviewsight.h"
#include "simulation/shared/avviewmode.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/airplane/avautopilot.h"
#include "world/ground/avils.h"
#include "world/input/avinput.h"
#include "world/seams/avdraw2d.h"
#include "world/seams/avmessagepump.h"

namespace {

// The key code that never ends a demonstration (it has no key of its own).
const int kIgnoredKey = 60;
const double kDogfightViewTime = 5.0;   // s the reverse pair view lasts
const double kDogfightLossDelay = 8.0;  // s from a lost airplane to the next pair
const double kCrashDelay = 3.0;         // s a crash stays in view
const double kDogfightOverDelay = 10.0;  // s the end of a fight stays in view
// A landed airplane this slow has stopped: the demonstration is over.
const double kStoppedSpeed = 0.5;  // m/s
const double kSpotPlaneDistance = 2.0;
const double kSpotPlaneSideAngle = 0.05235987755982988;  // 3 degrees
const double kSpotPlanePitch = -0.17453292519943295;     // -10 degrees
// How often a landing view is checked for showing its airplane, and how
// long it may go without before another is chosen (s of simulated time).
const double kSightCheckInterval = 0.25;
const double kLostViewTime = 2.0;

int IsSet(double time)
{
    return time > KwTolerance ? 1 : 0;
}

void DropWaitingKeys()
{
    AvProcessMessages();
    while (AvPopKeyCode() != 0) {
    }
}

// The landing position and attitude of the ILS of a living ground object
// with a carrier part; 0 for any other.
int GetLiveIlsPose(KwVec3 &position, KwAttitude &attitude, const AvGround *ground)
{
    if (ground == nullptr || ground->IsAlive() != 1) {
        return 0;
    }
    AvAircraftCarrierProperty *carrier = ground->GetProperty().GetAircraftCarrierProperty();
    if (carrier == nullptr) {
        return 0;
    }
    carrier->GetILS().GetLandingPositionAndAttitude(position, attitude);
    return 1;
}

// 1 when the ILS of the ground object puts its touch-down point on a deck
// (a carrier's), 0 for a runway's.
int IsDeckIls(const AvGround *ground)
{
    KwVec3 position(0.0, 0.0, 0.0);
    KwAttitude attitude(0.0, 0.0, 0.0);
    if (GetLiveIlsPose(position, attitude, ground) != 1) {
        return 0;
    }
    return ground->GetProperty().GetAircraftCarrierProperty()->IsOnDeck(position) == 1 ? 1 : 0;
}

// Removes entry i by moving the last one into its place.
void RemoveView(int views[], int &n, int i)
{
    views[i] = views[n - 1];
    --n;
}

}  // namespace

AvDemoSetting::AvDemoSetting(int kind)
    : kind(kind), interval(20.0), showCentre(0.0, 0.0, 0.0), viewGround(nullptr), show(0), scene(0), sceneStep(0),
      sceneTimer(0.0)
{
    for (int &flag : viewFlags) {
        flag = 1;
    }
    for (AvAirplane *&slot : airplanes) {
        slot = nullptr;
    }
}

AvSimDemo::AvSimDemo(AvAutopilotSimulation &s, AvSimStepper &t, AvSimObjects &o, AvSimCamera &v, AvSimConditions &c,
                     AvSimMessages &m, AvSimRecorder &r, AvSimulationAirshow &a)
    : pilots(s), stepper(t), objects(o), camera(v), conditions(c), messages(m), recorder(r), airshow(a)
{
}

int AvSimDemo::PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime)
{
    setting.endTime = endTime != nullptr ? *endTime : 0.0;
    recorder.SetReplayCaption(caption);
    stepper.PrepareSimulation();  // clears the timed messages too
    switch (setting.kind) {
    case AVDEMO_DOGFIGHT:
        camera.SetRequestedViewMode(AVVIEW_AIRTOAIR);
        if (ChooseDogfightPair(setting) == 1) {
            objects.SetPlayerAirplaneIfActive(camera.GetViewTarget(), camera.GetSecondViewAirplane());
        }
        setting.nextViewChange = 0.0;
        break;
    case AVDEMO_LANDING:
        nextSightCheck = 0.0;
        announcedView = -1;
        ChooseLandingDemoView(setting);
        setting.nextViewChange = setting.interval;
        break;
    case AVDEMO_AIRSHOW:
        if (!IsSet(setting.endTime)) {
            setting.endTime = AVDEMO_AIRSHOW_BACKSTOP;
        }
        airshow.ChooseDemoView(setting);
        setting.nextViewChange = setting.interval + (AvRand() % 400 - 200) / 100.0;
        break;
    case AVDEMO_SPECTATOR:
        ChooseSpectatorDemoView(setting);
        setting.nextViewChange = setting.interval;
        break;
    default: break;
    }
    setting.userBreak = 0;
    setting.abortTime = 0.0;
    return 1;
}

int AvSimDemo::DemoOneStep(AvDemoSetting &setting, int record, int keepRecords)
{
    const AvSimClock &clock = stepper.GetClock();
    AvFlightConfig &config = conditions.GetFlightConfig();
    demonstration = 1;
    if (setting.kind == AVDEMO_AIRSHOW) {
        config.hudAlways = 0;
    }
    const double t = clock.now;
    if ((IsSet(setting.abortTime) && setting.abortTime <= t) || (IsSet(setting.endTime) && setting.endTime <= t)) {
        return 0;
    }
    AvProcessMessages();
    const int key = AvPopKeyCode();
    if (key != 0 && key != kIgnoredKey) {
        setting.userBreak = 1;
        return 0;
    }
    double dt = stepper.GetFrameTime();
    dt = dt < AVSIMULATION_MAX_FRAME ? dt : AVSIMULATION_MAX_FRAME;
    if (((IsSet(setting.nextViewChange) && setting.nextViewChange <= t) || LandingViewLost(setting, t) == 1) &&
        DemoViewChange(setting, t) != 1) {
        return 0;
    }
    stepper.SimulateOneStep(dt, AvStepInput::Demonstration(record));
    if (keepRecords != 1) {
        recorder.EraseAllRecord();
    }
    return DemoEndTest(setting, t);
}

// 0 when a dogfight finds no new pair to watch.
int AvSimDemo::DemoViewChange(AvDemoSetting &setting, double t)
{
    switch (setting.kind) {
    case AVDEMO_DOGFIGHT:
        if (camera.GetRequestedViewMode() != AVVIEW_AIRTOAIR) {
            camera.SetRequestedViewMode(AVVIEW_AIRTOAIR);
            setting.nextViewChange = 0.0;
            return 1;
        }
        camera.SetRequestedViewMode(AVVIEW_AIRTOAIR_REVERSE);
        if (ChooseDogfightPair(setting) != 1) {
            return 0;
        }
        objects.SetPlayerAirplaneIfActive(camera.GetViewTarget(), camera.GetSecondViewAirplane());
        setting.nextViewChange = t + kDogfightViewTime;
        return 1;
    case AVDEMO_LANDING: ChooseLandingDemoView(setting); break;
    case AVDEMO_AIRSHOW: airshow.ChooseDemoView(setting); break;
    case AVDEMO_SPECTATOR: ChooseSpectatorDemoView(setting); break;
    default: return 1;
    }
    setting.nextViewChange = t + setting.interval;
    return 1;
}

int AvSimDemo::DemoEndTest(AvDemoSetting &setting, double t)
{
    AvFlightConfig &config = conditions.GetFlightConfig();
    switch (setting.kind) {
    case AVDEMO_DOGFIGHT: {
        const AvAirplane *a = camera.GetViewTarget(), *b = camera.GetSecondViewAirplane();
        const int lost = (a == nullptr || a->GetProperty().IsActive() != 1) ||
                         (b == nullptr || b->GetProperty().IsActive() != 1);
        if (!IsSet(setting.nextViewChange) && lost) {
            setting.nextViewChange = t + kDogfightLossDelay;
        }
        if (IsDogfightOver() == 1 && !IsSet(setting.abortTime)) {
            setting.abortTime = t + kDogfightOverDelay;
        }
        return 1;
    }
    case AVDEMO_LANDING: return LandingDemoEndTest(setting, t);
    case AVDEMO_AIRSHOW: return AirshowDemoEndTest(setting, t);
    case AVDEMO_SPECTATOR:
        config.suppressMarkers = 1;
        RunSpectatorScene(setting, 0);
        return 1;
    default: return 1;
    }
}

// Over when the landing cannot go on or has finished; a crash is watched
// for a few seconds first.
int AvSimDemo::LandingDemoEndTest(AvDemoSetting &setting, double t)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    const AvAutopilot *pilot = player != nullptr ? player->GetAutopilot() : nullptr;
    if (pilot == nullptr || pilot->GetType() != AVAUTOPILOT_LANDING || pilot->GetLandingPhase() == 10 ||
        player->GetProperty().GetSpeed() <= kStoppedSpeed) {
        setting.userBreak = 0;
        return 0;
    }
    if (!IsSet(setting.abortTime) && player->GetProperty().IsActive() != 1) {
        setting.abortTime = t + kCrashDelay;
    }
    return 1;
}

// Over when the first airplane's manoeuvre is done. Every airplane lost in
// the step that first finds one sets the abort time and says so.
int AvSimDemo::AirshowDemoEndTest(AvDemoSetting &setting, double t)
{
    if (airshow.IsShowDone() == 1) {
        setting.userBreak = 0;
        return 0;
    }
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    if (IsSet(setting.abortTime)) {
        return 1;
    }
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i]->GetProperty().IsActive() != 1) {
            setting.abortTime = t + kCrashDelay;
            messages.Add("An airplane lost control! Aborting the maneuver!");
        }
    }
    return 1;
}

int AvSimDemo::RunDemo(AvDemoSetting &setting, const char *caption, double endTime, int record, int keepRecords)
{
    DropWaitingKeys();
    PrepareDemo(setting, caption, &endTime);
    while (DemoOneStep(setting, record, keepRecords) == 1) {
    }
    stepper.TerminateAndFlushKeys();
    return setting.userBreak;
}

int AvSimDemo::ListLandingDemoViews(int views[AVDEMO_NUM_VIEW], const int flags[AVDEMO_NUM_VIEW], int landing,
                                       int hasIls, int hasOther, int phase)
{
    static const struct {
        int flag, mode, needs;  // needs: 0 nothing, 1 the ILS, 2 another airplane
    } kCandidates[AVDEMO_NUM_VIEW] = {
        {AVDEMO_VIEW_COCKPIT, AVVIEW_COCKPIT, 0},
        {AVDEMO_VIEW_SPOTPLANE, AVVIEW_SPOTPLANE, 0},
        {AVDEMO_VIEW_ILS, AVVIEW_CARRIER, 1},
        {AVDEMO_VIEW_AIRTOGROUND, AVVIEW_GROUNDTOTARGET, 1},
        {AVDEMO_VIEW_GROUNDTOAIR, AVVIEW_TARGETTOGROUND, 1},
        {AVDEMO_VIEW_AIRTOAIR1, AVVIEW_AIRTOAIR, 2},
        {AVDEMO_VIEW_AIRTOAIR2, AVVIEW_AIRTOAIR_REVERSE, 2},
    };
    int n = 0;
    for (const auto &c : kCandidates) {
        const int available = c.needs == 0 || (c.needs == 1 && landing == 1 && hasIls == 1) || (c.needs == 2 && hasOther == 1);
        if (flags[c.flag] == 1 && available) {
            views[n++] = c.mode;
        }
    }
    // The first two entries are never examined, whatever they hold.
    for (int i = n - 1; landing == 1 && i >= 2; --i) {
        if (i < n && views[i] == AVVIEW_AIRTOAIR && phase >= 7) {
            RemoveView(views, n, i);
        }
        if (i < n && views[i] == AVVIEW_AIRTOAIR_REVERSE && phase < 7) {
            RemoveView(views, n, i);
        }
        if (i < n && (views[i] == AVVIEW_TARGETTOGROUND || views[i] == AVVIEW_CARRIER) && phase < 8) {
            RemoveView(views, n, i);
        }
    }
    if (n == 0) {
        views[n++] = AVVIEW_COCKPIT;
        views[n++] = AVVIEW_SPOTPLANE;
    }
    return n;
}

int AvSimDemo::ChooseLandingDemoView(AvDemoSetting &setting)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    if (player == nullptr) {
        return 0;
    }
    const AvAutopilot *pilot = player->GetAutopilot();
    const int landing = pilot != nullptr && pilot->GetType() == AVAUTOPILOT_LANDING ? 1 : 0;
    AvGround *ils = landing == 1 ? pilot->GetIlsGround(&pilots) : nullptr;
    KwVec3 ilsPosition(0.0, 0.0, 0.0);
    KwAttitude ilsAttitude(0.0, 0.0, 0.0);
    const int hasIls = GetLiveIlsPose(ilsPosition, ilsAttitude, ils);
    ilsAttitude.SetP(0.0);
    AvAirplane *other = PickOtherThanPlayer();
    int views[AVDEMO_NUM_VIEW];
    const int n = ListLandingDemoViews(views, setting.viewFlags, landing, hasIls, other != nullptr ? 1 : 0,
                                       landing == 1 ? pilot->GetLandingPhase() : 0);
    LandingView look{ils, ilsAttitude, camera.GetRequestedViewMode(), AvRand() % 100 < 50 ? -1.0 : 1.0};
    LandingViewChoice choice = ChooseShowingView(views, n, look);
    if (choice.mode < 0) {
        choice = LandingViewChoice{views[AvRand() % n], other};
    }
    camera.SetRequestedViewMode(choice.mode);
    SetLandingDemoView(choice.mode, look, choice.other);
    SayLandingDemoView(choice.mode, ils);
    hiddenSince = -1.0;
    return 1;
}

// Of the candidate views, one at random among those that show the landing
// airplane (the cockpit view always does: it has no airplane to show); a
// view of two airplanes is tried with every other airplane, from one at
// random on, and takes the first that lets it show the landing airplane.
// Mode -1 when no candidate shows it.
AvSimDemo::LandingViewChoice AvSimDemo::ChooseShowingView(const int views[], int n, const LandingView &look)
{
    KwArray<AvAirplane *> others;
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i] != objects.GetPlayerAirplane() && airplanes[i]->IsAlive()) {
            others.Append(airplanes[i]);
        }
    }
    const int first = others.GetN() > 0 ? AvRand() % others.GetN() : 0;
    KwArray<LandingViewChoice> showing;
    for (int i = 0; i < n; ++i) {
        const int pair = views[i] == AVVIEW_AIRTOAIR || views[i] == AVVIEW_AIRTOAIR_REVERSE;
        for (int k = 0; k < (pair ? others.GetN() : 1); ++k) {
            AvAirplane *other = pair ? others[(first + k) % others.GetN()] : nullptr;
            if (views[i] == AVVIEW_COCKPIT || LandingViewShows(views[i], look, other) == 1) {
                showing.Append(LandingViewChoice{views[i], other});
                break;
            }
        }
    }
    return showing.GetN() > 0 ? showing[AvRand() % showing.GetN()] : LandingViewChoice{-1, nullptr};
}

// Whether the view, set up as it would be, shows the landing airplane now;
// the camera is left as it was.
int AvSimDemo::LandingViewShows(int mode, const LandingView &look, AvAirplane *other)
{
    const AvCameraState saved = camera.SaveState();
    SetLandingDemoView(mode, look, other);
    const AvCameraShot shot = camera.PreviewShot(mode);
    camera.RestoreState(saved);
    return ShotShowsPlayer(shot);
}

int AvSimDemo::ShotShowsPlayer(const AvCameraShot &shot) const
{
    int w, h;
    AvGetDrawingAreaSize(w, h);
    if (w <= 0 || h <= 0) {
        w = 800;  // no window: the picture's shape is what counts
        h = 600;
    }
    return AvViewShowsAirplane(objects, shot, *objects.GetPlayerAirplane(), w, h, camera.GetUserZoom());
}

// A landing view that has stopped showing the landing airplane for a while
// gives way before its interval is up.
int AvSimDemo::LandingViewLost(const AvDemoSetting &setting, double t)
{
    const int mode = camera.GetRequestedViewMode();
    AvAirplane *player = objects.GetPlayerAirplane();
    if (setting.kind != AVDEMO_LANDING || mode == AVVIEW_COCKPIT || player == nullptr || t < nextSightCheck) {
        return 0;
    }
    nextSightCheck = t + kSightCheckInterval;
    if (ShotShowsPlayer(camera.PreviewShot(mode)) == 1) {
        hiddenSince = -1.0;
        return 0;
    }
    if (hiddenSince < 0.0) {
        hiddenSince = t;
    }
    return t - hiddenSince >= kLostViewTime ? 1 : 0;
}

AvAirplane *AvSimDemo::PickOtherThanPlayer() const
{
    const KwArray<AvAirplane *> &airplanes = objects.Airplanes();
    AvAirplane *player = objects.GetPlayerAirplane();
    KwArray<AvAirplane *> others;
    for (int i = 0; i < airplanes.GetN(); ++i) {
        if (airplanes[i] != player) {
            others.Append(airplanes[i]);
        }
    }
    return others.GetN() > 0 ? others[AvRand() % others.GetN()] : nullptr;
}

// The console names a landing view once, as the viewer comes to it; a view
// chosen again goes on unnamed. The ILS view is the carrier view when its
// touch-down point lies on a deck.
void AvSimDemo::SayLandingDemoView(int mode, const AvGround *ils)
{
    if (mode == announcedView) {
        return;
    }
    announcedView = mode;
    const char *name = nullptr;
    switch (mode) {
    case AVVIEW_COCKPIT: name = "Cockpit View"; break;
    case AVVIEW_SPOTPLANE: name = "Spot Plane"; break;
    case AVVIEW_CARRIER: name = IsDeckIls(ils) == 1 ? "Carrier View" : "ILS View"; break;
    case AVVIEW_GROUNDTOTARGET: name = "Air to Ground View"; break;
    case AVVIEW_TARGETTOGROUND: name = "Ground to Air View"; break;
    case AVVIEW_AIRTOAIR: name = "Air to Air View (1)"; break;
    case AVVIEW_AIRTOAIR_REVERSE: name = "Air to Air View (2)"; break;
    default: break;
    }
    if (name != nullptr) {
        KwLog(KWLOG_INFO, "%s\n", name);
    }
}

// The objects and camera attitude that the chosen view looks with.
void AvSimDemo::SetLandingDemoView(int mode, const LandingView &look, AvAirplane *other)
{
    AvAirplane *player = objects.GetPlayerAirplane();
    switch (mode) {
    case AVVIEW_SPOTPLANE:
        if (look.previous != AVVIEW_SPOTPLANE) {
            camera.SetCameraDistance(kSpotPlaneDistance);
            camera.GetCameraOffset() =
                KwAttitude(look.ilsAttitude.h() + KW_PI + look.side * kSpotPlaneSideAngle, kSpotPlanePitch, 0.0);
        }
        break;
    case AVVIEW_CARRIER:
        camera.SetViewGround(look.ils);
        camera.SetViewTarget(player);
        break;
    case AVVIEW_GROUNDTOTARGET:
    case AVVIEW_TARGETTOGROUND: camera.SetViewGround(look.ils); break;
    case AVVIEW_AIRTOAIR:
    case AVVIEW_AIRTOAIR_REVERSE:
        camera.SetViewTarget(player);
        camera.SetSecondViewAirplane(other);
        break;
    default: break;
    }
}

int AvSimDemo::ChooseDogfightPair(AvDemoSetting &)
{
    AvAirplane *first, *second;
    if (PickDogfightPair(first, second) != 1) {
        return 0;
    }
    camera.SetViewTarget(first);
    camera.SetSecondViewAirplane(second);
    return 1;
}

// The dogfighter of the largest G limit (ties settled at random) and its
// target, or the first live enemy when its target is gone; in either order.
int AvSimDemo::PickDogfightPair(AvAirplane *&first, AvAirplane *&second) const
{
    first = second = nullptr;
    AvAirplane *chosen = nullptr;
    AvDogfightStatus best{0.0, AVEXISTENCE_NO_KEY};
    for (AvAirplane *a = objects.FindNextAirplane(nullptr); a != nullptr; a = objects.FindNextAirplane(a)) {
        AvDogfightStatus s;
        const AvAutopilot *pilot = a->GetAutopilot();
        if (a->GetProperty().IsActive() != 1 || pilot == nullptr || pilot->GetDogfightStatus(s) != 1) {
            continue;
        }
        if (s.gLimit > best.gLimit || (s.gLimit == best.gLimit && AvRand() % 100 > 50)) {
            chosen = a;
            best = s;
        }
    }
    if (chosen == nullptr) {
        return 0;
    }
    AvAirplane *opponent = objects.FindAirplaneBySearchKey(best.targetKey);
    for (AvAirplane *a = objects.FindNextAirplane(nullptr); (opponent == nullptr || opponent->IsAlive() != 1) && a != nullptr;
         a = objects.FindNextAirplane(a)) {
        opponent = a->IsAlive() == 1 && a->iff != chosen->iff ? a : nullptr;
    }
    if (opponent == nullptr || opponent->IsAlive() != 1) {
        return 0;
    }
    const int chosenFirst = AvRand() % 100 <= 50;
    first = chosenFirst ? chosen : opponent;
    second = chosenFirst ? opponent : chosen;
    return 1;
}

int AvSimDemo::IsDogfightOver() const
{
    int side0 = 0, side1 = 0;
    for (const AvAirplane *a = objects.FindNextAirplane(nullptr); a != nullptr; a = objects.FindNextAirplane(a)) {
        if (a->GetProperty().IsActive() == 1) {
            side0 |= a->iff == 0 ? 1 : 0;
            side1 |= a->iff == 1 ? 1 : 0;
        }
    }
    return side0 == 1 && side1 == 1 ? 0 : 1;
}

int AvSimDemo::RunSpectatorScene(AvDemoSetting &setting, int)
{
    return avAutopilotOrders.Get().RunSpectatorScene(pilots, setting);
}

int AvSimDemo::ChooseSpectatorDemoView(AvDemoSetting &setting)
{
    AvAirplane *candidates[3];
    int n = 0;
    for (int pass = 0; pass < 2 && n == 0; ++pass) {
        for (int k = 0; k < 3; ++k) {
            AvAirplane *a = setting.airplanes[k];
            if (a != nullptr && a->GetProperty().IsActive() == 1 &&
                (pass == 1 || a->GetProperty().GetAirplaneState() != AVSTATE_STOPPED)) {
                candidates[n++] = a;
            }
        }
    }
    if (n == 0) {
        return 0;
    }
    AvAirplane *target = candidates[AvRand() % n];
    camera.SetViewTarget(target);
    objects.SetPlayerAirplane(target);
    int views[16];
    const int count = ListSpectatorViews(setting, target, views);
    if (count == 0) {
        return 0;
    }
    const int mode = views[AvRand() % count];
    camera.SetRequestedViewMode(mode);
    if (mode == AVVIEW_TURNPITCH) {
        camera.GetCameraOffset().SetB(KW_PI / 6.0);
    }
    return 1;
}

// The enabled viewpoints that suit the target, as view modes; the camera's
// offset, ground object, tower position and second airplane set for them.
int AvSimDemo::ListSpectatorViews(const AvDemoSetting &setting, AvAirplane *target, int views[])
{
    const int *flags = setting.viewFlags;
    const KwVec3 &at = target->GetPosition();
    int n = 0;
    auto add = [&](int on, int mode) {
        if (on == 1) {
            views[n++] = mode;
        }
    };
    add(flags[AVDEMO_VIEW_COCKPIT], AVVIEW_COCKPIT);
    if (flags[AVDEMO_VIEW_SPOTPLANE] == 1) {
        const double h = (AvRand() % 1000) * 2.0 * KW_PI / 1000.0;
        const double p = (AvRand() % 1000) * (KW_PI / 6.0) / -1000.0;
        camera.GetCameraOffset() = KwAttitude(h, p, 0.0);
        for (int mode : {AVVIEW_TURNHEADING, AVVIEW_OUTSIDEFIXED, AVVIEW_OUTSIDECHASE}) {
            add(1, mode);
        }
        add(at.y() >= 150.0 ? 1 : 0, AVVIEW_TURNPITCH);
        add(at.y() >= 150.0 ? 1 : 0, AVVIEW_TURNTURN);
    }
    const int toGround = flags[AVDEMO_VIEW_AIRTOGROUND], fromGround = flags[AVDEMO_VIEW_GROUNDTOAIR];
    if (toGround == 1 || fromGround == 1) {
        AvGround *g = setting.viewGround;
        if (g != nullptr && (g->GetPosition() - at).GetSquareLength() < 6250000.0) {
            camera.SetViewGround(g);
            add(fromGround, AVVIEW_TARGETTOGROUND);
            add(toGround, AVVIEW_GROUNDTOTARGET);
        }
        const KwArray<KwVec3> &towers = objects.GetTowerPositions();
        for (int i = 0; i < towers.GetN(); ++i) {
            if ((towers[i] - at).GetSquareLength() < 2.5e7) {
                camera.SetTowerPosition(towers[i]);
                add(fromGround, AVVIEW_TOWER);
                add(toGround, AVVIEW_TOWERBEHIND);
                add(toGround, AVVIEW_TOWERBEHIND_CLOSE);
                break;
            }
        }
    }
    AvAirplane *first = setting.airplanes[0], *second = setting.airplanes[1];
    if (first != nullptr && second != nullptr) {
        camera.SetSecondViewAirplane(first != target ? first : second);
        add(flags[AVDEMO_VIEW_AIRTOAIR1], AVVIEW_AIRTOAIR);
        add(flags[AVDEMO_VIEW_AIRTOAIR2], AVVIEW_AIRTOAIR_REVERSE);
    }
    return n;
}
