#ifndef AVCHOOSER_H
#define AVCHOOSER_H

// AvChooser: the full-window selection list. The user picks one name, page
// by page, with the keyboard or the mouse; the caller owns the chooser for
// one choice and runs the frame loop itself (draw, feed the key and the
// mouse, accept on ENTER, SPACE or [ O K ], cancel on ESC unless the chooser
// used the input). Filled with airplanes it also offers the category
// filters (F1 to F9), the weapon counts, smoke and fuel (the loading keys
// Q to K), and a turning preview of the chosen airplane.
//
// Key codes are the engine's AVKEY codes; positions are pixels of the
// drawing area, y downward.

#include "core/kwarray.h"
#include "core/kwstring.h"
#include "geometry/kwattitude.h"

class AvAirplaneProperty;
class AvWorld;
class KwScenery;

enum { AVCHOOSER_NUM_CATEGORY = 9, AVCHOOSER_SEARCH_LENGTH = 80 };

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

class AvChooser
{
public:
    explicit AvChooser(int pageSize);
    // Where held keys and typed characters come from; null: the platform.
    void SetInput(AvChooserInput *source)
    {
        input = source;
    }
    ~AvChooser();
    AvChooser(const AvChooser &) = delete;
    AvChooser &operator=(const AvChooser &) = delete;

    // ---- filling: each empties the list first ----
    int SetFieldList(const AvWorld &world);
    int SetStartPositionList(const AvWorld &world, const char *fieldName);
    // The airplane templates whose category (1 to 9) has its filter on; the
    // first template when none is left.
    int SetAirplaneList(const AvWorld &world);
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
        return directory.GetArray();
    }
    // The chosen file's name: empty for a folder, the default name for the
    // new-file entry.
    const char *GetFileNameText() const
    {
        return fileName.GetArray();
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
    int IsOkClicked();  // 1 once after a click on [ O K ]
    // The [CANCEL] button beside [ O K ] is shown and works while enabled.
    void EnableCancel(int on)
    {
        cancelEnabled = on;
    }
    int IsCancelClicked();  // 1 once after a click on [CANCEL]
    int IsSearching() const
    {
        return searchMode;
    }

    // ---- the airplane settings ----
    // The chosen template's default weapon counts (of the permitted groups)
    // and smoke; 0 when nothing is chosen.
    int UpdateWeaponCount();
    int GetLoadedCount(int kind) const;  // AVWEAPON_ kind; 0 for others
    // Pairs (weapon kind, count) of the chosen airplane's default loading.
    const KwArray<int> &GetWeaponLoading() const
    {
        return loading;
    }
    int GetSmokeLoaded() const
    {
        return smokeLoaded;
    }
    int GetFuelPercent() const
    {
        return fuelPercent;
    }
    // Whether the user may load air-to-air missiles, air-to-ground
    // missiles, bombs and rockets (all 1 at first).
    void SetPermissions(int aam, int agm, int bomb, int rocket);
    // 0 for a kind the chosen airplane cannot carry or whose group is not
    // permitted; 1 for kinds outside the groups.
    int IsLoadingAllowed(int kind) const;
    // A step of change rounds (a whole rocket load for rockets), within 0
    // and what the chosen airplane can carry.
    void ChangeLoading(int kind, int change);
    int IsCategoryShown(int category) const;  // 1 to 9

    // ---- drawing ----
    void Draw(int x, int y);
    void DrawAirplanePreview(const AvWorld &world);
    void DrawFieldPreview(const AvWorld &world);
    void RotatePreview(double angle)
    {
        previewAttitude.SetH(previewAttitude.h() + angle);
    }
    const KwAttitude &GetPreviewAttitude() const
    {
        return previewAttitude;
    }

private:
    KwArray<KwString> store;  // every name added
    KwArray<int> shown;       // indices into the store, in list order
    const AvWorld *world = nullptr;
    AvChooserInput *input = nullptr;
    int pageSize;
    int chosen = 0;
    int hoverRow = -1, hoverFilter = -1;
    int airplaneMode = 0;
    unsigned lastChange = 0;  // 0: never
    int counts[6] = {0, 0, 0, 0, 0, 0};
    KwArray<int> loading;
    int smokeLoaded = 0, fuelPercent = 75;
    int allowAAM = 1, allowAGM = 1, allowBomb = 1, allowRocket = 1;
    int showCategory[AVCHOOSER_NUM_CATEGORY];
    int searchMode = 0, noMatch = 0;
    KwString searchText;
    KwAttitude previewAttitude;
    int previousLeft = 0;
    int okHover = 0, okClicked = 0;
    int okRect[4] = {0, 0, 0, 0};
    int cancelEnabled = 0, cancelHover = 0, cancelClicked = 0;
    int cancelRect[4] = {0, 0, 0, 0};
    int nameFilterOn = 0;
    KwArray<KwString> allowedNames;
    int fileMode = 0;
    KwString directory, fileName;
    int fieldPreviewOn = 0;
    KwScenery *fieldPreview = nullptr;
    KwString previewedField;

    const char *Name(int i) const;
    AvAirplaneProperty *ChosenProperty() const;
    void RebuildLoading();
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
    void DrawButtons(int x, int y, int left);
    void FollowFileName();
    int IsAllowedName(const char *name) const;
    void DrawAirplaneColumn(int x, int y);
    int PreviewWaits(unsigned now) const;
    static unsigned Now();  // ms of a steady clock
    AvChooserInput &Source() const;
};

#endif
