#ifndef SAMPLEDATA_H
#define SAMPLEDATA_H

// The whole sample data folder "aerodriftscsv", built in memory.
//
// SdBuildFolder makes every file of the folder for a stage ("" for the full
// sample, else one of SdStageNames) and runs the structural checks: the
// problems it finds are listed in the result, and a folder with problems
// must not be written. The same input gives the same bytes on every run.
//
// Layout (paths relative to the folder):
//   driftscsv.cfg, config/flight.cfg
//   aircraft/aircraft.lst and per airplane <stem>.dat, <stem>.srf,
//     <stem>_coll.srf, <stem>_cockpit.srf (the team jet and the trainer
//     also <stem>_lod.srf),
//     aircraft/cockpit1.srf (a generic cockpit)
//   ground/ground.lst, the ILS antenna and the carrier with their carrier
//     files and meshes, and the mission targets (tank, missile site, ship)
//   scenery/scenery.lst, per field <stem>.fld and <stem>.stp, HANGAR.SRF
//   misc/ the sixteen weapon shapes and the two textures
//   sound/ the 23 sounds
//   document/english.html, document/japanese.html: the help the settings
//     dialog opens

#include <string>
#include <vector>

#include "core/kwconstants.h"
#include "tools/sampledata/sdairplane.h"
#include "tools/sampledata/sdconfig.h"
#include "tools/sampledata/sddocument.h"
#include "tools/sampledata/sdfield.h"
#include "tools/sampledata/sdground.h"
#include "tools/sampledata/sdpng.h"
#include "tools/sampledata/sdsound.h"
#include "tools/sampledata/sdtargets.h"
#include "tools/sampledata/sdtree.h"
#include "tools/sampledata/sdweapon.h"

struct SdFolder
{
    SdTree files;
    std::vector<std::string> named;     // paths that other files name
    std::vector<std::string> problems;  // empty when the folder is sound
};

const double sdShellClearance = 0.8;  // above the wheels' contact height

inline double SdDegrees(double rad)
{
    return rad * 180.0 / KW_PI;
}

// The angle at which the shell first touches the ground behind the rearmost
// wheel, in degrees; 90 when nothing lies behind it. Reports a vertex that
// would touch the ground with the airplane standing.
inline double SdTailStrikeAngle(const SdJet &j, const SdMesh &shell, std::vector<std::string> &problems)
{
    KwVec3 rear = j.mainGear.z() < j.noseGear.z() ? j.mainGear : j.noseGear;
    double angle = 90.0;
    for (const KwVec3 &v : shell.vertices) {
        if (v.z() < rear.z()) {
            double h = v.y() - rear.y();
            if (h <= 0.0) {
                problems.push_back(std::string(j.stem) + ": collision shell below the rear wheel");
            }
            double a = SdDegrees(std::atan2(h, rear.z() - v.z()));
            angle = a < angle ? a : angle;
        }
    }
    return angle;
}

inline void SdCheckShell(const SdJet &j, const SdMesh &shell, std::vector<std::string> &problems)
{
    double contact = j.mainGear.y() < j.noseGear.y() ? j.mainGear.y() : j.noseGear.y();
    for (const KwVec3 &v : shell.vertices) {
        if (v.y() < contact + sdShellClearance) {
            problems.push_back(std::string(j.stem) + ": collision shell too close to the ground");
            break;
        }
    }
    double tail = SdTailStrikeAngle(j, shell, problems);
    if (tail < 11.0 || tail > 15.0) {
        problems.push_back(std::string(j.stem) + ": tail-strike angle " + SdNum(tail) + " deg");
    }
}

// Every polygon flat and wound with its normal: a twisted or inside-out face
// would be drawn wrongly or not at all.
inline void SdCheckMesh(const std::string &path, const SdMesh &mesh, std::vector<std::string> &problems)
{
    for (const SdPolygon &p : mesh.polygons) {
        KwVec3 centre = mesh.Centre(p.loop);
        double twist = 0.0;
        for (int i : p.loop) {
            twist = std::fmax(twist, std::fabs(KwDot3(mesh.vertices[i] - centre, p.normal)));
        }
        if (p.loop.size() < 3 || !p.normal.IsNormalized() || twist > 1e-3) {
            problems.push_back(path + ": a polygon that is not flat or has no normal");
            return;
        }
    }
}

