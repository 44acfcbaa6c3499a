// The menu both network modes share: where a frame's key comes from, and
// the chat line typed on the console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/avnetmenu.h"
#include "simulation/chooser/avchooserscript.h"
#include "simulation/world/avworld.h"
#include "world/input/avcontrolnames.h"
#include "world/seams/avnetworkwindows.h"

namespace {

// A status window whose mailbox a test fills.
class Mailbox : public AvNetworkWindows
{
public:
    int code = 0;
    int TakeWindowCommand(int) override
    {
        int c = code;
        code = 0;
        return c;
    }
};

class NetMenu : public ::testing::Test
{
protected:
    NetMenu() : menu(world, AVNETWINDOW_CLIENT)
    {
        saved = avNetworkWindows.Set(&mailbox);
        menu.SetInput(&typed);
    }
    ~NetMenu() override
    {
        avNetworkWindows.Set(saved);
    }
    // The keys, one a frame; the chat line ENTER gave, or "".
    std::string Type(const std::vector<int> &keys)
    {
        std::string chat;
        for (int k : keys) {
            typed.keys.push_back(k);
            int key = menu.TakeKey();
            menu.ProcessNetworkMenuKey(key, 1);
            if (const char *line = menu.TakeChatLine(key)) {
                chat = line;
            }
        }
        return chat;
    }
    AvWorld world;
    AvScriptedKeys typed;
    Mailbox mailbox;
    AvNetworkWindows *saved = nullptr;
    AvNetModeMenu menu;
};

TEST_F(NetMenu, ATypedKeyWinsOverTheWindowsCommandWhichIsDropped)
{
    mailbox.code = AvLetterKey('J');
    typed.keys.push_back(AvLetterKey('L'));
    EXPECT_EQ(AvLetterKey('L'), menu.TakeKey());
    EXPECT_EQ(0, menu.TakeKey());  // the window's J is gone
    mailbox.code = AvLetterKey('V');
    EXPECT_EQ(AvLetterKey('V'), menu.TakeKey());
}

TEST_F(NetMenu, TheChatLineIsTypedAfterItsMark)
{
    struct Case
    {
        const char *name;
        std::vector<int> keys;
        const char *chat;
    } cases[] = {
        {"a word", {AVKEY_F12, AvLetterKey('H'), AvLetterKey('I'), AVKEY_ENTER}, "hi"},
        {"backspace", {AVKEY_F12, AvLetterKey('H'), AvLetterKey('X'), AVKEY_BS, AvLetterKey('I'), AVKEY_ENTER}, "hi"},
        {"backspace stops at the mark", {AVKEY_F12, AVKEY_BS, AVKEY_BS, AvLetterKey('O'), AVKEY_ENTER}, "o"},
        {"up and down step the last character",
         {AVKEY_F12, AvLetterKey('A'), AVKEY_UP, AVKEY_UP, AVKEY_DOWN, AVKEY_ENTER},
         "b"},
        {"escape forgets the line", {AVKEY_F12, AvLetterKey('A'), AVKEY_ESC, AVKEY_ENTER}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(c.chat), Type(c.keys));
        EXPECT_EQ(AVNETMENU_MAIN, menu.GetSubState());
    }
}

TEST_F(NetMenu, TheChatLineHoldsEightyCharacters)
{
    std::vector<int> keys = {AVKEY_F12};
    keys.insert(keys.end(), 100, AvLetterKey('Z'));
    keys.push_back(AVKEY_ENTER);
    EXPECT_EQ(std::string(AVNETMENU_LINE_MAX, 'z'), Type(keys));
}

TEST_F(NetMenu, EscapeTwiceInARowEnds)
{
    Type({AVKEY_ESC, AvLetterKey('X'), AVKEY_ESC});
    EXPECT_EQ(1, menu.GetEscapeCount());
    Type({AVKEY_ESC});
    EXPECT_EQ(2, menu.GetEscapeCount());
}

}  // namespace

#include "network/avnetworkconfig.h"
#include "network/avnetworkplay.h"
#include "simulation/avnetworkmodes.h"
#include "tests/support/testfolder.h"

namespace {

// The world hands its network modes to the installed network play, and
// does nothing without a simulation or when the start dialog is cancelled.
TEST(NetworkPlay, TheWorldsModesReachTheInstalledPlay)
{
    AvWorld world;
    AvNetworkConfig config;
    AvNetworkModes *saved = avNetworkModes.Set(nullptr);
    avNetworkModes.Set(saved);
    EXPECT_EQ(0, world.RunServerMode("pilot", "SAMPLE_FIELD", config));  // no simulation
    AvInstallNetworkPlay();
    world.PrepareSimulation();
    aerotest::ScratchFolder folder("netplay");
    KwString user, host;
    EXPECT_EQ(0, AvAskHostAndUserName(user, host, "pilot", "127.0.0.1", folder.File("history.txt").c_str()));
    EXPECT_STREQ("", user.GetArray());
    world.AskAndRunClientMode(config);  // the dialog of a program without windows is cancelled
    EXPECT_FALSE(folder.Exists("history.txt"));
    avNetworkModes.Set(saved);
}

}  // namespace
