#ifndef KWBUFFEREDFILE_H
#define KWBUFFEREDFILE_H

// Binary files read and written through a buffer of the caller's size: the
// reader refills with one fread of the whole buffer, the writer empties it
// with one fwrite. Files are opened "rb" and "wb".
//
// Contract:
// - A failed buffer allocation calls KwNotifyError(1, name of the member);
//   the object then has no buffer (construction) or keeps its old one
//   (SetBufferSize), and Read and Write on an object without buffer or file
//   deliver nothing and return 0.
// - The buffer is replaced only while it holds no data: for the reader before
//   the first refill after construction, Open or Close; for the writer while
//   nothing is buffered.
// - The reader's Open closes a file still open. The writer's Open and Close
//   write out the buffered bytes of the file they close, and report KWERR
//   when that write or the close fails (Open then opens no new file); the
//   destructor prints the failure, having nobody to return it to.
// - After a short write, Write returns 0 and the bytes then buffered are
//   dropped.

#include <stdint.h>
#include <stdio.h>

#include "core/kwresult.h"

class KwBufferedFileReader
{
public:
    explicit KwBufferedFileReader(int bufferSize);
    ~KwBufferedFileReader();
    KwBufferedFileReader(const KwBufferedFileReader &) = delete;
    KwBufferedFileReader &operator=(const KwBufferedFileReader &) = delete;

    KWRESULT SetBufferSize(int size);  // KWERR while the buffer holds bytes
    KWRESULT Open(const char *path);
    unsigned Read(void *destination, unsigned n);  // bytes delivered; fewer at the end
    KWRESULT Close();                              // KWERR when no file is open
    unsigned GetKiloBytesRead() const;             // bytes delivered since Open / 1024

private:
    FILE *fp;
    int bufferSize;
    unsigned bytesInBuffer;
    unsigned readPosition;
    unsigned char *buffer;
    uint32_t readHigh;  // bytes delivered since Open, 64 bits
    uint32_t readLow;

    void ClearBuffer();
    void CountDelivered(unsigned n);
};

class KwBufferedFileWriter
{
public:
    explicit KwBufferedFileWriter(int bufferSize);
    ~KwBufferedFileWriter();
    KwBufferedFileWriter(const KwBufferedFileWriter &) = delete;
    KwBufferedFileWriter &operator=(const KwBufferedFileWriter &) = delete;

    KWRESULT SetBufferSize(int size);  // KWERR while bytes are buffered
    KWRESULT Open(const char *path);
    KWRESULT Write(const void *source, unsigned n);  // KWERR on a short write
    KWRESULT Close();  // KWERR when no file is open or the last bytes fail

private:
    FILE *fp;
    int bufferSize;
    int buffered;
    unsigned char *buffer;

    KWRESULT WriteBuffer();  // buffered bytes to the file; nothing stays buffered
    KWRESULT Finish();       // the last bytes, then the close
};

#endif
