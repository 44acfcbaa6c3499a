// The installer end to end under Wine, in a prefix of its own: the
// distribution folder of this build installs into a scratch folder and is
// removed again, with every dialog answered by the messages a click sends.

#include "installer/win32/kwinstrun_win32.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "installer/kwinstres.h"
#include "installer/win32/kwinstdialog_win32.h"
#include "installer/win32/kwinstsystem_win32.h"
#include "tests/support/testlogsink.h"

namespace {

using aerotest::CaptureLog;

// Has to match the APPNAME of the shipped script, and the last part of the registry key below has
// to match it as well; otherwise the checks and the cleanup look at the wrong key.
const char appName[] = "Aerodrift Screensaver";
const char uninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Aerodrift Screensaver";

// Wine shows the Unix root as drive Z:, so /build/distribution becomes Z:\build\distribution.
std::string WindowsPath(std::string unixPath)
{
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    return "Z:" + unixPath;
}

// Puts in one backslash without looking at the ends, so the first part must not already end in
// one.
std::string Join(const std::string &a, const std::string &b)
{
    return a + "\\" + b;
}

// True for files and folders alike.
bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Binary mode keeps CR LF as it is, so contents compare byte for byte. A file that cannot be
// opened reads as "", the same as an empty one.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary and closes at the end of the statement,
// so the file is complete before the installer looks at it.
void WriteAll(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Every file below folder by its relative path, with its content.
void Tree(const std::string &folder, const std::string &rel, std::map<std::string, std::string> &out)
{
    WIN32_FIND_DATAA f;
    std::string base = rel.empty() ? folder : Join(folder, rel);
    HANDLE h = FindFirstFileA(Join(base, "*").c_str(), &f);
    // A folder that does not exist adds nothing, which lets RemoveTree be called on one.
    if (h == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        std::string name = f.cFileName;
        // Without this the recursion would enter the same folder again and again.
        if (name == "." || name == "..") {
            continue;
        }
        std::string r = rel.empty() ? name : Join(rel, name);
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Folders are entries too, marked by a trailing backslash and with empty content. An
            // empty folder left behind thus shows up in a comparison, and RemoveTree can tell
            // folders from files.
            out[r + "\\"] = "";
            Tree(folder, r, out);
        } else {
            out[r] = ReadAll(Join(folder, r));
        }
    } while (FindNextFileA(h, &f));
    FindClose(h);
}

// Collects the whole tree with paths relative to the folder, so that trees at different places can
// be compared directly.
std::map<std::string, std::string> Tree(const std::string &folder)
{
    std::map<std::string, std::string> t;
    Tree(folder, "", t);
    return t;
}

// Works in two passes, since RemoveDirectoryA takes only empty folders: first the files, then the
// folders from the inside out. A missing folder is no error.
void RemoveTree(const std::string &folder)
{
    for (auto &e : Tree(folder)) {
        if (e.first.back() != '\\') {
            // DeleteFileA refuses a read-only file, so the attributes are reset first.
            SetFileAttributesA(Join(folder, e.first).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(Join(folder, e.first).c_str());
        }
    }
    std::vector<std::string> folders;
    for (auto &e : Tree(folder)) {
        folders.push_back(e.first);
    }
    std::sort(folders.rbegin(), folders.rend());  // deepest first
    for (auto &f : folders) {
        RemoveDirectoryA(Join(folder, f).c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

// A missing key or value reads as "", which is how the tests check that an entry is gone.
std::string RegistryText(HKEY hive, const char *key, const char *name)
{
    char value[KWINST_TEXT_SIZE];
    return ReadShellFolderValue(hive, key, name, value, sizeof(value)) == KWOK ? value : "";
}

// The paths that wait for the next start of Windows, from the registry.
std::string PendingRenames()
{
    HKEY k;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0,
                      KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) {
        return "";
    }
    // A value larger than this buffer makes the query fail and reads as "".
    std::vector<char> data(65536);
    DWORD bytes = (DWORD)data.size();
    DWORD type = 0;
    LONG r = RegQueryValueExA(k, "PendingFileRenameOperations", NULL, &type, (BYTE *)data.data(),
                              &bytes);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS) {
        return "";
    }
    std::string s(data.data(), bytes);
    // The value is a list of strings, each ended by a zero byte. With newlines instead, a search
    // for a path plus "\n" finds only an entry that ends there: the folder itself, not a file
    // below it, whose path goes on with a backslash.
    std::replace(s.begin(), s.end(), '\0', '\n');
    return s;
}

// A text of the English version resource of a program file; "" without it.
std::string VersionText(const std::string &file, const char *name)
{
    DWORD ignored = 0;
    // The string serves as the buffer for the resource; a file without one gives size 0 and an
    // empty string.
    std::string info(GetFileVersionInfoSizeA(file.c_str(), &ignored), '\0');
    char *value = nullptr;
    UINT length = 0;
    const std::string query = std::string("\\StringFileInfo\\040904E4\\") + name;
    // The order matters: the buffer must be known not to be empty before it is filled, and filled
    // before it is queried. The value found points into the buffer, and the return copies it
    // before the buffer goes.
    if (info.empty() || !GetFileVersionInfoA(file.c_str(), 0, (DWORD)info.size(), &info[0]) ||
        !VerQueryValueA(&info[0], query.c_str(), (void **)&value, &length) || value == nullptr) {
        return "";
    }
    return value;
}

// Windows paths ignore case, and the registry may spell one differently from the test. The
// parameter is unsigned char because tolower is not defined for negative values.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)tolower(c); });
    return s;
}

// Gives each test a fresh scratch folder, a target that already holds a file of the user's, and a
// set of prepared answers in place of somebody clicking. The tests call RunInstall and
// RunUninstall directly and then look at the files, the registry, the log and the list of dialogs
// shown.
class InstallerWine : public testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(NULL);
        dist = WindowsPath(AERO_BINARY_DIR "/distribution");
        // The test works on the built distribution folder, so that has to exist first.
        ASSERT_TRUE(Exists(Join(dist, "kwinstaller.def"))) << dist;
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // GetTempPathA returns a path with a trailing backslash, which is cut since Join adds its
        // own.
        scratch = Join(std::string(temp).substr(0, strlen(temp) - 1), "aero-installer-test");
        // Clears what an interrupted earlier run may have left, which would otherwise show up in
        // the tree comparisons.
        RemoveTree(scratch);
        CreateDirectoryA(scratch.c_str(), NULL);
        target = Join(scratch, "Aerodrift Screensaver");
        // The target exists before the installation, so the uninstaller must not count it among
        // the folders it may remove.
        CreateDirectoryA(target.c_str(), NULL);
        // The user's own file, there before the installation.
        WriteAll(Join(target, "mine.txt"), "kept\r\n");
        strcpy(run.sourceFolder, dist.c_str());
        strcpy(run.scriptPath, Join(dist, "kwinstaller.def").c_str());
        strcpy(run.programPath, Join(dist, "kwinstaller.exe").c_str());
        answers = {};
        // The default answers accept everything: one OK in the folder dialog with this folder, OK
        // to the confirmation and Yes to the uninstall question. Tests change single fields before
        // they start a run.
        strcpy(answers.installFolder, target.c_str());
        answers.folderOks = 1;
        answers.confirmButton = IDOK;
        answers.uninstallButton = IDYES;
        saved = kwInstDialogAnswers;
        // The dialogs read their answers through this global pointer. It points into the fixture,
        // so TearDown has to put the old value back before the object is gone.
        kwInstDialogAnswers = &answers;
        char group[KWINST_PATH_SIZE];
        // The program group goes to the real folder of the Wine prefix, not below the scratch
        // folder, so its path is asked of the system.
        ResolveFolderMacro(KwInstSystemFolders(), "", "*COMMON_PROGRAMS*", group, sizeof(group));
        groupFolder = Join(group, "Aerodrift Screensaver");
    }
    void TearDown() override
    {
        kwInstDialogAnswers = saved;
        RemoveTree(scratch);
        // Runs after each test, so that one that stops halfway does not leave its registration to
        // the next. After a completed uninstallation the key is already gone and the call simply
        // fails.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, uninstallKey);
    }

