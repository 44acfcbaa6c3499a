#ifndef SDFIELD_H
#define SDFIELD_H

// The sample fields: each an island with one 3000 m runway, a parallel
// taxiway, an apron, its buildings (hangars, tower, terminal, fuel tanks;
// what they and the island's ground cover look like is sdfieldlook.h's),
// two runway ILS antennas and, 15 km off, a carrier. The first field's runway runs along the world's z axis
// (landing directions 18, toward -z, and 36, toward +z) with its carrier to
// the east on heading 0; the second's is turned 60 degrees (landing
// directions 24 and 06), with its carrier on heading 300, so that nothing
// the landings do may rely on a runway along an axis.
//
// Each field is laid out in the runway complex's own axes (runway along z,
// taxiway and apron toward +x) and placed by its frame: every item's
// position is turned about the origin by the frame's heading and moved to
// it, and the heading is added to the item's own.
//
// The ground airplanes roll on is the plane y = 0; the field only decides
// crashes. An airplane on the ground outside every region of id 1 or 2 has
// left the paved area, and one inside the box of any field mesh has hit it.
// So the runway is drawn (2-D drawings lying flat) and covered by regions,
// never modelled as a mesh, and the meshes stand well clear of every
// approach and roll-out.
//
// SdField is the field as data; SdFieldFile writes it as field text with the
// drawings and the tower embedded as packages ("PCK" name, line count, then
// exactly that many lines) and the hangar named as a separate file beside
// the field file. The reader upper-cases every name before it looks for a
// package or a file, so that separate file is named in capitals. Field
// files have no comment lines. Angles are written in units of pi / 32768.

#include <string>
#include <vector>

#include "core/kwconstants.h"
#include "tools/sampledata/sdfieldlook.h"
#include "tools/sampledata/sdground.h"
#include "tools/sampledata/sdmesh.h"

struct SdFrame
{
    KwVec3 origin;
    double headingDeg;  // turns local +z toward -x, as an object's heading does
};

// A point of the runway complex in world axes.
inline KwVec3 SdPlace(const SdFrame &f, const KwVec3 &local)
{
    double h = f.headingDeg * KW_RADIAN_PER_DEGREE;
    return f.origin + KwVec3(local.x() * std::cos(h) - local.z() * std::sin(h), local.y(),
                             local.x() * std::sin(h) + local.z() * std::cos(h));
}

// A heading within -180 (excluded) to 180 degrees.
inline double SdNormalHeading(double deg)
{
    double h = std::fmod(deg, 360.0);
    h = h <= -180.0 ? h + 360.0 : h;
    return h > 180.0 ? h - 360.0 : h;
}

struct SdRect
{
    double x0, z0, x1, z1;
};

struct SdRegion
{
    int id;
    SdRect rect;
    std::string tag;  // empty: none
    KwVec3 position;
};

struct SdGroundPlacement
{
    std::string tag;
    const char *name;  // ground template
    KwVec3 position;
    double headingDeg;  // in the field's frame
    unsigned flags;
};

struct SdMeshItem
{
    const char *file;  // package or file name, upper case
    bool embedded;
    KwVec3 position;
    SdMesh mesh;
};

struct SdDrawingElement
{
    const char *kind;  // "PLG", "QDR", "PST", "APL"
    SdRgb color;
    std::vector<std::pair<double, double>> points;
};

struct SdDrawing
{
    const char *file;
    std::vector<SdDrawingElement> elements;
};

// A terrain grid (a hill) placed in the field: its package name, upper
// case, its south-west corner in the field's frame and its text.
struct SdTerrainItem
{
    const char *file;
    KwVec3 position;
    std::string text;
};

// The runway complex in its own axes: the runway along z, centred on the
// origin, with shoulders either side and an overrun at each end; the
// taxiway, its connectors and the apron toward +x.
struct SdRunwayLayout
{
    double halfLength = 1500.0, halfWidth = 30.0;
    double shoulder = 15.0;  // paved beside the runway, each side
    double overrun = 150.0;  // paved beyond each end
};

