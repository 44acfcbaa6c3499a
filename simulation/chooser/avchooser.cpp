/*
 * Keeps two layers of list: the store holds every added name, and shown holds store indices, which
 * chosen counts into. Filling functions empty both layers and refill them; a search rebuilds only
 * shown, so deleting search text can bring names back. Input may push chosen past either end,
 * after which Clamp pulls it back and the weapon counts are reloaded if the airplane changed. Keys
 * are offered to navigation, then search, then the airplane settings, then the category filters,
 * and the first taker ends the walk. The template collection is kept by pointer, so it must
 * outlive its use here.
 */
#include "simulation/chooser/avchooser.h"

#include <ctype.h>
#include <string.h>

#include "simulation/shared/avsimtemplates.h"
#include "world/airplane/avairplaneproperty.h"
#include "world/input/avinput.h"
#include "world/objects/avtemplate.h"

namespace {

// These must equal the codes PopKeyCode delivers. ProcessKey also relies on F1 to F9 being
// consecutive: 47 - 39 + 1 gives category 9.
enum {
    KEY_F = 17,
    KEY_ESC = 38,
    KEY_F1 = 39,
    KEY_F9 = 47,
    KEY_BS = 55,
    KEY_ENTER = 57,
    KEY_SHIFT = 58,
    KEY_CTRL = 59,
    KEY_HOME = 63,
    KEY_END = 64,
    KEY_PAGEUP = 65,
    KEY_PAGEDOWN = 66,
    KEY_UP = 67,
    KEY_DOWN = 68
};

const char *const notChosen = "(Not Chosen Yet)";

}  // namespace

int AvChooserInput::PopKeyCode()
{
    return AvPopKeyCode();
}

void AvChooserInput::GetMouseState(int &left, int &middle, int &right, int &x, int &y)
{
    AvGetMouseState(left, middle, right, x, y);
}

int AvChooserInput::IsKeyDown(int code)
{
    return AvIsKeyDown(code);
}

int AvChooserInput::KeyToChar(int code, int shift)
{
    return AvKeyToChar(code, shift);
}

// The fallback is one static object shared by all choosers, which works because it holds no state.
AvChooserInput &AvChooser::Source() const
{
    static AvChooserInput platform;
    return input != nullptr ? *input : platform;
}

// At least 1, because the page calculations divide by pageSize.
AvChooser::AvChooser(int size) : pageSize(size > 0 ? size : 1)
{
}

// There is no range check: i must lie within shown. The pointer leads into the store, so it must
// not be kept across a refill.
const char *AvChooser::Name(int i) const
{
    return store[shown[i]].GetArray();
}

// Both arrays go together, since shown holds indices into the store. The choice stays as it was
// and may now lie outside the list.
void AvChooser::EmptyList()
{
    store.Alloc(0, 0);
    shown.Alloc(0, 0);
}

int AvChooser::AddName(const char *name)
{
    if (store.Append(KwString(name)) == KWOK) {
        shown.Append(store.GetN() - 1);
    }
    return shown.GetN();
}

// Only the index is dropped. The name stays in the store, so the other indices in shown remain
// valid.
void AvChooser::RemoveEntry(int index)
{
    if (0 <= index && index < shown.GetN()) {
        shown.Delete(index);
    }
}

// The current list does not change; the names count at the next SetAirplaneList.
void AvChooser::SetNameFilter(int n, const KwString names[])
{
    allowedNames.Alloc(0, 0);
    for (int i = 0; i < n; i++) {
        allowedNames.Append(names[i]);
    }
}

int AvChooser::IsAllowedName(const char *name) const
{
    if (nameFilterOn != 1) {
        return 1;
    }
    for (int i = 0; i < allowedNames.GetN(); i++) {
        if (strcmp(allowedNames[i].GetArray(), name) == 0) {
            return 1;
        }
    }
    return 0;
}

void AvChooser::Clear()
{
    EmptyList();
    searchText.Set("");
    chosen = 0;
}

int AvChooser::SetFieldList(const AvSimTemplates &w)
{
    EmptyList();
    world = &w;
    for (int i = 0; i < w.CountFieldTemplates(); i++) {
        AddName(w.GetFieldTemplateName(i));
    }
    airplaneMode = 0;
    preview.SetFieldPreviewOn(1);
    return 1;
}

// Positions are asked for by rising index until the first one the templates have no name for.
int AvChooser::SetStartPositionList(const AvSimTemplates &w, const char *fieldName)
{
    EmptyList();
    world = &w;
    KwString name;
    for (int i = 0; w.GetStartPositionName(name, fieldName, i) == 1; i++) {
        AddName(name.GetArray());
    }
    return 1;
}

