/*
 * Turns an install script into an InstallDescription and refuses it at the first bad line.
 * ReadInstallScript loads the file, ReadInstallScriptText cuts it into lines, and
 * KwInstParseScriptLine matches each one with the keyword table and acts on its argument. The
 * lines share state through the description: ICONNAME and DTOPICON make a shortcut current and
 * later lines fill it, and "*INSTDIR*" takes the install folder set so far. InitDescription must
 * come before the first line, as it sets the defaults that the lines change. KwInstCheckScript
 * runs last, on what only the whole script can show.
 */
#include "installer/kwinstscript.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwreadtext.h"

namespace {

enum Action
{
    COMMENT, APPNAME, FIXINSTDIR, DEFINSTDIR, DEFGROUPDIR, ALTGROUPDIR, DEFDESKTOP, ALTDESKTOP,
    ICONNAME, ICONJPNS, ICONEXEC, ICONPARM, DTOPICON, DELICON, DELDTOPICON, DELFILE
};

struct Keyword
{
    const char *text;  // a trailing blank is compared as part of the keyword
    Action action;
};

// In the order they are tried: no keyword is a prefix of a later one.
const Keyword keywords[] = {
    {"REM ", COMMENT},          {"APPNAME ", APPNAME},        {"FIXINSTDIR", FIXINSTDIR},
    {"DEFINSTDIR ", DEFINSTDIR}, {"DEFGROUPDIR ", DEFGROUPDIR}, {"ALTGROUPDIR ", ALTGROUPDIR},
    {"DEFDESKTOP ", DEFDESKTOP}, {"ALTDESKTOP ", ALTDESKTOP},   {"ICONNAME", ICONNAME},
    {"ICONJPNS", ICONJPNS},     {"ICONEXEC", ICONEXEC},       {"ICONPARM", ICONPARM},
    {"DTOPICON", DTOPICON},     {"DELICON", DELICON},         {"DELDTOPICON", DELDTOPICON},
    {"DELFILE", DELFILE}};

KWRESULT ScriptError(const char *file, int line, const char *text, const char *why)
{
    KwLogAt(KWLOG_ERROR, file, line, "Script Error: %s (%s)", text, why);
    return KWERR;
}

// Upper-cases the first word; a tab that ends it becomes a blank.
void UpperFirstWord(char *line)
{
    char *p = line;
    for (; *p != 0 && *p != ' ' && *p != '\t'; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            *p = (char)(*p - 'a' + 'A');
        }
    }
    if (*p == '\t') {
        *p = ' ';
    }
}

// The keyword that starts the line and its argument; null when none does. A
// keyword without a trailing blank must still be followed by a blank or the
// end of the line, so a misspelt longer word is no keyword.
const Keyword *MatchKeyword(const char *line, const char **arg)
{
    for (const Keyword &k : keywords) {
        size_t n = strlen(k.text);
        if (strncmp(line, k.text, n) != 0) {
            continue;
        }
        // TrimLineEnd has cut trailing blanks before, so "APPNAME" without an argument does not
        // match here and ends as an unknown keyword.
        if (k.text[n - 1] == ' ') {
            *arg = line + n;
            return &k;
        }
        // A keyword without its own blank may stand alone; arg then points at the terminator and
        // is an empty string, which ICONNAME refuses and ICONPARM accepts.
        if (line[n] == 0 || line[n] == ' ') {
            *arg = line[n] == 0 ? line + n : line + n + 1;
            return &k;
        }
    }
    return nullptr;
}

KWRESULT CopyField(char *field, size_t size, const char *arg, const char *file, int line,
                   const char *text)
{
    if (strlen(arg) >= size) {
        return ScriptError(file, line, text, "argument too long");
    }
    strcpy(field, arg);
    return KWOK;
}

// A folder macro stands for a whole folder of the machine, so only at the
// start of a path: "*WINDIR*\x" names a folder, "x\*WINDIR*" and
// "*WINDIR**WINDIR*" none. A macro left open is the expansion's to refuse.
bool MacroOnlyAtStart(const char *arg)
{
    // rest is the part that may hold no star: all of arg, or what follows a leading macro. For
    // "*WINDIR**WINDIR*" it is the second "*WINDIR*", so the answer is false.
    const char *rest = arg;
    if (arg[0] == '*') {
        const char *close = strchr(arg + 1, '*');
        rest = close != nullptr ? close + 1 : arg + strlen(arg);
    }
    return strchr(rest, '*') == nullptr;
}

