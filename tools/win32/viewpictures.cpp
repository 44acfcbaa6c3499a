// viewpictures: what the saver's viewer sees, checked by picture. Flies
// landings on a data folder's first field as the saver sets them up, by
// day, and draws frames through the simulation's own frame drawing:
//
//   viewpictures DATAFOLDER OUTFOLDER
//
// Cockpits: each airplane template flies a runway landing and is seen from
// its cockpit once on final, 150 m or less above the field. The middle
// third of the picture (a third of its width and of its height) must show
// the outside: the same frame drawn without the airplane (its own model,
// cockpit and head-up display) may differ there in at most 2 % of the
// pixels that are not the head-up display's green. The head-up display
// must lie inside the canopy frame: none of its green on the frame (where
// the picture changes without the cockpit's model) or outside the frame's
// opening around the display's middle. After a carrier landing the
// cockpit must look along the deck (see CheckTrap).
// OUTFOLDER/cockpit_<AIRPLANE>.png.
//
// Outside views: a landing of each kind (runway, formation of three,
// carrier) with the extra airplanes, every outside viewpoint enabled and a
// new view chosen every 10 s, the demonstration's own choice. Every 2 s of
// simulated time a frame is checked for the landing airplane: the pixels
// within its outline that change when it is left out must be at least 100,
// and at least three quarters of those that change with every other
// airplane and every ground object left out too. A view (from one choice to the next)
// passes when it shows the airplane in more than half of its frames.
// OUTFOLDER/<kind>_<SSS>.png, every fourth of them in <kind>_sheet.png.
// Clouds, shadows and smoke are off: they are not what the check is about.
//
// Prints one line per check and view; exit code 0 when all pass, 1 when one
// fails or the window, device, world or a picture fails, 2 for a wrong
// command line.

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "autopilot/avlandingautopilot.h"
#include "autopilot/avlandingsetup.h"
#include "core/avrandom.h"
#include "core/kwlog.h"
#include "screensaver/saverdemo.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avviewmode.h"
#include "simulation/world/avworld.h"
#include "tools/matrixtool.h"
#include "tools/win32/toolpicture.h"
#include "tools/win32/toolwindow.h"
#include "world/airplane/avairplane.h"
#include "world/airplane/avairplanestate.h"
#include "world/data/avflightoptions.h"
#include "world/objects/avvisual.h"

