// dogfightpictures: pictures of a dogfight demonstration, for people to
// look at and checked by pixel. Two fighters of the data folder fight one
// against one over its first field with guns (tools/dogfightsetup.h, a
// head-on start 3000 m over the field's centre), watched as the dogfight
// demonstration watches them: the pair it picks, seen from one airplane
// toward the other and, every 5 s, the other way round. A frame is drawn
// through the simulation's real frame drawing every 3 s of simulated time
// and saved, and all frames, small and in order, go on one contact sheet.
//
//   dogfightpictures DATAFOLDER AIRPLANE_A AIRPLANE_B OUTFOLDER
//
// Writes OUTFOLDER/dogfight_<SSS>.png (SSS the seconds) and
// OUTFOLDER/dogfight_sheet.png. A frame shows the fight when an airplane
// flying (more than 5 m above the ground) lands inside the picture and the
// pixels around it change when the airplanes are left out of the same
// frame. It passes when at least half of the frames show the fight; the
// pictures end after 72 s or 6 s after the fight is over. Prints one line;
// exit code 0 when it passed, 1 when it failed or the window, device, world
// or a picture failed, 2 for a wrong command line.

#include <windows.h>

#include <d3dx9.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "core/avrandom.h"
#include "core/kwlog.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/dogfightsetup.h"
#include "tools/matrixtool.h"
#include "tools/win32/toolpicture.h"
#include "tools/win32/toolwindow.h"
#include "world/airplane/avairplane.h"

namespace {

const int WIDTH = 800, HEIGHT = 600;
const double kFrame = 0.025;
const double kShotInterval = 3.0;  // s of simulated time between pictures
const double kViewInterval = 5.0;  // s between the view and its reverse
const double kLongest = 72.0;      // s
const double kAfterTheFight = 6.0;  // s
const int kMaxShots = AVSHEET_MAX_SHOTS;

int Draw(AvSimulation &sim, Picture &p)
{
    const double dt = kFrame;
    sim.GetScene().DrawFrameScene(&dt, 1, 0, sim.GetCamera().GetRequestedViewMode());
    const int ok = Grab(p);
    AvShowFrame();
    return ok;
}

// The demonstration's change of view: from one airplane of the pair to the
// other, then a freshly picked pair the other way round.
void ChangeView(AvSimulation &sim)
{
    AvSimCamera &camera = sim.GetCamera();
    AvAirplane *first = nullptr, *second = nullptr;
    if (camera.GetRequestedViewMode() == AVVIEW_AIRTOAIR && sim.PickDogfightPair(first, second) == 1) {
        camera.SetRequestedViewMode(AVVIEW_AIRTOAIR_REVERSE);
        camera.SetViewTarget(first);
        camera.SetSecondViewAirplane(second);
    } else {
        camera.SetRequestedViewMode(AVVIEW_AIRTOAIR);
    }
}

struct Result
{
    int shots = 0, seen = 0, written = 1;
};

void Shoot(Result &r, AvPictureSheet &sheet, AvSimulation &sim, const std::string &out)
{
    Picture p;
    if (Draw(sim, p) != 1) {
        r.written = 0;
        return;
    }
    char name[64];
    snprintf(name, sizeof(name), "\\dogfight_%03d.png", (int)(*sim.GetCurrentTime() + 0.5));
    r.written &= SUCCEEDED(D3DXSaveSurfaceToFileA((out + name).c_str(), D3DXIFF_PNG, p.surface, nullptr, nullptr)) &&
                 sheet.Add(p);
    r.seen += AvShowsFlyingAirplane(sim, p, [&sim](Picture &q) { return Draw(sim, q); });
    ++r.shots;
}

Result Fly(AvWorld &world, const char *a, const char *b, const std::string &out)
{
    Result r;
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    sim.LoadFlightConfig("config/flight.cfg");
    AvDogfightSetUp setUp;
    setUp.airplanes[0] = a;
    setUp.airplanes[1] = b;
    std::vector<AvAirplane *> fighters;
    AvSrand(1);
    if (world.AddField(world.GetFieldTemplateName(0), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr ||
        AvSetUpDogfight(world, setUp, fighters) != 1) {
        r.written = 0;
        return r;
    }
    AvDemoSetting setting(AVDEMO_DOGFIGHT);
    sim.PrepareDemo(setting, "DOGFIGHT", nullptr);
    AvPictureSheet sheet;
    double nextShot = 1.0, nextView = kViewInterval, end = kLongest;
    while (*sim.GetCurrentTime() < end && r.shots < kMaxShots) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        const double t = *sim.GetCurrentTime();
        if (t >= nextView) {
            ChangeView(sim);
            nextView += kViewInterval;
        }
        if (t >= nextShot) {
            Shoot(r, sheet, sim, out);
            nextShot += kShotInterval;
        }
        if (sim.IsDogfightOver() == 1 && end > t + kAfterTheFight) {
            end = t + kAfterTheFight;
        }
    }
    r.written &= sheet.Save(out + "\\dogfight_sheet.png");
    world.TerminateSimulation();
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: dogfightpictures DATAFOLDER AIRPLANE_A AIRPLANE_B OUTFOLDER\n");
        return 2;
    }
    AvMatrixProblemsOnly sink;
    KwSetLogSink(&sink);
    static AvWorld world;
    char out[MAX_PATH];
    if (AvStartPictureTool(world, "dogfightpictures", argv[1], argv[4], out, WIDTH, HEIGHT) != 1 ||
        world.GetAirplaneTemplate(argv[2]) == nullptr || world.GetAirplaneTemplate(argv[3]) == nullptr) {
        fprintf(stderr, "dogfightpictures: no airplane %s or %s in %s\n", argv[2], argv[3], argv[1]);
        KwSetLogSink(nullptr);
        return 1;
    }
    const Result r = Fly(world, argv[2], argv[3], out);
    const int pass = r.written && r.shots > 0 && 2 * r.seen >= r.shots;
    printf("dogfight: %d pictures, the fight in %d of them: %s\n", r.shots, r.seen,
           pass ? "pass" : (r.written ? "fail" : "not written"));
    KwSetLogSink(nullptr);
    return pass ? 0 : 1;
}
