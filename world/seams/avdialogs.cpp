/*
 * Defines the shared dialog slot and the base class's answers, which are fixed values returned at
 * once without looking at the arguments.
 */
#include "world/seams/avdialogs.h"

KwInterfaceSlot<AvDialogSystem> avDialogSystem;

int AvDialogSystem::OpenFileDialog(KwString &path, const char *, const char *, const char *)
{
    // Emptied so that a path left from an earlier call is not taken for a choice.
    path.Set("");
    return 0;
}

int AvDialogSystem::SaveFileDialog(KwString &path, const char *, const char *, const char *)
{
    path.Set("");
    return 0;
}

int AvDialogSystem::AskNumber(double &, double)
{
    return 0;
}

int AvDialogSystem::ChooseFieldFromList(KwString &, const AvTemplateCatalog &)
{
    return 0;
}

void AvDialogSystem::ShowJoystickNotice()
{
}

int AvDialogSystem::ShowNewFlightDialog(AvNewFlightDialogState &, const AvTemplateCatalog &, int, int)
{
    return AVNEWFLIGHT_CANCEL;
}

int AvDialogSystem::AskFieldAndWingmen(KwString &, int &, int &, int &, const AvTemplateCatalog &)
{
    return 0;
}

int AvDialogSystem::RunDogfightDialog(const AvTemplateCatalog &, const char *, AvDogfightSetup &)
{
    return 0;
}

int AvDialogSystem::EditInterceptSettings(AvInterceptChoice &, int)
{
    // The one question here answered with 1: the caller goes on with the options exactly as it
    // passed them in.
    return 1;
}

int AvDialogSystem::EditWeather(AvWeatherChoice &)
{
    return 0;
}

int AvDialogSystem::RunOptionDialog()
{
    return 0;
}

void AvDialogSystem::RunAboutDialog()
{
}

void AvDialogSystem::RunControlAssignmentDialog()
{
}

int AvDialogSystem::OpenRecordEditWindow(AvReplayControl &)
{
    // The replay is not kept, and IsRecordEditWindowOpen likewise answers 0, so the two agree that
    // nothing opened.
    return 0;
}

void AvDialogSystem::CloseRecordEditWindow()
{
}

int AvDialogSystem::IsRecordEditWindowOpen()
{
    return 0;
}

int AvDialogSystem::OpenLoadingWindow(AvLoadingSelection &)
{
    // Paired in the same way with IsLoadingWindowOpen, which stays 0 after this call.
    return 0;
}

void AvDialogSystem::UpdateLoadingWindow(const AvLoadingSelection &)
{
}

void AvDialogSystem::CloseLoadingWindow()
{
}

int AvDialogSystem::IsLoadingWindowOpen()
{
    return 0;
}
