// makegendata: writes a data folder of generated airplanes and fields, for
// trying the demonstrations on airplanes and fields nobody tuned them to.
//
//   makegendata FOLDER [--seed N] [--per-class N] [--fields N] [--classes LIST] [--list]
//
// The seed (1 unless given) and each airplane's class and number choose the
// airplane, and the seed and each field's number the field, so a seed gives
// the same folder on every machine; an airplane stays the same when more
// airplanes or classes are asked for. --per-class (5 unless given) airplanes
// of each class of LIST (comma-separated class tags: LIGHT, AEROBATIC,
// TRAINER, FIGHTER, NAVY, BIZJET, HEAVY; every class unless given) and
// --fields (3 unless given) fields. The folder is complete (settings, flight
// options, template lists, ground objects, shapes, textures and sounds) and
// holds exactly the generated files afterwards. --list prints each airplane
// with its figures and each field with its runway, carrier and hills.
//
// With problems found by the checks nothing is written, the problems are
// listed and the exit code is 1; a wrong command line gives 2.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "tools/sampledata/sdgenfolder.h"

namespace {

int Usage()
{
    fprintf(stderr,
            "usage: makegendata FOLDER [--seed N] [--per-class N] [--fields N] [--classes LIST] [--list]\n"
            "  LIST: comma-separated classes of LIGHT, AEROBATIC, TRAINER, FIGHTER, NAVY, BIZJET, HEAVY\n");
    return 2;
}

int ParseClasses(std::vector<int> &classes, const char *text)
{
    std::string rest = text;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const int c = SdGenClassByTag(rest.substr(0, comma));
        if (c < 0) {
            return 0;
        }
        classes.push_back(c);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    return classes.empty() ? 0 : 1;
}

int ParseCount(int &n, const char *text, int low, int high)
{
    char *end;
    const long v = strtol(text, &end, 10);
    n = (int)v;
    return *end == 0 && v >= low && v <= high ? 1 : 0;
}

struct Options
{
    SdGenOptions gen;
    const char *folder = nullptr;
    int list = 0;
};

int ParseOptions(Options &o, int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        int seed = 0;
        if (strcmp(argv[i], "--list") == 0) {
            o.list = 1;
        } else if (strcmp(argv[i], "--seed") == 0 && value && ParseCount(seed, argv[++i], 0, 2000000000)) {
            o.gen.seed = (uint64_t)seed;
        } else if (strcmp(argv[i], "--per-class") == 0 && value && ParseCount(o.gen.perClass, argv[++i], 1, 99)) {
        } else if (strcmp(argv[i], "--fields") == 0 && value && ParseCount(o.gen.fields, argv[++i], 1, 99)) {
        } else if (strcmp(argv[i], "--classes") == 0 && value && ParseClasses(o.gen.classes, argv[++i])) {
        } else if (argv[i][0] != '-' && o.folder == nullptr) {
            o.folder = argv[i];
        } else {
            return 0;
        }
    }
    return o.folder != nullptr ? 1 : 0;
}

void ListAirplanes(const SdGenOptions &o)
{
    printf("%-16s %-9s %7s %6s %6s %7s %6s %6s %6s %6s %6s %6s %5s %4s\n", "airplane", "category", "mass kg", "wing",
           "span", "T/W", "stall", "land", "cruise", "top", "crit", "roll", "gun", "max");
    for (const SdGenAirplane &a : SdGenerateAirplanes(o)) {
        const SdJet &j = a.jet;
        const double weight = (j.weighCln + j.weigFuel) * sdGravity;
        const double tw = j.propPower > 0.0 ? j.propPower * j.propEfficiency / (j.refVCrus * weight)
                                            : j.thrAftbn / weight;
        printf("%-16s %-9s %7.0f %6.1f %6.2f %7.3f %6.1f %6.1f %6.0f %6.0f %6.1f %6.0f %5s %4s\n", j.identify,
               j.category, j.weighCln + j.weigFuel, j.wingArea, j.span, tw, a.figures.stallSpeed, j.refVLand,
               j.refVCrus, j.maxSpeed, j.critAoaP, j.mxIptRol, SdHasGun(j) ? "yes" : "no",
               SdHasGun(j) && j.gunLimitLine ? std::to_string(j.gunRounds).c_str() : "-");
    }
}

void ListFields(const SdGenOptions &o)
{
    printf("\n%-13s %7s %6s %6s %-7s %18s %5s\n", "field", "heading", "length", "width", "ends", "carrier at", "hills");
    for (const SdField &f : SdGenerateFields(o)) {
        const KwVec3 cv = SdPlace(f.frame, f.objects.back().position);
        printf("%-13s %7.0f %6.0f %6.0f %-7s %8.0f %8.0f  %5d\n", f.name, f.frame.headingDeg, 2.0 * f.layout.halfLength,
               2.0 * f.layout.halfWidth, (std::string(f.ends[0]) + "/" + f.ends[1]).c_str(), cv.x(), cv.z(),
               (int)f.terrains.size());
    }
}

}  // namespace

int main(int argc, char **argv)
{
    Options o;
    if (ParseOptions(o, argc, argv) != 1) {
        return Usage();
    }
    SdFolder folder = SdBuildGeneratedFolder(o.gen);
    if (!folder.problems.empty()) {
        for (const std::string &p : folder.problems) {
            fprintf(stderr, "makegendata: %s\n", p.c_str());
        }
        return 1;
    }
    if (o.list == 1) {
        ListAirplanes(o.gen);
        ListFields(o.gen);
    }
    if (!SdWriteFolder(o.folder, folder.files)) {
        fprintf(stderr, "makegendata: cannot write %s\n", o.folder);
        return 1;
    }
    printf("makegendata: %d files in %s\n", (int)folder.files.size(), o.folder);
    return 0;
}
