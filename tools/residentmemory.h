#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

// The resident memory of a process of this machine (Linux: /proc), for the
// native tools and benchmarks that print it beside their budgets.

#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

// MB resident in the process; 0 when the system does not say.
inline double AvResidentMegabytes(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof(path), "/proc/%d/statm", (int)pid);
    FILE *fp = fopen(path, "r");
    long pages = 0, resident = 0;
    if (fp != nullptr) {
        if (fscanf(fp, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        fclose(fp);
    }
    return resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

#endif
