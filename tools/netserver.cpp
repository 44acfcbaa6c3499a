// netserver: a server of network play without a window, for a person who
// hosts on a machine without a display and for the tests. It serves the
// flight of a data folder's field to clients over the system's sockets
// (POSIX sockets natively), as the server mode of the flight program does,
// paced at 40 frames a second, until it is stopped (SIGINT or SIGTERM) or
// for --seconds.
//
//   netserver [--data FOLDER] [--config FILE] [--field NAME] [--name NAME]
//             [--port N] [--seconds S] [--stats]
//
// The data folder is "aerodriftscsv" unless given. The network
// configuration is FILE (a path inside the data folder, or absolute), else
// "config/network.cfg" of the data folder when it exists, else the
// defaults; --port overrides its PORTNUMBER. The field is DEFLTFIELD unless
// given; the person at the server is named "server" unless --name says.
//
// Standard output gets the server log, one line each (log-ons, chat,
// take-offs, refusals with their reasons), and with --stats, once a
// second, a line of the second's figures:
//
//   stats second=12 frames=40 busy_ms=0.84 worst_busy_ms=2.10
//         worst_frame_ms=26.3 clients=9 waiting=0 unsent=1873 rss_mb=9.4
//
// (one line): the frames run, the mean and the longest work of a frame, the
// longest time from one frame's start to the next, the clients logged on,
// the connections waiting for their log-on, the bytes waiting for clients
// and the resident memory. Exit code 0 after a stop, 1 when the folder, the
// configuration, the field or the port cannot be used, 2 for a wrong
// command line.

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "autopilot/avautopilots.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "network/avnetworkconfig.h"
#include "network/avservermode.h"
#include "simulation/avsimulation.h"
#include "simulation/world/avworld.h"
#include "tools/matrixtool.h"
#include "tools/residentmemory.h"

namespace {

const double kFramePeriod = 0.025;  // s: 40 frames a second

volatile sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

struct Options
{
    std::string data = "aerodriftscsv", config, field, name = "server";
    int port = -1;
    double seconds = 0.0;  // 0: until stopped
    int stats = 0;
};

int ParseOptions(Options &o, int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        std::string *text = a == "--data" ? &o.data : a == "--config" ? &o.config : a == "--field" ? &o.field
                          : a == "--name" ? &o.name : nullptr;
        if (text != nullptr && more) {
            *text = argv[++i];
        } else if (a == "--port" && more) {
            o.port = atoi(argv[++i]);
        } else if (a == "--seconds" && more) {
            o.seconds = atof(argv[++i]);
        } else if (a == "--stats") {
            o.stats = 1;
        } else {
            return 0;
        }
    }
    return o.port >= -1 && o.port <= 65535 && o.seconds >= 0.0 && !o.name.empty();
}

// Every message of the log on standard output, a line each.
class OutputSink final : public KwLogSink
{
public:
    void Write(const KwLogMessage &message) override
    {
        if (message.level < KWLOG_INFO) {
            return;
        }
        char text[KWLOG_TEXT_SIZE];
        KwLogFormatMessage(text, sizeof(text), message);
        const size_t n = strlen(text);
        fputs(text, stdout);
        if (n == 0 || text[n - 1] != '\n') {
            fputc('\n', stdout);
        }
    }
};

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

int LoadConfig(AvNetworkConfig &config, const Options &o)
{
    if (!o.config.empty()) {
        return config.Load(o.config.c_str());
    }
    if (FILE *fp = fopen("config/network.cfg", "r")) {
        fclose(fp);
        return config.Load("config/network.cfg");
    }
    return 1;
}

// The figures of one second of frames.
struct Second
{
    int frames = 0;
    double busy = 0.0, worstBusy = 0.0, worstFrame = 0.0;

    void Add(double busyTime, double frameTime)
    {
        ++frames;
        busy += busyTime;
        worstBusy = busyTime > worstBusy ? busyTime : worstBusy;
        worstFrame = frameTime > worstFrame ? frameTime : worstFrame;
    }
};

void PrintSecond(int second, const Second &s, AvSocketServer &server)
{
    int clients = 0, unsent = 0;
    for (int slot = 0; slot < AVSERVER_SLOTS; ++slot) {
        clients += server.IsLoggedOn(slot);
        unsent += server.GetUnsent(slot);
    }
    printf("stats second=%d frames=%d busy_ms=%.2f worst_busy_ms=%.2f worst_frame_ms=%.2f clients=%d waiting=%d "
           "unsent=%d rss_mb=%.1f\n",
           second, s.frames, 1000.0 * s.busy / (s.frames > 0 ? s.frames : 1), 1000.0 * s.worstBusy,
           1000.0 * s.worstFrame, clients, server.CountWaiting(), unsent, AvResidentMegabytes(getpid()));
}

// The frames until a stop, each started on the 25 ms beat; a frame that
// ran late moves the beat rather than crowding the next ones in.
void Serve(AvServerModeState &mode, const Options &o)
{
    const double start = Now();
    double last = start, beat = start;
    Second second;
    int seconds = 0;
    while (stopRequested == 0 && (o.seconds <= 0.0 || last - start < o.seconds)) {
        const double t = Now();
        if (mode.Step(t - last) != 1) {
            break;
        }
        const double done = Now();
        second.Add(done - t, t - last);
        last = t;
        if (o.stats == 1 && done - start >= seconds + 1) {
            PrintSecond(++seconds, second, mode.GetServer());
            second = Second();
        }
        beat = beat + kFramePeriod > done ? beat + kFramePeriod : done;
        usleep((useconds_t)((beat - done) * 1e6));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    Options o;
    if (ParseOptions(o, argc, argv) != 1) {
        fprintf(stderr, "usage: netserver [--data FOLDER] [--config FILE] [--field NAME] [--name NAME] [--port N] "
                        "[--seconds S] [--stats]\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    static OutputSink sink;
    KwSetLogSink(&sink);
    KwPrintf console;  // the server mode's console menu: nobody reads it here
    console.outputEnabled = 0;
    console.SetCurrent();
    signal(SIGINT, RequestStop);
    signal(SIGTERM, RequestStop);
    AvInstallAutopilots();
    AvWorld world;
    AvNetworkConfig config;
    if (AvMatrixLoadWorld(world, o.data.c_str(), "netserver") != 1 || LoadConfig(config, o) != 1) {
        return 1;
    }
    if (o.port >= 0) {
        config.port = o.port;
    }
    world.PrepareSimulation();
    AvSimulation &sim = *world.GetSimulation();
    sim.LoadFlightConfig("config/flight.cfg");
    int result = 1;
    {
        AvServerModeState mode(sim, o.name.c_str(), config);
        if (mode.Start(o.field.empty() ? nullptr : o.field.c_str()) == 1) {
            printf("netserver: serving %s on port %d\n", o.field.empty() ? config.defaultField : o.field.c_str(),
                   config.port);
            Serve(mode, o);
            result = 0;
        } else {
            fprintf(stderr, "netserver: cannot serve on port %d\n", config.port);
        }
        mode.Finish();
    }
    world.TerminateSimulation();
    printf("netserver: stopped\n");
    return result;
}
