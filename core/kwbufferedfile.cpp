/*
 * Moves file data in buffer-sized blocks. The reader hands out the bytes between readPosition and
 * bytesInBuffer, refills when the two meet, and counts what it delivers. The writer gathers bytes
 * until its buffer is full and then empties it to the file. Both need a successful Open first; the
 * writer's Open, Close and destructor all end a file through Finish, which writes the remainder
 * before closing.
 */
#include "core/kwbufferedfile.h"

#include <string.h>

#include <new>

#include "core/kwerror.h"
#include "core/kwprintf.h"

// A buffer of size bytes, or null after notifying the failure under name.
static unsigned char *NewBuffer(int size, const char *name)
{
    // A size of zero or less takes the same path as a failed allocation and is notified the same
    // way.
    unsigned char *p = size > 0 ? new (std::nothrow) unsigned char[size] : nullptr;
    if (p == nullptr) {
        KwNotifyError(KWERROR_OUT_OF_MEMORY, name);
    }
    return p;
}

// Replaces *buffer by a new one of size bytes; keeps the old one on failure.
static KWRESULT ReplaceBuffer(unsigned char *&buffer, int &bufferSize, int size, const char *name)
{
    unsigned char *p = NewBuffer(size, name);
    if (p == nullptr) {
        return KWERR;
    }
    // Buffer and bufferSize change together, because the refill and the writer's fill test take
    // bufferSize as the buffer's real length.
    delete[] buffer;
    buffer = p;
    bufferSize = size;
    return KWOK;
}

KwBufferedFileReader::KwBufferedFileReader(int size)
    : fp(nullptr), bufferSize(size), bytesInBuffer(0), readPosition(0), buffer(nullptr),
      readHigh(0), readLow(0)
{
    buffer = NewBuffer(size, "KwBufferedFileReader::KwBufferedFileReader()");
}

KwBufferedFileReader::~KwBufferedFileReader()
{
    Close();
    delete[] buffer;
}

KWRESULT KwBufferedFileReader::SetBufferSize(int size)
{
    // bytesInBuffer stays nonzero even after its last byte is delivered; only ClearBuffer or a
    // refill that reads nothing brings it back to zero.
    if (bytesInBuffer != 0) {
        return KWERR;
    }
    return ReplaceBuffer(buffer, bufferSize, size, "KwBufferedFileReader::SetBufferSize()");
}

void KwBufferedFileReader::ClearBuffer()
{
    bytesInBuffer = 0;
    readPosition = 0;
}

KWRESULT KwBufferedFileReader::Open(const char *path)
{
    Close();
    fp = fopen(path, "rb");
    if (fp == nullptr) {
        return KWERR;
    }
    ClearBuffer();
    readHigh = 0;
    readLow = 0;
    return KWOK;
}

void KwBufferedFileReader::CountDelivered(unsigned n)
{
    uint32_t low = readLow + n;
    // A sum below the old value means the addition wrapped: 0xFFFFFFF0 plus 0x20 gives 0x10, and
    // the carry goes into readHigh.
    if (low < readLow) {
        ++readHigh;
    }
    readLow = low;
}

unsigned KwBufferedFileReader::Read(void *destination, unsigned n)
{
    if (fp == nullptr || buffer == nullptr) {
        return 0;
    }
    unsigned char *out = (unsigned char *)destination;
    unsigned delivered = 0;
    while (delivered < n) {
        if (readPosition >= bytesInBuffer) {
            bytesInBuffer = (unsigned)fread(buffer, 1, (size_t)bufferSize, fp);
            readPosition = 0;
            // fread gives zero at the end of the file and on a read error alike; either way the
            // bytes copied so far are returned.
            if (bytesInBuffer == 0) {
                break;
            }
        }
        // With a 4-byte buffer, a Read of 6 copies 4, refills, copies 2 and leaves readPosition at
        // 2 for the next call.
        unsigned step = bytesInBuffer - readPosition;
        if (step > n - delivered) {
            step = n - delivered;
        }
        memcpy(out + delivered, buffer + readPosition, step);
        readPosition += step;
        delivered += step;
        CountDelivered(step);
    }
    return delivered;
}