namespace {

const int WIDTH = 800, HEIGHT = 600;
const double kFrame = 0.025;        // s of simulated time a step
const double kShotInterval = 2.0;   // s between checked frames
const double kViewInterval = 10.0;  // s between the demonstration's choices
const double kFinalHeight = 150.0;  // m above the field: the cockpit's moment
const int kChanged = 30;            // brightness difference of a drawn airplane
const int kFewestPixels = 100;      // of an airplane that counts as seen
const unsigned kSeed = 20240601;
const int kSheetEvery = 4;  // of the checked frames, on the contact sheet

// A clock of fixed frames and no drawing of its own: the demonstration
// steps headless, and this tool draws the frames it checks.
class ToolClock : public AvSimulationHooks
{
public:
    unsigned GetTickCount() override
    {
        now += (unsigned)(kFrame * 1000.0 + 0.5);
        return now;
    }
    void Sleep(unsigned) override
    {
    }
    void DrawFrames(AvSimulation &, double, int, int) override
    {
    }

private:
    unsigned now = 0;
};

const char *const kKindNames[] = {"runway", "formation", "carrier"};

// The saver's settings for one kind of landing of one airplane (or of the
// sample's own lists, for a null airplane).
ScreenSaverConfig Settings(AvWorld &world, int kind, const char *airplane, int extra)
{
    ScreenSaverConfig s;
    s.normal = kind == SCREENSAVER_LANDING_NORMAL;
    s.formation = kind == SCREENSAVER_LANDING_FORMATION;
    s.carrier = kind == SCREENSAVER_LANDING_CARRIER;
    s.extraAirplane = extra;
    s.environment = SCREENSAVER_ENV_DAY;
    s.fields.Alloc(0, 0);
    ScreenSaverAddName(s.fields, world.GetFieldTemplateName(0));
    if (airplane != nullptr) {
        s.normalAirplanes.Alloc(0, 0);
        ScreenSaverAddName(s.normalAirplanes, airplane);
    }
    s.cockpitView = airplane != nullptr;
    s.outsideView = s.ilsView = s.airToGroundView = s.groundToAirView = s.airToAirView = s.airFromAirView =
        airplane == nullptr;
    s.viewChangeInterval = kViewInterval;
    return s;
}

// A fresh landing demonstration as the saver prepares one, with a fixed
// seed; 1 when it started.
int StartLanding(AvWorld &world, const ScreenSaverConfig &settings, int kind, AvDemoSetting &demo,
                 AvSimulationHooks &clock)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSrand(kSeed);
    AvSimulation &sim = *world.GetSimulation();
    sim.SetHooks(&clock);
    if (world.AddField(settings.fields[0].GetArray(), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr ||
        ScreenSaverSetUpLanding(world, settings, kind) != 1) {
        return 0;
    }
    world.DisableGroundFire();
    world.SetEnvironment(0);
    world.SetVisibility(settings.visibility);
    AvFlightConfig &o = sim.GetFlightConfig();
    o.drawCloud = o.drawShadow = 0;
    o.smokeType = AVSMOKE_NULL;
    ScreenSaverFillDemoSetting(demo, settings);
    const double never = 1e32;
    return world.PrepareDemo(demo, "", &never);
}

int Brightness(uint32_t c)
{
    return (int)((c >> 16) & 255) + (int)((c >> 8) & 255) + (int)(c & 255);
}

int IsHudGreen(uint32_t c)
{
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return g >= 160 && r <= 90 && b <= 90;
}

// The pixels of the middle third that differ, and those counted.
void CompareMiddle(const Picture &with, const Picture &without, int &changed, int &counted)
{
    changed = counted = 0;
    for (int y = with.height / 3; y < 2 * with.height / 3; ++y) {
        for (int x = with.width / 3; x < 2 * with.width / 3; ++x) {
            const uint32_t a = with.pixels[(size_t)y * with.width + x];
            if (IsHudGreen(a)) {
                continue;
            }
            ++counted;
            changed += abs(Brightness(a) - Brightness(without.pixels[(size_t)y * with.width + x])) > kChanged;
        }
    }
}

// Leaves the airplanes out of the frames drawn meanwhile (dead airplanes
// are not drawn) and brings them back.
class LeftOut
{
public:
    void Add(AvAirplane *a)
    {
        airplanes.push_back(a);
        states.push_back(a->GetProperty().GetAirplaneState());
        causes.push_back(a->GetProperty().GetStateCause());
        a->GetProperty().SetAirplaneState(AVSTATE_DEAD, 0);
    }
    ~LeftOut()
    {
        for (size_t i = 0; i < airplanes.size(); ++i) {
            airplanes[i]->GetProperty().SetAirplaneState(states[i], causes[i]);
        }
    }

private:
    std::vector<AvAirplane *> airplanes;
    std::vector<int> states, causes;
};

// Flies the demonstration until the test says the moment has come; 0 when
// it ended first.
template <class Moment>
int FlyUntil(AvWorld &world, AvDemoSetting &demo, Moment moment)
{
    while (!moment()) {
        if (ScreenSaverStepDemo(world, demo) != 1) {
            return 0;
        }
    }
    return 1;
}

// The canopy frame's pixels: where the picture changes when the cockpit's
// model is not drawn. Under the head-up display the frame hides behind its
// symbols, which both pictures show alike.
std::vector<char> FrameMask(const Picture &with, const Picture &noFrame)
{
    std::vector<char> mask(with.pixels.size(), 0);
    for (size_t i = 0; i < mask.size(); ++i) {
        mask[i] = abs(Brightness(with.pixels[i]) - Brightness(noFrame.pixels[i])) > kChanged ? 1 : 0;
    }
    return mask;
}

// 1 when the mask holds a pixel within two of (x, y) on the side (dx, dy)
// and on the opposite one: the point lies on the frame, whatever covers it.
int Flanked(const std::vector<char> &mask, int w, int h, int x, int y, int dx, int dy)
{
    int sides = 0;
    for (int sign : {-1, 1}) {
        for (int k = 1; k <= 2; ++k) {
            const int i = x + sign * k * dx, j = y + sign * k * dy;
            if (i >= 0 && j >= 0 && i < w && j < h && mask[(size_t)j * w + i]) {
                ++sides;
                break;
            }
        }
    }
    return sides == 2;
}

// The frame's opening around the point (cx, cy): the first frame pixel left,
// right, above and below of it along its row and column, or the picture's
// edge where there is none.
RECT Opening(const std::vector<char> &mask, int w, int h, int cx, int cy)
{
    RECT r = {0, 0, w, h};
    for (int x = cx; x >= 0; --x) {
        if (mask[(size_t)cy * w + x]) {
            r.left = x + 1;
            break;
        }
    }
    for (int x = cx; x < w; ++x) {
        if (mask[(size_t)cy * w + x]) {
            r.right = x;
            break;
        }
    }
    for (int y = cy; y >= 0; --y) {
        if (mask[(size_t)y * w + cx]) {
            r.top = y + 1;
            break;
        }
    }
    for (int y = cy; y < h; ++y) {
        if (mask[(size_t)y * w + cx]) {
            r.bottom = y;
            break;
        }
    }
    return r;
}

// The head-up display lies inside the canopy frame: none of its green lies
// on the frame or outside the frame's opening around the display's middle.
// The count of its pixels that do, or -1 when nothing could be drawn.
int HudOutsideFrame(AvSimulation &sim, const Picture &with, const std::string &out)
{
    AvAirplane *player = sim.GetPlayerAirplane();
    AvVisual *frame = player->GetCockpitVisual();
    const std::string nothingFile = out + "\\nothing.srf";
    FILE *f = fopen(nothingFile.c_str(), "w");
    if (f == nullptr || frame == nullptr) {
        if (f != nullptr) {
            fclose(f);
        }
        return -1;
    }
    // One speck far behind the eye: a cockpit model that shows nothing.
    fputs("SURF\nV 0 0 -1000\nV 0.01 0 -1000\nV 0 0.01 -1000\nF\nV 0 1 2\nE\nE\n", f);
    fclose(f);
    AvVisual *nothing = AvVisual::Create(nothingFile.c_str());
    Picture noFrame;
    player->SetCockpitVisual(nothing);
    const int drawn = nothing != nullptr && AvDrawPicture(sim, noFrame, kFrame);
    player->SetCockpitVisual(frame);
    delete nothing;
    if (!drawn) {
        return -1;
    }
    const int w = with.width, h = with.height;
    const std::vector<char> mask = FrameMask(with, noFrame);
    const RECT opening = Opening(mask, w, h, w / 2, 2 * h / 3);
    int outside = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!IsHudGreen(with.pixels[(size_t)y * w + x])) {
                continue;
            }
            const int away = x < opening.left || x >= opening.right || y < opening.top || y >= opening.bottom;
            outside += away || Flanked(mask, w, h, x, y, 1, 0) || Flanked(mask, w, h, x, y, 0, 1) ? 1 : 0;
        }
    }
    return outside;
}

