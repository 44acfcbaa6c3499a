// The panel definition file (avinstrumentpanel.h has its form).

#include <math.h>
#include <string.h>

#include "core/kwconstants.h"
#include "core/kwreadtext.h"
#include "core/kwsplit.h"
#include "world/cockpit/avinstrumentpanel.h"
#include "world/data/avunits.h"

namespace {

enum { KIND_REM, KIND_RANGE, KIND_GAUGE, KIND_BOX, KIND_SPEED, KIND_MACH, KIND_ARC };

struct PanelKeyword
{
    const char *word;
    int kind;
    int index;  // the gauge, box or speed
};

enum { SPEED_VFE, SPEED_VNO, SPEED_VNE, SPEED_RANGE };

// Matching is exact, so case and the padding underscores count: HEADING is not found while
// HEADING_ is. The index picks a slot in gauge or box, or in ApplyLine's table of speeds; the
// other kinds leave it 0.
const PanelKeyword kPanelKeywords[] = {
    {"REM", KIND_REM, 0},
    {"PNLRANGE", KIND_RANGE, 0},
    {"AIRSPEED", KIND_GAUGE, AVPANEL_AIRSPEED},
    {"ALTITUDE", KIND_GAUGE, AVPANEL_ALTITUDE},
    {"ATTITUDE", KIND_GAUGE, AVPANEL_ATTITUDE},
    {"HEADING_", KIND_GAUGE, AVPANEL_HEADING},
    {"VERTICAL", KIND_GAUGE, AVPANEL_VERTICAL},
    {"THROTTLE", KIND_GAUGE, AVPANEL_THROTTLE},
    {"ILS_____", KIND_GAUGE, AVPANEL_ILS},
    {"VOR_____", KIND_GAUGE, AVPANEL_VOR},
    {"AMMO____", KIND_GAUGE, AVPANEL_AMMO},
    {"CROSHAIR", KIND_GAUGE, AVPANEL_CROSSHAIR},
    {"TRNCOORD", KIND_GAUGE, AVPANEL_TURN},
    {"GLOADING", KIND_BOX, AVPANEL_GLOAD},
    {"FUEL____", KIND_BOX, AVPANEL_FUEL},
    {"GEAR____", KIND_BOX, AVPANEL_GEAR},
    {"FLAP____", KIND_BOX, AVPANEL_FLAP},
    {"SPOILER_", KIND_BOX, AVPANEL_SPOILER},
    {"BRAKE___", KIND_BOX, AVPANEL_BRAKE},
    {"SPEEDVFE", KIND_SPEED, SPEED_VFE},
    {"SPEEDVNO", KIND_SPEED, SPEED_VNO},
    {"SPEEDVNE", KIND_SPEED, SPEED_VNE},
    {"SPEEDRNG", KIND_SPEED, SPEED_RANGE},
    {"SPEEDMCH", KIND_MACH, 0},
    {"SPEEDARC", KIND_ARC, 0},
};

// The words each kind needs, keyword included.
int WordsNeeded(int kind)
{
    // These are minimums: ApplyLine lets longer lines through, and the extra words are never
    // looked at.
    switch (kind) {
    case KIND_RANGE:
    case KIND_BOX: return 5;
    case KIND_GAUGE: return 4;
    case KIND_SPEED:
    case KIND_MACH:
    case KIND_ARC: return 2;
    default: return 1;
    }
}

const PanelKeyword *FindKeyword(const char *word)
{
    for (const PanelKeyword &k : kPanelKeywords) {
        if (strcmp(k.word, word) == 0) {
            return &k;
        }
    }
    return nullptr;
}

// Panel places and sizes the layout can hold: within 10 units of the centre.
int ReadPlaces(double *out, const KwArray<KwString, 16> &words, int n)
{
    // The keyword is word 0, so the numbers start at 1; the caller must have checked the word
    // count. Values are written before they are tested, so callers pass a scratch array and copy
    // it only on success.
    for (int i = 0; i < n; i++) {
        out[i] = KwReadReal(words[i + 1].GetArray());
        if (fabs(out[i]) > 10.0) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

int AvInstrumentPanel::ApplyLine(const char *line)
{
    KwArray<KwString, 16> words;
    KwSplitWords(words, line, " \t", ",");
    if (words.GetN() == 0) {
        return 1;
    }
    const PanelKeyword *k = FindKeyword(words[0].GetArray());
    // This must come before the switch, whose cases read words[1] to words[4] without looking at
    // the count again.
    if (k == nullptr || words.GetN() < WordsNeeded(k->kind)) {
        return 0;
    }
    double v[4];
    switch (k->kind) {
    case KIND_RANGE:
        if (ReadPlaces(v, words, 4) != 1) {
            return 0;
        }
        memcpy(range, v, sizeof range);
        return 1;
    case KIND_GAUGE:
        if (ReadPlaces(v, words, 3) != 1) {
            return 0;
        }
        gauge[k->index] = AvPanelGauge{1, v[0], v[1], v[2]};
        return 1;
    case KIND_BOX:
        if (ReadPlaces(v, words, 4) != 1) {
            return 0;
        }
        box[k->index] = AvPanelBox{1, v[0], v[1], v[2], v[3]};
        return 1;
    case KIND_SPEED: {
        double speed;
        // The negated range test refuses a NaN too, as every comparison with it is false. 0 and
        // 3000 themselves pass.
        if (AvParseSpeed(speed, words[1].GetArray()) != 1 || !(speed >= 0.0 && speed <= 3000.0)) {
            return 0;
        }
        // The order must follow the SPEED_ enum, since the index from the keyword table selects
        // the entry.
        double *target[4] = {&vfe, &vno, &vne, &speedRange};
        *target[k->index] = speed;
        return 1;
    }
    case KIND_MACH: return AvParseTrueFalse(showMach, words[1].GetArray());
    case KIND_ARC: {
        double arc;
        // 300DEG is about 5.24 rad and passes, as the limit is 2 pi, about 6.28; 400DEG, about
        // 6.98, is refused.
        if (AvParseAngle(arc, words[1].GetArray()) != 1 || !(arc >= 0.0 && arc <= 2.0 * KW_PI)) {
            return 0;
        }
        speedArc = arc;
        return 1;
    }
    default: return 1;
    }
}

int AvInstrumentPanel::LoadPanelFile(const char *fileName)
{
    KwTextFile file(fileName);
    if (!file.IsOpen()) {
        return 0;
    }
    // Reached only once the file is open, so a missing file leaves the panel as it was. Just the
    // enabled flags are cleared: speeds, range and arc keep their former values unless the file
    // gives them.
    for (AvPanelGauge &g : gauge) {
        g.enabled = 0;
    }
    for (AvPanelBox &b : box) {
        b.enabled = 0;
    }
    file.ReadLines([this](const char *line) {
        if (ApplyLine(line) != 1) {
            KwReadError("Error: %s", line);
        }
        return true;
    });
    return 1;
}
