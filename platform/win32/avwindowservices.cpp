// Small services of the window layer: a question, help documents and the
// text of windows.

#include <windows.h>
#include <shellapi.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/kwlog.h"
#include "core/kwresult.h"
#include "platform/avmessagebox.h"
#include "platform/win32/avwindow.h"
#include "platform/win32/avwindowlocal.h"

namespace {

// A document is a file inside the current (data) folder whose type the
// system opens with a viewer; program types are never handed to the shell.
int IsDocumentInDataFolder(const std::filesystem::path &full, const std::filesystem::path &data)
{
    std::error_code ec;
    // With ec given, a missing or unreadable path yields false instead of an exception. A folder
    // is refused here too.
    if (!std::filesystem::is_regular_file(full, ec)) {
        return 0;
    }
    // Compares the paths as text without looking at the disk, so both must already be canonical,
    // as OpenHelpFile passes them. For data C:\data, C:\data\help\a.html gives help\a.html, while
    // C:\other\a.html starts with ".." and is refused. Another drive gives an empty result.
    auto rel = full.lexically_relative(data);
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
        return 0;
    }
    std::string ext = full.extension().string();
    for (char &c : ext) {
        // Lets .HTML match .html. The cast is needed because tolower is undefined for negative
        // char values.
        c = (char)tolower((unsigned char)c);
    }
    static const char *const documents[] = {".html", ".htm", ".txt", ".pdf"};
    for (const char *d : documents) {
        if (ext == d) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

void AvWin32WindowSystem::Sleep(int milliseconds)
{
    ::Sleep(milliseconds > 0 ? (DWORD)milliseconds : 0);
}

int AvWin32WindowSystem::AskYesNo(const char *text, const char *caption)
{
    // Only IDYES gives 1, so a box that could not be shown counts as a no.
    return MessageBoxA(avWindow.main, text ? text : "", caption ? caption : "", MB_YESNO | MB_APPLMODAL) == IDYES;
}

void AvDescribeHelpFailure(char *text, int size, INT_PTR shellResult, int exists, const char *path)
{
    const char *why = "The system could not open it:";
    // A missing document outranks the shell's result, which OpenHelpFile passes as 0 when the
    // shell was never asked.
    if (exists == 0) {
        why = "The document is missing:";
    } else if (shellResult == SE_ERR_NOASSOC || shellResult == SE_ERR_ASSOCINCOMPLETE) {
        why = "No program on this system is registered to show this kind of document\n"
              "(a web browser shows it). The document is:";
    }
    snprintf(text, (size_t)size, "Cannot Open Help File.\n\n%s\n%s", why, path ? path : "");
}

int AvWin32WindowSystem::OpenHelpFile(const char *path)
{
    std::error_code ec;
    std::filesystem::path data = std::filesystem::current_path(ec);
    // Resolves links and ".." and accepts a path whose end does not exist. An absolute path
    // replaces data in the join, so the folder check below decides about it. A null path becomes
    // the folder itself, which is refused as not being a file.
    std::filesystem::path full = std::filesystem::weakly_canonical(data / (path ? path : ""), ec);
    char text[1024];
    if (ec || !IsDocumentInDataFolder(full, std::filesystem::weakly_canonical(data, ec))) {
        AvDescribeHelpFailure(text, sizeof(text), 0, 0, full.string().c_str());
        KwLog(KWLOG_ERROR, "%s\n", text);
        return KWERR;
    }
    // "open" on the absolute path: the system's viewer for the type, never
    // the file itself run as a program.
    HINSTANCE result = ShellExecuteA(avWindow.main, "open", full.string().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute returns no real handle: values above 32 mean success, and lower ones are error
    // codes, which choose the wording of the message.
    if ((INT_PTR)result <= 32) {
        AvDescribeHelpFailure(text, sizeof(text), (INT_PTR)result, 1, full.string().c_str());
        KwLog(KWLOG_ERROR, "%s\n", text);
        return KWERR;
    }
    return KWOK;
}

void AvGetWindowString(KwString &text, HWND window)
{
    int n = GetWindowTextLengthA(window);
    // Twice the reported length leaves room for characters of two bytes: 5 gives 11 bytes with the
    // closing null. An empty window still gets one byte, so &buffer[0] stays valid.
    std::string buffer((size_t)(n > 0 ? 2 * n + 1 : 1), '\0');
    GetWindowTextA(window, &buffer[0], (int)buffer.size());
    text.Set(buffer.c_str());
}

void AvGetDlgItemString(KwString &text, HWND dialog, int controlId)
{
    // If the dialog has no such control, the null window yields no text and the result is an empty
    // string.
    AvGetWindowString(text, GetDlgItem(dialog, controlId));
}

void AvGetComboSelection(KwString &text, HWND dialog, int comboId)
{
    HWND combo = GetDlgItem(dialog, comboId);
    LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // Without a selection there is no entry to measure, so the error is carried on to the test
    // below.
    LRESULT n = index == CB_ERR ? CB_ERR : SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)index, 0);
    if (n == CB_ERR || n < 0) {
        text.Set("");
        return;
    }
    // CB_GETLBTEXT is told no buffer size, so the buffer has to hold the reported length and the
    // closing null before the message is sent.
    std::string buffer((size_t)n + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)&buffer[0]);
    text.Set(buffer.c_str());
}
