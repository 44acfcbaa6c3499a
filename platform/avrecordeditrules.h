#ifndef AVRECORDEDITRULES_H
#define AVRECORDEDITRULES_H

// What the buttons of the record-edit window do to the replay it controls
// (world/seams/avdialogs.h), and where the window sits; the window itself
// is Windows code (platform/win32/avrecordeditwindow.cpp).

class AvReplayControl;
class KwString;

// One button: the two time fields' texts (seconds) are read and may be
// written back; a cut or trim asks the user first (AvAskYesNo). A time that
// is not a number makes a button that needs it do nothing. 1 when the id is
// one of the window's buttons, 0 otherwise.
int AvApplyRecordEditButton(AvReplayControl &replay, int id, KwString &startText, KwString &endText);

// The window's new top: its bottom 8 pixels above the owner's bottom,
// unless that would lift it above the top it has.
int AvPlaceRecordEditWindow(int top, int height, int ownerBottom);

#endif
