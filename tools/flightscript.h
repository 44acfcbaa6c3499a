#ifndef TOOLS_FLIGHTSCRIPT_H
#define TOOLS_FLIGHTSCRIPT_H

// The flight program's script: what a scripted flight presses, holds and
// looks at, at given seconds of simulated time. One event a line, times
// never going back:
//
//   REM take off from the runway, then the autopilot
//   0.5  KEY B          press the key (AVKEY keyword) once
//   0.5  KEY Q 20       press it twenty times in one step
//   21   HOLD DOWN      hold it until RELEASE
//   25   RELEASE DOWN
//   30   SHOT takeoff   save the picture as <shots>/takeoff.png
//   30   CHECK PANEL    check the picture: PANEL (the dials where the panel
//                       puts them), RADAR (the contacts where the other
//                       airplanes are), SIGHT (the gun's lead circle)
//   40   PLACE 1 700    traffic airplane 1 to 700 m ahead of the player,
//                       at its height, heading and speed
//   60   QUIT           ESC twice
//
// Blank lines and REM lines are passed over. A line that is not understood
// (an unknown word or key, a time out of order or beyond an hour, a count
// outside 1 to 100, a picture name that is not 1 to 32 letters, digits, "_"
// or "-", an airplane outside 1 to 8 or a distance beyond 20 km) is
// reported with the file and line, and the script is refused.

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/kwreadtext.h"
#include "world/input/avcontrolnames.h"

enum FlightScriptKind { FLIGHTSCRIPT_KEY, FLIGHTSCRIPT_HOLD, FLIGHTSCRIPT_RELEASE, FLIGHTSCRIPT_SHOT,
                        FLIGHTSCRIPT_CHECK, FLIGHTSCRIPT_PLACE, FLIGHTSCRIPT_QUIT };
enum FlightScriptCheck { FLIGHTCHECK_PANEL, FLIGHTCHECK_RADAR, FLIGHTCHECK_SIGHT };

struct FlightScriptEvent
{
    double time = 0.0;
    int kind = FLIGHTSCRIPT_KEY;
    int key = 0, count = 1;   // KEY, HOLD, RELEASE
    std::string name;          // SHOT
    int check = 0;             // CHECK
    int airplane = 0;          // PLACE, 1 to 8
    double distance = 0.0;     // PLACE, m
};

inline int FlightScriptName(const char *w)
{
    const size_t n = strlen(w);
    if (n < 1 || n > 32) {
        return 0;
    }
    for (size_t i = 0; i < n; ++i) {
        const char c = w[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            return 0;
        }
    }
    return 1;
}

// One line's event; 0 for a line that is not understood.
inline int FlightScriptLine(FlightScriptEvent &e, const KwLineWords &w, double previous)
{
    static const char *const kinds[] = {"KEY", "HOLD", "RELEASE", "SHOT", "CHECK", "PLACE", "QUIT"};
    static const char *const checks[] = {"PANEL", "RADAR", "SIGHT"};
    e = FlightScriptEvent();
    e.time = w.Count() >= 2 ? KwReadReal(w.Word(0)) : -1.0;
    if (e.time < previous || e.time > 3600.0) {
        return 0;
    }
    e.kind = -1;
    for (int i = 0; i < 7; ++i) {
        e.kind = w.Is(1, kinds[i]) ? i : e.kind;
    }
    switch (e.kind) {
    case FLIGHTSCRIPT_KEY:
    case FLIGHTSCRIPT_HOLD:
    case FLIGHTSCRIPT_RELEASE:
        e.key = AvGetKeyCode(w.Word(2));
        return e.key > 0 && (w.Count() < 4 || KwReadWholeNumber(e.count, w.Word(3), 1, 100) == 1);
    case FLIGHTSCRIPT_SHOT: e.name = w.Word(2); return FlightScriptName(w.Word(2));
    case FLIGHTSCRIPT_CHECK:
        e.check = -1;
        for (int i = 0; i < 3; ++i) {
            e.check = w.Is(2, checks[i]) ? i : e.check;
        }
        return e.check >= 0;
    case FLIGHTSCRIPT_PLACE:
        e.distance = KwReadReal(w.Word(3));
        return KwReadWholeNumber(e.airplane, w.Word(2), 1, 8) == 1 && e.distance >= 0.0 && e.distance <= 20000.0;
    case FLIGHTSCRIPT_QUIT: return 1;
    default: return 0;
    }
}

// The whole script; 0 (with one message naming the file and line) when a
// line is refused or the file cannot be read.
inline int FlightScriptRead(std::vector<FlightScriptEvent> &events, const char *path)
{
    events.clear();
    FILE *fp = KwOpenForReading(path, "r");
    if (fp == nullptr) {
        KwLog(KWLOG_ERROR, "Cannot read the flight script %s\n", path);
        return 0;
    }
    KwReadPlace place(path);
    KwString line;
    double previous = 0.0;
    int ok = 1;
    while (ok == 1 && KwReadDataLine(line, fp) != nullptr) {
        place.NextLine();
        const KwLineWords w(line.GetArray(), KwLineWords::KEEP_CASE);
        if (w.Count() == 0 || w.Is(0, "REM")) {
            continue;
        }
        FlightScriptEvent e;
        if (FlightScriptLine(e, w, previous) != 1) {
            KwReadError("Cannot understand: %s\n", line.GetArray());
            ok = 0;
            break;
        }
        previous = e.time;
        events.push_back(e);
    }
    fclose(fp);
    return ok;
}

#endif
