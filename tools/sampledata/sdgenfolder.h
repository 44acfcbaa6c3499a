#ifndef SDGENFOLDER_H
#define SDGENFOLDER_H

// A whole generated data folder: airplanes of the classes asked for
// (tools/sampledata/sdgenairplane.h), fields (tools/sampledata/sdgenfield.h)
// and everything else of the sample folder (the ground objects, the weapon
// shapes, textures, sounds and help), with settings that fly every airplane
// on the runways, the carrier-capable jets on the carriers, the light,
// aerobatic, trainer, fighter and carrier classes in formation, and the
// flight options naming the folder's first airplane, field and runway start.
//
// The same options give the same bytes on every machine. A folder with
// problems (a shell or a mesh the sample's checks refuse, a data file on
// which the engine's reader or its AUTOCALC speaks) lists them and must not
// be written.

#include <stdint.h>

#include <string>
#include <vector>

#include "core/kwlog.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/sdgenairplane.h"
#include "tools/sampledata/sdgenfield.h"

struct SdGenOptions
{
    uint64_t seed = 1;
    int perClass = 5;  // airplanes of each class
    int fields = 3;
    std::vector<int> classes;  // SdGenClassId; empty for every class
};

inline std::vector<int> SdGenClassesOf(const SdGenOptions &o)
{
    std::vector<int> all;
    for (int i = 0; i < SDGEN_CLASS_COUNT; ++i) {
        all.push_back(i);
    }
    return o.classes.empty() ? all : o.classes;
}

inline std::vector<SdGenAirplane> SdGenerateAirplanes(const SdGenOptions &o)
{
    std::vector<SdGenAirplane> airplanes;
    for (int c : SdGenClassesOf(o)) {
        for (int i = 0; i < o.perClass; ++i) {
            airplanes.push_back(SdGenerateAirplane(o.seed, c, i));
        }
    }
    return airplanes;
}

inline std::vector<SdField> SdGenerateFields(const SdGenOptions &o)
{
    std::vector<SdField> fields;
    for (int i = 0; i < o.fields; ++i) {
        fields.push_back(SdGenerateField(o.seed, i));
    }
    return fields;
}

inline SdSettings SdGenSettings(const std::vector<SdGenAirplane> &airplanes, const std::vector<SdField> &fields)
{
    SdSettings s;
    s.fields.clear();
    s.normalAirplanes.clear();
    s.carrierAirplanes.clear();
    s.formationAirplanes.clear();
    for (const SdField &f : fields) {
        s.fields.push_back(f.name);
    }
    for (const SdGenAirplane &a : airplanes) {
        s.normalAirplanes.push_back(a.jet.identify);
        if (a.jet.shape == SD_CARRIER_JET) {
            s.carrierAirplanes.push_back(a.jet.identify);
        }
        if (SdGenClassOf(a.classId).formation) {
            s.formationAirplanes.push_back(a.jet.identify);
        }
    }
    return s;
}

// The warnings and errors the engine sends while it reads a data file.
class SdLogCapture : public KwLogSink
{
public:
    SdLogCapture() : saved(KwSetLogSink(this)) {}
    ~SdLogCapture() override
    {
        KwSetLogSink(saved);
    }
    SdLogCapture(const SdLogCapture &) = delete;
    SdLogCapture &operator=(const SdLogCapture &) = delete;
    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            texts.push_back(message.text);
        }
    }
    std::vector<std::string> texts;

private:
    KwLogSink *saved;
};

// The data file read line by line as the engine reads it: every line taken,
// and AUTOCALC silent (no negative lift slope or drag, a top speed above
// the cruise).
inline void SdCheckDataFile(const SdJet &j, std::vector<std::string> &problems)
{
    SdLogCapture capture;
    AvAirplaneProperty property;
    SdLoadJet(property, j);
    for (const std::string &text : capture.texts) {
        problems.push_back(std::string(j.identify) + ": " + text);
    }
}

inline SdFolder SdBuildGeneratedFolder(const SdGenOptions &o)
{
    SdFolder f;
    const std::vector<SdGenAirplane> airplanes = SdGenerateAirplanes(o);
    const std::vector<SdField> fields = SdGenerateFields(o);
    if (airplanes.empty() || fields.empty()) {
        f.problems.push_back("no airplane or no field asked for");
        return f;
    }
    std::vector<SdJet> jets;
    for (const SdGenAirplane &a : airplanes) {
        jets.push_back(a.jet);
        SdCheckDataFile(a.jet, f.problems);
    }
    f.files["driftscsv.cfg"] = SdSettingsFile(SdGenSettings(airplanes, fields));
    const std::string start = std::string(fields[0].startPrefix) + fields[0].ends[0];
    f.files["config/flight.cfg"] = SdFlightOptions(jets[0].identify, fields[0].name, start.c_str());
    SdAddAirplanes(f, jets);
    SdAddGround(f);
    SdAddFields(f, fields);
    SdAddMisc(f);
    SdAddDocuments(f.files);
    SdCollectListNames(f);
    SdCheckTexts(f, jets);
    return f;
}

#endif
