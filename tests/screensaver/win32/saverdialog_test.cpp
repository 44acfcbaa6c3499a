// The configuration dialog of the saver program, driven from outside as a
// user would: the program runs "/c" on a copy of the sample data folder and
// the test sets its controls, presses its buttons and reads back the files.

#include <windows.h>

#include <stdint.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screensaver/saverconfig.h"
#include "screensaver/win32/saverresource.h"
#include "tests/screensaver/savernames.h"
#include "tests/support/testdib.h"
#include "tests/support/testfolder.h"
#include "tools/sampledata/sdconfig.h"
#include "world/data/avflightconfig.h"

namespace fs = std::filesystem;

namespace {

const char *const kDialog = "Aerodrift Screensaver";

class SaverDialogTest : public testing::Test
{
protected:
    SaverDialogTest() : folder("saverdialog")
    {
        const fs::path build = fs::path("Z:" AERO_BINARY_DIR);
        fs::copy_file(build / "aerodrift.scr", folder.Path() / "aerodrift.scr");
        fs::copy(build / "aerodriftscsv", data(), fs::copy_options::recursive);
    }
    ~SaverDialogTest() override
    {
        if (process.hProcess != NULL) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 1);
                WaitForSingleObject(process.hProcess, 5000);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
    fs::path data() const
    {
        return folder.Path() / "aerodriftscsv";
    }

    // Starts the program with "/c" and waits for its dialog.
    HWND Start()
    {
        return Launch() ? WaitForWindow(kDialog) : NULL;
    }
    bool Launch()
    {
        std::string line = "\"" + (folder.Path() / "aerodrift.scr").string() + "\" /c";
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        return CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &process) != 0;
    }
    // A visible top-level window of the program with that caption, or null
    // after ten seconds.
    HWND WaitForWindow(const char *caption)
    {
        for (int i = 0; i < 200; ++i) {
            HWND w = FindWindowA(NULL, caption);
            DWORD pid = 0;
            if (w != NULL && GetWindowThreadProcessId(w, &pid) && pid == process.dwProcessId && IsWindowVisible(w)) {
                return w;
            }
            Sleep(50);
        }
        return NULL;
    }
    bool WaitForClose(HWND w)
    {
        for (int i = 0; i < 200 && IsWindow(w); ++i) {
            Sleep(50);
        }
        return !IsWindow(w);
    }
    // Presses a button of a dialog without waiting for what it opens.
    static void Press(HWND dialog, int id)
    {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
    }
    // Closes the message box that must have opened; its text.
    std::string DismissError(const char *caption = "Error")
    {
        HWND box = WaitForWindow(caption);
        if (box == NULL) {
            return "(no error box)";
        }
        char text[512] = "";
        for (HWND c = GetWindow(box, GW_CHILD); c != NULL; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = "";
            GetClassNameA(c, cls, sizeof(cls));
            if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(c, text, sizeof(text)) > 0) {
                break;
            }
        }
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitForClose(box);
        return text;
    }
    static void SetCheck(HWND dialog, int id, int on)
    {
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    static std::string Text(HWND dialog, int id)
    {
        char text[256] = "";
        GetDlgItemTextA(dialog, id, text, sizeof(text));
        return text;
    }
    int ExitCode()
    {
        if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        return (int)code;
    }

    aerotest::ScratchFolder folder;
    PROCESS_INFORMATION process = {};
};


// The entries of a list box wider than its text area (the client area
// beside the scroll bar, less the margin it draws its texts with), each with
// the width it needs.
std::vector<std::string> EntriesCut(HWND list)
{
    std::vector<std::string> cut;
    RECT rc;
    GetClientRect(list, &rc);
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(list, WM_GETFONT, 0, 0));
    const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        wchar_t text[256] = L"";
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) >= 256) {
            continue;
        }
        const int length = (int)SendMessageW(list, LB_GETTEXT, i, (LPARAM)text);
        SIZE size;
        GetTextExtentPoint32W(dc, text, length, &size);
        if (size.cx + 2 > rc.right) {
            char name[512];
            WideCharToMultiByte(CP_UTF8, 0, text, -1, name, sizeof(name), NULL, NULL);
            cut.push_back(std::string(name) + " needs " + std::to_string(size.cx + 2) + " of " +
                          std::to_string(rc.right));
        }
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return cut;
}

