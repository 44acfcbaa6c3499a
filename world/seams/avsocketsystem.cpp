// The base of the socket seam (a system without a network) and the reading
// of dotted addresses.

#include "world/seams/avsocketsystem.h"

#include <string.h>

KwInterfaceSlot<AvSocketSystem> avSocketSystem;

int AvSocketSystem::Start()
{
    return 0;
}

void AvSocketSystem::Stop()
{
}

int AvSocketSystem::Listen(int, const AvNetAddress &)
{
    return AVSOCKET_NONE;
}

int AvSocketSystem::Accept(int)
{
    return AVSOCKET_NONE;
}

int AvSocketSystem::PeerAddress(int, AvNetAddress &)
{
    return 0;
}

int AvSocketSystem::Connect(const AvNetAddress &, int)
{
    return AVSOCKET_NONE;
}

int AvSocketSystem::Wait(int, int, int)
{
    return 0;
}

int AvSocketSystem::Send(int, const void *, int)
{
    return -1;
}

int AvSocketSystem::Receive(int, void *, int)
{
    return -1;
}

void AvSocketSystem::Close(int)
{
}

int AvSocketSystem::LookUpHost(const char *, AvNetAddress *, int)
{
    return 0;
}

int AvSocketSystem::GetHostName(char *name, int size)
{
    if (name != nullptr && size > 0) {
        name[0] = 0;
    }
    return 0;
}

namespace {

bool IsDotted(const char *text)
{
    int points = 0;
    for (const char *p = text; *p != 0; ++p) {
        if (*p == '.') {
            ++points;
        } else if (*p < '0' || *p > '9') {
            return false;
        }
    }
    return points <= 3;
}

}  // namespace

// A number above 255 is refused rather than taken modulo 256, which would
// reach a host the user did not name; digits beyond that stop counting, so
// a long number cannot overflow.
int AvParseDottedAddress(AvNetAddress &address, const char *text)
{
    if (text == nullptr || !IsDotted(text)) {
        return -1;
    }
    unsigned char bytes[4];
    int n = 0;
    for (const char *p = text;; ++p) {
        int value = 0, digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
            value = value > 255 ? value : value * 10 + (*p - '0');
        }
        if (digits == 0 || value > 255) {
            return 0;
        }
        bytes[n++] = (unsigned char)value;
        if (*p == 0) {
            break;
        }
    }
    if (n != 4) {
        return 0;
    }
    memcpy(address.byte, bytes, sizeof(bytes));
    return 1;
}
