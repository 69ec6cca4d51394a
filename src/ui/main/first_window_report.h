#pragma once
// What a started program tells the start-up benchmark when its first window has been painted: the
// moment (the system's monotonic clock, which the parent reads too), the processor time it has
// used so far and its resident memory. Plain POSIX, so the benchmark's baseline programs need
// nothing but Qt Widgets besides; the program itself reports only when the benchmark asks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/resource.h>

// Prints "first-window <ns> <processor ms> <resident kB>" and leaves at once, without the teardown
// a real run would do only when the user closes the window.
[[noreturn]] inline void ReportFirstWindowAndExit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const double cpuMs = u.ru_utime.tv_sec * 1000.0 + u.ru_utime.tv_usec / 1000.0 + u.ru_stime.tv_sec * 1000.0 +
                         u.ru_stime.tv_usec / 1000.0;
    long rssKb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmRSS:", 6) == 0) rssKb = std::strtol(line + 6, nullptr, 10);
        std::fclose(f);
    }
    std::printf("first-window %lld %.3f %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, cpuMs,
                rssKb);
    std::fflush(stdout);
    std::_Exit(0);
}
