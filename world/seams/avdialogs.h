#ifndef AVDIALOGS_H
#define AVDIALOGS_H

// The engine's interactive dialogs as platform-free code sees them: file
// dialogs and small input boxes, the new-flight, field-and-wingmen,
// dogfight, intercept and weather set-ups, the option, About and
// control-assignment dialogs, the joystick notice, and the two modeless
// windows beside the main window (the record-edit window of a replay and
// the weapon-loading window of the airplane chooser).
//
// The platform layer implements AvDialogSystem and installs it into the
// slot before main runs (core/kwinterfaceslot.h). The Windows layer shows
// the dialogs, modal and owned by the main window unless said otherwise;
// the null layer records each call in its call log and answers as the
// base does. The base, for a program without a platform layer, shows
// nothing: every question is cancelled (0, outputs untouched unless said
// otherwise) and no window opens, so a headless run never waits for a user.
//
// The free functions below are the names the engine calls; each forwards to
// the installed dialog system. All calls run on the thread that owns the
// main window. What a dialog takes from the world it reads through plain
// records and the small interfaces declared here, which the layers above
// implement.

#include "core/kwinterfaceslot.h"
#include "core/kwstring.h"
#include "world/seams/avdogfightchoice.h"
#include "world/seams/avreplaymode.h"

class AvNewFlightDialogState;
class AvTemplateCatalog;

// ---- what the dialogs read and change -------------------------------------

// The weapon loading of the airplane chooser, which the weapon-loading
// window shows and changes (simulation/chooser/avchooser.h implements it). Kinds are
// AVWEAPON_ kinds (world/weapons/avweapontype.h).
class AvLoadingSelection
{
public:
    // 1 when the chosen airplane may carry the kind.
    virtual int IsLoadingAllowed(int kind) const = 0;
    virtual int GetLoadedCount(int kind) const = 0;
    // More (change > 0) or fewer of the kind; the airplane decides what fits.
    virtual void ChangeLoading(int kind, int change) = 0;
    virtual int GetSmokeLoaded() const = 0;
    virtual void SetSmokeLoaded(int loaded) = 0;
    virtual int GetFuelPercent() const = 0;
    virtual void SetFuelPercent(int percent) = 0;  // kept within 0 and 100

protected:
    ~AvLoadingSelection() = default;
};

// The replay that the record-edit window plays, winds and cuts.
class AvReplayControl
{
public:
    virtual void SetReplayMode(int mode) = 0;  // an AVREPLAY_ mode (world/seams/avreplaymode.h)
    virtual void MoveReplayToBeginning() = 0;  // the first record time
    virtual void MoveReplayToEnd() = 0;        // the last recorded time
    virtual void SetReplayTime(const double &t) = 0;
    virtual double GetReplayTime() const = 0;  // the simulation time shown now
    virtual int DeleteRecord(const double &t0, const double &t1) = 0;

protected:
    ~AvReplayControl() = default;
};

// The intercept mission's options as its dialog edits them.
struct AvInterceptChoice
{
    int airCover = 0, stealth = 0, bomb = 1, heavyBomber = 0;
    int numWingman = 1, numAttacker = 3;
};

// The weather dialog's record.
struct AvWeatherChoice
{
    double windDirection = 0.0;  // radians
    double windSpeed = 0.0;      // m/s
    int night = 0;
    int fog = 0;
    double visibility = 20000.0;  // metres
};

// What one showing of the new-flight dialog ended with.
enum { AVNEWFLIGHT_CANCEL = 0, AVNEWFLIGHT_OK = 1, AVNEWFLIGHT_CHOOSE_AIRPLANE = 2 };

// ---- the dialogs -------------------------------------------------------------

class AvDialogSystem
{
public:
    // The system's open- and save-file dialogs for one pattern ("*.asn"):
    // 1 and the chosen path, or 0 and an empty path. The current folder is
    // the same afterwards. Title and default path may be null.
    virtual int OpenFileDialog(KwString &path, const char *title, const char *defaultPath, const char *pattern);
    virtual int SaveFileDialog(KwString &path, const char *title, const char *defaultPath, const char *pattern);
    // A number typed by the user, offered with the default: 1 and the
    // number, or 0 (the value untouched) on Cancel.
    virtual int AskNumber(double &value, double defaultValue);
    // A field chosen from the world's list: 1 and its name, or 0.
    virtual int ChooseFieldFromList(KwString &name, const AvTemplateCatalog &world);
    virtual void ShowJoystickNotice();

