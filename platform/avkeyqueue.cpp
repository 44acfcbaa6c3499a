/*
 * Buffers key codes in a fixed ring, filled from virtual keys and wheel turns and emptied through
 * the input system. A full ring refuses new codes and keeps the old ones.
 */
#include "platform/avkeyqueue.h"

#include "core/kwresult.h"
#include "platform/avjoystick.h"
#include "platform/avkeys.h"

AvKeyQueue *avKeyQueue = nullptr;

int AvKeyQueue::Push(int code)
{
    // Code 0 is refused because Pop returns 0 for an empty queue; virtual keys without a code end
    // here too.
    if (code == 0 || count >= CAPACITY) {
        return KWERR;
    }
    // With head 1020 and count 10 the slot is 1030 % 1024 = 6.
    codes[(head + count) % CAPACITY] = code;
    count++;
    return KWOK;
}

int AvKeyQueue::Pop()
{
    if (count == 0) {
        return 0;
    }
    int code = codes[head];
    head = (head + 1) % CAPACITY;
    count--;
    return code;
}

int AvKeyQueue::PushVirtualKey(int virtualKey)
{
    if (virtualKey < 1 || virtualKey > AVKEY_VK_MAX) {
        return KWERR;
    }
    return Push(AvVirtualKeyToKey(virtualKey));
}

void AvKeyQueue::PushWheel(int distance)
{
    // A distance of 300 gives 2 notches, -100 gives none.
    int notches = distance / WHEEL_NOTCH;  // truncated toward zero
    int code = notches > 0 ? AVKEY_WHEELUP : AVKEY_WHEELDOWN;
    for (int n = notches > 0 ? notches : -notches; n > 0; n--) {
        if (!Push(code)) {
            return;
        }
    }
}

int AvPlatformInput::PopKeyCode()
{
    return avKeyQueue ? avKeyQueue->Pop() : 0;
}

int AvSystemKeyCloses(int virtualKey, unsigned long lParam, int standAlone)
{
    const int VK_F4_KEY = 0x73;
    return standAlone && virtualKey == VK_F4_KEY && (lParam & (1UL << 29)) != 0;
}
