/*
 * Builds a dialog template in one growing array of 16-bit words: the constructor writes the
 * header, caption and font, each Add appends a control and raises the header's item count, and Get
 * hands out the finished array.
 */
#include "platform/win32/avdialogtemplate.h"

#include <string.h>

AvDialogTemplate::AvDialogTemplate(const char *caption, DWORD style, int width, int height)
{
    DLGTEMPLATE head;
    memset(&head, 0, sizeof(head));
    // DS_SETFONT announces the point size and face name written after the caption; without it the
    // system would not expect them.
    head.style = style | DS_SETFONT;
    head.cx = (short)width;
    head.cy = (short)height;
    words.resize(sizeof(head) / sizeof(WORD));
    memcpy(words.data(), &head, sizeof(head));
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    Text(caption);
    words.push_back(8);  // the font's points
    Text("MS Shell Dlg");
}

void AvDialogTemplate::Text(const char *text)
{
    for (const char *c = text; *c != 0; ++c) {
        words.push_back((WORD)(unsigned char)*c);
    }
    words.push_back(0);
}

void AvDialogTemplate::Align()
{
    // Items must start on a double word, so an odd count, say 27 words, gets one zero more.
    if (words.size() % 2 != 0) {
        words.push_back(0);
    }
}

void AvDialogTemplate::Add(int id, int kind, DWORD style, int x, int y, int width, int height, const char *text)
{
    Align();
    DLGITEMTEMPLATE item;
    memset(&item, 0, sizeof(item));
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = (short)x;
    item.y = (short)y;
    item.cx = (short)width;
    item.cy = (short)height;
    item.id = (WORD)id;
    size_t at = words.size();
    words.resize(at + sizeof(item) / sizeof(WORD));
    memcpy(&words[at], &item, sizeof(item));
    words.push_back(0xffff);
    words.push_back((WORD)kind);
    Text(text);
    words.push_back(0);  // no creation data
    // Taken afresh, since the pushes above may have moved the array.
    DLGTEMPLATE *head = reinterpret_cast<DLGTEMPLATE *>(words.data());
    ++head->cdit;
}

const DLGTEMPLATE *AvDialogTemplate::Get()
{
    Align();
    return reinterpret_cast<const DLGTEMPLATE *>(words.data());
}
