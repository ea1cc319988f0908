// What a run cost, measured the way another program's run can be measured from outside:
// times from the start of the process (as the kernel dates it), the process's CPU time over
// all its threads, and its peak resident memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mg {

// Milliseconds since the process started (its exec), as the kernel's boot-time clock sees it.
double msSinceProcessStart();

struct RunStats {
    std::optional<double> windowShownMs;  // the window was mapped
    std::optional<double> firstFrameMs;   // the first drawn frame was swapped to it
    int64_t frames = 0;                   // frames drawn to the window
    double cpuSeconds = 0;                // user + system, all threads
    int64_t peakRssKiB = 0;

    // Fills in the CPU time and peak memory of the process so far.
    void sampleProcess();
    // One JSON object; times not reached are null.
    std::string toJson() const;
    // Writes toJson() to `path`; false, with the reason, when it cannot.
    bool write(const std::string& path, std::string& why) const;
};

}  // namespace mg
