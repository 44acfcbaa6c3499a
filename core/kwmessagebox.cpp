/*
 * Forwards message texts to whichever box the slot yields.
 */
#include "core/kwmessagebox.h"

KwInterfaceSlot<KwMessageBox> kwMessageBox;

void KwMessageBox::Show(const char *, const char *)
{
}

void KwShowMessageBox(const char *text, const char *caption)
{
    // Overrides reached from here need no null checks.
    kwMessageBox.Get().Show(text != nullptr ? text : "", caption != nullptr ? caption : "");
}
