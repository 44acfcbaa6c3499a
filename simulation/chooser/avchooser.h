#ifndef AVCHOOSER_H
#define AVCHOOSER_H

// AvChooser: the full-window selection list. The user picks one name, page
// by page, with the keyboard or the mouse; the caller owns the chooser for
// one choice and runs the frame loop itself (draw, feed the key and the
// mouse, accept on ENTER, SPACE or [ O K ], cancel on ESC unless the chooser
// used the input). Filled with airplanes it also offers the category
// filters (F1 to F9), the weapon counts, smoke and fuel (the loading keys
// Q to K), and a turning preview of the chosen airplane; its loading is
// what the weapon-loading window beside it shows and changes.
//
// The chooser keeps the list, the choice and the search; its parts keep
// the airplane settings (avchooserloading.h), the OK and CANCEL buttons
// (avchooserbuttons.h) and the preview (avchooserpreview.h).
//
// Key codes are the engine's AVKEY codes; positions are pixels of the
// drawing area, y downward.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "simulation/chooser/avchooserbuttons.h"
#include "simulation/chooser/avchooserloading.h"
#include "simulation/chooser/avchooserpreview.h"
#include "world/seams/avdialogs.h"

class AvAirplaneProperty;
class AvSimTemplates;

enum { AVCHOOSER_SEARCH_LENGTH = 80 };

// Where a chooser takes key presses, held keys, typed characters and the
// mouse: the platform's, unless a test gives a script.
class AvChooserInput
{
public:
    virtual ~AvChooserInput() = default;
    virtual int PopKeyCode();  // 0 when no key waits
    virtual void GetMouseState(int &left, int &middle, int &right, int &x, int &y);
    virtual int IsKeyDown(int code);
    virtual int KeyToChar(int code, int shift);  // 0 when it types none
};

class AvChooser : public AvLoadingSelection
{
public:
    explicit AvChooser(int pageSize);
    AvChooser(const AvChooser &) = delete;
    AvChooser &operator=(const AvChooser &) = delete;
    // Where held keys and typed characters come from; null: the platform.
    void SetInput(AvChooserInput *source)
    {
        input = source;
    }

    // ---- filling: each empties the list first ----
    int SetFieldList(const AvSimTemplates &world);
    int SetStartPositionList(const AvSimTemplates &world, const char *fieldName);
    // The airplane templates whose category (1 to 9) has its filter on; the
    // first template when none is left.
    int SetAirplaneList(const AvSimTemplates &world);
    int AddName(const char *name);  // the new count
    void Clear();
    void RemoveEntry(int index);  // nothing outside the list
    // The airplane list keeps only these names while the filter is on.
    void SetNameFilter(int n, const KwString names[]);
    void SetNameFilterOn(int on)
    {
        nameFilterOn = on;
    }
    // The files of the folder with the extension, after "*DIR* " entries
    // for its sub-folders and (unless existingOnly is 1) a "*NEWFILE* "
    // entry for the default name; 0 when the folder cannot be read.
    int SetFileList(const char *folder, const char *defaultFile, const char *extension, int existingOnly);
    const char *GetDirectoryText() const
    {
        return file.directory.GetArray();
    }
    // The chosen file's name: empty for a folder, the default name for the
    // new-file entry.
    const char *GetFileNameText() const
    {
        return file.fileName.GetArray();
    }

    // ---- choosing ----
    // The equal entry, else the entry after which the name would stand in a
    // sorted list (the first when it sorts before all); 0 when none.
    int SelectByName(const char *name);
    int ProcessKey(int key);  // 1 when the key was used
    // 1 when the choice or a filter changed.
    int ProcessMouse(int x, int y, int left, int middle, int right, int mouseX, int mouseY);

