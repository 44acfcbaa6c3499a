/*
 * Answers the installer's questions to Windows and makes its changes there: it turns folder macros
 * into paths, reads and writes the application's uninstall key, and saves shortcut files. A macro
 * goes through SystemFolder, which asks the shell or the system first and, for shell folders,
 * falls back to the registry through ReadShellFolderValue. Writing and deleting the uninstall
 * entry both take their path from KwInstUninstallKey, so they reach the same key. Functions that
 * fill a path return KWERR when it does not fit. CreateShellLink needs COM initialized on the
 * thread beforehand.
 */
#include "installer/win32/kwinstsystem_win32.h"

#include <objidl.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "core/kwlog.h"
#include "installer/kwinstpath.h"

namespace {

// Ties a macro to two ways of finding its folder: csidl for the shell, and hive with valueName for
// the registry when the shell gives nothing.
struct ShellMacro
{
    const char *macro;
    int csidl;
    HKEY hive;
    const char *valueName;
};

const char commonShellFolders[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char userShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

const ShellMacro shellMacros[] = {
    {"*COMMON_PROGRAMS*", CSIDL_COMMON_PROGRAMS, HKEY_LOCAL_MACHINE, "Common Programs"},
    {"*PROGRAMS*", CSIDL_PROGRAMS, HKEY_CURRENT_USER, "Programs"},
    {"*COMMON_STARTMENU*", CSIDL_COMMON_STARTMENU, HKEY_LOCAL_MACHINE, "Common Start Menu"},
    {"*START_MENU*", CSIDL_STARTMENU, HKEY_CURRENT_USER, "Start Menu"},
    {"*COMMON_STARTUP*", CSIDL_COMMON_STARTUP, HKEY_LOCAL_MACHINE, "Common Startup"},
    {"*STARTUP*", CSIDL_STARTUP, HKEY_CURRENT_USER, "Startup"},
    {"*COMMON_DESKTOPDIRECTORY*", CSIDL_COMMON_DESKTOPDIRECTORY, HKEY_LOCAL_MACHINE, "Common Desktop"},
    {"*DESKTOP_DIRECTORY*", CSIDL_DESKTOPDIRECTORY, HKEY_CURRENT_USER, "Desktop"},
};

KWRESULT ShellFolder(int csidl, char *value, int size)
{
    // The shell call takes no buffer size, so it fills a local buffer and value is written only
    // once the length is known to fit. FALSE asks for the folder without creating it.
    char path[MAX_PATH + 1] = "";
    if (!SHGetSpecialFolderPathA(NULL, path, csidl, FALSE) || path[0] == 0 ||
        strlen(path) >= (size_t)size) {
        value[0] = 0;
        return KWERR;
    }
    strcpy(value, path);
    return KWOK;
}

KWRESULT CopyIfFits(char *value, int size, const char *text, UINT length)
{
    // length leaves out the final zero, so it must stay below size: 259 characters fit a 260-byte
    // value, 260 do not. A length of 0 is a failure, which lets callers pass 0 for a system call
    // that failed.
    if (length == 0 || length >= (UINT)size) {
        value[0] = 0;
        return KWERR;
    }
    strcpy(value, text);
    return KWOK;
}

// Matches the whole macro exactly; an unknown one gives KWERR and an empty value. The first
// parameter is unused, so KwInstSystemFolders pairs this function with nullptr.
KWRESULT SystemFolder(void *, const char *macro, char *value, int size)
{
    value[0] = 0;
    for (const ShellMacro &m : shellMacros) {
        if (strcmp(macro, m.macro) == 0) {
            if (ShellFolder(m.csidl, value, size) == KWOK) {
                return KWOK;
            }
            // The hive also selects the key: machine-wide entries read commonShellFolders,
            // per-user entries userShellFolders.
            return ReadShellFolderValue(m.hive, m.hive == HKEY_LOCAL_MACHINE ? commonShellFolders
                                                                               : userShellFolders,
                                          m.valueName, value, size);
        }
    }
    char path[MAX_PATH + 1];
    if (strcmp(macro, "*PROGRAM_FILES*") == 0) {
        if (ShellFolder(CSIDL_PROGRAM_FILES, value, size) == KWOK) {
            return KWOK;
        }
        return ReadShellFolderValue(HKEY_LOCAL_MACHINE,
                                      "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                      "ProgramFilesDir", value, size);
    }
    if (strcmp(macro, "*WINDIR*") == 0) {
        UINT n = GetWindowsDirectoryA(path, sizeof(path));
        // With too small a buffer the call returns the size it needs, not the length of a text in
        // path. Passing 0 then makes CopyIfFits refuse it.
        return CopyIfFits(value, size, path, n < sizeof(path) ? n : 0);
    }
    if (strcmp(macro, "*WINSYSDIR*") == 0) {
        UINT n = GetSystemDirectoryA(path, sizeof(path));
        return CopyIfFits(value, size, path, n < sizeof(path) ? n : 0);
    }
    return KWERR;
}

// Warnings and errors are what the user must read: a box each.
class MessageBoxSink : public KwLogSink
{
public:
    void Write(const KwLogMessage &m) override
    {
        if (m.level >= KWLOG_WARNING) {
            MessageBoxA(NULL, m.text, m.level >= KWLOG_ERROR ? "Error" : "Warning",
                        MB_OK | (m.level >= KWLOG_ERROR ? MB_ICONERROR : MB_ICONWARNING));
        } else {
            OutputDebugStringA(m.text);
            OutputDebugStringA("\n");
        }
    }
};

}  // namespace

KwInstMacroSource KwInstSystemFolders()
{
    return {SystemFolder, nullptr};
}

int IsJapaneseLocale()
{
    // LOCALE_ILANGUAGE gives the language identifier as four hexadecimal digits, 0411 for
    // Japanese. If the call fails, text stays empty and the answer is 0.
    char text[256] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, text, sizeof(text));
    return strncmp(text, "0411", 4) == 0;
}

KWRESULT ReadShellFolderValue(HKEY hive, const char *key, const char *name, char *value,
                                int size)
{
    value[0] = 0;
    HKEY k;
    if (RegOpenKeyExA(hive, key, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) {
        return KWERR;
    }
    // One byte more than the query may fill, so the added zero has a place even when the value
    // takes all KWINST_TEXT_SIZE bytes.
    char text[KWINST_TEXT_SIZE + 1];
    DWORD type = 0;
    DWORD bytes = KWINST_TEXT_SIZE;
    LONG r = RegQueryValueExA(k, name, NULL, &type, (BYTE *)text, &bytes);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return KWERR;
    }
    text[bytes < KWINST_TEXT_SIZE ? bytes : KWINST_TEXT_SIZE] = 0;  // stored without a zero, maybe
    if (type == REG_EXPAND_SZ) {
        char expanded[KWINST_TEXT_SIZE];
        DWORD n = ExpandEnvironmentStringsA(text, expanded, sizeof(expanded));
        // The count includes the final zero, and one above the buffer size means the text did not
        // fit. Whatever passes also fits text, which is one byte larger.
        if (n == 0 || n > sizeof(expanded)) {
            return KWERR;
        }
        strcpy(text, expanded);
    }
    return CopyIfFits(value, size, text, (UINT)strlen(text));
}

KWRESULT KwInstUninstallKey(char *key, int size, const char *appName)
{
    int n = snprintf(key, (size_t)size, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s",
                     appName);
    // snprintf returns the length the whole text needs, so n >= size means the path was cut. That
    // has to fail, because a shortened name could be another application's key.
    return (n > 0 && n < size) ? KWOK : KWERR;
}

namespace {

// One string of the version resource in its first language; "" without it.
void VersionString(char *out, int size, const std::string &info, const char *name)
{
    out[0] = 0;
    struct Language
    {
        WORD language, codePage;
    } *languages = nullptr;
    UINT bytes = 0;
    void *data = (void *)info.data();
    // The pointers returned here and below lead into info's own bytes: there is nothing to free,
    // and they are valid only while info lives.
    if (!VerQueryValueA(data, "\\VarFileInfo\\Translation", (void **)&languages, &bytes) ||
        bytes < sizeof(Language)) {
        return;
    }
    char query[96];
    // Strings are filed under language and code page as eight hexadecimal digits: 0x0409 and
    // 0x04b0 give the block name 040904b0.
    snprintf(query, sizeof(query), "\\StringFileInfo\\%04x%04x\\%s", languages[0].language,
             languages[0].codePage, name);
    char *value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data, query, (void **)&value, &length) && value != nullptr && length > 0 &&
        strlen(value) < (size_t)size) {
        strcpy(out, value);
    }
}