int AvChooser::SetAirplaneList(const AvSimTemplates &w)
{
    EmptyList();
    world = &w;
    for (int i = 0; i < w.CountAirplaneTemplates(); i++) {
        if (IsCategoryShown(w.GetAirplaneTemplateCategory(i)) == 1 && IsAllowedName(w.GetAirplaneTemplateName(i)) == 1) {
            AddName(w.GetAirplaneTemplateName(i));
        }
    }
    // The filters may have rejected every template; the first one then keeps the list from being
    // empty.
    if (GetCount() == 0 && w.CountAirplaneTemplates() > 0) {
        AddName(w.GetAirplaneTemplateName(0));
    }
    airplaneMode = 1;
    preview.SetFieldPreviewOn(0);
    UpdateWeaponCount();
    // A search typed earlier still holds after a refill, for example when a category is toggled.
    if (searchText.Strlen() > 0) {
        ApplySearch(1);
    }
    return 1;
}

const char *AvChooser::GetChosenName() const
{
    return IsChosen() == 1 ? Name(chosen) : notChosen;
}

// Three passes: an equal name, then a name before the first entry, then the first gap that fits.
// In A, C, E the name D fails the first two and lands on C, since C <= D <= E. With entries
// present one pass succeeds, so 0 means an empty list and an unchanged choice.
int AvChooser::SelectByName(const char *name)
{
    const int n = GetCount();
    int found = -1;
    for (int i = 0; i < n && found < 0; i++) {
        if (strcmp(Name(i), name) == 0) {
            found = i;
        }
    }
    if (found < 0 && n > 0 && strcmp(name, Name(0)) < 0) {
        found = 0;
    }
    for (int i = 0; i < n && found < 0; i++) {
        if (strcmp(Name(i), name) <= 0 && (i == n - 1 || strcmp(name, Name(i + 1)) <= 0)) {
            found = i;
        }
    }
    if (found < 0) {
        return 0;
    }
    chosen = found;
    if (airplaneMode == 1) {
        UpdateWeaponCount();
    }
    return 1;
}

void AvChooser::MarkChange(int previous)
{
    if (chosen != previous) {
        preview.MarkChange();
    }
}

// An empty list gives -1, which IsChosen reports as no choice.
void AvChooser::Clamp()
{
    const int n = GetCount();
    chosen = chosen >= n ? n - 1 : chosen;
    chosen = (chosen < 0 && n > 0) ? 0 : chosen;
    chosen = n == 0 ? -1 : chosen;
}

// Moves chosen without regard to the ends of the list; the caller must Clamp before using it as an
// index.
int AvChooser::ProcessNavigationKey(int key)
{
    const int step = (Source().IsKeyDown(KEY_SHIFT) == 1 || Source().IsKeyDown(KEY_CTRL) == 1) ? 5 : 1;
    switch (key) {
    case KEY_HOME: chosen = 0; break;
    case KEY_END: chosen = GetCount() - 1; break;
    case KEY_PAGEUP: chosen -= pageSize; break;
    case KEY_PAGEDOWN: chosen += pageSize; break;
    case KEY_UP: chosen -= step; break;
    case KEY_DOWN: chosen += step; break;
    default: return 0;
    }
    return 1;
}

int AvChooser::ProcessKey(int key)
{
    const int previous = chosen;
    if (ProcessNavigationKey(key) == 1) {
        MarkChange(previous);
        Clamp();
        // Compared after Clamp, so pressing DOWN on the last airplane does not reset the weapon
        // counts the user has set.
        if (airplaneMode == 1 && chosen != previous) {
            UpdateWeaponCount();
        }
        FollowFileName();
        return 1;
    }
    // Search comes before the setting keys because letters serve both: while searching, Q is typed
    // text and not a missile added.
    if (ProcessSearchKey(key) == 1) {
        FollowFileName();
        return 1;
    }
    if (airplaneMode != 1) {
        return 0;
    }
    if (ProcessSettingKey(key) == 1) {
        return 1;
    }
    if (KEY_F1 <= key && key <= KEY_F9) {
        ToggleCategory(key - KEY_F1 + 1);
        return 1;
    }
    return 0;
}

int AvChooser::ProcessSearchKey(int key)
{
    if (key == KEY_F && Source().IsKeyDown(KEY_CTRL) == 1) {
        searchMode = 1 - searchMode;
        return 1;
    }
    if (searchMode != 1) {
        return 0;
    }
    if (key == KEY_ESC || key == KEY_ENTER) {
        searchMode = 0;
        return 1;
    }
    const int before = searchText.Strlen();
    if (key == KEY_BS) {
        searchText.DeleteLastCharacter();
        noMatch = searchText.Strlen() == 0 ? 0 : noMatch;
    } else if (before < AVCHOOSER_SEARCH_LENGTH) {
        const int c = Source().KeyToChar(key, Source().IsKeyDown(KEY_SHIFT));
        // The range test comes first because isprint is defined only for unsigned char values and
        // EOF.
        if (0 < c && c < 128 && isprint(c)) {
            searchText.Append((char)c);
        }
    }
    const int after = searchText.Strlen();
    if (after == before) {
        return 0;
    }
    // Longer text can only match fewer names, so the shown ones suffice; shorter text may match
    // more and needs the whole store.
    ApplySearch(after > before ? 1 : 0);
    return 1;
}

