#ifndef AVPACK_H
#define AVPACK_H

// Little-endian packing of the network packets and state packets: every
// multi-byte value travels least significant byte first, whatever the
// machine's order, with no padding or alignment:
//   32-bit integer  4 bytes, bits 0-7 first
//   16-bit integer  2 bytes, bits 0-7 first
//   float           4 bytes, the IEEE 754 single, least significant byte first
//   character       1 byte
//
// Writers trust the caller: the packet code sizes its buffers for the fixed
// layouts it writes. Readers take what peers send, so each one is given the
// end of the data (one past its last byte) and returns KWERR, with the value
// set to 0 and the cursor left where it was, when the value would run past
// it. A reader succeeds with KWOK and, in the cursor forms, moves the cursor
// past the value.
//
// Example, reading a command and a position:
//   const unsigned char *p = packet, *end = packet + size;
//   int cmd; float x;
//   if (AvUnpackInt(cmd, &p, end) != KWOK || AvUnpackFloat(x, &p, end) != KWOK) refuse;

#include "core/kwresult.h"

// Pointer forms: the caller gives the byte position; nothing moves.
unsigned char *AvEncodeInt(unsigned char *p, int value);  // returns p
KWRESULT AvDecodeInt(int &value, const unsigned char *p, const unsigned char *end);
void AvEncodeUnsignedInt(unsigned char *p, unsigned value);
KWRESULT AvDecodeUnsignedInt(unsigned &value, const unsigned char *p, const unsigned char *end);
short AvEncodeShort(unsigned char *p, short value);  // returns the value
KWRESULT AvDecodeShort(short &value, const unsigned char *p, const unsigned char *end);
unsigned short AvEncodeUnsignedShort(unsigned char *p, unsigned short value);
KWRESULT AvDecodeUnsignedShort(unsigned short &value, const unsigned char *p,
                               const unsigned char *end);
unsigned char *AvEncodeFloat(unsigned char *p, float value);  // returns p
KWRESULT AvDecodeFloat(float &value, const unsigned char *p, const unsigned char *end);
char AvEncodeChar(unsigned char *p, char c);  // returns c
KWRESULT AvDecodeChar(signed char &value, const unsigned char *p, const unsigned char *end);

// Cursor forms: the first argument of a writer, the second of a reader, is
// the address of the caller's cursor.
void AvPackInt(unsigned char **cursor, int value);
void AvPackUnsignedInt(unsigned char **cursor, unsigned value);
void AvPackShort(unsigned char **cursor, int value);          // low 16 bits
void AvPackUnsignedShort(unsigned char **cursor, unsigned value);  // low 16 bits
void AvPackFloat(unsigned char **cursor, float value);
void AvPackChar(unsigned char **cursor, int value);           // low 8 bits
void AvPackUnsignedChar(unsigned char **cursor, unsigned value);  // low 8 bits

KWRESULT AvUnpackInt(int &value, const unsigned char **cursor, const unsigned char *end);
KWRESULT AvUnpackUnsignedInt(unsigned &value, const unsigned char **cursor,
                             const unsigned char *end);
// Signed, -32768 to 32767; a caller that needs 0 to 65535 reads with
// AvUnpackUnsignedShort or converts.
KWRESULT AvUnpackShort(short &value, const unsigned char **cursor, const unsigned char *end);
KWRESULT AvUnpackUnsignedShort(unsigned short &value, const unsigned char **cursor,
                               const unsigned char *end);
KWRESULT AvUnpackFloat(float &value, const unsigned char **cursor, const unsigned char *end);
KWRESULT AvUnpackChar(signed char &value, const unsigned char **cursor, const unsigned char *end);
KWRESULT AvUnpackUnsignedChar(unsigned char &value, const unsigned char **cursor,
                              const unsigned char *end);

#endif
