#ifndef AVNETFRAME_H
#define AVNETFRAME_H

// The frames both peers exchange over one TCP connection:
//
//   bytes 0-3        payload length N, 32 bits little-endian
//   bytes 4..4+N-1   payload; its first four bytes are the command number
//
// N lies between 4 (the command alone) and AVNET_PAYLOAD_MAX, so a whole
// frame never exceeds AVNET_FRAME_MAX bytes. Any other length means the
// stream is corrupt (or out of step) and the connection cannot go on.
//
// AvFrameAssembler rebuilds frames from the pieces a connection receives:
// Take copies what fits of a piece, Next hands out each complete frame in
// order, Compact keeps the unfinished tail for the next piece. A buffer of
// AVNET_FRAME_MAX bytes always has room for the rest of its first frame, so
// a caller that alternates Take and Next until the piece is used up never
// stalls.

enum {
    AVNET_FRAME_MAX = 8192,
    AVNET_PAYLOAD_MIN = 4,
    AVNET_PAYLOAD_MAX = AVNET_FRAME_MAX - 4
};

// The command of a payload of at least 4 bytes.
int AvPayloadCommand(const unsigned char *payload);

// Writes the frame of a payload (4 + length bytes) into frame.
void AvWriteFrame(unsigned char *frame, const unsigned char *payload, int length);

class AvFrameAssembler
{
public:
    AvFrameAssembler() = default;

    // Copies as much of the piece as fits; the bytes taken.
    int Take(const unsigned char *piece, int length);
    // 1 with the next complete frame's payload (valid until Compact or
    // Reset), 0 when the next frame is incomplete, -1 when its length word
    // is outside AVNET_PAYLOAD_MIN..AVNET_PAYLOAD_MAX (declared holds it).
    int Next(const unsigned char *&payload, int &length, unsigned &declared);
    // Moves the bytes after the frames handed out to the front.
    void Compact();
    void Reset();
    int Count() const  // bytes held, frames handed out included until Compact
    {
        return count;
    }
    // Takes the whole piece, handing each frame it completes to
    // take(payload, length) in order while take returns true. 1 when the
    // piece was used up; 0 when take stopped (the rest of the piece is lost:
    // the caller ends the connection); -1 at a corrupt length word (declared
    // holds it).
    template <class Handle>
    int Feed(const unsigned char *piece, int length, unsigned &declared, Handle take);

private:
    unsigned char buffer[AVNET_FRAME_MAX];
    int count = 0;
    int offset = 0;  // the start of the first frame not handed out
};

template <class Handle>
int AvFrameAssembler::Feed(const unsigned char *piece, int length, unsigned &declared, Handle take)
{
    while (length > 0) {
        int taken = Take(piece, length);
        piece += taken;
        length -= taken;
        const unsigned char *payload;
        int n, next;
        while ((next = Next(payload, n, declared)) == 1) {
            if (!take(payload, n)) {
                return 0;
            }
        }
        if (next < 0) {
            return -1;
        }
        Compact();
    }
    return 1;
}

#endif
