// The menu keys, choosers and chat line both network modes share.

#include "network/avnetmenu.h"

#include <string.h>

#include "core/kwconstants.h"
#include "core/kwprintf.h"
#include "geometry/kwcolor.h"
#include "simulation/world/avworld.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avconsole.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avdrawframe.h"
#include "world/seams/avnetworkwindows.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avwindow.h"

namespace {

const int kChooserX = 32, kChooserY = 32;

bool IsPrintable(int c)
{
    return c >= 0x20 && c < 0x7f;
}

}  // namespace

AvNetModeMenu::AvNetModeMenu(AvWorld &world, int window)
    : world(world), window(window), airplanes(AVNETMENU_ROWS), startPositions(AVNETMENU_ROWS)
{
}

void AvNetModeMenu::SetInput(AvChooserInput *input)
{
    source = input;
    airplanes.SetInput(input);
    startPositions.SetInput(input);
}

int AvNetModeMenu::TakeKey()
{
    int key = Input().PopKeyCode();
    // The window's command is taken even when a key was typed, so it cannot turn up a frame later.
    int command = avNetworkWindows.Get().TakeWindowCommand(window);
    return key != 0 ? key : command;
}

// Runs one frame of the current sub-state. The handlers change subState themselves, and the new
// one gets its first frame on the next call.
void AvNetModeMenu::ProcessNetworkMenuKey(int key, int fieldLoaded)
{
    switch (subState) {
    case AVNETMENU_MAIN: MainKey(key, fieldLoaded); break;
    case AVNETMENU_AIRPLANE: ChooserFrame(airplanes, key, 1); break;
    case AVNETMENU_START: ChooserFrame(startPositions, key, 0); break;
    case AVNETMENU_TYPING: TypeKey(key); break;
    default: subState = AVNETMENU_MAIN; break;
    }
    // This comes after the handler, so opening or leaving a chooser switches the console's own
    // drawing in the same frame.
    avConsole.Get().SetAutoDraw(subState == AVNETMENU_AIRPLANE || subState == AVNETMENU_START ? 0 : 1);
}

void AvNetModeMenu::MainKey(int key, int fieldLoaded)
{
    if (key == 0) {
        return;
    }
    // Another key between two ESC presses starts the count again, but frames without a key have
    // already returned and do not.
    if (key != AVKEY_ESC) {
        escapeCount = 0;
    } else if (++escapeCount == 1) {
        KwPrintf("Press ESC once more to confirm termination.\n");
    }
    if (key == AvLetterKey('A') && airplanes.GetCount() > 0) {
        subState = AVNETMENU_AIRPLANE;
        // The loading window belongs to the airplane chooser alone; ChooserFrame and LeaveChooser
        // close it again on the way out.
        AvOpenLoadingWindow(&airplanes);
    } else if (key == AvLetterKey('S') && fieldLoaded == 1 && startPositions.GetCount() > 0) {
        subState = AVNETMENU_START;
    } else if (key == AVKEY_F12) {
        subState = AVNETMENU_TYPING;
        line.Set(">");
        ShowLine();
    }
}

// The chooser leaves on SPACE, ESC, ENTER or its OK button; the start
// positions also when the chooser took the key.
void AvNetModeMenu::ChooserFrame(AvChooser &chooser, int key, int preview)
{
    AvProcessMessages();
    AvBeginFrame(preview == 1 ? KwColorGreyLevel(0.25) : KwRgbColor(0, 0, 0));
    if (preview == 1) {
        chooser.DrawAirplanePreview(world);
    }
    chooser.Draw(kChooserX, kChooserY);
    AvShowFrame();
    int left, middle, right, x, y;
    Input().GetMouseState(left, middle, right, x, y);
    int used = chooser.ProcessMouse(kChooserX, kChooserY, left, middle, right, x, y);
    used |= chooser.ProcessKey(key);
    bool leave = key == AVKEY_SPACE || key == AVKEY_ESC || key == AVKEY_ENTER;
    // A SPACE that the chooser used itself keeps the airplane chooser open, but closes the start
    // positions, where preview is 0.
    if (chooser.IsOkClicked() == 1 || (leave && (used == 0 || preview == 0))) {
        subState = AVNETMENU_MAIN;
        if (preview == 1) {
            AvCloseLoadingWindow();
        }
    }
    if (preview == 1) {
        // The step is 4 degrees a frame, so a full turn takes 90 frames.
        chooser.RotatePreview(4.0 * KW_PI / 180.0);
    }
}

void AvNetModeMenu::ShowLine()
{
    avConsole.Get().SetInputLine(line.GetArray());
    avConsole.Get().Draw();
}

// UP and DOWN step the last character through the printable ones, for
// keyboards whose keys type nothing.
void AvNetModeMenu::TypeKey(int key)
{
    if (key == 0) {
        return;
    }
    if (key == AVKEY_ESC) {
        subState = AVNETMENU_MAIN;
        line.Set("");
        ShowLine();
        return;
    }
    // The code below and TakeChatLine rely on the ">" at index 0, so an empty line gets it back
    // first.
    if (line.Strlen() == 0) {
        line.Set(">");
    }
    // n counts the ">" too: n > 1 means that something was typed, and neither backspace nor the
    // arrow keys can alter the mark.
    int n = line.Strlen();
    char *text = line.GetArray();
    if (key == AVKEY_BS && n > 1) {
        line.Set(n - 1, text);
    } else if ((key == AVKEY_UP || key == AVKEY_DOWN) && n > 1) {
        // After 'a', UP gives 'b'; after '~' it gives 0x7f, which is not printable, so the
        // character stays.
        int c = (unsigned char)text[n - 1] + (key == AVKEY_UP ? 1 : -1);
        if (IsPrintable(c)) {
            text[n - 1] = (char)c;
        }
    } else if (key != AVKEY_ENTER) {
        int c = Input().KeyToChar(key, Input().IsKeyDown(AVKEY_SHIFT));
        // n - 1 is the number of typed characters: the 80th is added at n = 80, and at n = 81
        // nothing more is.
        if (IsPrintable(c) && n - 1 < AVNETMENU_LINE_MAX) {
            char add[2] = {(char)c, 0};
            line.Append(add);
        }
    }
    ShowLine();
}

// TypeKey leaves ENTER alone, so the line is still whole here. An empty line returns "" and not
// null.
const char *AvNetModeMenu::TakeChatLine(int key)
{
    if (subState != AVNETMENU_TYPING || key != AVKEY_ENTER) {
        return nullptr;
    }
    // The text goes to chat before line is emptied; the returned pointer is into chat, which the
    // next line taken overwrites.
    chat.Set(line.Strlen() > 0 ? line.GetArray() + 1 : "");
    line.Set("");
    ShowLine();
    subState = AVNETMENU_MAIN;
    return chat.GetArray();
}

// Also ends typing, without emptying the line; F12 starts a new one anyway.
void AvNetModeMenu::LeaveChooser()
{
    if (subState == AVNETMENU_AIRPLANE) {
        AvCloseLoadingWindow();
    }
    subState = AVNETMENU_MAIN;
}
