// The null layer's dialogs: none is shown. Each call is recorded in the
// null call log and answered as a user who cancels would (the intercept
// options, which have no Cancel, stay as they are); no window opens.
// Installed before main runs.
//
//   "AvOpenFileDialogMain", "AvSaveFileDialogMain"  "title|default|pattern"
//   "AvAskNumber"                                    "default"
//   "AvChooseFieldFromList", "AvShowJoystickNotice", "AvRunOptionDialog",
//   "AvRunAboutDialog", "AvRunControlAssignmentDialog", "AvEditWeather",
//   "AvEditInterceptSettings", "AvAskFieldAndWingmen",
//   "AvOpenRecordEditWindow", "AvCloseRecordEditWindow",
//   "AvOpenLoadingWindow", "AvUpdateLoadingWindow", "AvCloseLoadingWindow"  ""
//   "AvShowNewFlightDialog"                          "field"
//   "AvRunDogfightDialog"                            "field"

#include "platform/null/avnulllog.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avnewflightstate.h"

namespace {

// Null would be undefined behaviour for "%s", so it is logged as an empty field: title "Open", a
// null default and pattern "*.dat" give "Open||*.dat".
const char *Text(const char *text)
{
    return text != nullptr ? text : "";
}

// Reference arguments that an override leaves unnamed are never written, so the caller's values
// survive the cancelled dialog.
class NullDialogSystem final : public AvDialogSystem
{
public:
    int OpenFileDialog(KwString &path, const char *title, const char *defaultPath, const char *pattern) override
    {
        AvNullLogRecord("AvOpenFileDialogMain", "%s|%s|%s", Text(title), Text(defaultPath), Text(pattern));
        // The base class decides the result and what happens to path; it receives the original
        // pointers, nulls included, because Text only serves the log.
        return AvDialogSystem::OpenFileDialog(path, title, defaultPath, pattern);
    }
    int SaveFileDialog(KwString &path, const char *title, const char *defaultPath, const char *pattern) override
    {
        AvNullLogRecord("AvSaveFileDialogMain", "%s|%s|%s", Text(title), Text(defaultPath), Text(pattern));
        return AvDialogSystem::SaveFileDialog(path, title, defaultPath, pattern);
    }
    int AskNumber(double &, double defaultValue) override
    {
        // "%g" keeps six significant digits, so a default of 1234567 is logged as "1.23457e+06";
        // the output reference stays untouched and 0 tells the caller to ignore it.
        AvNullLogRecord("AvAskNumber", "%g", defaultValue);
        return 0;
    }
    int ChooseFieldFromList(KwString &, const AvTemplateCatalog &) override
    {
        return Record("AvChooseFieldFromList", 0);
    }
    void ShowJoystickNotice() override
    {
        Record("AvShowJoystickNotice", 0);
    }
    int ShowNewFlightDialog(AvNewFlightDialogState &state, const AvTemplateCatalog &, int, int) override
    {
        // Only the field name is read from state; nothing is written back, so the cancel code is
        // the whole answer.
        AvNullLogRecord("AvShowNewFlightDialog", "%s", state.fieldName.GetArray());
        return AVNEWFLIGHT_CANCEL;
    }
    int AskFieldAndWingmen(KwString &, int &, int &, int &, const AvTemplateCatalog &) override
    {
        return Record("AvAskFieldAndWingmen", 0);
    }
    int RunDogfightDialog(const AvTemplateCatalog &, const char *field, AvDogfightSetup &) override
    {
        // Unlike the new-flight dialog's name, field arrives as a raw pointer and may be null,
        // hence Text; the setup is left as the caller filled it.
        AvNullLogRecord("AvRunDogfightDialog", "%s", Text(field));
        return 0;
    }
    int EditInterceptSettings(AvInterceptChoice &, int) override
    {
        // This answer is 1 where the other dialogs give 0: the unchanged choice counts as
        // accepted.
        return Record("AvEditInterceptSettings", 1);
    }
    int EditWeather(AvWeatherChoice &) override
    {
        return Record("AvEditWeather", 0);
    }
    int RunOptionDialog() override
    {
        return Record("AvRunOptionDialog", 0);
    }
    void RunAboutDialog() override
    {
        Record("AvRunAboutDialog", 0);
    }
    void RunControlAssignmentDialog() override
    {
        Record("AvRunControlAssignmentDialog", 0);
    }
    int OpenRecordEditWindow(AvReplayControl &) override
    {
        return Record("AvOpenRecordEditWindow", 0);
    }
    void CloseRecordEditWindow() override
    {
        Record("AvCloseRecordEditWindow", 0);
    }
    int OpenLoadingWindow(AvLoadingSelection &) override
    {
        return Record("AvOpenLoadingWindow", 0);
    }
    void UpdateLoadingWindow(const AvLoadingSelection &) override
    {
        Record("AvUpdateLoadingWindow", 0);
    }
    void CloseLoadingWindow() override
    {
        Record("AvCloseLoadingWindow", 0);
    }

private:
    // Shared by the calls without a detail. The empty string goes through "%s" because compilers
    // may warn about an empty format; answer is handed back unchanged, and the void dialogs
    // discard it.
    static int Record(const char *function, int answer)
    {
        AvNullLogRecord(function, "%s", "");
        return answer;
    }
};

NullDialogSystem nullDialogSystem;
// The comma expression runs Set during static initialisation and then yields true for the flag. It
// must stay below nullDialogSystem: objects in one source file are initialised in order of
// definition, so the dialog object is complete before its address is handed out.
const bool installed = (avDialogSystem.Set(&nullDialogSystem), true);

}  // namespace
