// netloopback DATAFOLDER OUTFOLDER: a server and eight clients in one
// process, each with a world of its own, talking through Windows Sockets
// on the loopback address, in lockstep frames of 0.05 s. The clients log
// on, receive the field and the objects and chat; the server and every
// client join with airplanes (at start positions in the air that this
// program adds to a copy of the data folder) and fly for a minute, the
// clients behind another airplane firing their guns and a missile at it;
// then they leave and disconnect.
//
// It checks, and exits non-zero on any failure: that every peer's list of
// airplanes and their positions agree with the server's (within the
// distance an airplane flies in 0.3 s, the pace of the state sends with
// their forwarding, plus 5 m) after the minute of flight; that the server's
// log names every log-on, chat line, take-off, departure and closed
// connection; and, by pixel, the pictures it saves into OUTFOLDER: the
// server's and a client's status window (netstatus_server.bmp,
// netstatus_client.bmp) and a client's view of the airplane ahead of it
// (netclient_view.png, drawn again without that airplane to see it).

#include <windows.h>

#include <d3dx9.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/kwlog.h"
#include "geometry/image/kwbitmap.h"
#include "network/avclientmode.h"
#include "network/avnetworkconfig.h"
#include "network/avservermode.h"
#include "platform/d3d/kwd3ddevice.h"
#include "platform/win32/avnetworkwindows.h"
#include "platform/win32/avwindow.h"
#include "simulation/chooser/avchooserscript.h"
#include "simulation/avsimulation.h"
#include "simulation/shared/avsimulationhooks.h"
#include "simulation/shared/avviewmode.h"
#include "simulation/world/avworld.h"
#include "tools/win32/toolwindow.h"
#include "world/airplane/avairplane.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avsocketsystem.h"
#include "world/weapons/avweaponholder.h"

namespace {

const int kClients = 8, kWidth = 800, kHeight = 600;
std::string out;  // the folder of the pictures and reports, with its separator
const double kFrame = 0.05;

// Every log line, kept for the checks and written out.
class KeepLog : public KwLogSink
{
public:
    std::string text;
    void Write(const KwLogMessage &m) override
    {
        text += m.text;
        if (text.empty() || text.back() != '\n') {
            text += '\n';
        }
    }
};

// Peers that draw nothing: only the pictures are drawn.
class Quiet : public AvSimulationHooks
{
public:
    void DrawFrames(AvSimulation &, double, int, int) override
    {
    }
};

struct Peer
{
    AvWorld world;
    AvSimulation *sim = nullptr;
    Quiet quiet;
    AvScriptedKeys keys;
    Peer()
    {
        world.PrepareSimulation();
        sim = world.GetSimulation();
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        sim->LoadFlightConfig("config/flight.cfg");
        sim->SetHooks(&quiet);
    }
};

// A copy of the data folder with twelve start positions in the air.
int MakeDataFolder(const std::string &from, const std::string &to)
{
    std::error_code e;
    std::filesystem::remove_all(to, e);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, e);
    if (e) {
        fprintf(stderr, "netloopback: cannot copy %s\n", from.c_str());
        return 0;
    }
    std::ofstream stp(to + "/scenery/sample_field.stp", std::ios::app | std::ios::binary);
    for (int i = 1; i <= 12; ++i) {
        stp << "N NET" << (i < 10 ? "0" : "") << i << "\nC POSITION " << ((i - 1) % 4) * 400 - 600 << "m 1000m "
            << ((i - 1) / 4) * 400 - 400 << "m\nC ATTITUDE 0deg 0deg 0deg\nC INITSPED 300kt\nC CTLLDGEA FALSE\n"
            << "C CTLTHROT 0.8\n";
    }
    return stp.good() ? 1 : 0;
}

}  // namespace

namespace {

struct Loopback
{
    AvNetworkConfig config;
    Peer serverPeer;
    std::unique_ptr<AvServerModeState> server;
    Peer clientPeers[kClients];
    std::unique_ptr<AvClientModeState> clients[kClients];
    int failures = 0;

    double serverTime = 0, clientTime = 0;
    static double Now()
    {
        LARGE_INTEGER f, c;
        QueryPerformanceFrequency(&f);
        QueryPerformanceCounter(&c);
        return (double)c.QuadPart / (double)f.QuadPart;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            double t0 = Now();
            server->Step(kFrame);
            double t1 = Now();
            for (auto &c : clients) {
                if (c != nullptr) {
                    c->Step(kFrame);
                }
            }
            serverTime += t1 - t0;
            clientTime += Now() - t1;
        }
    }
    void Check(bool ok, const char *what)
    {
        printf("%s: %s (%.1f s)\n", ok ? "pass" : "FAIL", what, GetTickCount() / 1000.0);
        fflush(stdout);
        failures += ok ? 0 : 1;
    }
    static std::string Name(int k)
    {
        return "pilot" + std::to_string(k + 1);
    }
    AvAirplane *Own(int k)
    {
        return clientPeers[k].sim->GetPlayerAirplane();
    }
    int Start();
    void ChatAndJoin();
    void Fight();
    void CompareWorlds();
    void Leave();
};

