#ifndef SDFIELD_H
#define SDFIELD_H

// The sample field: an island with one 3000 m runway (landing directions
// 18, toward -z, and 36, toward +z), a parallel taxiway, an apron, a hangar,
// a tower, two runway ILS antennas and, 15 km east, the carrier.
//
// The ground airplanes roll on is the plane y = 0; the field only decides
// crashes. An airplane on the ground outside every region of id 1 or 2 has
// left the paved area, and one inside the box of any field mesh has hit it.
// So the runway is drawn (2-D drawings lying flat) and covered by regions,
// never modelled as a mesh, and the two meshes stand well clear of every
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

#include "tools/sampledata/sdground.h"
#include "tools/sampledata/sdmesh.h"

struct SdRect
{
    double x0, z0, x1, z1;
};

struct SdRegion
{
    int id;
    SdRect rect;
    const char *tag;  // empty: none
    KwVec3 position;
};

struct SdGroundPlacement
{
    const char *tag;
    const char *name;  // ground template
    KwVec3 position;
    double headingDeg;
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

struct SdField
{
    SdRgb ground, sky;
    std::vector<SdDrawing> drawings;  // in drawing order
    std::vector<SdMeshItem> meshes;
    std::vector<SdRegion> regions;
    std::vector<SdGroundPlacement> objects;
};

const double sdRunwayHalfWidth = 30.0;
const double sdRunwayHalfLength = 1500.0;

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
    SdDrawingElement island{"PLG", SdRgb{64, 112, 56}, {}};
    island.points = {{-6000, -4000}, {-3000, -7000}, {3000, -7000}, {6000, -4000},
                     {6000, 4000},   {3000, 7000},   {-3000, 7000}, {-6000, 4000}};
    return SdDrawing{"LAND.PC2", {island}};
}

inline const std::vector<double> &SdConnectors()
{
    static const std::vector<double> z = {-1450.0, -600.0, 0.0, 600.0, 1450.0};
    return z;
}

inline SdDrawing SdRunwayDrawing()
{
    const double w = sdRunwayHalfWidth, l = sdRunwayHalfLength;
    SdRgb shoulder{110, 110, 104}, asphalt{72, 72, 76}, taxi{90, 90, 92};
    SdDrawing d{"RUNWAY.PC2", {}};
    d.elements.push_back(SdFilled(shoulder, SdRect{-45.0, -1650.0, 45.0, 1650.0}));
    d.elements.push_back(SdFilled(asphalt, SdRect{-w, -l, w, l}));
    d.elements.push_back(SdFilled(taxi, SdRect{188.0, -1450.0, 212.0, 1450.0}));
    for (double z : SdConnectors()) {
        d.elements.push_back(SdFilled(taxi, SdRect{45.0, z - 12.0, 188.0, z + 12.0}));
    }
    d.elements.push_back(SdFilled(taxi, SdRect{212.0, -200.0, 460.0, 200.0}));

    SdDrawingElement marks{"QDR", SdRgb{235, 235, 235}, {}};
    for (double z = -1350.0; z + 30.0 <= 1350.0; z += 50.0) {
        SdAddRect(marks, SdRect{-0.45, z, 0.45, z + 30.0});
    }
    for (double end : {-1.0, 1.0}) {
        for (double x : {4.0, 8.5, 13.0, 17.5}) {
            for (double side : {-1.0, 1.0}) {
                double cx = side * x;
                SdAddRect(marks, SdRect{cx - 0.9, end * 1475.0 - 15.0, cx + 0.9, end * 1475.0 + 15.0});
            }
        }
        for (double side : {-1.0, 1.0}) {
            double x0 = side > 0 ? 6.0 : -15.0;
            SdAddRect(marks, SdRect{x0, end * 1200.0 - 22.5, x0 + 9.0, end * 1200.0 + 22.5});
        }
    }
    for (double side : {-1.0, 1.0}) {
        double x0 = side > 0 ? w - 1.4 : -w + 0.5;
        SdAddRect(marks, SdRect{x0, -l + 10.0, x0 + 0.9, l - 10.0});
    }
    d.elements.push_back(marks);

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
        for (double z = -1450.0; z <= 1450.0; z += 100.0) {
            taxiLights.points.push_back({x, z});
        }
    }
    d.elements.push_back(taxiLights);
    // Approach rows: the first point farthest out, so the running flash
    // runs toward the threshold.
    for (double end : {1.0, -1.0}) {
        SdDrawingElement row{"APL", SdRgb{255, 255, 255}, {}};
        for (int i = 0; i < 10; ++i) {
            row.points.push_back({0.0, end * (2400.0 - 90.0 * i)});
        }
        d.elements.push_back(row);
    }
    return d;
}

inline SdMesh SdHangar()
{
    SdMesh m;
    m.AddBox(KwVec3(-30.0, 0.0, -25.0), KwVec3(30.0, 18.0, 25.0), SdRgb{150, 140, 120});
    return m;
}

inline SdMesh SdTower()
{
    SdMesh m;
    m.AddBox(KwVec3(-3.0, 0.0, -3.0), KwVec3(3.0, 26.0, 3.0), SdRgb{210, 205, 195});
    m.AddBox(KwVec3(-4.0, 26.0, -4.0), KwVec3(4.0, 30.0, 4.0), SdRgb{60, 90, 110});
    return m;
}

