#ifndef AVNEWFLIGHTPREVIEW_H
#define AVNEWFLIGHTPREVIEW_H

// The field preview behind the new-flight and field-and-wingmen dialogs:
// registered as the main window's paint callback while a dialog is open, it
// draws the chosen field from straight above into the right part of the
// window, beside the dialog. A new name loads its scenery at the next
// paint; a field that cannot be loaded leaves the preview empty.

#include "core/kwstring.h"
#include "world/seams/avwindow.h"

class AvTemplateCatalog;
class KwScenery;

class AvWin32NewFlightDialogPaintCallback : public AvOnPaintCallback
{
public:
    explicit AvWin32NewFlightDialogPaintCallback(const AvTemplateCatalog &world);
    ~AvWin32NewFlightDialogPaintCallback() override;
    AvWin32NewFlightDialogPaintCallback(const AvWin32NewFlightDialogPaintCallback &) = delete;
    AvWin32NewFlightDialogPaintCallback &operator=(const AvWin32NewFlightDialogPaintCallback &) = delete;

    void Paint() override;
    // The field to show from the next paint on (its scenery loaded then).
    void SetField(const char *name);
    const char *GetField() const
    {
        return fieldName.GetArray();
    }

private:
    const AvTemplateCatalog &world;
    KwString fieldName;
    KwScenery *scenery;
    int reload = 0;
};

#endif
