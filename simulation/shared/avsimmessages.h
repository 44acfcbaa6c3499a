#ifndef AVSIMMESSAGES_H
#define AVSIMMESSAGES_H

// AvSimMessages: the timed messages of the running flight, which the
// overlay shows while their time lasts. A new message takes the first
// expired slot, else the slot with the least time left (the first of
// equals); it stays 15 s and keeps at most 255 characters. The frame step
// counts them down; preparation and replay clear them.

enum { AVSIMULATION_NUM_TIMED_MESSAGE = 10, AVSIMULATION_TIMED_MESSAGE_SIZE = 256 };

class AvSimMessages
{
public:
    void Add(const char *text);
    // 1 with the slot's text and time left while the time left is positive.
    int Get(int slot, const char *&text, double &timeLeft) const;
    void CountDown(double dt);  // clamped at 0
    void Clear();               // every slot expired and empty

private:
    struct Slot
    {
        double timeLeft = 0.0;
        char text[AVSIMULATION_TIMED_MESSAGE_SIZE] = {0};
    };
    Slot slots[AVSIMULATION_NUM_TIMED_MESSAGE];
};

#endif