inline void SdPutMesh(SdFolder &f, const std::string &path, const SdMesh &mesh)
{
    SdCheckMesh(path, mesh, f.problems);
    f.files[path] = SdSrfText(mesh);
}

inline void SdAddAirplanes(SdFolder &f, const std::vector<SdJet> &jets)
{
    SdText list;
    for (const SdJet &j : jets) {
        std::string base = std::string("aircraft/") + j.stem;
        SdMesh shell = SdJetCollision(j, j.body);
        SdCheckShell(j, shell, f.problems);
        f.files[base + ".dat"] = SdJetDataFile(j);
        SdPutMesh(f, base + ".srf", SdJetVisual(j));
        SdPutMesh(f, base + "_coll.srf", shell);
        std::string line = base + ".dat " + base + ".srf " + base + "_coll.srf " + base + "_cockpit.srf";
        SdPutMesh(f, base + "_cockpit.srf", SdCockpit(j.cockpit));
        if (j.lodModel) {
            SdPutMesh(f, base + "_lod.srf", SdJetCollision(j, j.body));
            line += " " + base + "_lod.srf";
        }
        list.Line(line);
    }
    SdPutMesh(f, "aircraft/cockpit1.srf", SdCockpit(KwVec3(0.0, 0.9, 4.0)));
    f.files["aircraft/aircraft.lst"] = list.Str();
}

inline void SdAddGround(SdFolder &f)
{
    f.files["ground/ground.lst"] =
        SdText()
            .Line("ground/ils_rwy.dat ground/ils_antenna.srf ground/ils_antenna.srf")
            .Line("ground/carrier.dat ground/carrier.srf ground/carrier_coll.srf")
            .Str();
    for (const SdTarget &t : SdTargets()) {
        const std::string base = std::string("ground/") + t.stem;
        f.files["ground/ground.lst"] += base + ".dat " + base + ".srf " + base + ".srf\n";
        f.files[base + ".dat"] = SdTargetDataFile(t);
        SdPutMesh(f, base + ".srf", SdTargetMesh(t));
    }
    f.files["ground/ils_rwy.dat"] = SdIlsDataFile();
    f.files["ground/ils_rwy.acp"] = SdIlsCarrierFile();
    SdPutMesh(f, "ground/ils_antenna.srf", SdAntenna());
    SdMesh noDeck = SdFlatRect(-50.0, -0.5, -0.5, 0.5, 0.5, SdRgb{0, 0, 0});
    SdPutMesh(f, "ground/ils_nodeck.srf", noDeck);
    f.files["ground/carrier.dat"] = SdCarrierDataFile();
    f.files["ground/carrier.acp"] = SdCarrierFile();
    SdPutMesh(f, "ground/carrier.srf", SdCarrierVisual());
    SdPutMesh(f, "ground/carrier_coll.srf", SdCarrierCollision());
    SdPutMesh(f, "ground/carrier_deckmodel.srf", SdCarrierDeckModel());
    const char *zones[] = {"ground/cv_deck.srf", "ground/cv_wire.srf", "ground/cv_catapult.srf"};
    SdMesh meshes[] = {SdCarrierDeck(), SdCarrierWireZone(), SdCarrierCatapultZone()};
    for (int i = 0; i < 3; ++i) {
        if (meshes[i].polygons.size() != 1) {
            f.problems.push_back(std::string(zones[i]) + ": a zone must be one polygon");
        }
        f.files[zones[i]] = SdSrfText(meshes[i]);
    }
    f.named.insert(f.named.end(), {"ground/ils_nodeck.srf", "ground/ils_antenna.srf",
                                   "ground/ils_rwy.acp", "ground/carrier.acp",
                                   "ground/carrier_deckmodel.srf", zones[0], zones[1], zones[2]});
}

