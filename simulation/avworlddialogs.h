#ifndef AVWORLDDIALOGS_H
#define AVWORLDDIALOGS_H

// The engine's dialogs that work on the world itself, over the dialog
// seam (world/seams/avdialogs.h): the record-edit window of a replay.

class AvWorld;

// The record-edit window for the world's replay; 1 when it opened. The
// window drives the world until it closes (AvCloseRecordEditWindow), so
// the world must outlive it.
int AvOpenRecordEditWindow(AvWorld &world);

#endif