// Every word must occur somewhere in the name, in any order and case: "16 f" matches "F-16C".
int AvChooser::Matches(const char *name) const
{
    KwArray<KwString, 16> words;
    searchText.SplitWords(words, " \t", ",");
    KwString upper(name);
    upper.ToUpperCase();
    for (int i = 0; i < words.GetN(); i++) {
        words[i].ToUpperCase();
        if (words[i].Strlen() > 0 && strstr(upper.GetArray(), words[i].GetArray()) == nullptr) {
            return 0;
        }
    }
    return 1;
}

// Narrowing keeps what is shown and matches; refreshing starts again from
// every name. A search that finds nothing leaves the list as it was, so the
// user never faces an empty list.
void AvChooser::ApplySearch(int narrow)
{
    const KwString remembered(GetChosenName());
    // A copy, because shown is rebuilt while the old indices are read, and is restored if nothing
    // matches.
    const KwArray<int> copy = shown;
    shown.Alloc(0, 0);
    const int n = narrow == 1 ? copy.GetN() : store.GetN();
    for (int i = 0; i < n; i++) {
        const int index = narrow == 1 ? copy[i] : i;
        if (Matches(store[index].GetArray()) == 1) {
            shown.Append(index);
        }
    }
    noMatch = shown.GetN() == 0 ? 1 : 0;
    if (noMatch == 1) {
        shown = copy;
    }
    chosen = 0;
    SelectByName(remembered.GetArray());
}

// Needs world to be set, which airplane mode guarantees because only SetAirplaneList turns it on.
// The weapon counts are reloaded even if the same airplane stays chosen.
void AvChooser::ToggleCategory(int category)
{
    // Copied, because the refill empties the store that the name points into.
    const KwString before(GetChosenName());
    loading.ToggleCategory(category);
    chosen = 0;
    SetAirplaneList(*world);
    SelectByName(before.GetArray());
}

int AvChooser::ProcessSettingKey(int key)
{
    if (world == nullptr || IsChosen() != 1 || world->GetAirplaneTemplate(GetChosenName()) == nullptr) {
        return 0;
    }
    return loading.ProcessSettingKey(ChosenProperty(), key);
}

AvAirplaneProperty *AvChooser::ChosenProperty() const
{
    AvAirplaneTemplate *t = (world != nullptr && IsChosen() == 1) ? world->GetAirplaneTemplate(GetChosenName())
                                                                  : nullptr;
    return t != nullptr ? t->GetProperty() : nullptr;
}

// Row 0 is the previous-page line, rows 1 to pageSize are entries and pageSize + 1 is the
// next-page line. With pages of 10 and entry 23 chosen, first is 20 and row 5 picks entry 24. A
// click below the last entry is clamped to it.
void AvChooser::ProcessListClick(int row)
{
    const int previous = chosen;
    const int first = pageSize * (chosen > 0 ? chosen / pageSize : 0);
    if (row == 0) {
        chosen -= pageSize;
    } else if (row == pageSize + 1) {
        chosen += pageSize;
    } else {
        chosen = first + row - 1;
    }
    MarkChange(previous);
    Clamp();
    if (airplaneMode == 1 && chosen != previous) {
        UpdateWeaponCount();
    }
}

int AvChooser::ProcessMouse(int x, int y, int left, int, int, int mouseX, int mouseY)
{
    hoverRow = -1;
    if (x <= mouseX && mouseX <= x + 239 && y - 16 <= mouseY && mouseY <= y + 16 * pageSize + 15) {
        // Text stands in the 16 pixels above its line, so mouseY = y - 16 gives row 0 and y + 16 *
        // pageSize + 15 gives pageSize + 1.
        const int row = (mouseY - y + 16) / 16;
        hoverRow = row <= pageSize + 1 ? row : -1;
    }
    hoverFilter = -1;
    // Nine filter lines of 16 pixels, 144 in all, which must match where DrawColumn puts them: the
    // first is drawn at top + 160 and so begins at top + 144.
    if (x + 240 <= mouseX && mouseX <= x + 479 && y + 144 <= mouseY && mouseY <= y + 287) {
        hoverFilter = (mouseY - y - 144) / 16;
    }
    // Track and IsPress compare against the previous frame's button state, so Remember must come
    // after both.
    buttons.Track(mouseX, mouseY, left);
    int result = 0;
    if (buttons.IsPress(left) == 1) {
        const int before = chosen;
        if (hoverRow >= 0) {
            ProcessListClick(hoverRow);
            result = chosen != before ? 1 : 0;
        } else if (hoverFilter >= 0 && airplaneMode == 1 && world != nullptr) {
            ToggleCategory(hoverFilter + 1);
            result = 1;
        }
    }
    buttons.Remember(left);
    return result;
}
