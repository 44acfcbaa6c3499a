// One server and 32 clients flying over TCP on the loopback address through
// the POSIX sockets, for 10 minutes (--minutes N), each peer paced at 40
// frames a second: the server in this process, the clients in a child
// process. Each minute it prints the server's frames per second and its
// busy time a frame, the bytes the server sends each client a second, the
// largest send queue, and the resident memory of both processes; at the
// end, whether the memory stayed flat (the last minute within 5 % of the
// second) and whether any frame was lost: every byte the server sent was
// received, no frame was dropped and no client lost its connection. The
// clients record nothing (RECORDCLNT FALSE): a flight record grows by
// design, with every airplane's samples.
//
//   cmake --preset bench && cmake --build --preset bench -j 3 && build/bench/bench_netplay [--minutes N]

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/kwlog.h"
#include "network/avclientmode.h"
#include "network/avnetworkconfig.h"
#include "network/avservermode.h"
#include "simulation/chooser/avchooserscript.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/residentmemory.h"
#include "tools/sampledata/sampledata.h"
#include "world/airplane/avairplane.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avsocketsystem.h"

namespace {

const int kClients = 32;
const double kFramePeriod = 0.025;

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

// Counts what the sessions' sockets send and receive, around the installed
// system.
class CountingSockets final : public AvSocketSystem
{
public:
    explicit CountingSockets(AvSocketSystem &system) : system(system)
    {
    }
    long long sent = 0, received = 0;
    int Start() override { return system.Start(); }
    void Stop() override { system.Stop(); }
    int Listen(int port, const AvNetAddress &address) override { return system.Listen(port, address); }
    int Accept(int listener) override { return system.Accept(listener); }
    int PeerAddress(int s, AvNetAddress &a) override { return system.PeerAddress(s, a); }
    int Connect(const AvNetAddress &a, int port) override { return system.Connect(a, port); }
    int Wait(int s, int ways, int ms) override { return system.Wait(s, ways, ms); }
    int Send(int s, const void *data, int length) override
    {
        int n = system.Send(s, data, length);
        sent += n > 0 ? n : 0;
        return n;
    }
    int Receive(int s, void *buffer, int size) override
    {
        int n = system.Receive(s, buffer, size);
        received += n > 0 ? n : 0;
        return n;
    }
    void Close(int s) override { system.Close(s); }
    int LookUpHost(const char *name, AvNetAddress *a, int max) override { return system.LookUpHost(name, a, max); }
    int GetHostName(char *name, int size) override { return system.GetHostName(name, size); }

private:
    AvSocketSystem &system;
};

// Keeps nothing but the count of lost or dropped frames and connections.
class LossLog : public KwLogSink
{
public:
    int losses = 0;
    void Write(const KwLogMessage &m) override
    {
        const char *t = m.text;
        losses += strstr(t, "X3") != nullptr || strstr(t, "X2") != nullptr || strstr(t, "disconnected") != nullptr ||
                          strstr(t, "Connection Closed") != nullptr || strstr(t, "Cannot sustain") != nullptr
                      ? 1
                      : 0;
    }
};

struct PeerWorld
{
    AvWorld world;
    AvSimulation *sim;
    PeerWorld()
    {
        world.PrepareSimulation();
        sim = world.GetSimulation();
        world.ReadAirplaneTemplateList("aircraft", "air", "lst");
        world.ReadGroundTemplateList("ground", "gro", "lst");
        world.ReadFieldTemplateList("scenery", "sce", "lst");
        sim->LoadFlightConfig("config/flight.cfg");
    }
};

// The sample folder with 36 start positions in the air, current.
void EnterDataFolder()
{
    std::string folder = "/tmp/aerodrift-netbench-" + std::to_string((long)getpid());
    SdTree files = SdBuildFolder("").files;
    std::string &stp = files["scenery/sample_field.stp"];
    for (int i = 0; i < 36; ++i) {
        char block[256];
        snprintf(block, sizeof(block),
                 "N NET%02d\nC POSITION %dm %dm %dm\nC ATTITUDE 0deg 0deg 0deg\nC INITSPED 300kt\n"
                 "C CTLLDGEA FALSE\nC CTLTHROT 0.8\n",
                 i + 1, (i % 6) * 600 - 1500, 1000 + 100 * (i % 3), (i / 6) * 600 - 1500);
        stp += block;
    }
    SdWriteFolder(folder, files);
    if (chdir(folder.c_str()) != 0) {
        exit(1);
    }
}

// Sleeps out the rest of the frame; the busy time of the frame.
double Pace(double start)
{
    double busy = Now() - start;
    if (busy < kFramePeriod) {
        usleep((useconds_t)((kFramePeriod - busy) * 1e6));
    }
    return busy;
}

}  // namespace