TEST_F(SaverDialogTest, ChosenValuesAreSavedAndReadBack)
{
    HWND dialog = Start();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("12.4", Text(dialog, IDC_VISIBILITY));  // 20 km in statute miles

    SetCheck(dialog, IDC_CARRIER, 0);
    SetCheck(dialog, IDC_FLARE, 0);
    SetCheck(dialog, IDC_SOUND, 1);
    SetCheck(dialog, IDC_DRAWORDNANCE, 1);
    SetCheck(dialog, IDC_FOG, 0);
    SetCheck(dialog, IDC_TEXTURE, 0);
    SetCheck(dialog, IDC_TRANSPARENCY, 0);
    SendDlgItemMessageA(dialog, IDC_ENVIRONMENT, CB_SETCURSEL, 3, 0);
    SendDlgItemMessageA(dialog, IDC_QUALITY, CB_SETCURSEL, 1, 0);
    SetDlgItemTextA(dialog, IDC_VISIBILITY, "5");
    SetDlgItemTextA(dialog, IDC_INTERVAL, "2");
    SetDlgItemTextA(dialog, IDC_RESOLUTIONX, "100");
    SetDlgItemTextA(dialog, IDC_RESOLUTIONY, "1024");
    // Leaving the width edit brings it into its bounds at once.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RESOLUTIONX, EN_KILLFOCUS),
                 (LPARAM)GetDlgItem(dialog, IDC_RESOLUTIONX));
    EXPECT_EQ("320", Text(dialog, IDC_RESOLUTIONX));

    // Viewpoints: none is refused, ILS alone is taken.
    Press(dialog, IDC_VIEWPOINT);
    HWND views = WaitForWindow("Select Viewpoint");
    ASSERT_NE(nullptr, views);
    for (int i = 0; i < 7; ++i) {
        SetCheck(views, IDC_FIRSTVIEWPOINT + i, 0);
    }
    Press(views, IDOK);
    EXPECT_EQ("At least one viewpoint must be selected.", DismissError());
    ASSERT_TRUE(IsWindow(views));
    SetCheck(views, IDC_FIRSTVIEWPOINT + 1, 1);
    Press(views, IDOK);
    ASSERT_TRUE(WaitForClose(views));

    // Airplanes for normal landing: an empty choice is refused; one
    // airplane moved over is taken.
    Press(dialog, IDC_AIRNORMAL);
    HWND chooser = WaitForWindow("Select Airplanes for Normal Landing");
    ASSERT_NE(nullptr, chooser);
    // The sample's own list to begin with, every name whole in its list.
    const LRESULT sampleList = (LRESULT)SdSettings().normalAirplanes.size();
    EXPECT_EQ(sampleList, SendDlgItemMessageA(chooser, IDC_SELECTED, LB_GETCOUNT, 0, 0));
    for (int list : {IDC_SELECTED, IDC_AVAILABLE}) {
        EXPECT_EQ(std::vector<std::string>{}, EntriesCut(GetDlgItem(chooser, list))) << list;
    }
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_REMOVEALL, BN_CLICKED), 0);
    EXPECT_EQ(0, SendDlgItemMessageA(chooser, IDC_SELECTED, LB_GETCOUNT, 0, 0));
    Press(chooser, IDOK);
    EXPECT_EQ("At least one item must be selected.", DismissError());
    const LRESULT bizjet = SendDlgItemMessageA(chooser, IDC_AVAILABLE, LB_FINDSTRINGEXACT, -1, (LPARAM) "SAMPLE_BIZJET");
    ASSERT_GE(bizjet, 0);
    SendDlgItemMessageA(chooser, IDC_AVAILABLE, LB_SETSEL, TRUE, bizjet);
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
    EXPECT_EQ(1, SendDlgItemMessageA(chooser, IDC_SELECTED, LB_GETCOUNT, 0, 0));
    Press(chooser, IDOK);
    ASSERT_TRUE(WaitForClose(chooser));

    Press(dialog, IDOK);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());

    ScreenSaverConfig c;
    ASSERT_EQ(1, c.Read((data() / "driftscsv.cfg").string().c_str()));
    EXPECT_EQ(1, c.normal);
    EXPECT_EQ(0, c.carrier);
    EXPECT_EQ(1, c.formation);
    EXPECT_EQ(0, c.flare);
    EXPECT_EQ(1, c.blastSound);
    EXPECT_EQ(SCREENSAVER_ENV_NIGHT, c.environment);
    EXPECT_NEAR(5 * 1609.344, c.visibility, 0.01);
    EXPECT_EQ(8.0, c.viewChangeInterval);
    EXPECT_EQ(320, c.resolutionX);
    EXPECT_EQ(1024, c.resolutionY);
    EXPECT_EQ("SAMPLE_BIZJET", SaverNames(c.normalAirplanes));
    EXPECT_EQ(1, c.ilsView);
    EXPECT_EQ(0, c.cockpitView + c.airToGroundView + c.groundToAirView + c.airToAirView + c.airFromAirView +
                     c.outsideView);

    AvFlightConfig o;
    ASSERT_EQ(1, o.Load((data() / "config" / "flight.cfg").string().c_str()));
    EXPECT_EQ(1, o.drawOrdnance);
    EXPECT_EQ(0, o.drawFog);
    EXPECT_EQ(0, o.groundTexture + o.runwayLightTexture);
    EXPECT_EQ(0, o.transparency + o.transparentVapor + o.transparentSmoke + o.transparencyLater);
    EXPECT_EQ(1, o.airplaneLevelOfDetail);
    EXPECT_EQ(1, o.groundLevelOfDetail);
    EXPECT_EQ(3, o.zBufferQuality);
    EXPECT_EQ(0, o.coarseWeapons);
}

