/*
 * Times demonstration frames and appends the results as text lines to a file named by the
 * environment. The two calls bracket a frame and share one set of figures: the first stamps the
 * start, the second adds the frame's time and writes a line when the demonstration is over.
 */
#include "screensaver/saverstats.h"

#include <stdio.h>
#include <stdlib.h>

#include <chrono>

namespace {

typedef std::chrono::steady_clock Clock;

// The named file; empty when the statistics are off. Read at every frame,
// which costs little beside a frame, so that a test can switch it.
const char *StatsPath()
{
    static char path[260];
    const char *named = getenv("AERODRIFT_STATS");
    // snprintf returns the full length it needed, so 260 or more means the path did not fit with
    // its terminator.
    if (named == nullptr || snprintf(path, sizeof(path), "%s", named) >= (int)sizeof(path)) {
        path[0] = '\0';  // a cut path would name another file
    }
    return path;
}

void Append(const char *line)
{
    FILE *f = fopen(StatsPath(), "a");
    if (f != nullptr) {
        fputs(line, f);
        fclose(f);
    }
}

struct DemoFigures {
    int firstDrawn = 0;
    long long frames = 0;
    Clock::time_point demoStart, frameStart;
    double inSteps = 0.0;
};
DemoFigures figures;

}  // namespace

void ScreenSaverStatsFrameBegins()
{
    if (StatsPath()[0] == '\0') {
        return;
    }
    figures.frameStart = Clock::now();
    // A count of 0 marks a demonstration's first frame, since the end call resets it after the
    // closing line.
    if (figures.frames == 0) {
        figures.demoStart = figures.frameStart;
        figures.inSteps = 0.0;
    }
}

void ScreenSaverStatsFrameEnds(int goesOn)
{
    if (StatsPath()[0] == '\0') {
        return;
    }
    const Clock::time_point now = Clock::now();
    ++figures.frames;
    figures.inSteps += std::chrono::duration<double>(now - figures.frameStart).count();
    char line[128];
    if (figures.firstDrawn == 0) {
        figures.firstDrawn = 1;
        // The epoch time needs the system clock; durations use the steady clock, which is never
        // set back.
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        snprintf(line, sizeof(line), "first-frame %lld\n",
                 (long long)std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
        Append(line);
    }
    if (goesOn != 1) {
        snprintf(line, sizeof(line), "demo %lld %.3f %.3f\n", figures.frames,
                 std::chrono::duration<double>(now - figures.demoStart).count(), figures.inSteps);
        Append(line);
        figures.frames = 0;
    }
}
