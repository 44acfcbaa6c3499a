#ifndef AIRPLANEFIXTURES_H
#define AIRPLANEFIXTURES_H

// In-house airplane data files of the world tests, and a loader that reads
// one through a scratch file as the engine reads data files.

#include <string>

#include "tests/support/testfolder.h"
#include "world/airplane/avairplaneproperty.h"

namespace aerotest {

// A light trainer: piston engine, fixed gear, no spoilers.
const char *const kTrainerData =
    "REM light trainer, piston engine\n"
    "IDENTIFY \"SAMPLE TRAINER\"\n"
    "CATEGORY TRAINER\n"
    "AIRCLASS AIRPLANE\n"
    "PROPELLR 120000J/s\n"
    "PROPEFCY 0.8\n"
    "PROPVMIN 20m/s\n"
    "WEIGHCLN 800kg\n"
    "WEIGFUEL 200kg\n"
    "WEIGLOAD 150kg\n"
    "FUELMILI 0.01kg\n"
    "RETRGEAR FALSE\n"
    "HASSPOIL FALSE\n"
    "CRITAOAP 16deg\n"
    "CRITAOAM -12deg\n"
    "CRITSPED 70m/s\n"
    "MAXSPEED 75m/s\n"
    "CLBYFLAP 0.5\n"
    "CDBYFLAP 0.4\n"
    "CDBYGEAR 0.1\n"
    "WINGAREA 16m^2\n"
    "REFVCRUS 60m/s\n"
    "REFACRUS 2000m\n"
    "REFTCRUS 0.75\n"
    "REFVLAND 30m/s\n"
    "REFAOALD 0.2rad\n"
    "REFTHRLD 0.3\n"
    "REFLNRWY 300m\n"
    "MANESPD1 15m/s\n"
    "MANESPD2 40m/s\n"
    "AUTOCALC\n";

// A heavy transport: four jets without afterburner, flaps and gear.
const char *const kTransportData =
    "IDENTIFY \"SAMPLE TRANSPORT\"\n"
    "CATEGORY NORMAL\n"
    "AFTBURNR FALSE\n"
    "THRAFTBN 600000N\n"
    "THRMILIT 600000N\n"
    "WEIGHCLN 100t\n"
    "WEIGFUEL 50000kg\n"
    "CRITAOAP 15deg\n"
    "CRITAOAM -10deg\n"
    "MAXSPEED 240m/s\n"
    "CLBYFLAP 1.0\n"
    "CDBYFLAP 1.5\n"
    "CDBYGEAR 0.3\n"
    "WINGAREA 300m^2\n"
    "REFVCRUS 230m/s\n"
    "REFACRUS 10000m\n"
    "REFTCRUS 0.8\n"
    "REFVLAND 70m/s\n"
    "REFAOALD 0.15rad\n"
    "REFTHRLD 0.6\n"
    "REFLNRWY 2000m\n"
    "AUTOCALC\n";

// Every group of lines that the encoder writes, each value chosen so that
// it prints exactly in its line's format; two turrets.
const char *const kFullData =
    "IDENTIFY SAMPLE_GUNSHIP\n"
    "AFTBURNR TRUE\n"
    "THRAFTBN 110000N\n"
    "THRMILIT 70000N\n"
    "WEIGHCLN 9000kg\n"
    "WEIGFUEL 3000kg\n"
    "WEIGLOAD 5000kg\n"
    "FUELABRN 2.5kg\n"
    "FUELMILI 0.5kg\n"
    "CRITAOAP 0.375rad\n"
    "CRITAOAM -0.25rad\n"
    "CRITSPED 280m/s\n"
    "MAXSPEED 400m/s\n"
    "HASSPOIL TRUE\n"
    "RETRGEAR TRUE\n"
    "VARGEOMW TRUE\n"
    "CLVARGEO -0.25\n"
    "CDVARGEO -0.5\n"
    "CLBYFLAP 0.75\n"
    "CDBYFLAP 1.25\n"
    "CDBYGEAR 0.5\n"
    "CDSPOILR 2.5\n"
    "WINGAREA 28m^2\n"
    "MXIPTAOA 0.5rad\n"
    "MXIPTSSA 0.125rad\n"
    "MXIPTROL 4.5rad\n"
    "CPITMANE 2.5\n"
    "CPITSTAB 1.5\n"
    "CYAWMANE 1.25\n"
    "CYAWSTAB 0.75\n"
    "CROLLMAN 3.5\n"
    "REFVCRUS 250m/s\n"
    "REFACRUS 8000m\n"
    "REFVLAND 70.5m/s\n"
    "REFAOALD 0.125rad\n"
    "REFLNRWY 1500m\n"
    "REFTHRLD 0.5\n"
    "REFTCRUS 0.625\n"
    "MANESPD1 50m/s\n"
    "MANESPD2 120m/s\n"
    "THRSTREV 0.25\n"
    "HTRADIUS 12.5m\n"
    "STRENGTH 7\n"
    "MANESPD3 150m/s\n"
    "RADARCRS 0.75\n"
    "MACHNGN2 -1.5m 0.25m 4m\n"
    "MACHNGN3 1.5m 0.25m 4m\n"
    "TRSTVCTR TRUE\n"
    "TRSTDIR0 0m 0m 1m\n"
    "TRSTDIR1 0m 0.5m 1m\n"
    "PSTMPTCH 0.5rad\n"
    "PSTMYAW_ 0.25rad\n"
    "PSTMROLL 1.5rad\n"
    "AIRCLASS AIRPLANE\n"
    "GUNPOWER 3\n"
    "BOMINBAY TRUE\n"
    "BMBAYRCS 0.5\n"
    "GUNINTVL 0.1\n"
    "AUTOCALC\n"
    "NMTURRET 2\n"
    "TURRETPO 0 0m 1.5m -4m 0.5rad 0.25rad -0.25rad\n"
    "TURRETPT 0 -0.25rad 1.5rad 0.5rad\n"
    "TURRETHD 0 -2.5rad 2.5rad 0.75rad\n"
    "TURRETAM 0 500\n"
    "TURRETIV 0 0.25\n"
    "TURRETNM 0 \"tail gun\"\n"
    "TURRETAR 0\n"
    "TURRETGD 0\n"
    "TURRETCT 0 GUNNER\n"
    "TURRETRG 0 2500m\n"
    "TURRETNH 0 \"tail heading\"\n"
    "TURRETNP 0 \"tail pitch\"\n"
    "TURRETPO 1 1m -1m 2m 0rad 0rad 0rad\n"
    "TURRETGD 1\n"
    "TURRETCT 1 PILOT\n"
    "TURRETRG 1 1200.5m\n";

// Writes the text to a scratch file and reads it with LoadDataFile.
inline int LoadAirplane(AvAirplaneProperty &p, const char *text, const ScratchFolder &folder,
                        const char *name = "airplane.dat")
{
    folder.Write(name, text);
    return p.LoadDataFile(folder.File(name).c_str());
}

}  // namespace aerotest

#endif
