// The status windows of network play beside the engine's main window under
// Wine: what their buttons leave in the mailbox, what their controls change
// in the fields they share with the loop, and the arming of the stop and
// revive buttons for one click.

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/win32/avnetworkwindows.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avmessagepump.h"
#include "world/seams/avnetworkwindows.h"

namespace {

class NetworkWindows : public aerotest::DialogTest
{
protected:
    NetworkWindows()
    {
        OpenMainWindow(700, 500);
        fields.port = 7915;
    }
    // The status windows were given a pointer to fields, so they are closed here, before that
    // member is destroyed.
    ~NetworkWindows() override
    {
        AvCloseServerStatusWindow();
        AvCloseClientStatusWindow();
    }
    static void Push(int index, int id)
    {
        HWND w = AvGetStatusWindow(index);
        HWND control = GetDlgItem(w, id);
        // The mask leaves the kind of button from among the other style bits. Auto check boxes and
        // radio buttons change their own mark when clicked, so they get the click themselves and
        // notify the window. For other buttons the notification goes straight to the window, even
        // when the button is disabled, so the rows pressing an unarmed button test the window's
        // own handling and not just the greyed control.
        const LONG kind = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
        if (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON) {
            SendMessageA(control, BM_CLICK, 0, 0);  // checks it as a click does
        } else {
            SendMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)control);
        }
        AvProcessMessages();
    }
    AvNetStatusFields fields;
};

// One row: the buttons pressed in order, the key then expected in the mailbox (0 for none) and a
// check of the shared fields.
struct Clicks
{
    const char *name;
    int window;
    std::vector<int> ids;
    int mailbox;
    std::function<bool(const AvNetStatusFields &)> fieldsAfter;
};

TEST_F(NetworkWindows, ButtonsLeaveTheirKeysAndControlsSetTheFields)
{
    auto untouched = [](const AvNetStatusFields &f) { return f.changed == 0 && f.stop == 0; };
    // Rows with 1202 or 1206 arm the button pressed after it. In {1202, 1190, 1205} the press
    // between uses up the arming, so the mailbox keeps the A left by 1190 and no R replaces it.
    const Clicks rows[] = {
        {"join", AVNETWINDOW_SERVER, {1192}, AvLetterKey('J'), untouched},
        {"a newer press replaces the older", AVNETWINDOW_SERVER, {1190, 1194}, AvLetterKey('L'), untouched},
        {"revive once armed", AVNETWINDOW_SERVER, {1202, 1205}, AvLetterKey('R'), untouched},
        {"the arming lasts one click", AVNETWINDOW_SERVER, {1202, 1190, 1205}, AvLetterKey('A'), untouched},
        {"stop once armed", AVNETWINDOW_SERVER, {1206, 1207}, 0,
         [](const AvNetStatusFields &f) { return f.stop == 1; }},
        {"stop unarmed does nothing", AVNETWINDOW_SERVER, {1207}, 0, untouched},
        {"the third IFF", AVNETWINDOW_SERVER, {1188}, 0,
         [](const AvNetStatusFields &f) { return f.iff == 2 && f.changed == 1; }},
        {"lock and join-lock", AVNETWINDOW_SERVER, {1196, 1197}, 0,
         [](const AvNetStatusFields &f) { return f.locked == 1 && f.joinLocked == 1 && f.changed == 1; }},
        {"chat off", AVNETWINDOW_SERVER, {1163}, 0,
         [](const AvNetStatusFields &f) { return f.disableChat == 1; }},
        {"the client's observer button", AVNETWINDOW_CLIENT, {1198}, AvLetterKey('V'), untouched},
        {"the client's stop", AVNETWINDOW_CLIENT, {1206, 1207}, 0,
         [](const AvNetStatusFields &f) { return f.stop == 1; }},
    };
    for (const Clicks &row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh fields and a newly opened window for each row, so that no mark or arming carries
        // over from the row before.
        fields = AvNetStatusFields();
        fields.port = 7915;
        ASSERT_EQ(1, avNetworkWindows.Get().OpenStatusWindow(row.window, &fields));
        // Nothing may be waiting from an earlier row, or the key taken below could be an old one.
        EXPECT_EQ(0, avNetworkWindows.Get().TakeWindowCommand(row.window));
        for (int id : row.ids) {
            Push(row.window, id);
        }
        // Taking a command also empties the mailbox, hence the 0 on the second call.
        EXPECT_EQ(row.mailbox, avNetworkWindows.Get().TakeWindowCommand(row.window));
        EXPECT_EQ(0, avNetworkWindows.Get().TakeWindowCommand(row.window));  // taken once
        EXPECT_TRUE(row.fieldsAfter(fields));
        avNetworkWindows.Get().CloseStatusWindow(row.window);
        EXPECT_EQ(0, avNetworkWindows.Get().IsStatusWindowOpen(row.window));
    }
}

TEST_F(NetworkWindows, TheServerWindowShowsThePortAndStandsAtTheMainWindowsRightEdge)
{
    ASSERT_EQ(1, AvOpenServerStatusWindow(&fields));
    HWND w = AvGetStatusWindow(AVNETWINDOW_SERVER);
    char text[32] = "";
    GetDlgItemTextA(w, 1203, text, sizeof(text));
    EXPECT_STREQ("7915", text);
    RECT own, main;
    GetWindowRect(w, &own);
    GetWindowRect(AvGetMainWindow(), &main);
    // Compared with the main window's outer rectangle, frame included, not with its client area.
    EXPECT_EQ(main.right, own.right);
    EXPECT_EQ(main.top, own.top);
    // Both start disabled, as neither has been armed yet by 1206 or 1202.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, 1207)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, 1205)));
}

}  // namespace
