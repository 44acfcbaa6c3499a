/*
 * Writes payloads as length-prefixed frames and recovers them from a stream of bytes. The bytes
 * between offset and count are those not yet handed out: Take raises count, Next raises offset and
 * Compact lowers both by offset.
 */
#include "network/avnetframe.h"

#include <string.h>

#include "core/avpack.h"

int AvPayloadCommand(const unsigned char *payload)
{
    int command = 0;
    AvDecodeInt(command, payload, payload + 4);
    return command;
}

void AvWriteFrame(unsigned char *frame, const unsigned char *payload, int length)
{
    AvEncodeInt(frame, length);
    memcpy(frame + 4, payload, (size_t)length);
}

int AvFrameAssembler::Take(const unsigned char *piece, int length)
{
    int room = AVNET_FRAME_MAX - count;
    int n = length < room ? length : room;
    if (n > 0) {
        memcpy(buffer + count, piece, (size_t)n);
        count += n;
    }
    return n > 0 ? n : 0;
}

int AvFrameAssembler::Next(const unsigned char *&payload, int &length, unsigned &declared)
{
    if (count - offset < 4) {
        return 0;
    }
    AvDecodeUnsignedInt(declared, buffer + offset, buffer + count);
    // The range is checked before the cast, so a huge length word can neither turn negative nor
    // overflow 4 + n. offset stays put, so another call fails the same way.
    if (declared < AVNET_PAYLOAD_MIN || declared > AVNET_PAYLOAD_MAX) {
        return -1;
    }
    int n = (int)declared;
    if (count - offset < 4 + n) {
        return 0;
    }
    payload = buffer + offset + 4;
    length = n;
    offset += 4 + n;
    return 1;
}

void AvFrameAssembler::Compact()
{
    if (offset > 0) {
        memmove(buffer, buffer + offset, (size_t)(count - offset));
        count -= offset;
        offset = 0;
    }
}

void AvFrameAssembler::Reset()
{
    count = 0;
    offset = 0;
}
