// The world's full-window choosers: a chooser loop over AvChooser, filled
// with fields, start positions or airplanes and preselected from the flight
// options or the caller's default.

#include <stdio.h>
#include <string.h>

#include "simulation/chooser/avchooser.h"
#include "simulation/world/avworld.h"
#include "simulation/world/avworldoperations.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avdrawframe.h"
#include "world/data/avflightconfig.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avwindow.h"

namespace {

// RunWorldChooser compares these with what PopKeyCode returns. Zero is not among them because
// DrainKeys reads it as no key waiting.
enum { CHOOSE_KEY_SPACE = 1, CHOOSE_KEY_ESC = 38, CHOOSE_KEY_ENTER = 57 };
enum { PREVIEW_NONE = 0, PREVIEW_FIELD = 1, PREVIEW_AIRPLANE = 2 };
enum { CHOOSER_PAGE = 16, LIST_X = 32, LIST_Y = 32 };

const char *const flightOptions = "config/flight.cfg";

// snprintf cuts a long name to fit and still terminates it: with size 4, "ABCDE" arrives as "ABC".
// A null name or a size of zero or less copies nothing, yet the chooser still answers 1, so a
// caller may ask only whether something was chosen.
void CopyName(char *name, int size, const char *chosen)
{
    if (name != nullptr && size > 0) {
        snprintf(name, (size_t)size, "%s", chosen);
    }
}

}  // namespace

namespace {

// Frames until a choice (1, the name copied) or ESC (0). Input the chooser
// used (a search line taking ESC or ENTER, a click in the list) never ends
// the loop, and an accepting key or click counts only while an entry is
// chosen.
int RunWorldChooser(AvWorld &world, AvChooserInput *chooserInput, AvChooser &chooser, int preview, char *name,
                    int size)
{
    AvChooserInput platformInput;
    // The chooser and this loop must read the same input object, so the choice between the
    // caller's and the local one is made once here and used through the reference.
    AvChooserInput &input = chooserInput != nullptr ? *chooserInput : platformInput;
    chooser.SetInput(&input);
    for (;;) {
        AvProcessMessages();
        AvBeginFrame(KwColorGreyLevel(0.25));
        if (preview == PREVIEW_FIELD) {
            chooser.DrawFieldPreview(world);
        } else if (preview == PREVIEW_AIRPLANE) {
            chooser.DrawAirplanePreview(world);
        }
        chooser.Draw(LIST_X, LIST_Y);
        AvShowFrame();
        // One key is taken per frame, so keys that queue up are handled one by one over the
        // following frames.
        const int key = input.PopKeyCode();
        int left, middle, right, x, y;
        input.GetMouseState(left, middle, right, x, y);
        // The position must be the one given to Draw, or clicks would hit other entries than those
        // seen. Mouse and key are both processed before either result is tested, so neither is
        // lost when they come in the same frame.
        const int mouseUsed = chooser.ProcessMouse(LIST_X, LIST_Y, left, middle, right, x, y);
        const int keyUsed = chooser.ProcessKey(key);
        // The loading window shows the chooser's airplane, so it is refreshed only in frames where
        // the chooser used some input.
        if (preview == PREVIEW_AIRPLANE && (mouseUsed == 1 || keyUsed == 1)) {
            AvUpdateLoadingWindow(&chooser);
        }
        if (mouseUsed == 0 && keyUsed == 0) {
            // An accepting key with no entry chosen falls through and the loop goes on; only ESC
            // leaves without a choice.
            const int accept = key == CHOOSE_KEY_ENTER || key == CHOOSE_KEY_SPACE || chooser.IsOkClicked() == 1;
            if (accept && chooser.IsChosen() == 1) {
                CopyName(name, size, chooser.GetChosenName());
                return 1;
            }
            if (key == CHOOSE_KEY_ESC) {
                return 0;
            }
        }
        AvSleep(25);
        if (preview == PREVIEW_AIRPLANE) {
            // The turn is per frame, not per elapsed time, so the sleep above also sets how fast
            // the preview rotates.
            chooser.RotatePreview(0.035);
        }
    }
}

// Throws away keys pressed before the chooser appeared; otherwise the ENTER that led here could
// accept the preselected entry in the first frame. Messages are processed first so that key events
// still pending reach the queue before it is emptied.
void DrainKeys(AvChooserInput *input)
{
    AvChooserInput platformInput;
    AvChooserInput &from = input != nullptr ? *input : platformInput;
    AvProcessMessages();
    while (from.PopKeyCode() != 0) {
    }
}

}  // namespace

int AvChooseField(AvWorld &world, AvChooserInput *chooserInput, char *name, int size)
{
    AvHideMenuBar();
    AvChooser chooser(CHOOSER_PAGE);
    DrainKeys(chooserInput);
    chooser.SetFieldList(world);
    AvFlightConfig config;
    config.Load(flightOptions);
    // The list must be filled before this, since the name is looked up among its entries.
    chooser.SelectByName(config.defaultField);
    const int chosen = RunWorldChooser(world, chooserInput, chooser, PREVIEW_FIELD, name, size);
    AvShowMenuBar();
    return chosen;
}

int AvChooseStartPosition(AvWorld &world, AvChooserInput *chooserInput, char *name, int size,
                          const char *fieldName)
{
    AvHideMenuBar();
    AvChooser chooser(CHOOSER_PAGE);
    DrainKeys(chooserInput);
    chooser.SetStartPositionList(world, fieldName);
    AvFlightConfig config;
    config.Load(flightOptions);
    // The default start position belongs to the default field, so it is preselected only when that
    // field is the one asked for. On another field an entry of the same name would be a different
    // place.
    if (fieldName != nullptr && strcmp(fieldName, config.defaultField) == 0) {
        chooser.SelectByName(config.defaultStartPosition);
    }
    const int chosen = RunWorldChooser(world, chooserInput, chooser, PREVIEW_NONE, name, size);
    AvShowMenuBar();
    return chosen;
}

// On ESC the loading, smoke and fuel arguments keep the caller's values; they are written only
// after an accepted choice. The permissions are set before the airplanes are listed and one is
// selected, and the weapon count is updated once the selection stands.
int AvChooseAirplane(AvWorld &world, AvChooserInput *chooserInput, char *name, int size, KwArray<int> &loading,
                     int &smoke, int &fuel, const char *defaultName, int allowAAM, int allowAGM, int allowBomb,
                     int allowRocket)
{
    AvHideMenuBar();
    AvChooser chooser(CHOOSER_PAGE);
    chooser.SetPermissions(allowAAM, allowAGM, allowBomb, allowRocket);
    chooser.SetAirplaneList(world);
    chooser.SelectByName(defaultName != nullptr ? defaultName : "");
    chooser.UpdateWeaponCount();
    DrainKeys(chooserInput);
    // The window is given the address of a local chooser, so it has to be closed before this
    // function returns, on the ESC path as well.
    AvOpenLoadingWindow(&chooser);
    const int chosen = RunWorldChooser(world, chooserInput, chooser, PREVIEW_AIRPLANE, name, size);
    if (chosen == 1) {
        loading = chooser.GetWeaponLoading();
        smoke = chooser.GetSmokeLoaded();
        fuel = chooser.GetFuelPercent();
    }
    AvCloseLoadingWindow();
    AvProcessMessages();
    AvShowMenuBar();
    AvProcessMessages();
    return chosen;
}
