/*
 * Keeps unsent bytes in a vector where head marks the next to go, so Consume only moves head and
 * Append reclaims the space before it.
 */
#include "network/avsendbacklog.h"

namespace {

// What an emptied backlog keeps of its memory.
const size_t kReserve = 16384;

}  // namespace

int AvSendBacklog::Append(const unsigned char *bytes, int n)
{
    if (HasRoomFor(n) != 1) {
        return 0;
    }
    // Waiting for half keeps the move cheap: with 100 bytes and head at 60, 40 move to free 60.
    if (head > 0 && head >= data.size() / 2) {
        data.erase(data.begin(), data.begin() + (long)head);
        head = 0;
    }
    data.insert(data.end(), bytes, bytes + n);
    return 1;
}

void AvSendBacklog::Consume(int n)
{
    if (n <= 0) {
        return;
    }
    head += (size_t)n < data.size() - head ? (size_t)n : data.size() - head;
    if (head == data.size()) {
        Clear();
    }
}

void AvSendBacklog::Clear()
{
    data.clear();
    head = 0;
    if (data.capacity() > kReserve) {
        std::vector<unsigned char>().swap(data);
    }
}