    // One showing of the new-flight dialog over the state: an AVNEWFLIGHT_
    // result, the state read back from the dialog unless cancelled.
    virtual int ShowNewFlightDialog(AvNewFlightDialogState &state, const AvTemplateCatalog &world,
                                    int wingmenAllowed, int environmentAllowed);
    // A field, 0 to 2 wingmen, their level (0 veteran, 1 ace, 2 top ace) and
    // whether air-to-air missiles are used: 1 with the answers, or 0.
    virtual int AskFieldAndWingmen(KwString &field, int &useMissiles, int &wingmen, int &level,
                                   const AvTemplateCatalog &world);
    // The dogfight set-up on the field: 1 when the set-up's SetUp accepted
    // a choice, 0 when the user cancelled.
    virtual int RunDogfightDialog(const AvTemplateCatalog &world, const char *field, AvDogfightSetup &setup);
    // The intercept options; the dialog has no Cancel: always 1.
    virtual int EditInterceptSettings(AvInterceptChoice &choice, int wingmenAllowed);
    // 1 with the weather changed, or 0 with it untouched.
    virtual int EditWeather(AvWeatherChoice &weather);
    // The program window's options, applied and saved on OK: 1, or 0.
    virtual int RunOptionDialog();
    virtual void RunAboutDialog();
    // The control assignment of "config/ctlassign.cfg", saved there on OK.
    virtual void RunControlAssignmentDialog();

    // The modeless record-edit window beside the main window, for the
    // replay given (kept until the window closes): 1 when it opened.
    virtual int OpenRecordEditWindow(AvReplayControl &replay);
    virtual void CloseRecordEditWindow();  // nothing while it is closed
    virtual int IsRecordEditWindowOpen();
    // The modeless weapon-loading window at the main window's right edge,
    // changing the selection given (kept until the window closes).
    virtual int OpenLoadingWindow(AvLoadingSelection &selection);
    virtual void UpdateLoadingWindow(const AvLoadingSelection &selection);  // nothing while closed
    virtual void CloseLoadingWindow();
    virtual int IsLoadingWindowOpen();

protected:
    ~AvDialogSystem() = default;
};

extern KwInterfaceSlot<AvDialogSystem> avDialogSystem;

inline int AvOpenFileDialogMain(KwString &path, const char *title, const char *defaultPath, const char *pattern)
{
    return avDialogSystem.Get().OpenFileDialog(path, title, defaultPath, pattern);
}
inline int AvSaveFileDialogMain(KwString &path, const char *title, const char *defaultPath, const char *pattern)
{
    return avDialogSystem.Get().SaveFileDialog(path, title, defaultPath, pattern);
}
inline int AvAskNumber(double &value, double defaultValue)
{
    return avDialogSystem.Get().AskNumber(value, defaultValue);
}
inline int AvChooseFieldFromList(KwString &name, const AvTemplateCatalog &world)
{
    return avDialogSystem.Get().ChooseFieldFromList(name, world);
}
inline void AvShowJoystickNotice()
{
    avDialogSystem.Get().ShowJoystickNotice();
}
inline int AvAskFieldAndWingmen(KwString &field, int &useMissiles, int &wingmen, int &level,
                                const AvTemplateCatalog &world)
{
    return avDialogSystem.Get().AskFieldAndWingmen(field, useMissiles, wingmen, level, world);
}
inline int AvEditWeather(AvWeatherChoice &weather)
{
    return avDialogSystem.Get().EditWeather(weather);
}
inline int AvRunOptionDialog()
{
    return avDialogSystem.Get().RunOptionDialog();
}
inline void AvRunAboutDialog()
{
    avDialogSystem.Get().RunAboutDialog();
}
inline void AvRunControlAssignmentDialog()
{
    avDialogSystem.Get().RunControlAssignmentDialog();
}
inline void AvCloseRecordEditWindow()
{
    avDialogSystem.Get().CloseRecordEditWindow();
}
// A null selection opens nothing.
inline int AvOpenLoadingWindow(AvLoadingSelection *selection)
{
    return selection != nullptr ? avDialogSystem.Get().OpenLoadingWindow(*selection) : 0;
}
inline void AvUpdateLoadingWindow(const AvLoadingSelection *selection)
{
    if (selection != nullptr) {
        avDialogSystem.Get().UpdateLoadingWindow(*selection);
    }
}
inline void AvCloseLoadingWindow()
{
    avDialogSystem.Get().CloseLoadingWindow();
}
inline int AvIsLoadingWindowOpen()
{
    return avDialogSystem.Get().IsLoadingWindowOpen();
}

#endif
