#pragma once

#include "PlayHarness.h"
#include "PlayScript.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

// The play harness's options for a run of ticks ticks that feeds the application script, on the
// pictures and sounds in data, with the records in records and the clock starting at startMs.
// A script that does not parse fails the test.
inline PlayHarness::Options scriptedOptions(const std::filesystem::path& data,
                                            const std::filesystem::path& records, std::string_view script,
                                            int ticks, uint32_t startMs = 0) {
    PlayHarness::Options o;
    o.dataDirectory = data;
    o.recordsDirectory = records;
    o.ticks = ticks;
    o.startMs = startMs;
    const ScriptParse parsed = parseScript(script);
    EXPECT_EQ(parsed.error, "");
    o.script = parsed.events;
    return o;
}
