#ifndef AVCHOOSERPREVIEW_H
#define AVCHOOSERPREVIEW_H

// AvChooserPreview: the picture behind a chooser's list: the chosen
// airplane turning in front of the camera, or the chosen field seen from
// above. A preview follows the choice only after it has rested for 1/3 s,
// so that scrolling through the list does not load every airplane or
// field. It owns the field scenery it last loaded.

#include "core/kwstring.h"
#include "geometry/kwattitude.h"

class AvAirplaneProperty;
class AvSimTemplates;
class KwScenery;

class AvChooserPreview
{
public:
    AvChooserPreview() : attitude(2.96706, 0.122173, 0.0)
    {
    }
    ~AvChooserPreview();
    AvChooserPreview(const AvChooserPreview &) = delete;
    AvChooserPreview &operator=(const AvChooserPreview &) = delete;

    static unsigned Now();  // ms of a steady clock
    void MarkChange();      // the choice changed now
    void SetFieldPreviewOn(int on)
    {
        fieldPreviewOn = on;
    }
    // The airplane of the property and name (nothing without a property).
    void DrawAirplane(const AvSimTemplates &world, const AvAirplaneProperty *property, const char *name);
    // The field of the name (nothing for null, or while the field preview
    // is off).
    void DrawField(const AvSimTemplates &world, const char *name);
    void Rotate(double angle)
    {
        attitude.SetH(attitude.h() + angle);
    }
    const KwAttitude &GetAttitude() const
    {
        return attitude;
    }

private:
    KwAttitude attitude;
    unsigned lastChange = 0;  // 0: never
    int fieldPreviewOn = 0;
    KwScenery *field = nullptr;
    KwString fieldName;

    int Waits(unsigned now) const;
};

#endif
