// The program's --stats: what a run cost, written as JSON at exit.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// Runs the program as a process of its own with --stats, then reads the file it leaves behind:
// once in a window, once headless and once with a path that cannot be written. The tests check the
// exit status first and that the result is a JSON object next, before looking up any value in it.
nlohmann::json readStats(const std::string& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or broken file gives a discarded value, which fails
    // the is_object() check instead of throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(RunStats, AWindowedRunCountsItsFramesAndTimesItsFirstPicture) {
    mgtest::ContentDir data;
    const std::string file = data.path() + "/stats.json";
    auto r = mgtest::runProgram({"--data-dir", data.path(), "--frames", "4", "--screen", "160x90", "--stats", file});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json s = readStats(file);
    ASSERT_TRUE(s.is_object()) << "not JSON";
    // The menu stands still, so after the first frame there may be nothing new to draw.
    EXPECT_GE(s["frames"].get<int>(), 1) << s.dump();
    // The upper bound is the --frames value given above.
    EXPECT_LE(s["frames"].get<int>(), 4) << s.dump();
    // Checked before the reads below, since get<double>() throws on a null.
    ASSERT_TRUE(s["windowShownMs"].is_number() && s["firstFrameMs"].is_number()) << s.dump();
    EXPECT_GT(s["windowShownMs"].get<double>(), 0);
    // The picture cannot come before its window; equal times are allowed.
    EXPECT_GE(s["firstFrameMs"].get<double>(), s["windowShownMs"].get<double>());
    EXPECT_LT(s["firstFrameMs"].get<double>(), 60000) << "measured from the process's start, not from boot";
    EXPECT_GT(s["cpuSeconds"].get<double>(), 0);
    EXPECT_GT(s["peakRssKiB"].get<int64_t>(), 1024);
}

TEST(RunStats, AHeadlessRunShowsNoWindowAndDrawsNothing) {
    mgtest::ContentDir data;
    const std::string file = data.path() + "/stats.json";
    auto r = mgtest::runProgram({"--headless", "--data-dir", data.path(), "--frames", "3", "--stats", file});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json s = readStats(file);
    ASSERT_TRUE(s.is_object()) << "not JSON";
    // Three frames were run, yet the count is 0: it counts pictures drawn, not steps. The two
    // times are null rather than 0, so "never happened" differs from "at once".
    EXPECT_EQ(s["frames"], 0);
    EXPECT_TRUE(s["windowShownMs"].is_null());
    EXPECT_TRUE(s["firstFrameMs"].is_null());
    EXPECT_GT(s["peakRssKiB"].get<int64_t>(), 0);
}

TEST(RunStats, AnUnwritableFileIsReportedAndTheRunStillEnds) {
    mgtest::ContentDir data;
    auto r = mgtest::runProgram({"--headless", "--data-dir", data.path(), "--frames", "1", "--stats",
                                 "/nonexistent-folder/stats.json"});
    // Failing to write the stats does not fail the run: the status stays 0 and only the error
    // output tells of it.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("no stats written to /nonexistent-folder/stats.json"), std::string::npos) << r.err;
}

}  // namespace