int CheckCockpit(AvWorld &world, const char *airplane, const std::string &out)
{
    ToolClock clock;
    AvDemoSetting demo(AVDEMO_LANDING);
    const ScreenSaverConfig settings = Settings(world, SCREENSAVER_LANDING_NORMAL, airplane, 0);
    if (StartLanding(world, settings, SCREENSAVER_LANDING_NORMAL, demo, clock) != 1) {
        printf("cockpit %s: no landing could be set up: fail\n", airplane);
        return 0;
    }
    AvSimulation &sim = *world.GetSimulation();
    AvAirplane *player = sim.GetPlayerAirplane();
    const AvLandingAutopilot *pilot = AvGetLandingAutopilot(*player);
    const auto onFinal = [&] {
        const KwVec3 &p = player->GetPosition();
        return pilot->phase == AVLANDING_FINAL && p.y() - sim.GetFieldElevation(p.x(), p.z()) <= kFinalHeight;
    };
    Picture with, without;
    int drawn = FlyUntil(world, demo, onFinal) && AvDrawPicture(sim, with, kFrame);
    const int hud = drawn && player->GetProperty().HasHud() == 1;
    const int hudOutside = hud ? HudOutsideFrame(sim, with, out) : 0;
    {
        LeftOut gone;
        gone.Add(player);
        drawn = drawn && AvDrawPicture(sim, without, kFrame);
    }
    const std::string file = out + "\\cockpit_" + airplane + ".png";
    drawn = drawn && SUCCEEDED(D3DXSaveSurfaceToFileA(file.c_str(), D3DXIFF_PNG, with.surface, nullptr, nullptr));
    int changed = 0, counted = 0;
    if (drawn) {
        CompareMiddle(with, without, changed, counted);
    }
    const int pass = drawn && counted > 0 && changed * 50 <= counted;
    printf("cockpit %s on final: the airplane covers %.1f %% of the middle third (at most 2 %%): %s\n", airplane,
           counted > 0 ? 100.0 * changed / counted : 100.0, pass ? "pass" : (drawn ? "fail" : "not drawn"));
    if (hud) {
        printf("cockpit %s on final: %d pixels of the head-up display on or outside the canopy frame (none): %s\n",
               airplane, hudOutside, hudOutside == 0 ? "pass" : (hudOutside < 0 ? "not drawn" : "fail"));
    }
    return pass && hudOutside == 0;
}