LONG SetText(HKEY k, const char *name, const char *text)
{
    // The size of REG_SZ data includes the final zero, hence the + 1.
    return RegSetValueExA(k, name, 0, REG_SZ, (const BYTE *)text, (DWORD)strlen(text) + 1);
}

}  // namespace

void ReadProgramDetails(KwInstProgramDetails &out, const char *programPath)
{
    // Cleared first because any detail may be missing; WriteUninstallRegistry skips the empty
    // ones.
    out.icon[0] = out.version[0] = out.publisher[0] = 0;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(programPath, &ignored);
    std::string info(size, '\0');
    if (size > 0 && GetFileVersionInfoA(programPath, 0, size, &info[0])) {
        VersionString(out.version, sizeof(out.version), info, "ProductVersion");
        VersionString(out.publisher, sizeof(out.publisher), info, "CompanyName");
    }
    // The icon depends only on the file being there, not on its version resource.
    if (strlen(programPath) < sizeof(out.icon) && GetFileAttributesA(programPath) != INVALID_FILE_ATTRIBUTES) {
        strcpy(out.icon, programPath);
    }
}

KWRESULT WriteUninstallRegistry(const char *appName, const char *command, const KwInstProgramDetails &details)
{
    char path[KWINST_TEXT_SIZE];
    HKEY k;
    // An existing key is opened rather than refused, so installing again overwrites its values in
    // place.
    if (KwInstUninstallKey(path, sizeof(path), appName) != KWOK ||
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        NULL, &k, NULL) != ERROR_SUCCESS) {
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Created Registry: %s", path);
    // ERROR_SUCCESS is 0, so OR-ing the results keeps any failure while the remaining values are
    // still written. The combined number is no longer a real error code and is only compared with
    // ERROR_SUCCESS.
    LONG result = SetText(k, "DisplayName", appName);
    result |= SetText(k, "UninstallString", command);
    const struct {
        const char *name, *text;
    } shown[] = {{"DisplayIcon", details.icon}, {"DisplayVersion", details.version}, {"Publisher", details.publisher}};
    for (const auto &v : shown) {
        result |= v.text[0] != 0 ? SetText(k, v.name, v.text) : ERROR_SUCCESS;
    }
    RegCloseKey(k);
    return result == ERROR_SUCCESS ? KWOK : KWERR;
}