// The lines a record's own writer makes of a file: the same settings give
// the same lines, whoever wrote the file.
std::multiset<std::string> LinesOf(const std::string &text)
{
    std::multiset<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 3, "REM") != 0) {
            lines.insert(line);
        }
    }
    return lines;
}

// The keywords whose lines differ between two sets of lines.
std::string ChangedKeywords(const std::multiset<std::string> &a, const std::multiset<std::string> &b)
{
    std::set<std::string> changed;
    for (const auto *from : {&a, &b}) {
        const auto *other = from == &a ? &b : &a;
        for (const std::string &line : *from) {
            if (other->count(line) != from->count(line)) {
                changed.insert(line.substr(0, line.find(' ')));
            }
        }
    }
    std::string text;
    for (const std::string &k : changed) {
        text += (text.empty() ? "" : " ") + k;
    }
    return text;
}

// Pressing OK after changing one control changes only the settings behind
// that control, in either file; leaving everything as it is changes none.
TEST_F(SaverDialogTest, OkKeepsEverySettingItWasNotAskedToChange)
{
    const std::string settingsFile = folder.Read("aerodriftscsv/driftscsv.cfg");
    const std::string optionsFile = folder.Read("aerodriftscsv/config/flight.cfg");
    const auto written = [this](const char *what) {
        const std::string scratch = (folder.Path() / "written.cfg").string();
        if (std::string(what) == "settings") {
            ScreenSaverConfig c;
            c.Read((data() / "driftscsv.cfg").string().c_str());
            c.Write(scratch.c_str());
        } else {
            AvFlightConfig o;
            o.Load((data() / "config" / "flight.cfg").string().c_str());
            o.Save(scratch.c_str());
        }
        return LinesOf(folder.Read("written.cfg"));
    };
    const std::multiset<std::string> settingsBefore = written("settings"), optionsBefore = written("options");
    struct Row {
        const char *control;
        std::function<void(HWND)> change;
        const char *settings, *options;  // the keywords that change
    } rows[] = {
        {"none", [](HWND) {}, "", ""},
        {"sound", [](HWND d) { SetCheck(d, IDC_SOUND, 1); }, "BLASTSOUND", ""},
        {"transparency", [](HWND d) { SetCheck(d, IDC_TRANSPARENCY, 0); }, "", "TRANSPARE"},
        {"environment", [](HWND d) { SendDlgItemMessageA(d, IDC_ENVIRONMENT, CB_SETCURSEL, 3, 0); }, "ENVIRON", ""},
        {"quality", [](HWND d) { SendDlgItemMessageA(d, IDC_QUALITY, CB_SETCURSEL, 2, 0); }, "",
         "AIRLVODTL COARSEWPN GNDLVODTL ZBUFFQUAL"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.control);
        folder.Write("aerodriftscsv/driftscsv.cfg", settingsFile);
        folder.Write("aerodriftscsv/config/flight.cfg", optionsFile);
        HWND dialog = Start();
        ASSERT_NE(nullptr, dialog);
        r.change(dialog);
        Press(dialog, IDOK);
        ASSERT_TRUE(WaitForClose(dialog));
        EXPECT_EQ(0, ExitCode());
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        process = PROCESS_INFORMATION{};
        EXPECT_EQ(r.settings, ChangedKeywords(settingsBefore, written("settings")));
        EXPECT_EQ(r.options, ChangedKeywords(optionsBefore, written("options")));
    }
}