KWRESULT KwBufferedFileReader::Close()
{
    if (fp == nullptr) {
        return KWERR;
    }
    fclose(fp);
    fp = nullptr;
    // The delivered count is left alone, so GetKiloBytesRead still answers after Close, until the
    // next successful Open.
    ClearBuffer();
    return KWOK;
}

unsigned KwBufferedFileReader::GetKiloBytesRead() const
{
    // Shifts the 64-bit count right by 10; one unit of readHigh is 2^22 kilobytes, so readHigh 1
    // with readLow 2048 gives 4194306.
    return (unsigned)((readHigh << 22) | (readLow >> 10));
}

KwBufferedFileWriter::KwBufferedFileWriter(int size)
    : fp(nullptr), bufferSize(size), buffered(0), buffer(nullptr)
{
    buffer = NewBuffer(size, "KwBufferedFileWriter::KwBufferedFileWriter()");
}

KwBufferedFileWriter::~KwBufferedFileWriter()
{
    // Finish passes fp to fclose, so it may run only while a file is open.
    if (fp != nullptr && Finish() != KWOK) {
        KwVerbosePrintf("KwBufferedFileWriter::~KwBufferedFileWriter()\n"
                        "  Cannot write the end of the file.\n");
    }
    delete[] buffer;
}

KWRESULT KwBufferedFileWriter::SetBufferSize(int size)
{
    if (buffered != 0) {
        return KWERR;
    }
    return ReplaceBuffer(buffer, bufferSize, size, "KwBufferedFileWriter::SetBufferSize()");
}

KWRESULT KwBufferedFileWriter::WriteBuffer()
{
    size_t n = (size_t)buffered;
    // Cleared before the write, so a block that fails is dropped and not sent again by a later
    // Finish.
    buffered = 0;
    return (n == 0 || fwrite(buffer, 1, n, fp) == n) ? KWOK : KWERR;
}

KWRESULT KwBufferedFileWriter::Finish()
{
    // Both steps run before either result is tested, so the file is closed and fp reset even when
    // the last write fails.
    KWRESULT written = WriteBuffer();
    KWRESULT closed = fclose(fp) == 0 ? KWOK : KWERR;
    fp = nullptr;
    return (written == KWOK && closed == KWOK) ? KWOK : KWERR;
}

KWRESULT KwBufferedFileWriter::Open(const char *path)
{
    if (fp != nullptr && Finish() != KWOK) {
        return KWERR;
    }
    fp = fopen(path, "wb");
    if (fp == nullptr) {
        return KWERR;
    }
    // This object is the buffer; a second one inside the stream would only
    // delay the report of a failing write to the close.
    setvbuf(fp, nullptr, _IONBF, 0);
    buffered = 0;
    return KWOK;
}

KWRESULT KwBufferedFileWriter::Write(const void *source, unsigned n)
{
    if (fp == nullptr || buffer == nullptr) {
        return KWERR;
    }
    const unsigned char *in = (const unsigned char *)source;
    unsigned taken = 0;
    while (taken < n) {
        unsigned step = (unsigned)(bufferSize - buffered);
        if (step > n - taken) {
            step = n - taken;
        }
        memcpy(buffer + buffered, in + taken, step);
        buffered += (int)step;
        taken += step;
        // Emptying at once when full keeps buffered below bufferSize at the top of the loop, so
        // each step is at least one byte. KWOK may still leave bytes in the buffer; their failure
        // shows up only at a later write or close.
        if (buffered == bufferSize && WriteBuffer() != KWOK) {
            return KWERR;
        }
    }
    return KWOK;
}

KWRESULT KwBufferedFileWriter::Close()
{
    if (fp == nullptr) {
        return KWERR;
    }
    return Finish();
}