KWRESULT DeleteUninstallRegistry(const char *appName)
{
    char path[KWINST_TEXT_SIZE];
    // An empty name would give the path of the Uninstall key itself, the parent of every
    // application's entry, so it is refused before the path is built.
    if (appName[0] == 0 || KwInstUninstallKey(path, sizeof(path), appName) != KWOK ||
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) {
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Deleted Registry: %s", path);
    return KWOK;
}

KWRESULT CreateShellLink(const char *linkPath, const char *target, const char *arguments)
{
    char folder[KWINST_PATH_SIZE];
    char file[KWINST_PATH_SIZE];
    WCHAR wide[KWINST_PATH_SIZE];
    // IPersistFile takes a wide path, so linkPath is converted here, before any COM object exists
    // that would need releasing. The -1 converts the final zero as well.
    if (SplitPath(folder, file, target) != KWOK || strlen(linkPath) >= KWINST_PATH_SIZE ||
        MultiByteToWideChar(CP_ACP, 0, linkPath, -1, wide, KWINST_PATH_SIZE) == 0) {
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Adding an icon [%s] for [%s] [%s]", linkPath, target, arguments);
    IShellLinkA *link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                (void **)&link))) {
        return KWERR;
    }
    link->SetPath(target);
    link->SetArguments(arguments);
    link->SetWorkingDirectory(folder);
    IPersistFile *persist = nullptr;
    // Stays E_FAIL when the link offers no IPersistFile, so that case returns KWERR too.
    HRESULT saved = E_FAIL;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void **)&persist))) {
        saved = persist->Save(wide, TRUE);
        persist->Release();
    }
    link->Release();
    return SUCCEEDED(saved) ? KWOK : KWERR;
}

KWRESULT KwInstFullPath(char *out, const char *path)
{
    char *file = nullptr;
    DWORD n = GetFullPathNameA(path, KWINST_PATH_SIZE, out, &file);
    // On success n leaves out the final zero; with too small a buffer it is the size needed. The
    // one comparison therefore catches both a cut and an overlong path.
    if (n == 0 || n >= KWINST_PATH_SIZE) {
        out[0] = 0;
        return KWERR;
    }
    return KWOK;
}

KWRESULT KwInstProgramPath(char *out)
{
    DWORD n = GetModuleFileNameA(NULL, out, KWINST_PATH_SIZE);
    // A path that is too long is cut and n equals the buffer size, so equality counts as failure.
    if (n == 0 || n >= KWINST_PATH_SIZE) {
        out[0] = 0;
        return KWERR;
    }
    return KWOK;
}

void KwInstUseMessageBoxes()
{
    // Static because the log goes on writing through this pointer after the function has returned.
    static MessageBoxSink sink;
    KwSetLogSink(&sink);
}
