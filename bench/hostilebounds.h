#ifndef BENCH_HOSTILEBOUNDS_H
#define BENCH_HOSTILEBOUNDS_H

// What the benchmarks of the readers' bounds share: quiet output, a scratch
// folder, and the memory a piece of work holds and the most it takes.

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/kwlog.h"

namespace hostilebounds {

class DropLog : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

// Standard output takes the readers' traces, the log their refusals; they
// would swamp the table.
class Quiet
{
public:
    Quiet() : saved(dup(1)), savedLog(KwSetLogSink(&drop))
    {
        fflush(stdout);
        FILE *null = fopen("/dev/null", "w");
        if (null != nullptr) {
            dup2(fileno(null), 1);
            fclose(null);
        }
    }
    ~Quiet()
    {
        fflush(stdout);
        dup2(saved, 1);
        close(saved);
        KwSetLogSink(savedLog);
    }

private:
    int saved;
    DropLog drop;
    KwLogSink *savedLog;
};

class Folder
{
public:
    Folder()
    {
        char pattern[] = "/tmp/bench-bounds-XXXXXX";
        path = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    }
    ~Folder()
    {
        for (const std::string &f : files) {
            remove(f.c_str());
        }
        rmdir(path.c_str());
    }
    const std::string &Path() const
    {
        return path;
    }
    std::string Write(const std::string &name, const std::string &text)
    {
        std::string file = path + "/" + name;
        FILE *fp = fopen(file.c_str(), "wb");
        if (fp != nullptr) {
            fwrite(text.data(), 1, text.size(), fp);
            fclose(fp);
        }
        files.push_back(file);
        return file;
    }

private:
    std::string path;
    std::vector<std::string> files;
};

inline double HeapMegabytes()
{
    return (double)mallinfo2().uordblks / (1024.0 * 1024.0);
}

// The resident set's high-water mark (VmHWM of /proc/self/status).
inline double HighWaterMegabytes()
{
    char line[256];
    double kilobytes = 0.0;
    FILE *fp = fopen("/proc/self/status", "r");
    while (fp != nullptr && fgets(line, sizeof line, fp) != nullptr) {
        if (sscanf(line, "VmHWM: %lf", &kilobytes) == 1) {
            break;
        }
    }
    if (fp != nullptr) {
        fclose(fp);
    }
    return kilobytes / 1024.0;
}

inline double MaxResidentMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_maxrss / 1024.0;
}

inline double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    FILE *fp = fopen("/proc/self/statm", "r");
    if (fp != nullptr) {
        if (fscanf(fp, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        fclose(fp);
    }
    return (double)resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// The most memory one run of work takes while it runs, refused reads too:
// the growth of the resident set of a child process that does it alone.
// The child first gives the heap's free pages back and starts the system's
// high-water mark afresh, so neither what the parent freed before nor its
// own peak hides the run's.
template <class Work>
double PeakMegabytes(Work work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1.0;
    }
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        malloc_trim(0);
        FILE *refs = fopen("/proc/self/clear_refs", "w");
        const int fresh = refs != nullptr && fputs("5", refs) >= 0;
        if (refs != nullptr) {
            fclose(refs);
        }
        double before = ResidentMegabytes();
        work();
        double peak = (fresh ? HighWaterMegabytes() : MaxResidentMegabytes()) - before;
        ssize_t written = write(pipeEnds[1], &peak, sizeof(peak));
        _exit(written == (ssize_t)sizeof(peak) ? 0 : 1);
    }
    close(pipeEnds[1]);
    double peak = -1.0;
    if (child < 0 || read(pipeEnds[0], &peak, sizeof(peak)) != (ssize_t)sizeof(peak)) {
        peak = -1.0;
    }
    close(pipeEnds[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return peak;
}

}  // namespace hostilebounds

#endif
