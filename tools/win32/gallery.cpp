// gallery: pictures of what the engine draws, for people to look at. Loads
// the sample data folder through the world, places its field (with the ILS
// antennas and the carrier it brings) and one airplane of each template on
// the field's start positions, and renders fixed cameras by day and by
// night into PNG files.
//
//   gallery DATAFOLDER OUTFOLDER
//   gallery --bench DATAFOLDER [FRAMES]     (default 100; run by hand)
//
// Writes OUTFOLDER/<camera>_<day|night>.png. With --bench it draws the field
// with four airplanes from the field camera at 800 x 600 for the frames and
// prints the frames per second and the engine's time per frame (the
// drawing calls after the clear, before the frame is handed to the device
// to show) beside their budgets of 30 frames per second and 3 ms. Either
// form may start in any folder. Exit code 0 when every picture was written
// (every frame drawn); 1 when the window, the device, the field's textures,
// the world or a picture fails (the reason on standard error); 2 for a
// wrong command line.

#include <windows.h>

#include <d3dx9.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "autopilot/avautopilots.h"
#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/d3d/kwd3dscenerydraw.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/win32/toolwindow.h"
#include "world/airplane/avairplane.h"
#include "world/objects/avfield.h"
#include "world/ground/avground.h"
#include "world/objects/avvisual.h"

