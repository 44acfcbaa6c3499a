// airshowpictures: pictures of air shows, for people to look at. Flies the
// chosen shows on a data folder's field as the air-show demonstration does
// (the set-up, its viewpoint choice every 20 s), draws a frame through the
// simulation's real frame drawing every few seconds of simulated time and
// saves it, and puts each show's frames, small and in order, on one contact
// sheet.
//
//   airshowpictures DATAFOLDER AIRPLANE OUTFOLDER SHOW...
//
// Writes OUTFOLDER/show<NN>_<MMM>.png (MMM the seconds) and
// OUTFOLDER/show<NN>_sheet.png. A frame shows the team when a member
// flying (more than 5 m above the ground) lands inside the picture and the
// pixels around it change when the team is left out of the same frame. A
// show passes when at least half of its frames show the team. Prints one
// line per show; exit code 0 when every show passed, 1 when one failed or
// the window, device, world or a picture failed, 2 for a wrong command line.

#include <windows.h>

#include <d3dx9.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "autopilot/avairshowcontrol.h"
#include "autopilot/avairshowsetup.h"
#include "autopilot/avautopilots.h"
#include "core/kwlog.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/matrixtool.h"
#include "tools/win32/toolpicture.h"
#include "tools/win32/toolwindow.h"
#include "world/airplane/avairplane.h"

namespace {

const int WIDTH = 800, HEIGHT = 600;
const double kFrame = 0.025;
const double kShotInterval = 4.0;   // s of simulated time between pictures
const double kViewInterval = 20.0;  // s between viewpoint choices
const int kMaxShots = AVSHEET_MAX_SHOTS;

int Draw(AvSimulation &sim, Picture &p)
{
    return AvDrawPicture(sim, p, kFrame);
}

// 1 when a flying member is drawn in view.
int ShowsTeam(AvSimulation &sim, const Picture &with)
{
    return AvShowsFlyingAirplane(sim, with, [&sim](Picture &p) { return Draw(sim, p); });
}

std::string Name(const std::string &out, int show, const char *what)
{
    char name[64];
    snprintf(name, sizeof(name), "\\show%02d_%s.png", show, what);
    return out + name;
}

struct ShowResult
{
    int shots = 0, seen = 0, written = 1;
};

// One picture: saved, on the sheet, and checked for the team.
void Shoot(ShowResult &r, AvPictureSheet &sheet, AvSimulation &sim, const std::string &out, int show)
{
    Picture p;
    if (Draw(sim, p) != 1) {
        r.written = 0;
        return;
    }
    char seconds[16];
    snprintf(seconds, sizeof(seconds), "%03d", (int)(*sim.GetCurrentTime() + 0.5));
    r.written &= SUCCEEDED(D3DXSaveSurfaceToFileA(Name(out, show, seconds).c_str(), D3DXIFF_PNG, p.surface,
                                                  nullptr, nullptr)) &&
                 sheet.Add(p);
    r.seen += ShowsTeam(sim, p);
    ++r.shots;
}

ShowResult RunShow(AvWorld &world, const char *airplane, int show, const std::string &out)
{
    ShowResult r;
    world.TerminateSimulation();
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    AvDemoSetting setting(AVDEMO_AIRSHOW);
    if (world.AddField(world.GetFieldTemplateName(0), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr ||
        world.PrepareAirshowDemo(setting, airplane, show) != 1) {
        r.written = 0;
        return r;
    }
    sim.PrepareDemo(setting, "AIRSHOW", nullptr);
    const AvAirshowControl *lead = AvGetAirshowControl(sim.FindNextAirplane(nullptr));
    AvPictureSheet sheet;
    double nextShot = 1.0, nextView = kViewInterval;
    while (*sim.GetCurrentTime() < setting.endTime && r.shots < kMaxShots &&
           (lead == nullptr || lead->state.manoeuvreDone != 1)) {
        sim.SimulateOneStep(kFrame, AvStepInput::Headless(0));
        if (*sim.GetCurrentTime() >= nextView) {
            sim.ChooseAirshowDemoView(setting);
            nextView += kViewInterval;
        }
        if (*sim.GetCurrentTime() >= nextShot) {
            Shoot(r, sheet, sim, out, show);
            nextShot += kShotInterval;
        }
    }
    r.written &= sheet.Save(Name(out, show, "sheet"));
    world.TerminateSimulation();
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: airshowpictures DATAFOLDER AIRPLANE OUTFOLDER SHOW...\n");
        return 2;
    }
    AvMatrixProblemsOnly sink;
    KwSetLogSink(&sink);
    static AvWorld world;
    char out[MAX_PATH];
    if (AvStartPictureTool(world, "airshowpictures", argv[1], argv[3], out, WIDTH, HEIGHT) != 1 ||
        world.GetAirplaneTemplate(argv[2]) == nullptr) {
        KwSetLogSink(nullptr);
        return 1;
    }
    int failed = 0;
    for (int i = 4; i < argc; ++i) {
        const int show = atoi(argv[i]);
        ShowResult r = RunShow(world, argv[2], show, out);
        const int pass = r.written && r.shots > 0 && 2 * r.seen >= r.shots;
        printf("show %2d: %d pictures, the team in %d of them: %s\n", show, r.shots, r.seen,
               pass ? "pass" : (r.written ? "fail" : "not written"));
        failed += pass ? 0 : 1;
    }
    KwSetLogSink(nullptr);
    return failed == 0 ? 0 : 1;
}