// A port nothing listens on yet, from 7915 up: other programs of the
// machine may hold the default one.
int FreePort()
{
    AvSocketSystem &sockets = avSocketSystem.Get();
    if (sockets.Start() != 1) {
        return 7915;
    }
    int port = 7915;
    for (; port < 8015; ++port) {
        int probe = sockets.Listen(port, AvEveryAddress());
        if (probe != AVSOCKET_NONE) {
            sockets.Close(probe);
            break;
        }
    }
    sockets.Stop();
    return port;
}

int Loopback::Start()
{
    config.port = FreePort();
    server.reset(new AvServerModeState(*serverPeer.sim, "operator", config));
    server->SetInput(&serverPeer.keys);
    if (server->Start("SAMPLE_FIELD") != 1) {
        return 0;
    }
    for (int k = 0; k < kClients; ++k) {
        clients[k].reset(new AvClientModeState(*clientPeers[k].sim, Name(k).c_str(), config));
        clients[k]->SetInput(&clientPeers[k].keys);
        if (clients[k]->Start("127.0.0.1") != 1) {
            return 0;
        }
        Frames(2);
    }
    Frames(30);
    int received = 1;
    for (auto &c : clients) {
        received &= c->GetFlight().IsSceneryDone();
    }
    Check(received == 1, "every client received the field and the objects");
    return 1;
}

void Loopback::ChatAndJoin()
{
    for (int k = 0; k < kClients; ++k) {
        AvScriptedKeys &keys = clientPeers[k].keys;
        keys.keys.push_back(AVKEY_F12);
        keys.Type(("hello from pilot" + std::to_string(k + 1)).c_str());
        keys.keys.push_back(AVKEY_ENTER);
    }
    Frames(15);
    for (int k = 0; k < kClients; ++k) {
        char start[8];
        snprintf(start, sizeof(start), "NET%02d", k + 1);
        clients[k]->GetMenu().Airplanes().SelectByName(k % 2 == 0 ? "SAMPLE_TEAMJET" : "SAMPLE_NAVYJET");
        clients[k]->GetMenu().StartPositions().SelectByName(start);
        clients[k]->GetStatusFields().iff = k / 4;  // the front row against the back row
        clientPeers[k].keys.keys.push_back(AvLetterKey('J'));
        Frames(4);
    }
    server->GetMenu().Airplanes().SelectByName("SAMPLE_BIZJET");
    server->GetMenu().StartPositions().SelectByName("NET09");
    serverPeer.keys.keys.push_back(AvLetterKey('J'));
    Frames(10);
    int flying = server->GetState() == AVSERVERMODE_FLYING;
    for (auto &c : clients) {
        flying &= c->GetState() == AVCLIENTMODE_FLYING;
    }
    Check(flying == 1, "the server and every client fly");
}

// Airplanes in one column fly 400 m apart: the one behind fires at the one
// ahead.
void Loopback::Fight()
{
    for (int k = 4; k < kClients; ++k) {
        if (Own(k) != nullptr) {
            Own(k)->SendCommand("STRENGTH 100");  // hit, but not down: everyone flies to the end
        }
    }
    Frames(200);
    for (int k = 0; k < 4; ++k) {
        AvAirplane *own = Own(k), *ahead = Own(k + 4);
        if (own == nullptr || ahead == nullptr) {
            continue;
        }
        own->SendCommand("AAMSLOT_ 2m 0m 0m");
        own->SendCommand("INITIAAM 1");
        own->GetProperty().SetAAMTarget(clientPeers[k].sim->FindAirplaneBySearchKey(ahead->GetSearchKey()));
        own->GetProperty().SetFireGunButton(1);
        own->GetProperty().SetFireAAMButton(1);
    }
    Frames(20);
    int launched = 0;
    for (int k = 0; k < 4; ++k) {
        if (AvAirplane *own = Own(k)) {
            own->GetProperty().SetFireGunButton(0);
            own->GetProperty().SetFireAAMButton(0);
        }
    }
    launched = serverPeer.sim->GetWeaponStore()->CountUsed();
    Check(launched > 0, "the weapons fired on the clients fly on the server");
    Frames(980);
    printf("frames: the server %.1f s, the clients %.1f s\n", serverTime, clientTime);
}

