// The turret states of an airplane (command 40).

#include "network/avairplanestatecodec.h"
#include "network/avnetvalue.h"
#include "network/avpayloadio.h"
#include "world/airplane/avairplanenetwork.h"

// Converts the heading, pitch and state word of an airplane's turrets to and from a network
// payload. The overloads taking an AvAirplaneProperty gather entries from the airplane or store
// them back, while the array overloads handle the bytes. Two 16-bit words, written as zero, sit
// between the airplane id and the entries, and the decoder checks the first of them. Decoded
// values reach the caller's array only once the whole read has succeeded.
int AvEncodeTurretState(unsigned char *buf, int airplaneId, const AvTurretNetEntry *turrets, int n)
{
    if (n <= 0) {
        return 0;
    }
    // Turrets past the limit are dropped without a report, which keeps the payload within
    // AVTURRETSTATE_MAX_LENGTH.
    if (n > AVTURRETSTATE_MAX_TURRETS) {
        n = AVTURRETSTATE_MAX_TURRETS;
    }
    AvPayloadWriter w(buf, AVTURRETSTATE_MAX_LENGTH, AVNETCMD_TURRETSTATE);
    w.S32(airplaneId);
    w.S16(0);
    w.S16(0);
    for (int i = 0; i < n; ++i) {
        w.U32(turrets[i].stateWord);
        w.S16(AvAngleToWrappedShort(turrets[i].heading));
        w.S16(AvAngleToWrappedShort(turrets[i].pitch));
    }
    return w.Length();
}

int AvEncodeTurretState(unsigned char *buf, const AvAirplaneProperty &p, int airplaneId)
{
    AvTurretNetEntry entries[AVTURRETSTATE_MAX_TURRETS];
    int n = AvGetTurretNetEntries(p, entries, AVTURRETSTATE_MAX_TURRETS);
    return AvEncodeTurretState(buf, airplaneId, entries, n);
}

int AvDecodeTurretState(AvTurretNetEntry *turrets, int n, int &airplaneId, const unsigned char *buf, int length)
{
    AvPayloadReader r(buf, length, AVNETCMD_TURRETSTATE);
    int id = r.S32();
    int reserved = r.S16();
    r.S16();
    // A trailing partial entry rejects the whole payload.
    r.Require(r.Remaining() % AVTURRETSTATE_ENTRY == 0);
    AvTurretNetEntry read[AVTURRETSTATE_MAX_TURRETS];
    int carried = r.Remaining() / AVTURRETSTATE_ENTRY;
    // The smallest of the carried entries, the caller's n and the local array wins: 5 carried with
    // n of 3 reads 3.
    int count = carried < n ? carried : n;
    count = count < AVTURRETSTATE_MAX_TURRETS ? count : AVTURRETSTATE_MAX_TURRETS;
    for (int i = 0; i < count && reserved == 0; ++i) {
        read[i].stateWord = r.U32();
        read[i].heading = AvShortToAngle(r.S16());
        read[i].pitch = AvShortToAngle(r.S16());
    }
    if (!r.Ok()) {
        return -1;
    }
    airplaneId = id;
    // A nonzero first reserved word still yields the airplane id, but no turret is changed.
    if (reserved != 0) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        turrets[i] = read[i];
    }
    return count;
}

int AvDecodeTurretState(AvAirplaneProperty &p, const unsigned char *buf, int length)
{
    AvTurretNetEntry entries[AVTURRETSTATE_MAX_TURRETS];
    // Supplies n, so a payload with more entries than the airplane has turrets cannot add any.
    int n = AvGetTurretNetEntries(p, entries, AVTURRETSTATE_MAX_TURRETS);
    int id;
    int set = AvDecodeTurretState(entries, n, id, buf, length);
    AvSetTurretNetEntries(p, entries, set);
    return set >= 0;
}
