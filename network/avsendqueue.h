#ifndef AVSENDQUEUE_H
#define AVSENDQUEUE_H

// AvSendQueue: the frames waiting to go out on one connection, back to back
// exactly as they go on the wire (avnetframe.h), flushed once per frame of
// the loop.
//
// A flush may send part of the queue: the bytes that went are removed and
// the frame that went out partly stays at the front as the started frame.
// The started frame is the rest of a frame the peer has begun to read, so
// it is never removed, replaced or overtaken: the waiting frames behind it
// are the only ones the queue's rules touch. At most AVNET_FRAME_MAX bytes
// of whole frames wait; the started frame comes on top.
//
// Nothing here allocates or sends; the sessions decide when to flush, what
// to drop and when to give up on a connection.

#include "network/avnetframe.h"

class AvSendQueue
{
public:
    AvSendQueue() = default;

    const unsigned char *Bytes() const  // Length() bytes, the started frame first
    {
        return bytes;
    }
    int Length() const
    {
        return length;
    }
    // The longest the queue has been since the last TakeLargest (for the
    // benchmark's figures), then reset to the length now.
    int TakeLargest()
    {
        int n = largest;
        largest = length;
        return n;
    }
    int Started() const  // bytes of the started frame still to go
    {
        return started;
    }
    int Waiting() const  // bytes of the whole frames behind it
    {
        return length - started;
    }
    // 1 when a frame of that payload length fits among the waiting frames.
    int HasRoomFor(int payloadLength) const;
    // Appends the frame of the payload; the caller made room (0 when there
    // is none, with nothing appended).
    int Append(const unsigned char *payload, int payloadLength);
    // Removes every waiting frame of the command that is about the object
    // with that id (payload bytes 8 to 11), so only the newest state of an
    // object waits.
    void RemoveStatesOf(int command, unsigned id);
    // Before the payload is queued: when it is an airplane or ground state,
    // removes the waiting states of its command and object (RemoveStatesOf).
    void RemoveStatesLike(const unsigned char *payload, int length);
    int RemoveDroppable();  // the number of waiting frames removed
    // Where a frame of the command goes after a flush that left no room for
    // it: the queue's droppable frames are removed first (the note, the
    // sender's mark, logged as information); then it fits, or it is
    // droppable and to be dropped, or the connection is stuck (a frame that
    // must not be dropped has no room).
    enum Room { ROOM, DROP_FRAME, STUCK };
    Room RoomAfterFlush(int payloadLength, int command, const char *removedNote);
    // Takes the n bytes at the front off as sent; the frame they end in, when
    // they end inside one, becomes the started frame.
    void Consume(int n);
    // Removes the waiting frames, the started frame kept (they went on
    // elsewhere: the backlog of avsendbacklog.h).
    void DropWaiting()
    {
        length = started;
    }
    void Clear();

private:
    unsigned char bytes[2 * AVNET_FRAME_MAX];
    int length = 0;
    int started = 0;
    int largest = 0;

    int FrameEnd(int at) const;  // the end of the frame beginning at at
    void RemoveAt(int at);
    template <class Drop>
    int RemoveWaiting(Drop drop);
};

#endif
