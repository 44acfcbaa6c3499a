/*
 * Gives a moving ship a deck that airplanes can stand on. Load reads the deck, wire and catapult
 * polygons, held in the ship's local coordinates, and the keyword lines; the zone queries bring a
 * world point into that frame and test it against one polygon. Occupants are held as pointers,
 * with velocities relative to the ship while aboard, and MoveWithCarrier takes them and the ILS
 * from one placement to the next. The deck height, boarding and patrol code uses owner directly,
 * so it must be set before they are called.
 */
#include "world/ground/avaircraftcarrier.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "core/kwconstants.h"
#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "geometry/kwinside.h"
#include "geometry/mesh/kwshell.h"
#include "world/ground/avgroundproperty.h"
#include "world/data/avunits.h"

namespace {

// A line of the file without its trailing blanks; null at the end.
const char *ReadTrimmedLine(KwString &line, FILE *fp, char *buf)
{
    const char *text = KwReadDataLine(line, fp);
    if (text == nullptr) {
        return nullptr;
    }
    // buf needs room for KWDATALINE_MAX_CHARS + 1 characters. Trimming is done on this copy, so
    // line keeps the full text that Load prints in its error message.
    strncpy(buf, text, KWDATALINE_MAX_CHARS);
    buf[KWDATALINE_MAX_CHARS] = 0;
    size_t n = strlen(buf);
    while (n > 0 && (buf[n - 1] == ' ' || buf[n - 1] == '\t')) {
        buf[--n] = 0;
    }
    return buf;
}

// The vertices of the one polygon of a mesh file.
int ReadOnePolygon(KwArray<KwVec3> &out, const char *fileName)
{
    KwShell shell;
    if (shell.ReadSrfFile(fileName) != KWOK || shell.CountPolygons() != 1) {
        return 0;
    }
    KwShellPlgHandle plg = shell.GetNextPolygon(nullptr);
    // Fewer than three corners enclose no area, so such a polygon counts as unreadable.
    return shell.PolygonVertexPositions(out, plg) == KWOK && out.GetN() >= 3;
}

}  // namespace

KwMatrix4x4 AvPlacementMatrix(const KwVec3 &position, const KwAttitude &attitude)
{
    KwMatrix4x4 m;
    // The order of these two calls matters, since a shift and a turn do not commute.
    m.Translate(position);
    m.RotateByAttitude(attitude);
    return m;
}

AvAircraftCarrierProperty::AvAircraftCarrierProperty()
    : visualFile{0}, boxMin(0.0, 0.0, 0.0), boxMax(0.0, 0.0, 0.0), size(0.0), viewpoint(0),
      hasArrestingWire(0), bridgePosition(0.0, 50.0, 0.0), ilsPosition(0.0, 0.0, 0.0),
      ilsAttitude(0.0, 0.0, 0.0), ilsRange(0.0), owner(nullptr)
{
    wireEnd[0].Set(0.0, 0.0, 0.0);
    wireEnd[1].Set(0.0, 0.0, 0.0);
}

int AvAircraftCarrierProperty::Load(const char *fileName)
{
    FILE *fp = fopen(fileName, "r");
    if (fp == nullptr) {
        KwLog(KWLOG_ERROR, "Cannot open %s\n", fileName);
        return 0;
    }
    KwString line;
    char names[4][KWDATALINE_MAX_CHARS + 1];
    for (int i = 0; i < 4; ++i) {
        if (ReadTrimmedLine(line, fp, names[i]) == nullptr) {
            KwLogAt(KWLOG_ERROR, fileName, i + 1, "The carrier file ends before its four file names\n");
            fclose(fp);
            return 0;
        }
    }
    // The order is that of the first three names in the file. The fourth is kept as a name only
    // and is not opened here.
    KwArray<KwVec3> *const polygons[] = {&deck, &wireZone, &catapultZone};
    for (int i = 0; i < 3; ++i) {
        if (ReadOnePolygon(*polygons[i], names[i]) != 1) {
            KwLogAt(KWLOG_ERROR, fileName, i + 1, "Cannot read one polygon from %s\n", names[i]);
            fclose(fp);
            return 0;
        }
    }
    strncpy(visualFile, names[3], AVCARRIER_NAME_SIZE - 1);
    visualFile[AVCARRIER_NAME_SIZE - 1] = 0;
    // The box starts at a real corner; starting from zero would stretch it to the origin. deck[0]
    // exists because ReadOnePolygon demands three corners.
    boxMin = boxMax = deck[0];
    for (const KwArray<KwVec3> *p : polygons) {
        for (int i = 0; i < p->GetN(); ++i) {
            for (int k = 0; k < 3; ++k) {
                boxMin[k] = fmin(boxMin[k], (*p)[i][k]);
                boxMax[k] = fmax(boxMax[k], (*p)[i][k]);
            }
        }
    }
    // The diagonal of the box: sides of 30, 0 and 40 give 50.
    size = (boxMax - boxMin).Length();
    // Reset ahead of the keyword lines, so loading again from a file with no ILS line does not
    // keep the earlier ILS.
    ilsPosition.Set(0.0, 0.0, 0.0);
    ilsAttitude = KwAttitude(0.0, 0.0, 0.0);
    ilsRange = 0.0;
    viewpoint = 1;
    char buf[KWDATALINE_MAX_CHARS + 1];
    for (int lineNo = 5; ReadTrimmedLine(line, fp, buf) != nullptr; ++lineNo) {
        KwLineWords words(buf, KwDataWords(16));
        if (words.Count() > 0 && ReadKeywordLine(words.Count(), words.Words()) != 1) {
            KwLogAt(KWLOG_ERROR, fileName, lineNo, "Unrecognizable Line : %s\n", line.GetArray());
            fclose(fp);
            return 0;
        }
    }
    fclose(fp);
    return 1;
}

