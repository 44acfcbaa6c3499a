/*
 * Packs frames, each a 4-byte length and its payload, back to back in one buffer and takes them
 * off the front as they are sent. Frames still waiting whole can also be removed from the middle
 * to make room. started is where the first of those begins; the bytes before it are the rest of a
 * frame partly sent, which must go out unbroken.
 */
#include "network/avsendqueue.h"

#include <string.h>

#include "core/avpack.h"
#include "core/kwlog.h"
#include "network/avnetcommand.h"
#include "network/avpayloadio.h"

int AvSendQueue::HasRoomFor(int payloadLength) const
{
    return payloadLength >= 0 && Waiting() + 4 + payloadLength <= AVNET_FRAME_MAX ? 1 : 0;
}

int AvSendQueue::Append(const unsigned char *payload, int payloadLength)
{
    if (HasRoomFor(payloadLength) != 1) {
        return 0;
    }
    AvWriteFrame(bytes + length, payload, payloadLength);
    length += 4 + payloadLength;
    // The longest the queue has been; Clear leaves it alone.
    largest = length > largest ? length : largest;
    return 1;
}

// Frames were appended whole, so a length word read here is one this
// queue wrote.
int AvSendQueue::FrameEnd(int at) const
{
    int n = 0;
    AvDecodeInt(n, bytes + at, bytes + length);
    return at + 4 + n;
}

void AvSendQueue::RemoveAt(int at)
{
    int end = FrameEnd(at);
    memmove(bytes + at, bytes + end, (size_t)(length - end));
    length -= end - at;
}

// The frame moved into a removed one's place is examined next.
template <class Drop>
int AvSendQueue::RemoveWaiting(Drop drop)
{
    int removed = 0;
    // 8 bytes are the length word and the command that drop looks at.
    for (int at = started; at + 8 <= length;) {
        if (drop(bytes + at + 4, FrameEnd(at) - at - 4)) {
            RemoveAt(at);
            ++removed;
        } else {
            at = FrameEnd(at);
        }
    }
    return removed;
}

void AvSendQueue::RemoveStatesOf(int command, unsigned id)
{
    RemoveWaiting([command, id](const unsigned char *payload, int n) {
        // The object id is the word at offset 8, so a payload needs 12 bytes to have one.
        return AvPayloadCommand(payload) == command && n >= 12 && AvPayloadWordAt(payload, n, 8) == id;
    });
}

// Makes way for a newer state of the same object, so it has to run before that state is appended,
// or it would remove it too.
void AvSendQueue::RemoveStatesLike(const unsigned char *payload, int length)
{
    int command = AvPayloadCommand(payload);
    if ((command == AVNETCMD_AIRSTATE || command == AVNETCMD_GNDSTATE) && length >= 12) {
        RemoveStatesOf(command, AvPayloadWordAt(payload, length, 8));
    }
}

int AvSendQueue::RemoveDroppable()
{
    return RemoveWaiting([](const unsigned char *payload, int) {
        return AvIsDroppableCommand(AvPayloadCommand(payload)) == 1;
    });
}

AvSendQueue::Room AvSendQueue::RoomAfterFlush(int payloadLength, int command, const char *removedNote)
{
    if (HasRoomFor(payloadLength) != 1 && length > 0) {
        RemoveDroppable();
        KwLog(KWLOG_INFO, "%s", removedNote);
    }
    if (HasRoomFor(payloadLength) == 1) {
        return ROOM;
    }
    return AvIsDroppableCommand(command) == 1 ? DROP_FRAME : STUCK;
}

void AvSendQueue::Consume(int n)
{
    if (n <= 0) {
        return;
    }
    n = n < length ? n : length;
    // Finds the end of the frame that n cuts into. With frames of 20 and 30 bytes and n of 25, end
    // goes from 0 to 20 to 50, so 25 bytes stay and started becomes 25.
    int end = started;
    while (end < n) {
        end = FrameEnd(end);
    }
    memmove(bytes, bytes + n, (size_t)(length - n));
    length -= n;
    started = end - n;
}

void AvSendQueue::Clear()
{
    length = 0;
    // Left above 0, it would make RemoveWaiting start inside the next frame appended.
    started = 0;
}