struct SdField
{
    const char *name;  // the field's template name
    const char *stem;  // scenery/<stem>.fld and .stp
    const char *ends[2];  // the runway's landing directions toward local -z and +z ("18", "36")
    const char *carrierTag;
    SdFrame frame;
    double carrierHeadingDeg;  // world heading
    SdRgb ground, sky;
    std::vector<SdDrawing> drawings;  // in drawing order
    std::vector<SdMeshItem> meshes;
    std::vector<SdRegion> regions;
    std::vector<SdGroundPlacement> objects;
    SdRunwayLayout layout = SdRunwayLayout();
    const char *startPrefix = "RW";  // the runway start positions' names: prefix and landing direction
    std::vector<SdTerrainItem> terrains;
};

inline void SdAddRect(SdDrawingElement &e, const SdRect &r)
{
    e.points.push_back({r.x0, r.z0});
    e.points.push_back({r.x1, r.z0});
    e.points.push_back({r.x1, r.z1});
    e.points.push_back({r.x0, r.z1});
}

inline SdDrawingElement SdFilled(SdRgb color, const SdRect &r)
{
    SdDrawingElement e{"PLG", color, {}};
    SdAddRect(e, r);
    return e;
}

inline SdDrawing SdLandDrawing()
{
    SdDrawing d{"LAND.PC2", {}};
    for (const SdShape2D &shape : SdLandCover()) {
        d.elements.push_back(SdDrawingElement{"PLG", shape.color, shape.points});
    }
    return d;
}

// The taxiway's connectors, by z: one 50 m inside each end, one in the
// middle and one 600 m either side of it.
inline std::vector<double> SdConnectors(const SdRunwayLayout &r)
{
    const double end = r.halfLength - 50.0;
    return {-end, -600.0, 0.0, 600.0, end};
}

// The paved surfaces: shoulders with the overruns, the runway, the taxiway
// 200 m beside it with its connectors, and the apron.
inline void SdAddPavement(SdDrawing &d, const SdRunwayLayout &r)
{
    const double w = r.halfWidth, l = r.halfLength, paved = w + r.shoulder, taxiEnd = l - 50.0;
    SdRgb shoulder{110, 110, 104}, asphalt{72, 72, 76}, taxi{90, 90, 92};
    d.elements.push_back(SdFilled(shoulder, SdRect{-paved, -l - r.overrun, paved, l + r.overrun}));
    d.elements.push_back(SdFilled(asphalt, SdRect{-w, -l, w, l}));
    d.elements.push_back(SdFilled(taxi, SdRect{188.0, -taxiEnd, 212.0, taxiEnd}));
    for (double z : SdConnectors(r)) {
        d.elements.push_back(SdFilled(taxi, SdRect{paved, z - 12.0, 188.0, z + 12.0}));
    }
    d.elements.push_back(SdFilled(taxi, SdRect{212.0, -200.0, 460.0, 200.0}));
}

// Centreline dashes, threshold bars, aiming points 300 m inside each
// threshold, the side stripes and the numbers of the two landing
// directions, toward -z and toward +z (painted behind the threshold the
// landing crosses).
inline SdDrawingElement SdRunwayMarks(const SdRunwayLayout &r, const char *const ends[2])
{
    const double w = r.halfWidth, l = r.halfLength;
    SdDrawingElement marks{"QDR", SdRgb{235, 235, 235}, {}};
    for (double z = -(l - 150.0); z + 30.0 <= l - 150.0; z += 50.0) {
        SdAddRect(marks, SdRect{-0.45, z, 0.45, z + 30.0});
    }
    for (double end : {-1.0, 1.0}) {
        for (double x = 4.0; x <= 0.6 * w; x += 4.5) {  // four bars a side on 60 m
            for (double side : {-1.0, 1.0}) {
                double cx = side * x;
                SdAddRect(marks, SdRect{cx - 0.9, end * (l - 25.0) - 15.0, cx + 0.9, end * (l - 25.0) + 15.0});
            }
        }
        for (double side : {-1.0, 1.0}) {
            double x0 = side > 0 ? 6.0 : -15.0;
            SdAddRect(marks, SdRect{x0, end * (l - 300.0) - 22.5, x0 + 9.0, end * (l - 300.0) + 22.5});
        }
    }
    for (double side : {-1.0, 1.0}) {
        double x0 = side > 0 ? w - 1.4 : -w + 0.5;
        SdAddRect(marks, SdRect{x0, -l + 10.0, x0 + 0.9, l - 10.0});
    }
    // Landing toward -z crosses the threshold at +z, and the other way.
    SdAddRunwayNumber(marks.points, ends[0], l - 60.0, -1.0);
    SdAddRunwayNumber(marks.points, ends[1], -l + 60.0, 1.0);
    return marks;
}