// Each count includes the keyword: ILS takes three lengths, three angles and a range, so 1 + 3 + 3
// + 1 = 8. A known keyword with another count falls through to the final 0, which makes Load fail.
int AvAircraftCarrierProperty::ReadKeywordLine(int count, char *const words[])
{
    const char *k = words[0];
    if (strcmp(k, "REM") == 0) {
        return 1;
    }
    if (strcmp(k, "ILS") == 0 && count == 8) {
        KwVec3 p;
        KwAttitude a;
        double range;
        // Passing words + 3 puts words[3] in the keyword's place, so words 4 to 6 are read as the
        // angles. The locals keep the ILS members unchanged unless the whole line parses.
        if (AvParseVec3(p, count, words) != 1 || AvParseAttitude(a, count - 3, words + 3) != 1 ||
            AvParseLength(range, words[7]) != 1) {
            return 0;
        }
        ilsPosition = p;
        ilsAttitude = a;
        ilsRange = range;
        return 1;
    }
    if (strcmp(k, "VIEWPOINT") == 0 && count == 2) {
        return AvParseTrueFalse(viewpoint, words[1]);
    }
    if (strcmp(k, "ARRESTINGWIRE") == 0 && count == 7) {
        AvParseVec3(wireEnd[0], count, words);
        AvParseVec3(wireEnd[1], count - 3, words + 3);
        hasArrestingWire = 1;
        return 1;
    }
    if (strcmp(k, "BRIDGEPOS") == 0 && count == 4) {
        if (AvParseVec3(bridgePosition, count, words) != 1) {
            return 0;
        }
        // Overrides an earlier VIEWPOINT line; a later one still has the last word.
        viewpoint = 1;
        return 1;
    }
    return 0;
}

// Adds the first corner's height to the ship's, leaving pitch and bank out, so it holds for a flat
// deck on a level ship: a ship at 2 with a corner at 18 gives 20.
double AvAircraftCarrierProperty::GetDeckHeight() const
{
    double y = deck.GetN() > 0 ? deck[0].y() : 0.0;
    return owner->GetPosition().y() + y;
}

int AvAircraftCarrierProperty::InsidePolygon(const KwArray<KwVec3> &polygon, const KwVec3 &point) const
{
    if (owner == nullptr || polygon.GetN() < 3 || owner->IsAlive() != 1) {
        return 0;
    }
    KwVec3 d = point - owner->GetPosition();
    // A cheap rejection before the polygon test; it also means that deck farther out than the hit
    // radius does not count.
    if (d.Length() > owner->GetHitRadius()) {
        return 0;
    }
    KwVec3 local;
    owner->GetAttitude().WorldToLocal(local, d);
    // The point is moved to the height of the polygon's first corner, so height no longer affects
    // the answer. Callers that care about it must test it themselves, as IsComingDownOnDeck does.
    local.SetY(polygon[0].y());
    return KwCheckInsidePolygon3(local, polygon.GetN(), polygon.GetArray()) == KWSIDE_INSIDE;
}

int AvAircraftCarrierProperty::IsOnDeck(const KwVec3 &point) const
{
    return InsidePolygon(deck, point);
}

int AvAircraftCarrierProperty::IsInArrestingZone(const KwVec3 &point) const
{
    return InsidePolygon(wireZone, point);
}

int AvAircraftCarrierProperty::IsInCatapultZone(const KwVec3 &point) const
{
    return InsidePolygon(catapultZone, point);
}

// Takes a point already in the ship's frame, so it needs no owner and applies neither the alive
// test nor the hit radius.
int AvAircraftCarrierProperty::IsInsideDeckLocal(const KwVec3 &local) const
{
    if (deck.GetN() < 3) {
        return 0;
    }
    KwVec3 p = local;
    p.SetY(deck[0].y());
    return KwCheckInsidePolygon3(p, deck.GetN(), deck.GetArray()) == KWSIDE_INSIDE;
}

int AvAircraftCarrierProperty::IsComingDownOnDeck(const KwVec3 &previous, const KwVec3 &position) const
{
    const double h = GetDeckHeight() + KwTolerance;
    // An airplane rising from beneath the deck fails the first test. Level movement passes the
    // second, as equal heights are accepted.
    return previous.y() >= h && position.y() <= previous.y() && IsOnDeck(position) == 1 ? 1 : 0;
}