namespace {

const int WIDTH = 800, HEIGHT = 600;
const double PI = KW_PI;
const double NEAR_LIMIT = 1.0, FAR_LIMIT = 20000.0;
const double ROW_SPACING = 60.0;  // m between rows of airplanes

struct Camera
{
    std::string name;
    KwVec3 eye;
    KwAttitude att;
};

HWND OpenWindow()
{
    return AvOpenToolWindow("AeroGallery", "gallery", WIDTH, HEIGHT);
}

// The camera looking from eye at target (heading turns +Z toward -X, pitch
// raises the nose).
Camera LookAt(const std::string &name, const KwVec3 &eye, const KwVec3 &target)
{
    KwVec3 d = target - eye;
    double h = atan2(-d.x(), d.z());
    double p = atan2(d.y(), sqrt(d.x() * d.x() + d.z() * d.z()));
    return Camera{name, eye, KwAttitude(h, p, 0.0)};
}

// A camera behind and above an object, at a distance fitting its size,
// turned off its axis by the side angle.
Camera Around(const std::string &name, const KwVec3 &at, double heading, double distance, double side)
{
    double a = heading + side;
    KwVec3 eye(at.x() + distance * sin(a), at.y() + distance * 0.35, at.z() - distance * cos(a));
    return LookAt(name, eye, at + KwVec3(0, 1.0, 0));
}

// A start position gives the airplane's reference point; until the
// simulation settles it on its gear, the picture stands it on the lowest
// point of its mesh.
void StandOnWheels(AvAirplane &a)
{
    const AvVisual *v = a.GetVisual();
    if (v == nullptr || v->GetType() != AVVISUAL_STATIC) {
        return;
    }
    const KwShellVisual *shell = static_cast<const AvVisualStatic *>(v)->GetShell();
    KwVec3 min, max;
    if (shell != nullptr && shell->BoundingBox(min, max) == KWOK) {
        KwVec3 p = a.GetPosition();
        a.GetProperty().SetPosition(KwVec3(p.x(), p.y() - min.y(), p.z()));
    }
}

class Scene
{
public:
    int Load(int airplaneCount);  // from the current folder
    std::vector<Camera> Cameras() const;
    void Draw(const Camera &c, int night) const;
    void DrawWorld(const Camera &c, int night) const;

private:
    AvWorld world;
    std::vector<AvAirplane *> airplanes;
};

// The airplanes take the templates in turn, each its own start position;
// a count of 0 takes one of each template.
int Scene::Load(int airplaneCount)
{
    world.ReadAirplaneTemplateList("aircraft", "air", "lst");
    world.ReadGroundTemplateList("ground", "gro", "lst");
    world.ReadFieldTemplateList("scenery", "sce", "lst");
    world.PrepareSimulation();
    if (world.CountFieldTemplates() < 1 ||
        world.AddField(world.GetFieldTemplateName(0), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, ~0u) == nullptr) {
        KwLog(KWLOG_ERROR, "gallery: the sample field cannot be placed\n");
        return 0;
    }
    AvField *field = world.GetSimulation()->FindNextField(nullptr);
    KwString start;
    int starts = 0;
    while (world.GetStartPositionName(start, field->name.GetArray(), starts) == 1) {
        ++starts;
    }
    int templates = world.CountAirplaneTemplates();
    airplaneCount = airplaneCount > 0 ? airplaneCount : templates;
    for (int i = 0; i < airplaneCount && templates > 0 && starts > 0; ++i) {
        AvAirplane *a = world.AddAirplane(world.GetAirplaneTemplateName(i % templates), 0, 0);
        if (a == nullptr || world.GetStartPositionName(start, field->name.GetArray(), i % starts) != 1 ||
            world.SettleAirplane(*a, field->id, start.GetArray()) != 1) {
            KwLog(KWLOG_ERROR, "gallery: airplane %d cannot be placed\n", i);
            return 0;
        }
        // More airplanes than start positions: the later ones stand in rows
        // beside the first, far enough apart that none hides another.
        KwVec3 p = a->GetPosition();
        a->GetProperty().SetPosition(KwVec3(p.x() + ROW_SPACING * (i / starts), p.y(), p.z()));
        StandOnWheels(*a);
        airplanes.push_back(a);
    }
    return (int)airplanes.size() == airplaneCount;
}

std::vector<Camera> Scene::Cameras() const
{
    std::vector<Camera> cameras;
    cameras.push_back(LookAt("field", KwVec3(-450, 160, -1600), KwVec3(0, 0, -500)));
    for (const AvAirplane *a : airplanes) {
        std::string name = a->GetProperty().GetIdentifier();
        cameras.push_back(Around(name, a->GetPosition(), a->GetAttitude().h(), 26.0, 2.3));
    }
    AvSimulation *sim = world.GetSimulation();
    // The carrier from 420 m, each antenna from 10 m.
    for (const char *tag : {"CV1", "ILS18", "ILS36"}) {
        const AvGround *g = sim->FindGroundByTag(tag);
        if (g != nullptr) {
            double d = tag[0] == 'C' ? 420.0 : 10.0;
            cameras.push_back(Around(tag, g->GetPosition(), g->GetAttitude().h(), d, 2.4));
        }
    }
    return cameras;
}

// A plain ground plane under everything; the sky is the clear colour.
void DrawGround(const KwVec3 &eye, const KwRgbColor &c)
{
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    const double s = FAR_LIMIT;
    const double corner[6][2] = {{-s, -s}, {s, -s}, {s, s}, {-s, -s}, {s, s}, {-s, s}};
    for (const double *p : corner) {
        avD3dDevice.AddXyzColVertex(KWD3D_TRIANGLELIST, eye.x() + p[0], -0.05, eye.z() + p[1], c.Red(), c.Green(),
                                    c.Blue(), 255);
    }
    avD3dDevice.FlushXyzCol(KWD3D_TRIANGLELIST);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

void Scene::Draw(const Camera &c, int night) const
{
    AvBeginFrame(night ? KwRgbColor(0.02, 0.02, 0.08) : KwRgbColor(0.45, 0.62, 0.9));
    DrawWorld(c, night);
}

// Everything after the clear: the engine's own work of a frame.
void Scene::DrawWorld(const Camera &c, int night) const
{
    KwRgbColor ground = night ? KwRgbColor(0.03, 0.06, 0.03) : KwRgbColor(0.3, 0.5, 0.25);
    // The engine's one projection: magnification = width / sqrt 2, so the
    // culling slope (the tangent of half the view angle) is
    // (width / 2) / magnification.
    double magnification = WIDTH / 1.41421356;
    double slope = (WIDTH / 2.0) / magnification;
    AvSetPerspective(magnification, NEAR_LIMIT, FAR_LIMIT, WIDTH / 2, HEIGHT / 2);
    AvSet3DMode(c.eye, c.att, 0);  // the frame began with a clear depth buffer
    AvSetLight(c.eye, KwVec3(0.4, 1.0, -0.3), night);
    KwMatrix4x4 view;
    KwD3dEyeViewMatrix(view, c.eye, c.att);
    DrawGround(c.eye, ground);
    AvSimulation *sim = world.GetSimulation();
    double lightTime = night ? 0.3 : -1.0;
    for (AvField *f = sim->FindNextField(nullptr); f != nullptr; f = sim->FindNextField(f)) {
        // The ground drawings are unlit: by night their fills and lines dim.
        f->SetDrawingBrightness(night ? 0.3 : 1.0, night ? 0.5 : 1.0, 1.0);
        AvD3dDrawFieldMap(f->GetScenery(), f->GetPosition(), f->GetAttitude(), c.eye, c.att, night, lightTime,
                          NEAR_LIMIT, FAR_LIMIT, slope, 0, 0);
        f->GetScenery()->DrawVisual(view, KwMatrix4x4(), &lightTime, &NEAR_LIMIT, &FAR_LIMIT, &slope);
    }
    AvSetLight(c.eye, KwVec3(0.4, 1.0, -0.3), night);
    for (AvGround *g = sim->FindNextGround(nullptr); g != nullptr; g = sim->FindNextGround(g)) {
        g->Draw(0, view, 0.0, NEAR_LIMIT, FAR_LIMIT, slope, 3);
    }
    for (AvAirplane *a = sim->FindNextAirplane(nullptr); a != nullptr; a = sim->FindNextAirplane(a)) {
        double h = 0.0;
        KwVec3 n;
        sim->GetElevationAndNormal(h, n, a->GetPosition().x(), a->GetPosition().z());
        a->DrawShadow(view, h, NEAR_LIMIT, FAR_LIMIT, slope);
        a->Draw(0, view, 0.0, NEAR_LIMIT, FAR_LIMIT, slope, 3);
    }
}

int SavePicture(const std::string &path)
{
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    avD3dDevice.FlushAll(KWD3D_TRIANGLELIST);
    dev->EndScene();
    IDirect3DSurface9 *back = nullptr;
    int ok = SUCCEEDED(dev->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) &&
             SUCCEEDED(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_PNG, back, nullptr, nullptr));
    if (back != nullptr) {
        back->Release();
    }
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    return ok;
}

double Seconds()
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return (double)t.QuadPart / (double)f.QuadPart;
}

