#ifndef AVSENDBACKLOG_H
#define AVSENDBACKLOG_H

// AvSendBacklog: the frames a connection has not taken yet that no longer
// fit its send queue (avsendqueue.h), bytes in the order they go on the
// wire, at most a fixed number of them. The server never waits for a peer
// that reads slowly: what its queue cannot hold moves here and goes out as
// the connection takes it, over the next frames of the loop. A peer that
// lets this fill is dropped by the session, so one slow peer holds at most
// this much memory.
//
// The backlog takes whole frames (and the unsent rest of a frame sent
// outside the queue, at its front); a flush may take part of its front.
// Memory beyond a small reserve is given back once it has emptied.

#include <stddef.h>

#include <vector>

class AvSendBacklog
{
public:
    explicit AvSendBacklog(int capacity) : capacity(capacity)
    {
    }

    const unsigned char *Bytes() const  // Size() bytes, the next to go first
    {
        return data.data() + head;
    }
    int Size() const
    {
        return (int)(data.size() - head);
    }
    int IsEmpty() const
    {
        return Size() == 0 ? 1 : 0;
    }
    // 1 when n more bytes fit within the capacity.
    int HasRoomFor(int n) const
    {
        return n >= 0 && Size() + n <= capacity ? 1 : 0;
    }
    // Appends n bytes: 0 (nothing appended) when they do not fit.
    int Append(const unsigned char *bytes, int n);
    void Consume(int n);  // the n bytes at the front went out
    void Clear();

private:
    std::vector<unsigned char> data;
    size_t head = 0;
    int capacity;
};

#endif
