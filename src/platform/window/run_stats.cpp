/*
 * Takes the cost of a run from the kernel's own accounting of this process and renders it as JSON.
 * The start time comes from /proc/self/stat, the CPU time and peak memory from getrusage().
 * sampleProcess() has to run before toJson() or write() for those last two to be in the report.
 */
#include "platform/window/run_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mg {

namespace {

// Field 22 of /proc/self/stat: when the process started, in clock ticks after boot. The
// command name (field 2) may hold spaces and parentheses, so fields are counted from its end.
std::optional<double> processStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string all;
    if (!std::getline(in, all)) return std::nullopt;
    size_t close = all.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(all.substr(close + 1));
    std::string field;
    // The text after the last ')' begins at field 3, so twenty reads leave field 22 in `field`. At
    // 100 ticks a second, 12345 ticks become 123.45 s.
    for (int i = 3; i <= 22; ++i)
        if (!(rest >> field)) return std::nullopt;
    long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return std::nullopt;
    return std::stod(field) / static_cast<double>(ticks);
}

}  // namespace

double msSinceProcessStart() {
    // Read once and kept, since the start cannot change. Where it cannot be read, the result is 0.
    static const std::optional<double> start = processStartSeconds();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return start ? (seconds - *start) * 1000.0 : 0.0;
}

void RunStats::sampleProcess() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return;
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    cpuSeconds = secs(usage.ru_utime) + secs(usage.ru_stime);
    peakRssKiB = usage.ru_maxrss;  // kibibytes on Linux
}

std::string RunStats::toJson() const {
    nlohmann::json j;
    auto time = [](const std::optional<double>& ms) { return ms ? nlohmann::json(*ms) : nlohmann::json(nullptr); };
    j["windowShownMs"] = time(windowShownMs);
    j["firstFrameMs"] = time(firstFrameMs);
    j["frames"] = frames;
    j["cpuSeconds"] = cpuSeconds;
    j["peakRssKiB"] = peakRssKiB;
    return j.dump(2) + "\n";
}

bool RunStats::write(const std::string& path, std::string& why) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        why = std::strerror(errno);
        return false;
    }
    out << toJson();
    // Closing flushes the buffer, so a full disk shows up in the check below instead of passing
    // unnoticed in the destructor.
    out.close();
    if (!out) {
        why = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace mg