void Loopback::CompareWorlds()
{
    AvSimulation &s = *serverPeer.sim;
    int agree = 1;
    FILE *fp = fopen((out + "positions.txt").c_str(), "w");
    for (int k = 0; k < kClients; ++k) {
        AvSimulation &c = *clientPeers[k].sim;
        agree &= c.GetNumAirplane() == s.GetNumAirplane();
        for (AvAirplane *a = s.FindNextAirplane(nullptr); a != nullptr; a = s.FindNextAirplane(a)) {
            AvAirplane *copy = c.FindAirplaneBySearchKey(a->GetSearchKey());
            KwVec3 v;
            a->GetProperty().GetVelocity(v);
            double tolerance = 0.3 * v.Length() + 5.0;
            double d = copy != nullptr ? (copy->GetPosition() - a->GetPosition()).Length() : 1e9;
            agree &= copy != nullptr && d <= tolerance && copy->IsAlive() == a->IsAlive();
            if (fp != nullptr) {
                fprintf(fp, "%s sees %-10s %u: %.1f m off (tolerance %.1f m)\n", Name(k).c_str(),
                        a->placement.tag.GetArray(), a->GetSearchKey(), d, tolerance);
            }
        }
    }
    if (fp != nullptr) {
        fclose(fp);
    }
    Check(agree == 1, "every client's airplanes and positions agree with the server's");
}

void Loopback::Leave()
{
    for (int k = 0; k < kClients; ++k) {
        clientPeers[k].sim->GetControls().terminateRequest = 1;
    }
    Frames(20);
    for (int k = 0; k < kClients; ++k) {
        clientPeers[k].keys.keys.push_back(AVKEY_ESC);
        clientPeers[k].keys.keys.push_back(AVKEY_ESC);
    }
    Frames(5);
    for (auto &c : clients) {
        c->Finish();
    }
    Frames(10);
    serverPeer.sim->GetControls().terminateRequest = 1;
    Frames(5);
}

}  // namespace

namespace {

// ---- pictures ----

// The window as the screen shows it; a share of its pixels in the dialog
// colour and some dark ones (text) tell that it was drawn.
int SaveWindowPicture(HWND window, const char *file, int &face, int &dark)
{
    face = dark = 0;
    RECT r;
    if (window == nullptr || !GetWindowRect(window, &r)) {
        return 0;
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bits = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bits);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    KwRgbaBitmap picture;
    picture.Create(w, h);
    const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = GetPixel(memory, x, y);
            int red = GetRValue(c), green = GetGValue(c), blue = GetBValue(c);
            picture.SetRGBA(x, y, (unsigned char)red, (unsigned char)green, (unsigned char)blue, 255);
            face += c == faceColour ? 1 : 0;
            dark += red + green + blue < 150 ? 1 : 0;
        }
    }
    SelectObject(memory, old);
    DeleteObject(bits);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    picture.Flip();  // the bitmap's first row is its bottom one
    return picture.SaveBmp(file) == KWOK ? w * h : 0;
}

struct Frame3d
{
    std::vector<unsigned> pixels;
    IDirect3DSurface9 *surface = nullptr;
    ~Frame3d()
    {
        if (surface != nullptr) {
            surface->Release();
        }
    }
};

int Grab(AvSimulation &sim, Frame3d &f)
{
    const double dt = kFrame;
    sim.GetScene().DrawFrameScene(&dt, 0, 0, sim.GetCamera().GetRequestedViewMode());
    IDirect3DDevice9 *dev = avD3dDevice.d3dDev;
    avD3dDevice.FlushAll(KWD3D_TRIANGLELIST);
    dev->EndScene();
    IDirect3DSurface9 *target = nullptr;
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    if (FAILED(dev->GetRenderTarget(0, &target))) {
        return 0;
    }
    target->GetDesc(&desc);
    int ok = SUCCEEDED(dev->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                        &f.surface, nullptr)) &&
             SUCCEEDED(dev->GetRenderTargetData(target, f.surface)) &&
             SUCCEEDED(f.surface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
    target->Release();
    if (!ok) {
        return 0;
    }
    f.pixels.resize((size_t)desc.Width * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
        const unsigned *row = (const unsigned *)((const char *)locked.pBits + (size_t)y * locked.Pitch);
        for (UINT x = 0; x < desc.Width; ++x) {
            f.pixels[(size_t)y * desc.Width + x] = row[x] & 0xFFFFFF;
        }
    }
    f.surface->UnlockRect();
    AvShowFrame();
    return 1;
}

int ChangedPixels(const Frame3d &a, const Frame3d &b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        unsigned p = a.pixels[i], q = b.pixels[i];
        int d = abs((int)(p >> 16 & 255) - (int)(q >> 16 & 255)) + abs((int)(p >> 8 & 255) - (int)(q >> 8 & 255)) +
                abs((int)(p & 255) - (int)(q & 255));
        n += d > 30 ? 1 : 0;
    }
    return n;
}

}  // namespace

