#ifndef AVWORLDDIALOGS_H
#define AVWORLDDIALOGS_H

// The engine's dialogs that work on the simulation's own records, over the
// dialog seam (world/seams/avdialogs.h): the record-edit window of the
// world's replay and the intercept mission's options.

class AvInterceptMissionSetting;
class AvWorld;

// The record-edit window for the world's replay; 1 when it opened. The
// window drives the world until it closes (AvCloseRecordEditWindow), so
// the world must outlive it.
int AvOpenRecordEditWindow(AvWorld &world);

// The intercept options in their dialog (the wingmen's count only when
// wingmen are allowed), written back on its OK; always 1. A count the
// dialog does not offer stays as it was.
int AvEditInterceptSettings(AvInterceptMissionSetting &setting, int wingmenAllowed);

#endif