// A folder keyword other than the install folder: a folder that does not
// expand stays unset, and the shortcut fallbacks deal with it.
void SetOptionalFolder(char *field, const char *arg, const InstallDescription &d,
                       const KwInstMacroSource &source, const char *file, int line)
{
    // Expands straight into field, so a folder that fails also wipes a value set earlier, such as
    // a desktop default from InitDescription. An unknown macro is not reported here, but a result
    // that is too long is still logged as an error while the script goes on.
    if (ExpandMacros(field, KWINST_PATH_SIZE, arg, source, d.installFolder, 0, file, line) !=
        KWOK) {
        field[0] = 0;
        return;
    }
    CollapseDriveSeparator(field);
}

char *OptionalFolder(InstallDescription &d, Action action)
{
    switch (action) {
    case DEFGROUPDIR:
        return d.groupFolder;
    case ALTGROUPDIR:
        return d.altGroupFolder;
    case DEFDESKTOP:
        return d.desktopFolder;
    default:
        return d.altDesktopFolder;
    }
}

KWRESULT AddShortcut(InstallDescription &d, int kind, const char *arg, const char *file, int line,
                     const char *text)
{
    // Keeps four bytes free behind the name: 255 characters pass, as 255 + 4 is 259, and 256 do
    // not.
    if (!KwInstIsPlainName(arg) || strlen(arg) + 4 >= KWINST_PATH_SIZE) {
        return ScriptError(file, line, text, "a shortcut name is one plain file name");
    }
    if (d.shortcuts.size() >= KWINST_RECORDS_MAX) {
        return ScriptError(file, line, text, "too many shortcuts");
    }
    ShortcutRecord s = {};
    s.kind = kind;
    strcpy(s.name, arg);
    // Both names start equal, so a script without ICONJPNS still has a japaneseName.
    strcpy(s.japaneseName, arg);
    d.shortcuts.push_back(s);
    // An index and not a pointer, since push_back may move the records to new memory.
    d.current = (int)d.shortcuts.size() - 1;
    if (kind == KWINST_GROUP) {
        d.groupCount += 1;
    } else {
        d.desktopCount += 1;
    }
    return KWOK;
}

KWRESULT FillShortcut(InstallDescription &d, Action action, const char *arg, const char *file,
                      int line, const char *text)
{
    // current stays -1 until the first ICONNAME or DTOPICON. Later lines fill the latest shortcut,
    // and a repeated line overwrites the earlier value.
    if (d.current < 0) {
        return ScriptError(file, line, text, "no ICONNAME or DTOPICON before it");
    }
    ShortcutRecord &s = d.shortcuts[(size_t)d.current];
    if (action == ICONJPNS) {
        if (!KwInstIsPlainName(arg) || strlen(arg) + 4 >= KWINST_PATH_SIZE) {
            return ScriptError(file, line, text, "a shortcut name is one plain file name");
        }
        strcpy(s.japaneseName, arg);
        return KWOK;
    }
    if (action == ICONEXEC) {
        if (!KwInstIsRelativeInside(arg)) {
            return ScriptError(file, line, text, "the target must lie inside the install folder");
        }
        return CopyField(s.target, sizeof(s.target), arg, file, line, text);
    }
    return CopyField(s.arguments, sizeof(s.arguments), arg, file, line, text);
}

KWRESULT AddDeletion(InstallDescription &d, Action action, const char *arg, const char *file,
                     int line, const char *text)
{
    // Both vectors share one limit. A deletion leaves current alone, so a following ICONEXEC still
    // belongs to the last shortcut added.
    if (d.deleteShortcuts.size() + d.deleteFiles.size() >= KWINST_RECORDS_MAX) {
        return ScriptError(file, line, text, "too many deletions");
    }
    if (action == DELFILE) {
        if (!KwInstIsRelativeInside(arg) || strlen(arg) >= KWINST_PATH_SIZE) {
            return ScriptError(file, line, text, "the file must lie inside the install folder");
        }
        DeleteFileRecord f = {};
        strcpy(f.name, arg);
        d.deleteFiles.push_back(f);
        return KWOK;
    }
    if (!KwInstIsPlainName(arg) || strlen(arg) + 4 >= KWINST_PATH_SIZE) {
        return ScriptError(file, line, text, "a shortcut name is one plain file name");
    }
    DeleteShortcutRecord s = {};
    s.kind = action == DELICON ? KWINST_GROUP : KWINST_DESKTOP;
    strcpy(s.name, arg);
    d.deleteShortcuts.push_back(s);
    return KWOK;
}

}  // namespace