// After the trap: the carrier airplane, stopped by the wire on the deck,
// seen from its cockpit. It looks along the deck: above the horizon, the
// middle third of the picture shows the sky, not the ship's island (of the
// pixels there that change when the ship is left out, at most 2 %).
// OUTFOLDER/cockpit_trap.png.
int CheckTrap(AvWorld &world, const std::string &out)
{
    ToolClock clock;
    AvDemoSetting demo(AVDEMO_LANDING);
    ScreenSaverConfig settings = Settings(world, SCREENSAVER_LANDING_CARRIER, nullptr, 0);
    settings.cockpitView = 1;
    settings.outsideView = settings.ilsView = settings.airToGroundView = settings.groundToAirView = 0;
    settings.airToAirView = settings.airFromAirView = 0;
    if (StartLanding(world, settings, SCREENSAVER_LANDING_CARRIER, demo, clock) != 1) {
        printf("cockpit after the trap: no carrier landing could be set up: fail\n");
        return 0;
    }
    AvSimulation &sim = *world.GetSimulation();
    AvAirplane *player = sim.GetPlayerAirplane();
    const auto stopped = [&] {
        const AvAirplaneProperty &p = player->GetProperty();
        return p.contact.arrestingWireCaught == 1 && p.GetSpeed() < 2.0;
    };
    Picture with, without;
    int drawn = FlyUntil(world, demo, stopped) && AvDrawPicture(sim, with, kFrame);
    AvFlightConfig &o = sim.GetFlightConfig();
    const int groundDetail = o.groundLevelOfDetail;
    o.groundLevelOfDetail = -1;  // no ground object's model is drawn
    drawn = drawn && AvDrawPicture(sim, without, kFrame);
    o.groundLevelOfDetail = groundDetail;
    drawn = drawn && SUCCEEDED(D3DXSaveSurfaceToFileA((out + "\\cockpit_trap.png").c_str(), D3DXIFF_PNG,
                                                      with.surface, nullptr, nullptr));
    // The horizon ahead: a point far along the eye's level forward line.
    const AvCameraShot &shot = sim.GetCamera().GetShot();
    KwAttitude level(shot.attitude.h(), 0.0, 0.0);
    KwVec3 ahead;
    level.LocalToWorld(ahead, KwVec3(0.0, 0.0, 10000.0));
    int hx = 0, horizon = with.height / 2;
    drawn = drawn && Project(hx, horizon, sim, shot.eye + ahead);
    int changed = 0, counted = 0;
    for (int y = 0; drawn && y < horizon && y < with.height; ++y) {
        for (int x = with.width / 3; x < 2 * with.width / 3; ++x) {
            ++counted;
            changed += abs(with.Brightness(x, y) - without.Brightness(x, y)) > kChanged;
        }
    }
    world.TerminateSimulation();
    const int pass = drawn && counted > 0 && changed * 50 <= counted;
    printf("cockpit after the trap: the ship covers %.1f %% of the middle third above the horizon (at most 2 %%): "
           "%s\n",
           counted > 0 ? 100.0 * changed / counted : 100.0, pass ? "pass" : (drawn ? "fail" : "not drawn"));
    return pass;
}

