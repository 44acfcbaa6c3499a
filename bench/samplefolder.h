#ifndef BENCH_SAMPLEFOLDER_H
#define BENCH_SAMPLEFOLDER_H

// What the benchmarks that fly in the sample data share: the generated
// folder written into a scratch place and made current for as long as the
// object lives, and a log sink that lets only warnings and errors through
// (the progress lines of every preparation would bury the figures).

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/kwlog.h"
#include "tools/sampledata/sampledata.h"

class BenchSampleFolder : public KwLogSink
{
public:
    // The folder is made new for each run (NAME.XXXXXX in the temporary
    // folder), so two runs of one benchmark side by side keep their own.
    explicit BenchSampleFolder(const char *name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / name).string() + ".XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            fprintf(stderr, "cannot make a scratch folder from %s\n", pattern.c_str());
            return;
        }
        folder = pattern;
        ready = SdWriteFolder(folder, SdBuildFolder("").files) && chdir(folder.c_str()) == 0;
        if (!ready) {
            fprintf(stderr, "cannot write the sample data into %s\n", folder.c_str());
            return;
        }
        KwSetLogSink(this);
    }
    ~BenchSampleFolder() override
    {
        if (ready) {
            KwSetLogSink(nullptr);
        }
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }
    BenchSampleFolder(const BenchSampleFolder &) = delete;
    BenchSampleFolder &operator=(const BenchSampleFolder &) = delete;

    bool IsReady() const
    {
        return ready;
    }
    void Write(const KwLogMessage &m) override
    {
        if (m.level >= KWLOG_WARNING) {
            fprintf(stderr, "%s", m.text);
        }
    }

private:
    std::filesystem::path folder;
    bool ready = false;
};

#endif