void FreeDescription(InstallDescription &d)
{
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    std::vector<ShortcutRecord>().swap(d.shortcuts);
    std::vector<DeleteShortcutRecord>().swap(d.deleteShortcuts);
    std::vector<DeleteFileRecord>().swap(d.deleteFiles);
    d.current = -1;
}

void InitDescription(InstallDescription &d, const KwInstMacroSource &source)
{
    d.appName[0] = 0;
    d.fixedFolder = 0;
    d.installFolder[0] = 0;
    d.groupFolder[0] = 0;
    d.altGroupFolder[0] = 0;
    d.shortcuts.clear();
    d.deleteShortcuts.clear();
    d.deleteFiles.clear();
    d.groupCount = 0;
    d.desktopCount = 0;
    d.current = -1;
    // The desktop folders start with the machine's own and a script may replace them; the group
    // folders have no default. A macro that fails leaves its field empty, which KwInstCheckScript
    // looks at later.
    ResolveFolderMacro(source, "", "*COMMON_DESKTOPDIRECTORY*", d.desktopFolder,
                       sizeof(d.desktopFolder));
    ResolveFolderMacro(source, "", "*DESKTOP_DIRECTORY*", d.altDesktopFolder,
                       sizeof(d.altDesktopFolder));
}

int KwInstIsAppName(const char *name)
{
    size_t n = strlen(name);
    // The APPNAME line and the uninstall list are held to this same rule; a change here affects
    // which existing lists can still be read.
    return n > 0 && n <= KWINST_APPNAME_MAX && strchr(name, '\\') == nullptr;
}

// Works in place: line is trimmed and its first word upper-cased, so messages show the changed
// text.
KWRESULT KwInstParseScriptLine(InstallDescription &d, char *line, const KwInstMacroSource &source,
                               const char *file, int n)
{
    TrimLineEnd(line);
    if (line[0] == 0) {
        return KWOK;
    }
    UpperFirstWord(line);
    const char *arg = nullptr;
    const Keyword *k = MatchKeyword(line, &arg);
    if (k == nullptr) {
        return ScriptError(file, n, line, "unknown keyword");
    }
    switch (k->action) {
    case COMMENT:
    case FIXINSTDIR:
        // One path for both keywords: a REM line ORs in 0 and leaves the flag, FIXINSTDIR ORs in
        // 1, and no later line clears it.
        d.fixedFolder |= (k->action == FIXINSTDIR);
        return KWOK;
    case APPNAME:
        if (!KwInstIsAppName(arg)) {
            return ScriptError(file, n, line, "the name must be 1 to 200 characters without a backslash");
        }
        strcpy(d.appName, arg);
        return KWOK;
    case DEFINSTDIR: {
        if (!MacroOnlyAtStart(arg)) {
            return ScriptError(file, n, line, "a folder macro stands only at the start of a path");
        }
        // A separate buffer, because ExpandMacros clears its output first while "*INSTDIR*" still
        // has to read d.installFolder: with "C:\kw" set, "*INSTDIR*\sub" gives "C:\kw\sub". On
        // failure the earlier folder also stays.
        char folder[KWINST_PATH_SIZE];
        if (ExpandMacros(folder, sizeof(folder), arg, source, d.installFolder, 1, file, n) !=
            KWOK) {
            return KWERR;
        }
        CollapseDriveSeparator(folder);
        strcpy(d.installFolder, folder);
        return KWOK;
    }
    case DEFGROUPDIR:
    case ALTGROUPDIR:
    case DEFDESKTOP:
    case ALTDESKTOP:
        if (!MacroOnlyAtStart(arg)) {
            return ScriptError(file, n, line, "a folder macro stands only at the start of a path");
        }
        // Uses the install folder known at this line, so "*INSTDIR*" here needs that folder set
        // before it.
        SetOptionalFolder(OptionalFolder(d, k->action), arg, d, source, file, n);
        return KWOK;
    case ICONNAME:
        return AddShortcut(d, KWINST_GROUP, arg, file, n, line);
    case DTOPICON:
        return AddShortcut(d, KWINST_DESKTOP, arg, file, n, line);
    case ICONJPNS:
    case ICONEXEC:
    case ICONPARM:
        return FillShortcut(d, k->action, arg, file, n, line);
    case DELICON:
    case DELDTOPICON:
    case DELFILE:
        return AddDeletion(d, k->action, arg, file, n, line);
    }
    return KWERR;
}