// Edge, threshold and taxiway lights, the approach bars and the approach
// rows: the first point of a row farthest out, so the running flash runs
// toward the threshold.
inline void SdAddRunwayLights(SdDrawing &d, const SdRunwayLayout &r)
{
    const double w = r.halfWidth, l = r.halfLength;
    SdDrawingElement edge{"PST", SdRgb{255, 240, 180}, {}};
    for (double side : {-1.0, 1.0}) {
        for (double z = -l; z <= l; z += 60.0) {
            edge.points.push_back({side * (w + 1.0), z});
        }
    }
    d.elements.push_back(edge);
    SdDrawingElement threshold{"PST", SdRgb{60, 255, 90}, {}};
    for (double end : {-1.0, 1.0}) {
        for (double x = -w; x <= w; x += 5.0) {
            threshold.points.push_back({x, end * (l + 2.0)});
        }
    }
    d.elements.push_back(threshold);
    SdDrawingElement taxiLights{"PST", SdRgb{80, 120, 255}, {}};
    for (double x : {187.0, 213.0}) {
        for (double z = -(l - 50.0); z <= l - 50.0; z += 100.0) {
            taxiLights.points.push_back({x, z});
        }
    }
    d.elements.push_back(taxiLights);
    d.elements.push_back(SdDrawingElement{"PST", SdRgb{255, 250, 235}, SdApproachBars(l)});
    for (double end : {1.0, -1.0}) {
        SdDrawingElement row{"APL", SdRgb{255, 255, 255}, {}};
        for (int i = 0; i < 10; ++i) {
            row.points.push_back({0.0, end * (l + 900.0 - 90.0 * i)});
        }
        d.elements.push_back(row);
    }
}

// The runway, its markings, taxiway lines and lights; ends as the marks'.
inline SdDrawing SdRunwayDrawing(const SdRunwayLayout &r, const char *const ends[2])
{
    SdDrawing d{"RUNWAY.PC2", {}};
    SdAddPavement(d, r);
    d.elements.push_back(SdRunwayMarks(r, ends));
    d.elements.push_back(SdDrawingElement{"QDR", SdRgb{232, 188, 40}, SdTaxiwayLines(SdConnectors(r), r.halfWidth + r.shoulder, r.halfLength - 50.0)});
    SdAddRunwayLights(d, r);
    return d;
}

// The runway's tag ("RW18_36"), an ILS's tag ("ILS18") and a runway start
// position's name ("RW18") from the landing directions.
inline std::string SdRunwayTag(const SdField &f)
{
    return std::string("RW") + f.ends[0] + "_" + f.ends[1];
}

inline std::string SdIlsTag(const SdField &f, int end)
{
    return std::string("ILS") + f.ends[end];
}