namespace {


struct ClientPeer
{
    PeerWorld world;
    AvScriptedKeys keys;
    std::unique_ptr<AvClientModeState> mode;
    int circling = 0;
};

// The client's own airplane circles, holding its speed and height.
void Circle(ClientPeer &c)
{
    AvAirplane *own = c.world.sim->GetPlayerAirplane();
    if (c.circling == 1 || c.mode->GetState() != AVCLIENTMODE_FLYING || own == nullptr) {
        return;
    }
    AvAirplaneProperty &p = own->GetProperty();
    p.SetSpeedController(150.0);
    p.SetPitchController(0.0);
    p.SetBankController(0.5, 1.0e32);
    c.circling = 1;
}

void Join(ClientPeer &c, int k)
{
    char name[8];
    snprintf(name, sizeof(name), "NET%02d", k + 1);
    c.mode->GetMenu().Airplanes().SelectByName(k % 2 == 0 ? "SAMPLE_TEAMJET" : "SAMPLE_NAVYJET");
    c.mode->GetMenu().StartPositions().SelectByName(name);
    c.mode->GetStatusFields().iff = k % 4;
    c.keys.Press(AvLetterKey('J'));
}

struct ClientReport
{
    long long received;
    int connected, flying, losses;
};

// The clients' process: they log on, join one after another, fly their
// circles until the time is up, then read what the server still sends.
void RunClients(int port, double seconds, int reportFd)
{
    static CountingSockets counting(avSocketSystem.Get());
    avSocketSystem.Set(&counting);
    static LossLog log;
    KwSetLogSink(&log);
    AvNetworkConfig config;
    config.port = port;
    config.recordClient = 0;
    std::vector<std::unique_ptr<ClientPeer>> peers;
    usleep(500000);
    for (int k = 0; k < kClients; ++k) {
        peers.emplace_back(new ClientPeer);
        ClientPeer &c = *peers.back();
        c.mode.reset(new AvClientModeState(*c.world.sim, ("pilot" + std::to_string(k + 1)).c_str(), config));
        c.mode->SetInput(&c.keys);
        while (c.mode->Start("127.0.0.1") != 1) {
            usleep(200000);
        }
    }
    const double start = Now();
    double last = start;
    for (int frame = 0; Now() - start < seconds; ++frame) {
        const double t = Now();
        for (int k = 0; k < kClients; ++k) {
            if (frame == 40 + 4 * k) {
                Join(*peers[k], k);
            }
            peers[k]->mode->Step(t - last);
            Circle(*peers[k]);
        }
        last = t;
        Pace(t);
    }
    ClientReport r = {0, 0, 0, 0};
    for (auto &c : peers) {
        r.flying += c->mode->GetState() == AVCLIENTMODE_FLYING ? 1 : 0;
    }
    // What the server still sends until it is done.
    for (double quiet = Now(); Now() - quiet < 3.0;) {
        long long before = counting.received;
        for (auto &c : peers) {
            c->mode->GetClient().Receive();
        }
        if (counting.received != before) {
            quiet = Now();
        }
        usleep(2000);
    }
    for (auto &c : peers) {
        r.connected += c->mode->GetClient().IsConnected();
    }
    r.received = counting.received;
    r.losses = log.losses;
    if (write(reportFd, &r, sizeof(r)) != (ssize_t)sizeof(r)) {
        _exit(1);
    }
    _exit(0);
}

int FreePort(AvSocketSystem &sockets)
{
    sockets.Start();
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

struct Minute
{
    int frames = 0;
    double busy = 0.0, worstBusy = 0.0;
    int largestQueue = 0;
    long long sentBefore = 0;
};

void PrintMinute(int m, const Minute &stats, long long sent, pid_t child)
{
    printf("%5d %8.1f %9.2f %9.2f %12.0f %10d %10.1f %11.1f\n", m, stats.frames / 60.0,
           1000.0 * stats.busy / (stats.frames > 0 ? stats.frames : 1), 1000.0 * stats.worstBusy,
           (sent - stats.sentBefore) / 60.0 / kClients, stats.largestQueue, AvResidentMegabytes(getpid()),
           AvResidentMegabytes(child));
    fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    int minutes = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "--minutes") == 0) {
            minutes = atoi(argv[i + 1]) > 0 ? atoi(argv[i + 1]) : 1;
        }
    }
    EnterDataFolder();
    static CountingSockets counting(avSocketSystem.Get());
    avSocketSystem.Set(&counting);
    static LossLog log;
    KwSetLogSink(&log);
    AvNetworkConfig config;
    config.port = FreePort(counting);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return 1;
    }
    const double seconds = minutes * 60.0;
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        RunClients(config.port, seconds + 5.0, pipeFds[1]);
    }
    close(pipeFds[1]);
    PeerWorld serverWorld;
    AvServerModeState server(*serverWorld.sim, "operator", config);
    if (server.Start("SAMPLE_FIELD") != 1) {
        kill(child, SIGTERM);
        return 1;
    }
    printf("one server and %d clients, %d minutes, frames of %.0f ms\n", kClients, minutes, kFramePeriod * 1000);
    printf("budgets: 40 frames a second paced, the server busy at most 33 ms a frame, memory flat, no frame lost\n");
    printf("minute  frames/s  busy ms  worst ms  bytes/client/s  max queue  server MB  clients MB\n");
    std::vector<double> memory;
    double busiest = 0.0;
    const double start = Now();
    double last = start;
    Minute stats;
    for (int m = 1; m <= minutes; ++m) {
        stats = Minute();
        stats.sentBefore = counting.sent;
        while (Now() - start < m * 60.0) {
            const double t = Now();
            server.Step(t - last);
            int n = server.GetServer().TakeLargestQueue();
            stats.largestQueue = n > stats.largestQueue ? n : stats.largestQueue;
            last = t;
            double busy = Pace(t);
            stats.busy += busy;
            stats.worstBusy = busy > stats.worstBusy ? busy : stats.worstBusy;
            ++stats.frames;
        }
        PrintMinute(m, stats, counting.sent, child);
        double average = stats.busy / (stats.frames > 0 ? stats.frames : 1);
        busiest = average > busiest ? average : busiest;
        memory.push_back(AvResidentMegabytes(getpid()) + AvResidentMegabytes(child));
    }
    // Everything queued goes out before the counts are compared.
    for (int i = 0; i < 100; ++i) {
        server.GetServer().Receive();
        server.GetServer().FlushAll(10);
    }
    int connected = 0;
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        connected += server.GetServer().IsLoggedOn(slot);
    }
    ClientReport r = {0, 0, 0, 0};
    if (read(pipeFds[0], &r, sizeof(r)) != (ssize_t)sizeof(r)) {
        printf("the clients' process gave no report\n");
    }
    waitpid(child, nullptr, 0);
    double first = memory.size() > 1 ? memory[1] : memory[0], final = memory.back();
    printf("memory from minute 2 to the end: %.1f MB to %.1f MB (%+.1f %%, budget: flat, within 5 %%)\n", first,
           final, 100.0 * (final - first) / first);
    printf("bytes sent by the server %lld, received by the clients %lld; %d clients logged on, %d connected, %d "
           "flying; %d frames or connections lost (budget: 0)\n",
           counting.sent, r.received, connected, r.connected, r.flying, log.losses + r.losses);
    printf("the server's busiest minute: %.2f ms a frame (budget 33 ms)\n", 1000.0 * busiest);
    bool flat = final <= first * 1.05;
    bool lossless = counting.sent == r.received && log.losses + r.losses == 0 && r.connected == kClients &&
                    r.flying == kClients;
    printf("%s\n", flat && lossless ? "pass" : "FAIL");
    server.Finish();
    return flat && lossless ? 0 : 1;
}