inline void SdAddFields(SdFolder &f, const std::vector<SdField> &fields)
{
    SdText list;
    for (const SdField &field : fields) {
        std::string base = std::string("scenery/") + field.stem;
        list.Line(std::string(field.name) + " " + base + ".fld " + base + ".stp");
        f.files[base + ".fld"] = SdFieldFile(field);
        f.files[base + ".stp"] = SdStartPositions(field);
        f.named.push_back(base + ".fld");
        f.named.push_back(base + ".stp");
        for (const SdMeshItem &m : field.meshes) {
            if (!m.embedded) {
                SdPutMesh(f, std::string("scenery/") + m.file, m.mesh);
                f.named.push_back(std::string("scenery/") + m.file);
            }
        }
    }
    f.files["scenery/scenery.lst"] = list.Str();
}

inline void SdAddMisc(SdFolder &f)
{
    for (const auto &shape : SdWeaponShapes()) {
        SdPutMesh(f, shape.first, shape.second);
    }
    f.files["misc/groundtile.png"] = SdGroundTile();
    f.files["misc/rwlight.png"] = SdRunwayLight();
    uint32_t seed = 1;
    for (const SdSound &s : SdSounds()) {
        f.files[s.file] = SdWaveFile(SdSynthesize(s, 0x9e3779b9u * seed++));
    }
}

// Paths named by the list files: words 1 to 3 (and 4, 5) of every line.
inline void SdCollectListNames(SdFolder &f)
{
    for (const char *list : {"aircraft/aircraft.lst", "ground/ground.lst"}) {
        const std::string &text = f.files[list];
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end - start);
            start = end + 1;
            size_t p = 0;
            while (p < line.size()) {
                size_t q = line.find(' ', p);
                q = q == std::string::npos ? line.size() : q;
                f.named.push_back(line.substr(p, q - p));
                p = q + 1;
            }
        }
    }
}

// Data files read line by line; the help documents are read by a browser.
inline bool SdIsText(const std::string &path)
{
    return path.find(".png") == std::string::npos && path.find(".wav") == std::string::npos &&
           path.find(".html") == std::string::npos;
}

inline void SdCheckTexts(SdFolder &f, const std::vector<SdJet> &jets)
{
    for (const std::string &n : f.named) {
        if (!f.files.count(n)) {
            f.problems.push_back("named but not made: " + n);
        }
    }
    for (const auto &file : f.files) {
        if (!SdIsText(file.first)) {
            continue;
        }
        const std::string &path = file.first;
        bool noComments = path.find(".fld") != std::string::npos ||
                          (path.compare(0, 7, "ground/") == 0 && path.find(".dat") != std::string::npos);
        size_t start = 0;
        while (start < file.second.size()) {
            size_t end = file.second.find('\n', start);
            std::string line = file.second.substr(start, end - start);
            start = end + 1;
            if (line.size() >= 255) {
                f.problems.push_back(path + ": a line of 255 characters or more");
            }
            if (noComments && (line.compare(0, 3, "REM") == 0 || line.compare(0, 1, "#") == 0)) {
                f.problems.push_back(path + ": comment line in a file without comments");
            }
        }
    }
    // Template names are compared over their first 31 characters.
    std::vector<std::string> names;
    for (const SdJet &j : jets) {
        names.push_back(std::string(j.identify).substr(0, 31));
    }
    names.push_back("SAMPLE_ILS");
    names.push_back("AIRCRAFTCARRIER");
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t k = i + 1; k < names.size(); ++k) {
            if (names[i] == names[k]) {
                f.problems.push_back("template name used twice: " + names[i]);
            }
        }
    }
}

inline SdFolder SdBuildFolder(const std::string &stage)
{
    SdFolder f;
    SdSettings settings;
    if (!SdStageSettings(settings, stage)) {
        f.problems.push_back("unknown stage: " + stage);
        return f;
    }
    f.files["driftscsv.cfg"] = SdSettingsFile(settings);
    f.files["config/flight.cfg"] = stage.empty() ? SdFlightOptions() : SdStageFlightOptions();
    SdAddAirplanes(f, SdJets());
    SdAddGround(f);
    SdAddFields(f, SdFields());
    SdAddMisc(f);
    SdAddDocuments(f.files);
    SdCollectListNames(f);
    SdCheckTexts(f, SdJets());
    return f;
}

#endif
