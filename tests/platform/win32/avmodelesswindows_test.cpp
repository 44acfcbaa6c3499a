// The record-edit and weapon-loading windows beside the engine's main
// window under Wine: where they stand, what their buttons do, and that the
// keyboard stays with the main window.
#include <thread>

#include "platform/avdialogids.h"
#include "platform/win32/avdialogs.h"
#include "tests/platform/dialogs/dialogdriver.h"
#include "tests/platform/dialogs/dialogfixture.h"
#include "tests/support/testloading.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avmessagepump.h"
#include "world/weapons/avweapontype.h"

namespace {

// Opens the main window before each test. A constructor cannot use ASSERT macros, so the tests
// check main themselves before they go on.
class ModelessWindows : public aerotest::DialogTest
{
protected:
    ModelessWindows()
    {
        main = OpenMainWindow(700, 500);
    }
    // Runs before the destructor of DialogTest, which closes the main window, so the windows
    // beside it go first. A test may have closed its window already, or never opened it; closing
    // must bear both.
    ~ModelessWindows() override
    {
        AvCloseRecordEditWindow();
        AvCloseLoadingWindow();
    }
    // A button of a modeless window pressed: its message handled here, as
    // the engine's pump does while the simulation runs.
    static void Push(HWND window, int id)
    {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(window, id));
        AvProcessMessages();
    }
    // The windows paint through this thread's pump.
    static bool Drawn(HWND window, const char *name, int buttonId)
    {
        // About half a second of pumping. ShotIsDrawn sleeps on this same thread without handling
        // messages, so nothing is painted during its pauses and the drawing must be finished
        // before it is called.
        for (int i = 0; i < 50; i++) {
            AvProcessMessages();
            Sleep(10);
        }
        return aerotest::ShotIsDrawn(window, name, buttonId);
    }
    HWND main = nullptr;
};

// A replay without records: it notes the mode and time it is given. Start time 12, beginning 0 and
// end 100 differ, so the time tells which call came last. DeleteRecord counts its calls and
// reports success but leaves the time alone, so a changed time after a cut comes from the window's
// own call.
class Replay : public AvReplayControl
{
public:
    double now = 12.0;
    int mode = AVREPLAY_PLAY;
    int cuts = 0;
    void SetReplayMode(int m) override
    {
        mode = m;
    }
    void MoveReplayToBeginning() override
    {
        now = 0.0;
    }
    void MoveReplayToEnd() override
    {
        now = 100.0;
    }
    void SetReplayTime(const double &t) override
    {
        now = t;
    }
    double GetReplayTime() const override
    {
        return now;
    }
    int DeleteRecord(const double &, const double &) override
    {
        cuts++;
        return 1;
    }
};

TEST_F(ModelessWindows, TheRecordEditWindowWindsAndCutsTheReplay)
{
    ASSERT_NE(nullptr, main);
    Replay replay;
    ASSERT_EQ(1, avDialogSystem.Get().OpenRecordEditWindow(replay));
    HWND w = AvGetRecordEditWindow();
    ASSERT_NE(nullptr, w);
    RECT own{}, owner{};
    GetWindowRect(w, &own);
    GetWindowRect(main, &owner);
    EXPECT_EQ(owner.bottom - 8, own.bottom) << "its bottom just above the main window's";
    EXPECT_EQ("0.0", aerotest::Text(w, IDC_AVSTARTTIME));
    EXPECT_EQ(main, GetFocus()) << "the keyboard stays with the main window";
    EXPECT_TRUE(Drawn(w, "recordedit", IDC_AVCUT));

    Push(w, IDC_AVREPLAYVERYFASTREWIND);
    EXPECT_EQ(AVREPLAY_VERY_FAST_REWIND, replay.mode);
    EXPECT_EQ(main, GetFocus());
    // Takes the replay's current time, 12.0, into the start field, which showed 0.0 until now.
    Push(w, IDC_AVTAKESTART);
    EXPECT_EQ("12", aerotest::Text(w, IDC_AVSTARTTIME));
    SetDlgItemTextA(w, IDC_AVENDTIME, "20.5");
    // Reads the end time back from its edit field, moves the replay there and pauses it.
    Push(w, IDC_AVGOEND);
    EXPECT_EQ(20.5, replay.now);
    EXPECT_EQ(AVREPLAY_PAUSE, replay.mode);

    // A cut asks first: No leaves the records, Yes cuts.
    std::string question;
    // The question box keeps Push from returning until it is answered, so the answering thread
    // must be running before the press. It is joined before the question is compared, because that
    // thread writes the string.
    std::thread answer([&]() { question = aerotest::AnswerBox("", IDNO); });
    Push(w, IDC_AVCUT);
    answer.join();
    EXPECT_EQ("Delete 12.00 to 20.50?", question);
    EXPECT_EQ(0, replay.cuts);
    std::thread yes([&]() { aerotest::AnswerBox("", IDYES); });
    Push(w, IDC_AVCUT);
    yes.join();
    EXPECT_EQ(1, replay.cuts);
    // The replay stood at 20.5, the end of the span from 12 to 20.5; with the span gone, that
    // moment lies at 12.
    EXPECT_EQ(12.0, replay.now) << "at the end of the span: its start after the cut";

    AvCloseRecordEditWindow();
    EXPECT_EQ(nullptr, AvGetRecordEditWindow());
    EXPECT_FALSE(IsWindow(w));
    AvCloseRecordEditWindow();  // closed twice: harmless
}