KWRESULT KwInstCheckScript(const InstallDescription &d, const char *file)
{
    if (d.appName[0] == 0) {
        KwLogAt(KWLOG_ERROR, file, 0, "Script Error: no APPNAME");
        return KWERR;
    }
    // Only possible after the last line, since ICONEXEC may follow its shortcut at any distance.
    for (const ShortcutRecord &s : d.shortcuts) {
        if (s.target[0] == 0) {
            KwLogAt(KWLOG_ERROR, file, 0, "Script Error: the shortcut \"%s\" has no ICONEXEC", s.name);
            return KWERR;
        }
    }
    // One folder of each pair is enough, and a pair matters only when a shortcut of its kind
    // exists.
    int noGroup = d.groupFolder[0] == 0 && d.altGroupFolder[0] == 0;
    int noDesktop = d.desktopFolder[0] == 0 && d.altDesktopFolder[0] == 0;
    if ((d.groupCount > 0 && noGroup) || (d.desktopCount > 0 && noDesktop)) {
        KwLogAt(KWLOG_ERROR, file, 0, "Cannot resolve program group folder.");
        return KWERR;
    }
    return KWOK;
}

KWRESULT ReadInstallScriptText(InstallDescription &d, const char *text, size_t size,
                              const KwInstMacroSource &source, const char *file)
{
    d.groupCount = 0;
    d.desktopCount = 0;
    char line[KWINST_SCRIPT_LINE_MAX + 2];
    KwTextLines lines(text, size);
    while (lines.Next()) {
        const size_t len = lines.Length();
        const int number = lines.Number();
        if (len > KWINST_SCRIPT_LINE_MAX) {
            KwLogAt(KWLOG_ERROR, file, number, "Script Error: the line is longer than %d characters",
                    KWINST_SCRIPT_LINE_MAX);
            return KWERR;
        }
        // The C string functions used on the line would take a zero byte as its end and ignore the
        // rest.
        if (memchr(lines.Text(), 0, len) != nullptr) {
            KwLogAt(KWLOG_ERROR, file, number, "Script Error: a zero byte in the line");
            return KWERR;
        }
        memcpy(line, lines.Text(), len);
        line[len] = 0;
        if (KwInstParseScriptLine(d, line, source, file, number) != KWOK) {
            return KWERR;
        }
    }
    return KwInstCheckScript(d, file);
}

KWRESULT KwInstReadFile(std::vector<char> &text, const char *path, size_t maxSize)
{
    text.clear();
    FILE *fp = fopen(path, "rb");
    if (fp == nullptr) {
        return KWERR;
    }
    char block[4096];
    size_t got;
    KWRESULT result = KWOK;
    while ((got = fread(block, 1, sizeof(block), fp)) > 0) {
        // Checked before the append, so text never grows past maxSize; a file of just that size is
        // accepted.
        if (text.size() + got > maxSize) {
            result = KWERR;
            break;
        }
        text.insert(text.end(), block, block + got);
    }
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart.
    if (ferror(fp)) {
        result = KWERR;
    }
    fclose(fp);
    return result;
}

KWRESULT ReadInstallScript(InstallDescription &d, const char *path, const KwInstMacroSource &source)
{
    std::vector<char> text;
    if (KwInstReadFile(text, path, KWINST_SCRIPT_SIZE_MAX) != KWOK) {
        return KWERR;
    }
    return ReadInstallScriptText(d, text.data(), text.size(), source, path);
}