namespace {

void StatusPictures(Loopback &net)
{
    int face = 0, dark = 0;
    int area =
        SaveWindowPicture(AvGetStatusWindow(AVNETWINDOW_SERVER), (out + "netstatus_server.bmp").c_str(), face, dark);
    net.Check(area > 0 && face * 2 > area && dark > 200, "the server status window is drawn with its controls");
    // A program is a server or a client: here both windows stand at the main
    // window's edge, so the client's moves aside for its picture.
    SetWindowPos(AvGetStatusWindow(AVNETWINDOW_CLIENT), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    area = SaveWindowPicture(AvGetStatusWindow(AVNETWINDOW_CLIENT), (out + "netstatus_client.bmp").c_str(), face,
                             dark);
    net.Check(area > 0 && face * 2 > area && dark > 100, "the client status window is drawn with its controls");
}

// The first client looks at the airplane ahead of it; drawn again with that
// airplane far away, the picture must differ where it stood.
void ViewPicture(Loopback &net)
{
    AvSimulation &sim = *net.clientPeers[0].sim;
    AvAirplane *ahead = net.Own(4) != nullptr ? sim.FindAirplaneBySearchKey(net.Own(4)->GetSearchKey()) : nullptr;
    if (ahead == nullptr) {
        net.Check(false, "the first client sees the airplane ahead of it");
        return;
    }
    // From above the airplane that the server's states move, looking down on it;
    // drawn again without its model.
    AvAirplane *own = sim.GetPlayerAirplane();
    sim.SetPlayerAirplane(ahead);
    sim.GetCamera().SetRequestedViewMode(AVVIEW_OUTSIDE4);
    sim.GetFlightConfig().drawCloud = 0;  // no cloud between the camera and the airplane
    Frame3d with, without;
    int drawn = Grab(sim, with);
    if (drawn == 1) {
        D3DXSaveSurfaceToFileA((out + "netclient_view.png").c_str(), D3DXIFF_PNG, with.surface, nullptr, nullptr);
    }
    AvVisual *visual = ahead->GetVisual(), *lowDetail = ahead->GetLowDetailVisual();
    ahead->SetVisuals(nullptr, nullptr);
    drawn &= Grab(sim, without);
    ahead->SetVisuals(visual, lowDetail);
    sim.SetPlayerAirplane(own);
    sim.GetCamera().SetRequestedViewMode(AVVIEW_COCKPIT);
    int changed = drawn == 1 ? ChangedPixels(with, without) : 0;
    printf("the airplane ahead changes %d pixels of the client's view\n", changed);
    net.Check(changed > 50, "the first client sees the airplane ahead of it");
}

int Logged(const std::string &log, const std::string &text)
{
    return log.find(text) != std::string::npos ? 1 : 0;
}

void CheckServerLog(Loopback &net, const std::string &log)
{
    int named = 1;
    for (int k = 0; k < kClients; ++k) {
        std::string n = Loopback::Name(k);
        named &= Logged(log, "User " + n + " logged on.") & Logged(log, "(" + n + ")hello from " + n) &
                 Logged(log, n + " took off (") & Logged(log, n + " has left the airplane.");
    }
    int closed = 0;
    for (size_t at = log.find("Connection Closed By #"); at != std::string::npos;
         at = log.find("Connection Closed By #", at + 1)) {
        ++closed;
    }
    net.Check(named == 1 && closed >= kClients && Logged(log, "operator took off (") == 1,
              "the server log names every log-on, chat line, take-off, departure and closed connection");
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: netloopback DATAFOLDER OUTFOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(argv[2]);
    out = std::string(argv[2]) + "/";
    const std::string data = std::string(argv[2]) + "/netdata";
    if (MakeDataFolder(argv[1], data) != 1) {
        return 1;
    }
    HWND window = AvOpenToolWindow("AeroNetLoopback", "netloopback", kWidth, kHeight);
    if (window == nullptr || AvAttachWindow(window) != KWOK) {
        fprintf(stderr, "netloopback: no window or device\n");
        return 1;
    }
    KeepLog log;
    KwSetLogSink(&log);
    std::filesystem::current_path(data);
    static Loopback net;
    if (net.Start() != 1) {
        KwSetLogSink(nullptr);
        fprintf(stderr, "netloopback: the server or a client did not start\n%s", log.text.c_str());
        return 1;
    }
    StatusPictures(net);
    net.ChatAndJoin();
    net.Fight();
    ViewPicture(net);
    net.CompareWorlds();
    net.Leave();
    CheckServerLog(net, log.text);
    net.server->Finish();
    KwSetLogSink(nullptr);
    std::ofstream(out + "netloopback.log") << log.text;
    printf("%d failures\n", net.failures);
    return net.failures == 0 ? 0 : 1;
}
