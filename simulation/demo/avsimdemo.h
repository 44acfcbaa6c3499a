#ifndef AVSIMDEMO_H
#define AVSIMDEMO_H

// AvSimDemo: the demonstrations: a flight that runs without a player while
// the camera changes among viewpoints on a timer of simulated time. The
// kinds differ in how they choose their viewpoints and in what ends them;
// every kind ends on a key press, at its end time and at its abort time,
// which a crash sets a few seconds ahead so that the crash can still be
// watched. It drives the stepper, chooses the camera's views, and hands the
// simulation itself only to the autopilots it asks for their carrier and
// to the spectator scenes' script (simulation/usercontrol/avautopilotorders.h).

#include "geometry/kwattitude.h"
#include "simulation/shared/avdemosetting.h"

class AvAirplane;
class AvGround;
class AvAutopilotSimulation;
class AvSimCamera;
class AvSimConditions;
class AvSimMessages;
class AvSimObjects;
class AvSimRecorder;
class AvSimStepper;
class AvSimulationAirshow;
struct AvCameraShot;

class AvSimDemo
{
public:
    AvSimDemo(AvAutopilotSimulation &pilots, AvSimStepper &stepper, AvSimObjects &objects, AvSimCamera &camera,
              AvSimConditions &conditions, AvSimMessages &messages, AvSimRecorder &recorder,
              AvSimulationAirshow &airshow);
    AvSimDemo(const AvSimDemo &) = delete;
    AvSimDemo &operator=(const AvSimDemo &) = delete;

    // Starts the demonstration of the setting on this filled flight: the end
    // time (none for null), the caption, the preparation, then the first
    // viewpoint of the kind. 1.
    int PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime);
    // One frame without a player: 1 while the demonstration goes on, 0 when
    // it is over (userBreak 1 when a key other than 60 ended it). The frame
    // is at most 0.1 s; records are erased unless keepRecords is 1.
    int DemoOneStep(AvDemoSetting &setting, int record, int keepRecords);
    // The whole demonstration on the calling thread, with the key presses
    // waiting before and after it dropped; the setting's userBreak.
    int RunDemo(AvDemoSetting &setting, const char *caption, double endTime, int record, int keepRecords);
    // A viewpoint of the landing kind, picked at random among the enabled
    // ones that suit the player's landing phase and show the landing
    // airplane (or among all of them when none does); 0 without a player.
    // A landing view that has not shown the airplane for 2 s of simulated
    // time is changed before its interval is up.
    int ChooseLandingDemoView(AvDemoSetting &setting);
    // The landing kind's candidate view modes into views (at most
    // AVDEMO_NUM_VIEW), pruned by the phase when the pilot lands (landing
    // 1); hasIls and hasOther tell whether an ILS ground object and an
    // airplane besides the player are there to look at. The count, never 0.
    static int ListLandingDemoViews(int views[AVDEMO_NUM_VIEW], const int flags[AVDEMO_NUM_VIEW], int landing,
                                    int hasIls, int hasOther, int phase);
    // The two airplanes a dogfight demonstration watches: the dogfighter of
    // the largest G limit and its opponent, in random order; 0 when there is
    // no dogfighter or no live enemy of it.
    int PickDogfightPair(AvAirplane *&first, AvAirplane *&second) const;
    // 1 unless an active airplane of IFF 0 and one of IFF 1 are both left.
    int IsDogfightOver() const;
    // A viewpoint of the spectator kind on one of the airplanes of slots 1
    // to 3 (those still flying first), among the enabled ones that suit
    // it; 0 when there is nothing to watch or no viewpoint is enabled.
    int ChooseSpectatorDemoView(AvDemoSetting &setting);
    // One step of the spectator scene's script; 0 when slot 1's airplane
    // is no longer active (keepRecords is not used).
    int RunSpectatorScene(AvDemoSetting &setting, int keepRecords);
    // 1 from the first demonstration step on.
    int IsDemonstration() const
    {
        return demonstration;
    }

private:
    AvAutopilotSimulation &pilots;
    AvSimStepper &stepper;
    AvSimObjects &objects;
    AvSimCamera &camera;
    AvSimConditions &conditions;
    AvSimMessages &messages;
    AvSimRecorder &recorder;
    AvSimulationAirshow &airshow;
    int demonstration = 0;
    double nextSightCheck = 0.0;  // s of simulated time
    double hiddenSince = -1.0;    // since when the landing view shows nothing; -1: it shows
    int announcedView = -1;       // the landing view last named on the console; -1: none yet

    // What a landing view looks with besides its mode: the ILS ground
    // object and its attitude, the view it follows and the side of the
    // spot plane.
    struct LandingView
    {
        AvGround *ils;
        KwAttitude ilsAttitude;
        int previous;
        double side;
    };
    struct LandingViewChoice
    {
        int mode;
        AvAirplane *other;
    };

    AvAirplane *PickOtherThanPlayer() const;
    LandingViewChoice ChooseShowingView(const int views[], int n, const LandingView &look);
    int LandingViewShows(int mode, const LandingView &look, AvAirplane *other);
    int ShotShowsPlayer(const AvCameraShot &shot) const;
    int LandingViewLost(const AvDemoSetting &setting, double t);
    void SayLandingDemoView(int mode, const AvGround *ils);
    void SetLandingDemoView(int mode, const LandingView &look, AvAirplane *other);
    int DemoViewChange(AvDemoSetting &setting, double t);
    int DemoEndTest(AvDemoSetting &setting, double t);
    int LandingDemoEndTest(AvDemoSetting &setting, double t);
    int AirshowDemoEndTest(AvDemoSetting &setting, double t);
    int ChooseDogfightPair(AvDemoSetting &setting);
    int ListSpectatorViews(const AvDemoSetting &setting, AvAirplane *target, int views[]);
};

#endif
