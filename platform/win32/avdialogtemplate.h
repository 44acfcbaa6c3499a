#ifndef AVDIALOGTEMPLATE_H
#define AVDIALOGTEMPLATE_H

// AvDialogTemplate: a dialog's layout built in memory (DLGTEMPLATE and its
// items, word and double-word aligned as the system reads them), for the
// dialogs whose layout is the program's own rather than a resource's.
// Positions and sizes are dialog units; texts are ASCII.

#include <windows.h>

#include <vector>

class AvDialogTemplate
{
public:
    enum { BUTTON = 0x0080, EDIT = 0x0081, STATIC = 0x0082, COMBOBOX = 0x0085 };

    AvDialogTemplate(const char *caption, DWORD style, int width, int height);
    void Add(int id, int kind, DWORD style, int x, int y, int width, int height, const char *text);
    const DLGTEMPLATE *Get();  // valid until the next Add

private:
    std::vector<WORD> words;
    void Text(const char *text);
    void Align();
};

#endif