// A field with its runway complex, placed by the frame; the carrier stands
// where its local position says, 15 km out along the complex's +x axis
// unless told otherwise.
inline SdField SdRunwayField(const char *name, const char *stem, const char *toMinusZ, const char *toPlusZ,
                             const char *carrierTag, const SdFrame &frame, double carrierHeadingDeg,
                             const SdRunwayLayout &layout = SdRunwayLayout(),
                             const KwVec3 &carrierLocal = KwVec3(15000.0, 0.0, 0.0))
{
    const double w = layout.halfWidth, l = layout.halfLength, paved = w + layout.shoulder;
    const double taxiEnd = l - 50.0, ils = l - 300.0;
    KwVec3 origin(0.0, 0.0, 0.0);
    SdField f{name, stem, {toMinusZ, toPlusZ}, carrierTag, frame, carrierHeadingDeg, {}, {}, {}, {}, {}, {}};
    f.layout = layout;
    f.ground = SdRgb{30, 70, 140};
    f.sky = SdRgb{110, 160, 230};
    f.drawings = {SdLandDrawing(), SdRunwayDrawing(layout, f.ends)};
    f.meshes.push_back(SdMeshItem{"HANGAR.SRF", false, KwVec3(520.0, 0.0, 0.0), SdHangar()});
    f.meshes.push_back(SdMeshItem{"TOWER.SRF", true, KwVec3(300.0, 0.0, 300.0), SdTower()});
    f.meshes.push_back(SdMeshItem{"TERMINAL.SRF", true, KwVec3(530.0, 0.0, -140.0), SdTerminal()});
    SdMesh sheds;
    for (double z : {-30.0, 30.0}) {
        SdMesh shed = SdSmallHangar();
        for (KwVec3 &v : shed.vertices) {
            v.AddZ(z);
        }
        sheds.Append(shed);
    }
    f.meshes.push_back(SdMeshItem{"SHEDS.SRF", true, KwVec3(525.0, 0.0, 130.0), sheds});
    f.meshes.push_back(SdMeshItem{"FUELTANKS.SRF", true, KwVec3(600.0, 0.0, -60.0), SdFuelTanks()});
    f.meshes.push_back(SdMeshItem{"VILLAGE.SRF", true, KwVec3(3100.0, 0.0, 0.0), SdVillage()});
    f.regions.push_back(SdRegion{1, SdRect{-w, -l, w, l}, SdRunwayTag(f), origin});
    f.regions.push_back(SdRegion{2, SdRect{-paved, -l, -w, l}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{w, -l, paved, l}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{-paved, l, paved, l + layout.overrun}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{-paved, -l - layout.overrun, paved, -l}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{188.0, -taxiEnd, 212.0, taxiEnd}, "", origin});
    for (double z : SdConnectors(layout)) {
        f.regions.push_back(SdRegion{2, SdRect{paved, z - 12.0, 188.0, z + 12.0}, "", origin});
    }
    f.regions.push_back(SdRegion{2, SdRect{212.0, -200.0, 460.0, 200.0}, "", origin});
    f.regions.push_back(SdRegion{10, SdRect{-5.0, -5.0, 5.0, 5.0}, "TOWER", KwVec3(300.0, 30.0, 300.0)});
    // The close-air-support mission's ground, on the island: friendly tanks
    // stand in the area of id 7, the enemy's come in the area of id 6, 2 km
    // farther to the east.
    f.regions.push_back(SdRegion{7, SdRect{2000.0, -600.0, 2800.0, 600.0}, "FRIENDAREA", origin});
    f.regions.push_back(SdRegion{6, SdRect{4000.0, -800.0, 5000.0, 800.0}, "ENEMYAREA", origin});
    // The ILS line puts each touch-down point 150 m to the antenna's left,
    // on the centreline, 300 m inside the threshold.
    f.objects.push_back(SdGroundPlacement{SdIlsTag(f, 0), "SAMPLE_ILS", KwVec3(150.0, 0.0, ils), 0.0, 1});
    f.objects.push_back(SdGroundPlacement{SdIlsTag(f, 1), "SAMPLE_ILS", KwVec3(-150.0, 0.0, -ils), 180.0, 1});
    f.objects.push_back(SdGroundPlacement{carrierTag, "AIRCRAFTCARRIER", carrierLocal,
                                          carrierHeadingDeg - frame.headingDeg, 2});
    return f;
}