// The window's outer right and top edges must meet the top right corner of the main window's
// client area, below any caption bar. A client area 600 wide whose corner is at screen position
// (50, 40) asks for right 650 and top 40.
void ExpectAtRightEdge(HWND main, HWND w)
{
    RECT client{}, own{};
    GetClientRect(main, &client);
    POINT corner = {client.right, 0};
    ClientToScreen(main, &corner);
    GetWindowRect(w, &own);
    EXPECT_EQ(corner.x, own.right);
    EXPECT_EQ(corner.y, own.top);
}

TEST_F(ModelessWindows, TheLoadingWindowShowsAndChangesTheLoading)
{
    ASSERT_NE(nullptr, main);
    aerotest::TestLoading loading;
    loading.counts[AVWEAPON_ROCKET] = 0;
    // Close enough to full that a single press is expected to end at 100%.
    loading.fuel = 97;
    ASSERT_EQ(1, AvOpenLoadingWindow(&loading));
    EXPECT_EQ(1, AvIsLoadingWindowOpen());
    HWND w = AvGetLoadingWindow();
    ASSERT_NE(nullptr, w);
    ExpectAtRightEdge(main, w);
    EXPECT_EQ(main, GetFocus());
    EXPECT_EQ("2", aerotest::Text(w, IDC_AVLOADAIM9));
    // The dash and disabled buttons mark weapons that cannot be loaded, unlike the rockets, whose
    // count of 0 can still be raised. The count labels are reached by adding to the first one's
    // id, which relies on the ids being consecutive.
    EXPECT_EQ("-", aerotest::Text(w, IDC_AVLOADAIM9 + 3)) << "no bombs";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_AVLOADB500MORE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_AVLOADB250LESS)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_AVLOADROCKETMORE)));
    EXPECT_EQ("97%", aerotest::Text(w, IDC_AVFUELTEXT));
    EXPECT_EQ("Unloaded", aerotest::Text(w, IDC_AVSMOKETEXT));
    EXPECT_TRUE(Drawn(w, "loading", IDC_AVLOADAIM9MORE));

    Push(w, IDC_AVLOADAIM9MORE);
    Push(w, IDC_AVLOADROCKETMORE);
    Push(w, IDC_AVFUELMORE);
    Push(w, IDC_AVSMOKELOAD);
    EXPECT_EQ("3", aerotest::Text(w, IDC_AVLOADAIM9));
    EXPECT_EQ("100", aerotest::Text(w, IDC_AVLOADAIM9 + 5)) << "rockets a hundred at a press";
    EXPECT_EQ("100%", aerotest::Text(w, IDC_AVFUELTEXT));
    EXPECT_EQ("Loaded", aerotest::Text(w, IDC_AVSMOKETEXT));
    EXPECT_EQ(main, GetFocus());

    loading.counts[AVWEAPON_AIM9] = 0;  // the chooser changed the airplane
    // The label showed 3 after the press; the update must bring it to the count set from outside.
    AvUpdateLoadingWindow(&loading);
    EXPECT_EQ("0", aerotest::Text(w, IDC_AVLOADAIM9));

    // Nothing is called on the loading window here: it must follow the main window's new right
    // edge by itself.
    SetWindowPos(main, nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER);
    AvProcessMessages();
    ExpectAtRightEdge(main, w);

    AvCloseLoadingWindow();
    EXPECT_EQ(0, AvIsLoadingWindowOpen());
    EXPECT_FALSE(IsWindow(w));
    // Closing again must be harmless, as the fixture's destructor will do it once more.
    AvCloseLoadingWindow();
    AvUpdateLoadingWindow(&loading);  // nothing while closed
}

}  // namespace