// The pixels within the airplane's outline (its collision sphere as drawn,
// half as wide again) that differ between two frames.
int ChangedAround(const Picture &a, const Picture &b, AvSimulation &sim, const AvAirplane &airplane)
{
    int x, y;
    if (Project(x, y, sim, airplane.GetPosition()) != 1) {
        return 0;
    }
    AvProjection p;
    sim.GetProjection(p);
    KwVec3 e;
    sim.GetScene().GetViewMatrix().Transform(e, airplane.GetPosition(), 1.0);
    const int r = (int)(1.5 * p.magnification * airplane.GetApproximatedCollideRadius() / e.z()) + 2;
    int n = 0;
    for (int j = y - r; j <= y + r; ++j) {
        for (int i = x - r; i <= x + r; ++i) {
            const int inside = (i - x) * (i - x) + (j - y) * (j - y) <= r * r;
            if (inside && i >= 0 && j >= 0 && i < a.width && j < a.height &&
                abs(Brightness(a.pixels[(size_t)j * a.width + i]) - Brightness(b.pixels[(size_t)j * a.width + i])) >
                    kChanged) {
                ++n;
            }
        }
    }
    return n;
}

// 1 when the frame shows the landing airplane on the screen and unhidden;
// the frame itself in shot.
int ShowsLandingAirplane(AvSimulation &sim, Picture &shot, int &drawn)
{
    AvAirplane *player = sim.GetPlayerAirplane();
    AvFlightConfig &o = sim.GetFlightConfig();
    Picture without, alone, neither;
    drawn = AvDrawPicture(sim, shot, kFrame);
    {
        LeftOut gone;
        gone.Add(player);
        drawn = drawn && AvDrawPicture(sim, without, kFrame);
    }
    const int groundDetail = o.groundLevelOfDetail;
    o.groundLevelOfDetail = -1;  // no ground object's model is drawn
    {
        LeftOut others;
        for (AvAirplane *a = sim.FindNextAirplane(nullptr); a != nullptr; a = sim.FindNextAirplane(a)) {
            if (a != player && a->IsAlive()) {
                others.Add(a);
            }
        }
        drawn = drawn && AvDrawPicture(sim, alone, kFrame);
        LeftOut gone;
        gone.Add(player);
        drawn = drawn && AvDrawPicture(sim, neither, kFrame);
    }
    o.groundLevelOfDetail = groundDetail;
    if (!drawn) {
        return 0;
    }
    const int seen = ChangedAround(shot, without, sim, *player), whole = ChangedAround(alone, neither, sim, *player);
    return whole >= kFewestPixels && 4 * seen >= 3 * whole ? 1 : 0;
}

struct ViewRun
{
    int mode;
    double until;  // the next change the choice set
    int frames, shown;
};

const char *ViewName(int mode)
{
    switch (mode) {
    case AVVIEW_SPOTPLANE: return "spot plane";
    case AVVIEW_CARRIER: return "ILS (carrier) view";
    case AVVIEW_GROUNDTOTARGET: return "air to ground";
    case AVVIEW_TARGETTOGROUND: return "ground to air";
    case AVVIEW_AIRTOAIR: return "air to air (1)";
    case AVVIEW_AIRTOAIR_REVERSE: return "air to air (2)";
    default: return "other view";
    }
}

