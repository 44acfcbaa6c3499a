/*
 * Turns a press in the record-edit window into calls on the replay. Mode buttons are looked up in
 * a table; the others go through a switch to helpers that read a time field, write one, or delete
 * part of the record. Cut and Trim take an ordered span from ReadSpan, ask the user, delete, and
 * then set the replay time to suit the shortened record.
 */
#include "platform/avrecordeditrules.h"

#include <stdio.h>

#include "core/kwstring.h"
#include "core/kwtext.h"
#include "platform/avdialogids.h"
#include "platform/avfiledialogrules.h"
#include "world/seams/avdialogs.h"
#include "world/seams/avwindow.h"

namespace {

struct ModeButton
{
    int id, mode;
};
const ModeButton modeButtons[] = {
    {IDC_AVREPLAYPLAY, AVREPLAY_PLAY},
    {IDC_AVREPLAYPAUSE, AVREPLAY_PAUSE},
    {IDC_AVREPLAYFASTFORWARD, AVREPLAY_FAST_FORWARD},
    {IDC_AVREPLAYVERYFASTFORWARD, AVREPLAY_VERY_FAST_FORWARD},
    {IDC_AVREPLAYFASTREWIND, AVREPLAY_FAST_REWIND},
    {IDC_AVREPLAYVERYFASTREWIND, AVREPLAY_VERY_FAST_REWIND},
};

// An open end for DeleteRecord, so that Trim can remove everything after its span.
const double endOfTime = 1e32;

// The two times, the smaller first; 0 when either is no number.
int ReadSpan(double &t0, double &t1, const KwString &startText, const KwString &endText)
{
    double a, b;
    if (AvReadNumberBoxText(a, startText.GetArray()) != 1 || AvReadNumberBoxText(b, endText.GetArray()) != 1) {
        return 0;
    }
    // The fields may be filled in either order: 30 and 10 give t0 = 10 and t1 = 30.
    t0 = a < b ? a : b;
    t1 = a < b ? b : a;
    return 1;
}

// The user's yes to the cut (or the trim) of the span.
int Confirm(int trim, double t0, double t1)
{
    char text[160];
    if (trim) {
        snprintf(text, sizeof(text), "Delete beginning to %.2lf and %.2lf to end?", t0, t1);
    } else {
        snprintf(text, sizeof(text), "Delete %.2lf to %.2lf?", t0, t1);
    }
    return AvAskYesNo(text, "") == 1 ? 1 : 0;
}

void Cut(AvReplayControl &replay, double t0, double t1)
{
    if (Confirm(0, t0, t1) != 1) {
        return;
    }
    // Read before the deletion, since the sums below need the time on the old record.
    const double c = replay.GetReplayTime();
    replay.DeleteRecord(t0, t1);
    if (t1 <= c) {
        // Past the cut, the replay moves back by the length removed: at 40, a cut from 10 to 15
        // leaves it at 35. Before t0 nothing has shifted, so the time is not touched.
        replay.SetReplayTime(c - (t1 - t0));
    } else if (c >= t0) {
        replay.SetReplayTime(c);
    }
}

// What is left runs from 0 to t1 - t0; a replay at or past the old end
// stands at the new one.
void Trim(AvReplayControl &replay, double t0, double t1)
{
    if (Confirm(1, t0, t1) != 1) {
        return;
    }
    const double c = replay.GetReplayTime();
    // The tail must go first. Removing the beginning shifts what follows down by t0, and t1 would
    // then no longer mark the end of the span.
    replay.DeleteRecord(t1, endOfTime);
    replay.DeleteRecord(0.0, t0);
    // For a span of 10 to 30, a replay at 5 goes to 0, one at 25 to 15 and one at 40 to 20.
    replay.SetReplayTime(c < t0 ? 0.0 : (c < t1 ? c - t0 : t1 - t0));
}

int GoTo(AvReplayControl &replay, const KwString &text)
{
    double t;
    if (AvReadNumberBoxText(t, text.GetArray()) == 1) {
        replay.SetReplayTime(t);
        replay.SetReplayMode(AVREPLAY_PAUSE);
    }
    // The answer says that the id was a button, not that the text could be read.
    return 1;
}

int TakeTime(const AvReplayControl &replay, KwString &text)
{
    char number[64];
    text.Set(KwDoubleToText(number, replay.GetReplayTime()));
    return 1;
}

}  // namespace

int AvApplyRecordEditButton(AvReplayControl &replay, int id, KwString &startText, KwString &endText)
{
    for (const ModeButton &b : modeButtons) {
        if (b.id == id) {
            replay.SetReplayMode(b.mode);
            return 1;
        }
    }
    double t0, t1;
    switch (id) {
    case IDC_AVREPLAYBEGINNING:
    case IDC_AVREPLAYEND:
        if (id == IDC_AVREPLAYBEGINNING) {
            replay.MoveReplayToBeginning();
        } else {
            replay.MoveReplayToEnd();
        }
        replay.SetReplayMode(AVREPLAY_PAUSE);
        return 1;
    case IDC_AVGOSTART: return GoTo(replay, startText);
    case IDC_AVGOEND: return GoTo(replay, endText);
    case IDC_AVTAKESTART: return TakeTime(replay, startText);
    case IDC_AVTAKEEND: return TakeTime(replay, endText);
    case IDC_AVCUT:
    case IDC_AVTRIM:
        if (ReadSpan(t0, t1, startText, endText) == 1) {
            (id == IDC_AVCUT ? Cut : Trim)(replay, t0, t1);
        }
        return 1;
    default: return 0;
    }
}

int AvPlaceRecordEditWindow(int top, int height, int ownerBottom)
{
    // The window is only ever moved down. With the owner's bottom at 700 and a height of 100, a
    // top of 50 becomes 592, while a top of 600 stays.
    const int wanted = ownerBottom - 8 - height;
    return wanted < top ? top : wanted;
}
