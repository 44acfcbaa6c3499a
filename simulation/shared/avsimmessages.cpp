/*
 * Keeps the messages in a fixed array where the time left alone tells whether a slot is in use, so
 * an expired text stays in place until Add overwrites it or Clear empties it.
 */
#include "simulation/shared/avsimmessages.h"

#include <string.h>

#include "geometry/kwvec.h"

namespace {

const double kMessageTime = 15.0;  // s a timed message stays

}  // namespace

void AvSimMessages::Add(const char *text)
{
    Slot *slot = &slots[0];
    for (Slot &m : slots) {
        if (m.timeLeft < KwTolerance) {
            slot = &m;
            break;
        }
        if (m.timeLeft < slot->timeLeft) {
            slot = &m;
        }
    }
    slot->timeLeft = kMessageTime;
    // A text that fills the space is copied without a terminator, so the next line sets one.
    strncpy(slot->text, text != nullptr ? text : "", AVSIMULATION_TIMED_MESSAGE_SIZE - 1);
    slot->text[AVSIMULATION_TIMED_MESSAGE_SIZE - 1] = 0;
}

int AvSimMessages::Get(int slot, const char *&text, double &timeLeft) const
{
    if (slot < 0 || slot >= AVSIMULATION_NUM_TIMED_MESSAGE || slots[slot].timeLeft <= 0.0) {
        return 0;
    }
    text = slots[slot].text;
    timeLeft = slots[slot].timeLeft;
    return 1;
}

void AvSimMessages::CountDown(double dt)
{
    for (Slot &m : slots) {
        m.timeLeft = m.timeLeft > dt ? m.timeLeft - dt : 0.0;
    }
}

void AvSimMessages::Clear()
{
    for (Slot &m : slots) {
        m = Slot();
    }
}