TEST_F(SaverDialogTest, SettingsThatCannotBeWrittenKeepTheDialogOpen)
{
    // A folder in the flight options' place cannot be written over, even by
    // a user who may write everywhere.
    fs::remove(data() / "config" / "flight.cfg");
    fs::create_directory(data() / "config" / "flight.cfg");
    ASSERT_TRUE(Launch());
    // The reader tells of it when the dialog opens, and again on OK.
    EXPECT_NE(std::string::npos, DismissError("ERROR").find("is a folder, not a file."));
    HWND dialog = WaitForWindow(kDialog);
    ASSERT_NE(nullptr, dialog);
    Press(dialog, IDOK);
    EXPECT_EQ("Cannot save the settings: the data folder cannot be written.", DismissError());
    Sleep(300);
    EXPECT_TRUE(IsWindow(dialog));
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());
    EXPECT_TRUE(fs::is_directory(data() / "config" / "flight.cfg"));
}

TEST_F(SaverDialogTest, CheckFailuresKeepTheDialogOpenWithTheirMessage)
{
    HWND dialog = Start();
    ASSERT_NE(nullptr, dialog);
    const std::string before = folder.Read("aerodriftscsv/driftscsv.cfg");
    SetCheck(dialog, IDC_NORMAL, 0);
    SetCheck(dialog, IDC_CARRIER, 0);
    SetCheck(dialog, IDC_FORMATION, 0);
    Press(dialog, IDOK);
    EXPECT_EQ("At least one of [Normal Landing],[Carrier Landing]\nor [Formation Landing] must be checked.",
              DismissError());
    EXPECT_TRUE(IsWindow(dialog));
    // Help documents: the test prefix registers no program for HTML, so
    // the message says so; a document that is not there is missing. Each
    // names the document's path, and nothing is started.
    const struct {
        int button;
        const char *file, *why;
        bool remove;
    } helps[] = {
        {IDC_HELPJAPANESE, "japanese.html",
         "No program on this system is registered to show this kind of document\n(a web browser shows it). The "
         "document is:\n",
         false},
        {IDC_HELPENGLISH, "english.html", "The document is missing:\n", true},
    };
    for (const auto &h : helps) {
        if (h.remove) {
            fs::remove(data() / "document" / h.file);
        }
        Press(dialog, h.button);
        const std::string text = DismissError();
        const std::string head = std::string("Cannot Open Help File.\n\n") + h.why;
        const std::string tail = std::string("\\aerodriftscsv\\document\\") + h.file;
        EXPECT_EQ(head, text.substr(0, head.size())) << text;
        EXPECT_EQ(tail, text.size() >= tail.size() ? text.substr(text.size() - tail.size()) : text) << text;
    }
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());
    EXPECT_EQ(before, folder.Read("aerodriftscsv/driftscsv.cfg"));
}

// The About box gives the version the program's version resource carries,
// which is the product's.
TEST_F(SaverDialogTest, AboutShowsTheProgramsVersion)
{
    const std::string file = (folder.Path() / "aerodrift.scr").string();
    DWORD ignored = 0;
    std::string info(GetFileVersionInfoSizeA(file.c_str(), &ignored), '\0');
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, (DWORD)info.size(), &info[0]));
    char *value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(&info[0], "\\StringFileInfo\\040904E4\\ProductVersion", (void **)&value, &length));
    EXPECT_STREQ(AERODRIFT_VERSION_TEXT, value);
    HWND dialog = Start();
    ASSERT_NE(nullptr, dialog);
    Press(dialog, IDC_ABOUT);
    HWND about = WaitForWindow("About");
    ASSERT_NE(nullptr, about);
    EXPECT_EQ(std::string("Version ") + value, Text(about, IDC_ABOUTVERSION));
    Press(about, IDOK);
    ASSERT_TRUE(WaitForClose(about));
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForClose(dialog));
    EXPECT_EQ(0, ExitCode());
}

INT_PTR CALLBACK IgnoreEverything(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// What a control needs beside its text's width: the box of a check box and
// the gap after it, the frame of a push button; -1 for a control without a
// label (lists, edits, icons).
int Allowance(HWND control)
{
    char cls[32] = "";
    GetClassNameA(control, cls, sizeof(cls));
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(cls, "Static") == 0) {
        return (style & SS_TYPEMASK) == SS_LEFT ? 0 : -1;
    }
    if (lstrcmpiA(cls, "Button") != 0) {
        return -1;
    }
    const LONG kind = style & BS_TYPEMASK;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) {
        return GetSystemMetrics(SM_CXMENUCHECK) + 4;
    }
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON ? 2 * GetSystemMetrics(SM_CXEDGE) + 4 : -1;
}

