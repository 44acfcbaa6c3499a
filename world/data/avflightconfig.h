#ifndef AVFLIGHTCONFIG_H
#define AVFLIGHTCONFIG_H

// AvFlightConfig: the engine's flight options (the record AvFlightOptions,
// avflightoptions.h) with their defaults, the two quality presets and the
// file "config/flight.cfg" (relative to the data folder) that keeps them.
//
// The file is one keyword line per option, the keyword matched exactly:
//   SMOKETYPE SOLID
//   SMOKETIME 30.000000
//   DRWSHADOW TRUE
//   VISIBILIT 20000.00m
//   DEFAIRPLN "SAMPLE_TRAINER"
//   LIGHTSRCD 0.000000 0.866025 -0.500000
// Load applies every line (a bad line prints "Unrecognizable Line : %s\n" on
// avStderr and the rest is still read); Save writes every option that has a
// keyword, in the order of the keyword table. The no-external-view flag, the
// options without keyword and the default names not chosen (empty, as they
// start: the data folder's first airplane, field and start position are
// offered then) are not written.

#include <stddef.h>

#include "world/data/avflightoptions.h"

class AvFlightConfig : public AvFlightOptions
{
public:
    AvFlightConfig();
    void SetDefault();
    // One line of the file language; 1 when accepted. A line without words
    // is accepted; an unknown keyword or a value it cannot take is not.
    int SendCommand(const char *line);
    // 0 when the file cannot be opened (the record is unchanged) or any line
    // was refused; 1 otherwise.
    int Load(const char *fileName);
    // 0, after "Cannot Write Config File." on avStderr, when the file cannot
    // be created.
    int Save(const char *fileName) const;
    void SetHighQualityPreset();
    void SetLowQualityPreset();
};

// The line of the file language (without line feed) that sets the option
// held by the member to its value in options, written as Save writes it;
// also for an option that is read but never saved. For whoever hands single
// options to another reader of the language (a network server to its
// clients). 0, with the empty text, for a member that has no line of its
// own or a line that does not fit in size bytes.
int AvFlightOptionLine(char *line, size_t size, const AvFlightOptions &options, int AvFlightOptions::*option);
int AvFlightOptionLine(char *line, size_t size, const AvFlightOptions &options, double AvFlightOptions::*option);

// 1 for a word beginning with TRUE, 0 for one beginning with FALSE; any other
// word gives 0 after "AvCmdTrueFalse : Unknown String %s\n" on avStderr.
int AvCmdTrueFalse(const char *word);

#endif