// The first field, along the world's axes, and the second, turned.
// What the demonstration scene menu needs of the first field beside its
// runway, ILS antennas, tower and carrier (autopilot/avdemoscenes.h names
// them all): the show centre the formation passes and the take-off comes
// back to, 5 km south-east of the runway's middle, and the two points 3 km
// north of it and 4 km to either side of its centre line where the
// arrivals start downwind of RW18 before they turn in. Plain regions (id 0), tagged, that nothing else
// reads.
inline void SdAddSceneRegions(SdField &f)
{
    const KwVec3 none(0.0, 0.0, 0.0);
    f.regions.push_back(SdRegion{0, SdRect{2950.0, -5050.0, 3050.0, -4950.0}, "SHOWCENTRE", none});
    f.regions.push_back(SdRegion{0, SdRect{-4050.0, 2950.0, -3950.0, 3050.0}, "TURN_WEST", none});
    f.regions.push_back(SdRegion{0, SdRect{3950.0, 2950.0, 4050.0, 3050.0}, "TURN_EAST", none});
}

inline const std::vector<SdField> &SdFields()
{
    static const std::vector<SdField> fields = [] {
        std::vector<SdField> all = {
            SdRunwayField("SAMPLE_FIELD", "sample_field", "18", "36", "CV1", SdFrame{KwVec3(0.0, 0.0, 0.0), 0.0},
                          0.0),
            SdRunwayField("SAMPLE_BAYFIELD", "bay_field", "24", "06", "CV2", SdFrame{KwVec3(0.0, 0.0, 0.0), 60.0},
                          300.0),
        };
        SdAddSceneRegions(all[0]);
        return all;
    }();
    return fields;
}

inline std::string SdPict2Text(const SdDrawing &d)
{
    SdText t;
    t.Line("Pict2");
    for (const SdDrawingElement &e : d.elements) {
        t.Line(e.kind);
        t.Line("COL " + SdInt(e.color.r) + " " + SdInt(e.color.g) + " " + SdInt(e.color.b));
        for (const auto &p : e.points) {
            t.Line("VER " + SdFixed(p.first, 2) + " " + SdFixed(p.second, 2));
        }
        t.Line("ENDO");
    }
    t.Line("ENDPICT");
    return t.Str();
}

// A number as "%10.6lf" writes it: six decimals, padded to ten characters.
inline std::string SdPadded(double v)
{
    std::string s = SdFixed(v, 6);
    return s.size() < 10 ? std::string(10 - s.size(), ' ') + s : s;
}

inline std::string SdPosLine(const KwVec3 &p, double headingDeg)
{
    double units = headingDeg * 32768.0 / 180.0;
    return "POS " + SdFixed(p.x(), 2) + " " + SdFixed(p.y(), 2) + " " + SdFixed(p.z(), 2) + " " +
           SdFixed(units, 2) + " 0.00 0.00";
}

inline void SdPackage(SdText &t, const char *name, const std::string &content)
{
    SdText body;
    body.Lines(content);
    t.Line(std::string("PCK ") + name + " " + SdInt(body.LineCount()));
    t.Lines(content);
}

// An item's file, its placement by the field's frame, id and tag.
inline void SdItemLines(SdText &t, const char *file, const SdFrame &frame, const KwVec3 &local,
                        double localHeadingDeg, int id, const std::string &tag)
{
    if (file) {
        t.Line(std::string("FIL \"") + file + "\"");
    }
    t.Line(SdPosLine(SdPlace(frame, local), SdNormalHeading(frame.headingDeg + localHeadingDeg)));
    t.Line("ID " + SdInt(id));
    if (!tag.empty()) {
        t.Line("TAG \"" + tag + "\"");
    }
}