    // ---- the result ----
    // "(Not Chosen Yet)" while the index lies outside the list.
    const char *GetChosenName() const;
    int GetChosenIndex() const
    {
        return chosen;
    }
    int IsChosen() const
    {
        return (0 <= chosen && chosen < shown.GetN()) ? 1 : 0;
    }
    int GetCount() const
    {
        return shown.GetN();
    }
    int IsOkClicked()  // 1 once after a click on [ O K ]
    {
        return buttons.IsOkClicked();
    }
    void EnableCancel(int on)
    {
        buttons.EnableCancel(on);
    }
    int IsCancelClicked()  // 1 once after a click on [CANCEL]
    {
        return buttons.IsCancelClicked();
    }
    int IsSearching() const
    {
        return searchMode;
    }

    // ---- the airplane settings (avchooserloading.h) ----
    int UpdateWeaponCount()
    {
        return loading.UpdateWeaponCount(ChosenProperty());
    }
    int GetLoadedCount(int kind) const override
    {
        return loading.GetLoadedCount(kind);
    }
    const KwArray<int> &GetWeaponLoading() const
    {
        return loading.GetWeaponLoading();
    }
    int GetSmokeLoaded() const override
    {
        return loading.GetSmokeLoaded();
    }
    void SetSmokeLoaded(int loaded) override
    {
        loading.SetSmokeAndFuel(loaded, loading.GetFuelPercent());
    }
    int GetFuelPercent() const override
    {
        return loading.GetFuelPercent();
    }
    void SetFuelPercent(int percent) override
    {
        loading.SetSmokeAndFuel(loading.GetSmokeLoaded(), percent);
    }
    void SetPermissions(int aam, int agm, int bomb, int rocket)
    {
        loading.SetPermissions(aam, agm, bomb, rocket);
    }
    int IsLoadingAllowed(int kind) const override
    {
        return loading.IsLoadingAllowed(ChosenProperty(), kind);
    }
    void ChangeLoading(int kind, int change) override
    {
        loading.ChangeLoading(ChosenProperty(), kind, change);
    }
    int IsCategoryShown(int category) const
    {
        return loading.IsCategoryShown(category);
    }

    // ---- drawing (avchooserdraw.cpp) ----
    void Draw(int x, int y);
    void DrawAirplanePreview(const AvSimTemplates &world)
    {
        preview.DrawAirplane(world, ChosenProperty(), GetChosenName());
    }
    void DrawFieldPreview(const AvSimTemplates &world)
    {
        preview.DrawField(world, IsChosen() == 1 ? GetChosenName() : nullptr);
    }
    void RotatePreview(double angle)
    {
        preview.Rotate(angle);
    }
    const KwAttitude &GetPreviewAttitude() const
    {
        return preview.GetAttitude();
    }

private:
    // The list as a file list: the folder and the chosen file's name.
    struct FileChoice
    {
        int on = 0;
        KwString directory, fileName;
    };

    KwArray<KwString> store;  // every name added
    KwArray<int> shown;       // indices into the store, in list order
    const AvSimTemplates *world = nullptr;
    AvChooserInput *input = nullptr;
    int pageSize;
    int chosen = 0;
    int hoverRow = -1, hoverFilter = -1;
    int airplaneMode = 0;
    int searchMode = 0, noMatch = 0;
    KwString searchText;
    int nameFilterOn = 0;
    KwArray<KwString> allowedNames;
    FileChoice file;
    AvChooserLoading loading;
    AvChooserButtons buttons;
    AvChooserPreview preview;

    const char *Name(int i) const;
    AvAirplaneProperty *ChosenProperty() const;
    void MarkChange(int previous);
    void Clamp();
    void EmptyList();
    int ProcessNavigationKey(int key);
    int ProcessSearchKey(int key);
    int ProcessSettingKey(int key);
    void ToggleCategory(int category);
    void ApplySearch(int narrow);
    int Matches(const char *name) const;
    void ProcessListClick(int row);
    int DrawList(int x, int y);
    int DrawHelpAndSearch(int x, int y);
    void FollowFileName();
    int IsAllowedName(const char *name) const;
    AvChooserInput &Source() const;
};

#endif