    // The resource ids of the dialogs in the order they appeared since shownCount was last set to
    // 0. Tests reset the count between two runs to see the second one alone.
    std::vector<int> Shown() const
    {
        return std::vector<int>(answers.shown, answers.shown + answers.shownCount);
    }

    std::string dist, scratch, target, groupFolder;
    KwInstRun run;
    KwInstDialogAnswers answers;
    KwInstDialogAnswers *saved;
};

TEST_F(InstallerWine, InstallsTheDistributionAndRemovesWhatItCreated)
{
    CaptureLog log;
    ASSERT_EQ(KWINST_DONE, RunInstall(run)) << log.Text();
    EXPECT_EQ((std::vector<int>{KWINST_DLG_FOLDER_EN, KWINST_DLG_CONFIRM_EN, KWINST_DLG_PROGRESS_EN,
                                KWINST_DLG_INSTALLED_EN}),
              Shown());
    EXPECT_EQ("", log.Text());

    // The installed tree is the distribution's, plus the user's file and the
    // uninstaller with its list.
    auto installed = Tree(target);
    auto expected = Tree(dist);
    // Guards the comparison below: with an empty distribution folder it would prove next to
    // nothing.
    ASSERT_GT(expected.size(), 4u);
    expected["mine.txt"] = "kept\r\n";
    // The uninstaller is a byte for byte copy of the installer program under another name.
    expected["kwuninst0000.exe"] = ReadAll(Join(dist, "kwinstaller.exe"));
    std::string list = Join(target, "kwuninst0000.lst");
    ASSERT_TRUE(installed.count("kwuninst0000.lst"));
    // The list is written during the installation and has no counterpart in the distribution, so
    // only its presence is checked before it is taken out of the comparison.
    installed.erase("kwuninst0000.lst");
    EXPECT_TRUE(installed == expected);

    std::string exe = Join(target, "kwuninst0000.exe");
    EXPECT_EQ(appName, RegistryText(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"));
    // Both paths stand in quotes because the folder name contains a space; unquoted, the command
    // line would split there.
    EXPECT_EQ("\"" + exe + "\" \"" + list + "\"",
              RegistryText(HKEY_LOCAL_MACHINE, uninstallKey, "UninstallString"));
    // Beside the name, the list of installed programs shows the saver's icon
    // and the version and publisher of its version resource.
    const std::string saver = Join(target, "aerodrift.scr");
    EXPECT_EQ(saver, RegistryText(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayIcon"));
    for (const char *name : {"ProductVersion", "CompanyName"}) {
        const std::string value = VersionText(saver, name);
        // Without this check a version text missing from the file and from the registry would
        // compare as equal, "" on both sides.
        EXPECT_NE("", value) << name;
        EXPECT_EQ(value, RegistryText(HKEY_LOCAL_MACHINE, uninstallKey,
                                      std::string(name) == "ProductVersion" ? "DisplayVersion" : "Publisher"))
            << name;
    }
    EXPECT_TRUE(Exists(Join(groupFolder, "Aerodrift Screensaver.lnk")));
    EXPECT_TRUE(Exists(Join(groupFolder, "Aerodrift Screensaver Settings.lnk")));

    answers.shownCount = 0;
    // Called with the same two paths the registered UninstallString carries.
    ASSERT_EQ(KWINST_DONE, RunUninstall(list.c_str(), exe.c_str())) << log.Text();
    EXPECT_EQ((std::vector<int>{KWINST_DLG_UNINSTALL_EN, KWINST_DLG_PROGRESS_EN,
                                KWINST_DLG_UNINSTALLED_EN}),
              Shown());
    // Left: the user's file, unchanged, and the uninstaller until the next start.
    std::map<std::string, std::string> left = {{"mine.txt", "kept\r\n"},
                                               {"kwuninst0000.exe", expected["kwuninst0000.exe"]}};
    EXPECT_TRUE(Tree(target) == left);
    EXPECT_NE(std::string::npos, Lower(PendingRenames()).find(Lower(exe))) << PendingRenames();
    // The install folder was there before: it is not the installation's to remove.
    EXPECT_EQ(std::string::npos, Lower(PendingRenames()).find(Lower(target) + "\n")) << PendingRenames();
    // The group folder was made by the installation, so it goes together with its shortcuts.
    EXPECT_FALSE(Exists(groupFolder));
    EXPECT_EQ("", RegistryText(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"));
}

// The uninstall list is a plain file that can be edited, so an entry counts only if it lies inside
// the install folder, and the list itself only if it is the one registered.
TEST_F(InstallerWine, AListEntryOutsideTheInstallationDeletesNothing)
{
    CaptureLog log;
    std::string victim = Join(scratch, "victim.txt");
    WriteAll(victim, "precious");
    ASSERT_EQ(KWINST_DONE, RunInstall(run)) << log.Text();
    std::string list = Join(target, "kwuninst0000.lst");
    std::string exe = Join(target, "kwuninst0000.exe");
    std::string text = ReadAll(list);
    // Three of the added entries point outside: the victim by its full path, the same file by way
    // of .. from inside the target, and the scratch folder as a folder. They are the 3 in the
    // message expected at the end; the added name line is not counted.
    WriteAll(list, text + "F " + victim + "\nF " + target + "\\..\\victim.txt\nD " + scratch +
                       "\nA " + appName + "\n");

    // A copy of the list elsewhere is not the registered one: nothing at all.
    std::string copy = Join(scratch, "kwuninst0000.lst");
    WriteAll(copy, "F " + victim + "\nA " + std::string(appName) + "\n");
    answers.shownCount = 0;
    EXPECT_EQ(KWINST_FAILED, RunUninstall(copy.c_str(), exe.c_str()));
    // The refusal comes before the first dialog, so the user is not asked about a list that will
    // not be used.
    EXPECT_EQ(0, answers.shownCount);
    EXPECT_TRUE(Exists(Join(target, "aerodrift.scr")));
    EXPECT_NE(std::string::npos, log.Text().find("not the registered uninstall list"));

    // The registered list, edited: its own entries go, the others stay.
    EXPECT_EQ(KWINST_WARNED, RunUninstall(list.c_str(), exe.c_str()));
    EXPECT_EQ("precious", ReadAll(victim));
    EXPECT_TRUE(Exists(scratch));
    EXPECT_FALSE(Exists(Join(target, "aerodrift.scr")));
    EXPECT_NE(std::string::npos, log.Text().find("3 entries of the list lie outside"));
}

// Tries a path that does not exist, a file that is no list, and a word that is no path. Nothing is
// installed in this test, so no list is registered either.
TEST_F(InstallerWine, WhatIsNoListSchedulesNothing)
{
    CaptureLog log;
    std::string before = PendingRenames();
    const std::string args[] = {Join(scratch, "missing.lst"), Join(target, "mine.txt"), "Tes"};
    for (const std::string &arg : args) {
        answers.shownCount = 0;
        EXPECT_EQ(KWINST_FAILED, RunUninstall(arg.c_str(), run.programPath)) << arg;
        EXPECT_EQ(0, answers.shownCount) << arg;
    }
    // Compared with the value from before, not with "", since other tests leave entries of their
    // own waiting for a restart.
    EXPECT_EQ(before, PendingRenames());
    EXPECT_EQ("kept\r\n", ReadAll(Join(target, "mine.txt")));
}

TEST_F(InstallerWine, CancelAndRefusedFoldersInstallNothing)
{
    struct Case
    {
        std::string folder;
        // How many times OK is pressed in the folder dialog. 0 cancels at once; with 1 the folder
        // is offered, refused with a message, and the run then ends as cancelled.
        int oks;
        const char *message;  // "" for none
    };
    const Case cases[] = {
        {target, 0, ""},
        {Join(dist, "inside"), 1, "outside the folder of the installer"},
        {dist, 1, "outside the folder of the installer"},
        {"C:\\", 1, "not the drive"},
    };
    for (const Case &c : cases) {
        CaptureLog log;
        strcpy(answers.installFolder, c.folder.c_str());
        answers.folderOks = c.oks;
        EXPECT_EQ(KWINST_CANCELLED, RunInstall(run)) << c.folder;
        // An empty message is found in any text, so the plain cancel passes here whatever the log
        // holds.
        EXPECT_NE(std::string::npos, log.Text().find(c.message)) << c.folder << log.Text();
        // Even the refused folder must not have been created, nor an uninstall list written into
        // the distribution.
        EXPECT_FALSE(Exists(Join(dist, "inside")));
        EXPECT_FALSE(Exists(Join(dist, "kwuninst0000.lst")));
        EXPECT_EQ((std::map<std::string, std::string>{{"mine.txt", "kept\r\n"}}), Tree(target));
        EXPECT_EQ("", RegistryText(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"));
    }
}

// The distribution has a file of this name too. Installing would overwrite the user's, and
// uninstalling would later delete it, so the folder is turned down before anything is written.
TEST_F(InstallerWine, AFileOfTheSameNameInTheTargetRefusesTheFolder)
{
    CaptureLog log;
    WriteAll(Join(target, "aerodrift.scr"), "the user's own");
    EXPECT_EQ(KWINST_CANCELLED, RunInstall(run));
    EXPECT_NE(std::string::npos, log.Text().find("already holds"));
    EXPECT_EQ("the user's own", ReadAll(Join(target, "aerodrift.scr")));
    EXPECT_FALSE(Exists(Join(target, "kwuninst0000.lst")));
}

}  // namespace

namespace {

TEST_F(InstallerWine, ACopyThatFailsRollsEverythingBack)
{
    CaptureLog log;
    // Held open without sharing, the saver cannot be copied.
    HANDLE held = CreateFileA(Join(dist, "aerodrift.scr").c_str(), GENERIC_READ, 0, NULL,
                              OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    int result = RunInstall(run);
    // Released right after the run, before the checks, so the saver can be read again by whatever
    // comes next.
    CloseHandle(held);
    EXPECT_EQ(KWINST_FAILED, result);
    // Only the last dialog is checked: the run has to end by telling the user that it failed.
    EXPECT_EQ(KWINST_DLG_FAILED_EN, answers.shown[answers.shownCount - 1]);
    EXPECT_NE(std::string::npos, log.Text().find("Cannot copy"));
    // Whatever was copied before the failure has been removed, and the user's file is still there
    // unchanged.
    EXPECT_EQ((std::map<std::string, std::string>{{"mine.txt", "kept\r\n"}}), Tree(target));
    EXPECT_EQ("", RegistryText(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"));
    EXPECT_FALSE(Exists(groupFolder));
}

struct BrowseCase
{
    std::vector<int> commands;
    const char *folder;
};

TEST_F(InstallerWine, TheFolderBrowserIsDrivenByItsButtons)
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof(windows));
    // The browser moves through the parent folders while the last part, Aero, stays attached. From
    // C:\windows\system32\Aero one step up gives C:\windows\Aero; a second gives C:\Aero, and a
    // third changes nothing.
    std::string start = Join(Join(windows, "system32"), "Aero");
    const BrowseCase cases[] = {
        {{IDOK}, "system32\\Aero"},
        {{KWINST_IDC_UP, IDOK}, "Aero"},
        {{KWINST_IDC_UP, KWINST_IDC_UP, KWINST_IDC_UP, IDOK}, "C:\\Aero"},  // stops at the root
        {{KWINST_IDC_INTO, IDOK}, "system32\\Aero"},  // nothing selected: nothing happens
        {{KWINST_IDC_UP, IDCANCEL}, "system32\\Aero"},  // the edit keeps its text
    };
    for (const BrowseCase &c : cases) {
        InstallDescription d;
        // No script is read here: the dialog gets a description with just the defaults and a name.
        InitDescription(d, KwInstSystemFolders());
        strcpy(d.appName, appName);
        strcpy(answers.installFolder, start.c_str());
        answers.folderOks = 1;
        // Only the pointer is handed over; the vector belongs to the case table, which outlives
        // the call.
        answers.browserCommands = c.commands.data();
        answers.browserCommandCount = (int)c.commands.size();
        answers.shownCount = 0;
        ASSERT_TRUE(AskInstallFolder(d));
        // The browser opens on top of the folder dialog, so it is listed second, and the OK that
        // accepts the folder follows once it has closed.
        EXPECT_EQ((std::vector<int>{KWINST_DLG_FOLDER_EN, KWINST_DLG_BROWSE_EN}), Shown());
        std::string want = c.folder;
        if (want.rfind("C:\\", 0) != 0) {
            want = want == "Aero" ? Join(windows, "Aero") : Join(windows, want);
        }
        EXPECT_EQ(Lower(want), Lower(d.installFolder)) << c.commands.size();
    }
}

}  // namespace

namespace {

// The install folder the installation made goes with it, as every other
// folder it made: once empty, after the uninstaller in it, at the next start.
// A folder above it that the installation made too stays.
TEST_F(InstallerWine, AnInstallFolderTheInstallMadeGoesAfterTheUninstaller)
{
    CaptureLog log;
    // Takes away the target SetUp made, so the installation has to create two levels, the target
    // and Saver below it.
    RemoveTree(target);
    std::string deeper = Join(target, "Saver");
    strcpy(answers.installFolder, deeper.c_str());
    ASSERT_EQ(KWINST_DONE, RunInstall(run)) << log.Text();
    std::string list = Join(deeper, "kwuninst0000.lst");
    std::string exe = Join(deeper, "kwuninst0000.exe");
    ASSERT_EQ(KWINST_DONE, RunUninstall(list.c_str(), exe.c_str())) << log.Text();
    std::string pending = Lower(PendingRenames());
    size_t atExe = pending.find(Lower(exe));
    // The newline restricts the match to the folder's own entry; the uninstaller's path begins
    // with the same text.
    size_t atFolder = pending.find(Lower(deeper) + "\n");
    EXPECT_NE(std::string::npos, atExe) << pending;
    EXPECT_NE(std::string::npos, atFolder) << pending;
    // Windows works through the entries in order at the next start, and a folder can be removed
    // only when empty, so the uninstaller has to come first.
    EXPECT_LT(atExe, atFolder);
    EXPECT_EQ(std::string::npos, pending.find(Lower(target) + "\n")) << pending;
    // One entry is left in the folder, the uninstaller that waits for the restart; the list and
    // the copied files are gone.
    EXPECT_EQ(1u, Tree(deeper).size());
}

}  // namespace