// Every label, check box and button of the saver's dialogs shows its whole
// text on one line at the dialog's own font, whatever font the system gives
// for the one the dialog names.
TEST(SaverDialogLayout, EveryLabelFitsItsControl)
{
    const std::string path = (fs::path("Z:" AERO_BINARY_DIR) / "aerodrift.scr").string();
    HMODULE saver = LoadLibraryExA(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, saver) << path;
    int labels = 0;
    for (int id : {IDD_SAVERCONFIGURE, IDD_SAVERCHOOSE, IDD_SAVERVIEWPOINT, IDD_SAVERABOUT}) {
        HWND dialog = CreateDialogParamA(saver, MAKEINTRESOURCEA(id), NULL, IgnoreEverything, 0);
        ASSERT_NE(nullptr, dialog) << id;
        HDC dc = GetDC(dialog);
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
        for (HWND c = GetWindow(dialog, GW_CHILD); c != NULL; c = GetWindow(c, GW_HWNDNEXT)) {
            char text[256] = "";
            const int n = GetWindowTextA(c, text, sizeof(text));
            const int allowance = Allowance(c);
            if (n == 0 || allowance < 0) {
                continue;
            }
            SIZE size;
            GetTextExtentPoint32A(dc, text, n, &size);
            RECT rc;
            GetClientRect(c, &rc);
            EXPECT_LE(size.cx + allowance, rc.right) << "dialog " << id << ": \"" << text << "\"";
            EXPECT_LE(size.cy, rc.bottom) << "dialog " << id << ": \"" << text << "\"";
            ++labels;
        }
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);
        DestroyWindow(dialog);
    }
    EXPECT_GT(labels, 40);
    FreeLibrary(saver);
}

// The icon drawn over a background of one colour: how many pixels it
// covers, and a digest of the picture.
struct IconPicture
{
    int covered = 0;
    unsigned long long digest = 0;
};

IconPicture DrawIcon(HICON icon, int size)
{
    const uint32_t background = 0x00ff00ff;
    const std::vector<uint32_t> pixels = aerotest::DrawInDib(size, size, [&](HDC dc) {
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
        RECT all = {0, 0, size, size};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, NULL, DI_NORMAL);
    });
    IconPicture p;
    for (uint32_t v : pixels) {
        const uint32_t c = v & 0xffffff;
        p.covered += c != background;
        p.digest = p.digest * 1099511628211ull + c;
    }
    return p;
}

// The program carries an icon of its own under the ids its About box and
// its window name, at the sizes the system shows, neither blank nor the
// system's generic one; the About box shows it; the system's list of
// screen savers and the file's description give the product's name.
TEST(SaverResources, TheProgramHasItsOwnIconAndName)
{
    const std::string path = (fs::path("Z:" AERO_BINARY_DIR) / "aerodrift.scr").string();
    HMODULE saver = LoadLibraryExA(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, saver) << path;
    for (int size : {16, 32, 48}) {
        HICON generic = (HICON)LoadImageA(NULL, (LPCSTR)IDI_APPLICATION, IMAGE_ICON, size, size, LR_SHARED);
        const IconPicture system = DrawIcon(generic, size);
        for (int id : {112, 122}) {
            HICON icon = (HICON)LoadImageA(saver, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0);
            ASSERT_NE(nullptr, icon) << id << " at " << size;
            const IconPicture own = DrawIcon(icon, size);
            EXPECT_GT(own.covered, size * size * 3 / 4) << id << " at " << size;
            EXPECT_NE(system.digest, own.digest) << id << " at " << size;
            DestroyIcon(icon);
        }
    }
    HWND about = CreateDialogParamA(saver, MAKEINTRESOURCEA(IDD_SAVERABOUT), NULL, IgnoreEverything, 0);
    ASSERT_NE(nullptr, about);
    EXPECT_NE(0, SendDlgItemMessageA(about, IDC_ABOUTICON, STM_GETICON, 0, 0));
    DestroyWindow(about);
    char name[64] = "";
    LoadStringA(saver, 1, name, sizeof(name));
    EXPECT_STREQ("Aerodrift Screensaver", name);
    FreeLibrary(saver);
}

}  // namespace