int ReportViews(const std::vector<ViewRun> &runs, const char *kind)
{
    int failed = 0;
    for (const ViewRun &v : runs) {
        if (v.frames == 0) {
            continue;
        }
        const int pass = 2 * v.shown > v.frames;
        printf("%s landing, %s: the landing airplane shown in %d of %d frames: %s\n", kind, ViewName(v.mode), v.shown,
               v.frames, pass ? "pass" : "fail");
        failed += !pass;
    }
    return failed;
}

// A landing of the kind to its end, a frame checked every few seconds;
// the count of views that failed, or -1 when nothing could be drawn.
int CheckViews(AvWorld &world, int kind, const std::string &out)
{
    ToolClock clock;
    AvDemoSetting demo(AVDEMO_LANDING);
    const ScreenSaverConfig settings = Settings(world, kind, nullptr, 1);
    if (StartLanding(world, settings, kind, demo, clock) != 1) {
        printf("%s landing: could not be set up: fail\n", kKindNames[kind]);
        return -1;
    }
    AvSimulation &sim = *world.GetSimulation();
    std::vector<ViewRun> runs;
    AvPictureSheet sheet;
    double next = kShotInterval;
    int written = 1, frame = 0;
    while (FlyUntil(world, demo, [&] { return *sim.GetCurrentTime() >= next; })) {
        next += kShotInterval;
        const int mode = sim.GetCamera().GetRequestedViewMode();
        // A new choice, also of the same view, moves the next change.
        if (runs.empty() || runs.back().mode != mode || runs.back().until != demo.nextViewChange) {
            runs.push_back(ViewRun{mode, demo.nextViewChange, 0, 0});
        }
        Picture shot;
        int drawn = 0;
        runs.back().shown += ShowsLandingAirplane(sim, shot, drawn);
        runs.back().frames += 1;
        char name[64];
        snprintf(name, sizeof(name), "\\%s_%03d.png", kKindNames[kind], (int)(*sim.GetCurrentTime() + 0.5));
        written &= drawn && SUCCEEDED(D3DXSaveSurfaceToFileA((out + name).c_str(), D3DXIFF_PNG, shot.surface,
                                                             nullptr, nullptr));
        if (++frame % kSheetEvery == 0 && sheet.shots < AVSHEET_MAX_SHOTS) {
            written &= sheet.Add(shot);
        }
    }
    written &= sheet.Save(out + "\\" + kKindNames[kind] + "_sheet.png");
    world.TerminateSimulation();
    if (!written) {
        printf("%s landing: the pictures could not be drawn or written: fail\n", kKindNames[kind]);
        return -1;
    }
    return ReportViews(runs, kKindNames[kind]);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: viewpictures DATAFOLDER OUTFOLDER\n");
        return 2;
    }
    AvMatrixProblemsOnly sink;
    KwSetLogSink(&sink);
    static AvWorld world;
    char out[MAX_PATH];
    if (AvStartPictureTool(world, "viewpictures", argv[1], argv[2], out, WIDTH, HEIGHT) != 1) {
        KwSetLogSink(nullptr);
        return 1;
    }
    int failed = 0;
    for (int i = 0; i < world.CountAirplaneTemplates(); ++i) {
        failed += CheckCockpit(world, world.GetAirplaneTemplateName(i), out) ? 0 : 1;
    }
    failed += CheckTrap(world, out) ? 0 : 1;
    for (int kind : {SCREENSAVER_LANDING_NORMAL, SCREENSAVER_LANDING_FORMATION, SCREENSAVER_LANDING_CARRIER}) {
        const int f = CheckViews(world, kind, out);
        failed += f < 0 ? 1 : f;
    }
    world.TerminateSimulation();
    AvEndDirect3D();
    KwSetLogSink(nullptr);
    return failed == 0 ? 0 : 1;
}
