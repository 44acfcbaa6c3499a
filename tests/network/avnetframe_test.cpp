/*
 * These tests check how a byte stream is cut into frames and how outgoing frames wait their turn,
 * all in memory and without a socket. A frame is a 4-byte length word and then the payload, which
 * starts with its command and, if it is long enough, names an object in bytes 8 to 11. The
 * assembler turns received pieces back into payloads, the send queue decides which waiting frames
 * may be replaced or dropped, and the backlog keeps plain bytes in order. Each test builds its own
 * objects, so none depends on another.
 */
#include "network/avnetframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/avpack.h"
#include "network/avnetcommand.h"
#include "network/avsendbacklog.h"
#include "network/avsendqueue.h"
#include "tests/network/netfixture.h"
#include "tests/support/testlogsink.h"

namespace {

using nettest::Bytes;
using nettest::Frame;

// A payload of the command, n bytes long, naming the object id (bytes 8-11)
// and filled after it with a marker byte.
Bytes Payload(int command, int n, unsigned id = 0, unsigned char marker = 0x5a)
{
    Bytes p((size_t)n, marker);
    AvEncodeInt(p.data(), command);
    // A payload under 12 bytes has no room for an id, so the id passed in is ignored. The length
    // must be at least 4 for the command.
    if (n >= 12) {
        AvEncodeUnsignedInt(p.data() + 8, id);
    }
    return p;
}

// A bare length word with nothing behind it, for values that Frame would not produce from a real
// payload.
Bytes LengthWord(unsigned n)
{
    Bytes f(4);
    AvEncodeUnsignedInt(f.data(), n);
    return f;
}

// Feeds the stream in pieces of the given size and lists the payloads.
int FeedInPieces(const Bytes &stream, size_t piece, std::vector<Bytes> &out, unsigned &declared)
{
    // One assembler takes all the pieces, so a frame cut in the middle has to be kept between
    // calls.
    AvFrameAssembler in;
    for (size_t at = 0; at < stream.size(); at += piece) {
        size_t n = std::min(piece, stream.size() - at);
        int fed = in.Feed(stream.data() + at, (int)n, declared, [&](const unsigned char *p, int len) {
            out.emplace_back(p, p + len);
            return true;
        });
        // Anything but 1 ends the feeding at once: -1 for a bad length, which is then in declared,
        // or 0 when the handler stopped it.
        if (fed != 1) {
            return fed;
        }
    }
    return 1;
}

TEST(AvFrameAssembler, GivesEachFrameOnceWhenItsLastByteArrivesWhateverThePieces)
{
    const Bytes a = Payload(AVNETCMD_TEXTMESSAGE, 16), b = Payload(AVNETCMD_ERROR, 8, 0, 1);
    const Bytes c = Payload(AVNETCMD_LOGON, AVNET_PAYLOAD_MAX, 0, 2);
    Bytes stream = Frame(a);
    for (const Bytes *p : {&b, &c, &a}) {
        Bytes f = Frame(*p);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Pieces of 1 and 3 bytes cut the length word itself, 4096 cuts the largest payload, and the
    // last size delivers all four frames in one call.
    for (size_t piece : {(size_t)1, (size_t)3, (size_t)7, (size_t)4096, stream.size()}) {
        std::vector<Bytes> out;
        unsigned declared = 0;
        ASSERT_EQ(1, FeedInPieces(stream, piece, out, declared)) << piece;
        ASSERT_EQ(4u, out.size()) << piece;
        EXPECT_EQ(a, out[0]);
        EXPECT_EQ(b, out[1]);
        EXPECT_EQ(c, out[2]);
        EXPECT_EQ(a, out[3]);
    }
}

// A length word outside 4..8188 cannot begin a frame: the command word
// would lie outside it, or the frame outside every buffer.
TEST(AvFrameAssembler, ALengthOutsideTheFrameBoundsIsCorruption)
{
    // The values stand on both sides of the range: 3 is just too short and 8189 just too long,
    // while 0xffffffff would be -1 if it were read as signed.
    for (unsigned n : {0u, 1u, 3u, 8189u, 8192u, 8u * 1024u * 1024u, 0xffffffffu}) {
        Bytes stream = Frame(Payload(AVNETCMD_ERROR, 8));
        Bytes bad = LengthWord(n);
        stream.insert(stream.end(), bad.begin(), bad.end());
        stream.resize(stream.size() + 8, 0);
        std::vector<Bytes> out;
        unsigned declared = 0;
        EXPECT_EQ(-1, FeedInPieces(stream, stream.size(), out, declared)) << n;
        EXPECT_EQ(n, declared);
        EXPECT_EQ(1u, out.size()) << "the frame before it still counts";
    }
}

TEST(AvFrameAssembler, StopsWhereTheHandlerSaysSo)
{
    Bytes stream = Frame(Payload(AVNETCMD_ERROR, 8));
    Bytes second = Frame(Payload(AVNETCMD_ERROR, 8));
    stream.insert(stream.end(), second.begin(), second.end());
    AvFrameAssembler in;
    unsigned declared;
    int calls = 0;
    // Both frames are complete in the buffer, so the single call shows that the handler's false
    // stopped the second one. The 0 sets this apart from corruption, which gives -1.
    EXPECT_EQ(0, in.Feed(stream.data(), (int)stream.size(), declared, [&](const unsigned char *, int) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(1, calls);
}

// The frames of a queue, as (command, id) pairs, from its started frame on.
std::vector<std::pair<int, unsigned>> Frames(const AvSendQueue &q)
{
    std::vector<std::pair<int, unsigned>> out;
    const unsigned char *b = q.Bytes();
    // Started() is the number of bytes left of a partly sent frame, so reading from there begins
    // at a length word. The id lies at 12, which is 4 for the length word and 8 into the payload.
    for (int at = q.Started(); at < q.Length();) {
        int n = 0;
        unsigned id = 0;
        AvDecodeInt(n, b + at, b + q.Length());
        if (n >= 12) {
            AvDecodeUnsignedInt(id, b + at + 12, b + q.Length());
        }
        out.emplace_back(AvPayloadCommand(b + at + 4), id);
        at += 4 + n;
    }
    return out;
}

void Append(AvSendQueue &q, const Bytes &p)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(1, q.Append(p.data(), (int)p.size()));
}

TEST(AvSendQueue, KeepsOnlyTheNewestStateOfEachObject)
{
    AvSendQueue q;
    Append(q, Payload(AVNETCMD_AIRSTATE, 60, 7, 1));
    Append(q, Payload(AVNETCMD_AIRSTATE, 60, 8));
    Append(q, Payload(AVNETCMD_GNDSTATE, 40, 7));
    // What a session does before it queues a payload.
    auto send = [&q](const Bytes &p) {
        // The removal has to come before the append, or the new state would match and be removed
        // as well.
        q.RemoveStatesLike(p.data(), (int)p.size());
        Append(q, p);
    };
    send(Payload(AVNETCMD_AIRSTATE, 60, 7, 2));
    std::vector<std::pair<int, unsigned>> want = {
        {AVNETCMD_AIRSTATE, 8}, {AVNETCMD_GNDSTATE, 7}, {AVNETCMD_AIRSTATE, 7}};
    // The first state of airplane 7 is gone and the new one stands at the end. Ground object 7
    // stays, since the same id under another command is another object.
    EXPECT_EQ(want, Frames(q));
    EXPECT_EQ(2, q.Bytes()[q.Length() - 1]) << "the newer state of airplane 7";

    // Only a state replaces a state, and only of its own command and object.
    send(Payload(AVNETCMD_TARGET, 60, 8));
    send(Payload(AVNETCMD_GNDSTATE, 11, 0));  // too short to name an object
    send(Payload(AVNETCMD_GNDSTATE, 40, 7, 3));
    want = {{AVNETCMD_AIRSTATE, 8}, {AVNETCMD_AIRSTATE, 7}, {AVNETCMD_TARGET, 8},
            {AVNETCMD_GNDSTATE, 0}, {AVNETCMD_GNDSTATE, 7}};
    EXPECT_EQ(want, Frames(q));
    q.RemoveStatesOf(AVNETCMD_AIRSTATE, 7);
    // Entry 1 is the state of airplane 7.
    want.erase(want.begin() + 1);
    EXPECT_EQ(want, Frames(q));
}

TEST(AvSendQueue, TakesAFrameOfAtMostItsSize)
{
    AvSendQueue q;
    EXPECT_EQ(1, q.HasRoomFor(AVNET_PAYLOAD_MAX));
    EXPECT_EQ(0, q.HasRoomFor(AVNET_PAYLOAD_MAX + 1));
    Append(q, Payload(AVNETCMD_TEXTMESSAGE, 100));
    EXPECT_EQ(0, q.HasRoomFor(AVNET_PAYLOAD_MAX));
    // The waiting payload of 100 bytes takes 104 with its length word, so the largest payload that
    // still fits is smaller by 104.
    EXPECT_EQ(1, q.HasRoomFor(AVNET_PAYLOAD_MAX - 104));
}

TEST(AvSendQueue, WithoutRoomDropsTheDroppableFirstThenTellsWhatTheNewFrameMeans)
{
    aerotest::CaptureLog log;
    AvSendQueue q;
    Append(q, Payload(AVNETCMD_GNDSTATE, 4000, 1));
    Append(q, Payload(AVNETCMD_TEXTMESSAGE, 3000));
    Append(q, Payload(AVNETCMD_ERROR, 8));
    EXPECT_EQ(AvSendQueue::ROOM, q.RoomAfterFlush(100, AVNETCMD_TEXTMESSAGE, "X1\n"));
    EXPECT_EQ("", log.Text(KWLOG_INFO)) << "room enough: nothing removed";
    // The queue holds 4004 + 3004 + 12 = 7020 bytes. A payload of 100 still fits, but one of 2000
    // does not, so the ground state and the error are removed and the text stays. The call only
    // makes room; it does not append the new frame.
    EXPECT_EQ(AvSendQueue::ROOM, q.RoomAfterFlush(2000, AVNETCMD_TEXTMESSAGE, "X1\n"));
    EXPECT_EQ(0u, log.Text(KWLOG_INFO).find("X1\n")) << log.AllText();
    std::vector<std::pair<int, unsigned>> want = {{AVNETCMD_TEXTMESSAGE, 0}};
    EXPECT_EQ(want, Frames(q));
    Append(q, Payload(AVNETCMD_ADDOBJECT, 5000));
    // With 3004 + 5004 = 8008 bytes of frames that must arrive, there is nothing to remove. A new
    // ground state can itself be given up, hence DROP_FRAME, but a text cannot, hence STUCK.
    EXPECT_EQ(AvSendQueue::DROP_FRAME, q.RoomAfterFlush(200, AVNETCMD_GNDSTATE, "Y1\n"));
    EXPECT_EQ(AvSendQueue::STUCK, q.RoomAfterFlush(200, AVNETCMD_TEXTMESSAGE, "Y1\n"));
    EXPECT_EQ(8008, q.Length()) << "nothing that must arrive was dropped";
}

// A frame the peer has begun to read is finished before anything else, and
// no rule removes it.
TEST(AvSendQueue, AFramePartlySentStaysWholeAtTheFront)
{
    AvSendQueue q;
    Append(q, Payload(AVNETCMD_GNDSTATE, 100, 5));
    Append(q, Payload(AVNETCMD_AIRSTATE, 60, 9));
    // The first frame is 104 bytes long, so 54 of it are left.
    q.Consume(50);
    EXPECT_EQ(54, q.Started());
    q.RemoveDroppable();
    q.RemoveStatesOf(AVNETCMD_GNDSTATE, 5);
    // Both removals would match the ground state if it had not been started. The 64 bytes are the
    // airplane state, which RemoveDroppable leaves alone.
    EXPECT_EQ(54 + 64, q.Length());
    EXPECT_EQ(1, q.HasRoomFor(AVNET_PAYLOAD_MAX - 64)) << "the started frame is not counted against the room";
    q.Consume(54);
    EXPECT_EQ(0, q.Started());
    q.Consume(10);
    EXPECT_EQ(54, q.Started());
    q.Consume(54);
    EXPECT_EQ(0, q.Length());

    Append(q, Payload(AVNETCMD_TEXTMESSAGE, 20));
    Append(q, Payload(AVNETCMD_ERROR, 8));
    q.Consume(5);
    // Of the 24-byte text frame 5 bytes are sent, so 19 must remain, while the untouched error
    // frame goes.
    q.DropWaiting();
    EXPECT_EQ(19, q.Length()) << "only the rest of the started frame stays";
    EXPECT_EQ(19, q.Started());
}

// What a queue cannot hold waits here in stream order, up to its capacity.
TEST(AvSendBacklog, KeepsBytesInOrderUpToItsCapacity)
{
    AvSendBacklog b(10);
    const Bytes abc = {1, 2, 3}, big(8, 9);
    ASSERT_EQ(1, b.Append(abc.data(), 3));
    ASSERT_EQ(1, b.Append(abc.data(), 3));
    EXPECT_EQ(0, b.Append(big.data(), 5)) << "11 bytes would pass its capacity";
    EXPECT_EQ(6, b.Size());
    // The refused append left the 6 bytes as they were. Taking 2 leaves 4, and 6 more fill the
    // capacity of 10 exactly.
    b.Consume(2);
    EXPECT_EQ(Bytes({3, 1, 2, 3}), Bytes(b.Bytes(), b.Bytes() + b.Size()));
    ASSERT_EQ(1, b.Append(big.data(), 6));
    EXPECT_EQ(10, b.Size());
    EXPECT_EQ(3, b.Bytes()[0]);
    EXPECT_EQ(9, b.Bytes()[9]);
    // Consuming more than is held just empties the backlog.
    b.Consume(20);
    EXPECT_EQ(1, b.IsEmpty());
}

}  // namespace