int AvAircraftCarrierProperty::CheckTouchDeck(const KwVec3 &previous, const KwVec3 &position,
                                              const KwVec3 gear[3]) const
{
    double h = GetDeckHeight() + KwTolerance;
    // One wheel at or below the deck height is enough to go on to the approach test.
    if (gear[0].y() > h && gear[1].y() > h && gear[2].y() > h) {
        return 0;
    }
    return IsComingDownOnDeck(previous, position);
}

int AvAircraftCarrierProperty::IsOccupant(const AvDeckOccupant *occupant) const
{
    for (int i = 0; i < occupants.GetN(); ++i) {
        if (occupants[i] == occupant) {
            return 1;
        }
    }
    return 0;
}

int AvAircraftCarrierProperty::AddOccupant(AvDeckOccupant *occupant)
{
    // Refusing a duplicate also keeps the ship's velocity from being subtracted twice.
    if (IsOccupant(occupant) == 1 || occupants.Append(occupant) != KWOK) {
        return 0;
    }
    KwVec3 v = owner->GetVelocity();
    KwVec3 u = occupant->GetDeckVelocity();
    // An airplane slower than half the ship's speed is set at rest on the deck instead of sliding
    // backwards. With the ship at 10 m/s, 4 becomes 0, while 60 in the same direction becomes 50.
    occupant->SetDeckVelocity(u.Length() < v.Length() / 2.0 ? KwVec3(0.0, 0.0, 0.0) : u - v);
    return 1;
}

int AvAircraftCarrierProperty::RemoveOccupant(AvDeckOccupant *occupant)
{
    for (int i = 0; i < occupants.GetN(); ++i) {
        if (occupants[i] == occupant) {
            // Reverses the subtraction made on boarding, using the ship's velocity at this moment.
            // Returning right after the deletion means the shifted indices are not used.
            occupant->SetDeckVelocity(occupant->GetDeckVelocity() + owner->GetVelocity());
            occupants.Delete(i);
            return 1;
        }
    }
    return 0;
}

namespace {

KwAttitude TurnAttitude(const KwMatrix4x4 &m, const KwAttitude &a)
{
    KwVec3 forward, up;
    a.ComputeForward(forward);
    a.ComputeUp(up);
    // The 0.0 leaves out the matrix's shift, since these are directions and not points.
    m.Transform(forward, forward, 0.0);
    m.Transform(up, up, 0.0);
    KwAttitude turned = a;
    turned.AlignToForwardAndUp(forward, up);
    return turned;
}

}  // namespace

void AvAircraftCarrierProperty::MoveWithCarrier(const KwMatrix4x4 &newPlacement,
                                                const KwMatrix4x4 &oldPlacement)
{
    KwMatrix4x4 inverseOld = oldPlacement;
    if (inverseOld.Invert() == KWOK) {
        KwMatrix4x4 t;
        // Takes a world point back to its place on the ship at the old placement and out again at
        // the new one. If the ship moves from z = 100 to 105 without turning, an occupant at 120
        // goes to 125.
        KwMatrix4x4::Multiply(t, newPlacement, inverseOld);
        for (int i = 0; i < occupants.GetN(); ++i) {
            AvDeckOccupant *o = occupants[i];
            if (o->IsReplaying() == 1) {
                continue;
            }
            KwVec3 p;
            KwAttitude a;
            o->GetDeckPose(p, a);
            t.Transform(p, p, 1.0);
            o->SetDeckPose(p, TurnAttitude(t, a));
        }
    }
    KwVec3 p;
    // Worked out afresh from the local ILS pose each time, so rounding errors do not build up.
    // This runs even if the old placement has no inverse and the occupants stay put.
    newPlacement.Transform(p, ilsPosition, 1.0);
    ils.Set(p, TurnAttitude(newPlacement, ilsAttitude), ilsRange);
}

void AvAircraftCarrierProperty::UpdatePatrol(double dt)
{
    AvGroundProperty &g = *owner;
    if (patrol.state == AVCARRIER_PATROL_SAILING) {
        patrol.timer -= dt;
        if (patrol.timer <= 0.0) {
            patrol.state = AVCARRIER_PATROL_TURNING;
            // Half a turn from the present heading; the sum may pass 2 pi, which the cosine
            // comparison below tolerates.
            patrol.targetHeading = g.GetAttitude().h() + KW_PI;
        }
    } else if (cos(1.5 * g.data.maxTurnRate * dt) <= cos(patrol.targetHeading - g.GetAttitude().h())) {
        // The turn ends within 1.5 steps of the target. At 0.02 rad a step the window reaches 0.03
        // to either side, wider in all than one step, so turning at that rate does not jump over
        // it.
        patrol.state = AVCARRIER_PATROL_SAILING;
        patrol.timer = AVCARRIER_PATROL_TIME;
    }
    g.status.velocity.Set(0.0, 0.0, g.data.maxSpeed);
    g.status.turnRate = patrol.state == AVCARRIER_PATROL_SAILING ? 0.0 : g.data.maxTurnRate;
}