inline std::string SdFieldFile(const SdField &f)
{
    SdText t;
    auto rgb = [](const SdRgb &c) { return SdInt(c.r) + " " + SdInt(c.g) + " " + SdInt(c.b); };
    t.Line("FIELD");
    t.Line("GND " + rgb(f.ground));
    t.Line("SKY " + rgb(f.sky));
    for (const SdDrawing &d : f.drawings) {
        SdPackage(t, d.file, SdPict2Text(d));
    }
    for (const SdMeshItem &m : f.meshes) {
        if (m.embedded) {
            SdPackage(t, m.file, SdSrfText(m.mesh));
        }
    }
    for (const SdTerrainItem &g : f.terrains) {
        SdPackage(t, g.file, g.text);
    }
    for (const SdDrawing &d : f.drawings) {
        t.Line("PC2");
        SdItemLines(t, d.file, f.frame, KwVec3(0.0, 0.0, 0.0), 0.0, 0, "");
        t.Line("END");
    }
    for (const SdMeshItem &m : f.meshes) {
        t.Line("SRF");
        SdItemLines(t, m.file, f.frame, m.position, 0.0, 0, "");
        t.Line("END");
    }
    for (const SdTerrainItem &g : f.terrains) {
        t.Line("TER");
        SdItemLines(t, g.file, f.frame, g.position, 0.0, 0, "");
        t.Line("END");
    }
    for (const SdRegion &r : f.regions) {
        t.Line("RGN");
        t.Line("ARE " + SdPadded(r.rect.x0) + " " + SdPadded(r.rect.z0) + " " + SdPadded(r.rect.x1) +
               " " + SdPadded(r.rect.z1));
        SdItemLines(t, nullptr, f.frame, r.position, 0.0, r.id, r.tag);
        t.Line("END");
    }
    for (const SdGroundPlacement &g : f.objects) {
        t.Line("GOB");
        SdItemLines(t, nullptr, f.frame, g.position, g.headingDeg, 0, g.tag);
        t.Line(std::string("NAM ") + g.name);
        t.Line("IFF 0");
        t.Line("FLG " + SdInt(g.flags));
        t.Line("END");
    }
    t.Line("ENDF");
    return t.Str();
}

// Start positions of the field (read at start; used by the engine's other
// modes, not by the landing demonstrations): on each runway end, on the
// apron, 10 km out on the first runway's final, and on the carrier's deck.
inline std::string SdStartPositions(const SdField &f)
{
    struct Start
    {
        std::string name;
        KwVec3 local;
        double headingDeg;
        std::vector<const char *> state;
    };
    const double end = f.layout.halfLength - 50.0;
    const std::vector<Start> starts = {
        {std::string(f.startPrefix) + f.ends[0], KwVec3(0.0, 0.0, end), 180.0,
         {"C INITSPED 0kt", "C CTLLDGEA TRUE", "C CTLBRAKE TRUE", "C INITFUEL 75%"}},
        {std::string(f.startPrefix) + f.ends[1], KwVec3(0.0, 0.0, -end), 0.0,
         {"C INITSPED 0kt", "C CTLLDGEA TRUE", "C CTLBRAKE TRUE", "C INITFUEL 75%"}},
        {"APRON", KwVec3(350.0, 0.0, 0.0), 90.0, {"C CTLBRAKE TRUE"}},
        {std::string("FINAL") + f.ends[0] + "_10KM", KwVec3(0.0, 540.0, end + 9750.0), 180.0,
         {"C INITSPED 160kt", "C CTLLDGEA FALSE", "C CTLTHROT 0.6"}},
    };
    auto heading = [](double deg) {
        double h = std::fmod(deg + 360.0, 360.0);
        return SdNum(h) + "deg 0deg 0deg";
    };
    SdText t;
    for (const Start &s : starts) {
        KwVec3 p = SdPlace(f.frame, s.local);
        t.Line("N " + s.name);
        t.Line("C POSITION " + SdNum(p.x()) + "m " + SdNum(p.y()) + "m " + SdNum(p.z()) + "m");
        t.Line("C ATTITUDE " + heading(f.frame.headingDeg + s.headingDeg));
        for (const char *line : s.state) {
            t.Line(line);
        }
    }
    t.Line(std::string("N CARRIER_") + f.carrierTag)
        .Line(std::string("P CARRIER ") + f.carrierTag + " 0m 20m 100m 0deg 0deg 0deg")
        .Line("C ATTITUDE " + heading(f.carrierHeadingDeg))
        .Line("C INITSPED 0kt")
        .Line("C CTLBRAKE TRUE");
    return t.Str();
}

#endif