struct BenchFigures
{
    double framesPerSecond, engineMs;
    long calls, vertices;
};

BenchFigures Bench(Scene &scene, int frames)
{
    std::vector<Camera> cameras = scene.Cameras();
    double engine = 0.0, start = Seconds();
    // Each frame is waited for to the end of its rasterising, so that the
    // next frame's drawing calls do not wait for it: what they take is the
    // engine's own time.
    IDirect3DQuery9 *done = nullptr;
    avD3dDevice.d3dDev->CreateQuery(D3DQUERYTYPE_EVENT, &done);
    for (int i = 0; i < frames; ++i) {
        AvBeginFrame(KwRgbColor(0.45, 0.62, 0.9));
        double t0 = Seconds();
        scene.DrawWorld(cameras.front(), 0);
        avD3dDevice.FlushAll(KWD3D_TRIANGLELIST);
        engine += Seconds() - t0;
        avD3dDevice.d3dDev->EndScene();
        avD3dDevice.d3dDev->Present(nullptr, nullptr, nullptr, nullptr);
        if (done != nullptr && SUCCEEDED(done->Issue(D3DISSUE_END))) {
            while (done->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
                Sleep(0);
            }
        }
    }
    if (done != nullptr) {
        done->Release();
    }
    double total = Seconds() - start;
    KwD3dDrawCount before = avD3dDevice.drawCount;
    scene.Draw(cameras.front(), 0);
    avD3dDevice.FlushAll(KWD3D_TRIANGLELIST);
    avD3dDevice.d3dDev->EndScene();
    long calls = avD3dDevice.drawCount.calls - before.calls, vertices = avD3dDevice.drawCount.vertices - before.vertices;
    return BenchFigures{frames / total, 1000.0 * engine / frames, calls, vertices};
}

}  // namespace

int main(int argc, char **argv)
{
    bool bench = argc >= 3 && strcmp(argv[1], "--bench") == 0;
    if (bench ? argc > 4 : argc != 3) {
        fprintf(stderr, "usage: gallery DATAFOLDER OUTFOLDER\n       gallery --bench DATAFOLDER [FRAMES]\n");
        return 2;
    }
    int frames = bench && argc == 4 ? atoi(argv[3]) : 100;
    std::string folder = bench ? argv[2] : argv[1], out = bench ? "" : argv[2];
    if (!bench) {
        // Named from where the program started, not from the data folder.
        char full[MAX_PATH];
        DWORD n = GetFullPathNameA(out.c_str(), MAX_PATH, full, nullptr);
        if (n == 0 || n >= MAX_PATH) {
            fprintf(stderr, "gallery: cannot name %s\n", out.c_str());
            return 1;
        }
        out = full;
        CreateDirectoryA(out.c_str(), nullptr);
    }
    // The device loads its textures from the current folder as it starts,
    // so the data folder is entered first, wherever the program started.
    if (!SetCurrentDirectoryA(folder.c_str())) {
        fprintf(stderr, "gallery: cannot enter %s\n", folder.c_str());
        return 1;
    }
    HWND window = OpenWindow();
    if (window == nullptr || AvStartDirect3D(window) != 1) {
        fprintf(stderr, "gallery: no window or device\n");
        return 1;
    }
    // Without its textures the field is drawn otherwise than the saver
    // draws it, and the figures would be of another picture.
    if (avD3dDevice.runwayLightTexture == nullptr || avD3dDevice.groundTileTexture == nullptr) {
        fprintf(stderr, "gallery: the field's textures were not found in %s\n", folder.c_str());
        return 1;
    }
    AvInstallAutopilots();
    static Scene scene;
    int ok = scene.Load(bench ? 4 : 0);
    int written = 0;
    if (ok && bench) {
        frames = frames > 0 ? frames : 1;
        BenchFigures f = Bench(scene, frames);
        printf("sample field, 4 airplanes, 800 x 600, %d frames\n", frames);
        printf("frames per second  %8.1f   budget at least 30\n", f.framesPerSecond);
        printf("engine ms a frame  %8.2f   budget at most 3\n", f.engineMs);
        printf("draw calls a frame %8ld   vertices %ld\n", f.calls, f.vertices);
    }
    for (const Camera &c : ok && !bench ? scene.Cameras() : std::vector<Camera>()) {
        for (int night = 0; night < 2; ++night) {
            scene.Draw(c, night);
            std::string path = out + "\\" + c.name + (night ? "_night.png" : "_day.png");
            if (!SavePicture(path)) {
                fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
                ok = 0;
            } else {
                written++;
            }
        }
    }
    AvEndDirect3D();
    DestroyWindow(window);
    if (!bench) {
        printf("gallery: %d pictures in %s\n", written, out.c_str());
    }
    return ok ? 0 : 1;
}