inline SdField SdSampleField()
{
    const double w = sdRunwayHalfWidth, l = sdRunwayHalfLength;
    KwVec3 origin(0.0, 0.0, 0.0);
    SdField f;
    f.ground = SdRgb{30, 70, 140};
    f.sky = SdRgb{110, 160, 230};
    f.drawings = {SdLandDrawing(), SdRunwayDrawing()};
    f.meshes.push_back(SdMeshItem{"HANGAR.SRF", false, KwVec3(520.0, 0.0, 0.0), SdHangar()});
    f.meshes.push_back(SdMeshItem{"TOWER.SRF", true, KwVec3(300.0, 0.0, 300.0), SdTower()});
    f.regions.push_back(SdRegion{1, SdRect{-w, -l, w, l}, "RW18_36", origin});
    f.regions.push_back(SdRegion{2, SdRect{-45.0, -l, -w, l}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{w, -l, 45.0, l}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{-45.0, l, 45.0, 1650.0}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{-45.0, -1650.0, 45.0, -l}, "", origin});
    f.regions.push_back(SdRegion{2, SdRect{188.0, -1450.0, 212.0, 1450.0}, "", origin});
    for (double z : SdConnectors()) {
        f.regions.push_back(SdRegion{2, SdRect{45.0, z - 12.0, 188.0, z + 12.0}, "", origin});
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
    f.objects.push_back(SdGroundPlacement{"ILS18", "SAMPLE_ILS", KwVec3(150.0, 0.0, 1200.0), 0.0, 1});
    f.objects.push_back(SdGroundPlacement{"ILS36", "SAMPLE_ILS", KwVec3(-150.0, 0.0, -1200.0), 180.0, 1});
    f.objects.push_back(
        SdGroundPlacement{"CV1", "AIRCRAFTCARRIER", KwVec3(15000.0, 0.0, 0.0), 0.0, 2});
    return f;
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

inline void SdItemLines(SdText &t, const char *file, const KwVec3 &p, double headingDeg, int id,
                        const char *tag)
{
    if (file) {
        t.Line(std::string("FIL \"") + file + "\"");
    }
    t.Line(SdPosLine(p, headingDeg));
    t.Line("ID " + SdInt(id));
    if (tag && *tag) {
        t.Line(std::string("TAG \"") + tag + "\"");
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
    for (const SdDrawing &d : f.drawings) {
        t.Line("PC2");
        SdItemLines(t, d.file, KwVec3(0.0, 0.0, 0.0), 0.0, 0, "");
        t.Line("END");
    }
    for (const SdMeshItem &m : f.meshes) {
        t.Line("SRF");
        SdItemLines(t, m.file, m.position, 0.0, 0, "");
        t.Line("END");
    }
    for (const SdRegion &r : f.regions) {
        t.Line("RGN");
        t.Line("ARE " + SdPadded(r.rect.x0) + " " + SdPadded(r.rect.z0) + " " + SdPadded(r.rect.x1) +
               " " + SdPadded(r.rect.z1));
        SdItemLines(t, nullptr, r.position, 0.0, r.id, r.tag);
        t.Line("END");
    }
    for (const SdGroundPlacement &g : f.objects) {
        t.Line("GOB");
        SdItemLines(t, nullptr, g.position, g.headingDeg, 0, g.tag);
        t.Line(std::string("NAM ") + g.name);
        t.Line("IFF 0");
        t.Line("FLG " + SdInt(g.flags));
        t.Line("END");
    }
    t.Line("ENDF");
    return t.Str();
}

// Start positions of the field (read at start; used by the engine's other
// modes, not by the landing demonstrations).
inline std::string SdStartPositions()
{
    SdText t;
    t.Line("N RW18")
        .Line("C POSITION 0m 0m 1450m")
        .Line("C ATTITUDE 180deg 0deg 0deg")
        .Line("C INITSPED 0kt")
        .Line("C CTLLDGEA TRUE")
        .Line("C CTLBRAKE TRUE")
        .Line("C INITFUEL 75%")
        .Line("N RW36")
        .Line("C POSITION 0m 0m -1450m")
        .Line("C ATTITUDE 0deg 0deg 0deg")
        .Line("C INITSPED 0kt")
        .Line("C CTLLDGEA TRUE")
        .Line("C CTLBRAKE TRUE")
        .Line("C INITFUEL 75%")
        .Line("N APRON")
        .Line("C POSITION 350m 0m 0m")
        .Line("C ATTITUDE 90deg 0deg 0deg")
        .Line("C CTLBRAKE TRUE")
        .Line("N FINAL18_10KM")
        .Line("C POSITION 0m 540m 11200m")
        .Line("C ATTITUDE 180deg 0deg 0deg")
        .Line("C INITSPED 160kt")
        .Line("C CTLLDGEA FALSE")
        .Line("C CTLTHROT 0.6")
        .Line("N CARRIER_CV1")
        .Line("P CARRIER CV1 0m 20m 100m 0deg 0deg 0deg")
        .Line("C ATTITUDE 0deg 0deg 0deg")
        .Line("C INITSPED 0kt")
        .Line("C CTLBRAKE TRUE");
    return t.Str();
}

#endif
