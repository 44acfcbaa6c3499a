// The ten timed messages of the overlay and its mission text line. Texts
// are copied, never used as a format.

#include <string.h>

#include "simulation/avsimulation.h"

namespace {

const double messageLife = 15.0;  // s

}  // namespace

void AvSimulation::AddTimedMessage(const char *text)
{
    int slot = -1;
    for (int i = 0; i < 10 && slot < 0; ++i) {
        slot = messageTime[i] < KwTolerance ? i : slot;
    }
    for (int i = 0; slot < 0 && i < 10; ++i) {
        int least = 0;
        for (int k = 1; k < 10; ++k) {
            least = messageTime[k] < messageTime[least] ? k : least;
        }
        slot = least;
    }
    messageTime[slot] = messageLife;
    strncpy(messageText[slot], text != nullptr ? text : "", 255);
    messageText[slot][255] = 0;
}

void AvSimulation::CountDownTimedMessages(double dt)
{
    for (double &t : messageTime) {
        t = t - dt > 0.0 ? t - dt : 0.0;
    }
}

const char *AvSimulation::GetTimedMessage(int slot, double &timeLeft) const
{
    if (slot < 0 || slot >= 10) {
        timeLeft = 0.0;
        return "";
    }
    timeLeft = messageTime[slot];
    return messageText[slot];
}

void AvSimulation::SetMissionText(const char *text)
{
    strncpy(missionText, text != nullptr ? text : "", sizeof(missionText) - 1);
    missionText[sizeof(missionText) - 1] = 0;
}
