#ifndef FUZZLOG_H
#define FUZZLOG_H

// Fuzz targets read hostile inputs by the million: every message the
// readers log is dropped by a silent log sink (no output, no error file,
// no box, no time lost).

#include "core/kwlog.h"

namespace aerofuzz {

class SilentLogSink : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

inline void SilenceLog()
{
    static SilentLogSink silent;
    KwSetLogSink(&silent);
}

}  // namespace aerofuzz

#endif
