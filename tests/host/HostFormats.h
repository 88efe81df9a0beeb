#pragma once

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace host
{
/** A test that runs once per shipped format, on a freshly loaded instance of the built plug-in. */
class PerFormat : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        hosted = loadBuiltPlugin (GetParam());
        ASSERT_NE (hosted.instance, nullptr) << formatName (GetParam()) << ": " << hosted.error;
    }

    juce::AudioPluginInstance& plugin() { return *hosted.instance; }

    HostedPlugin hosted;
};

inline std::string formatTestName (const ::testing::TestParamInfo<Format>& info)
{
    return formatName (info.param);
}

// Test listings name the format rather than its bytes.
inline void PrintTo (Format format, std::ostream* os)
{
    *os << formatName (format);
}
} // namespace host

#define KORVID_FOR_EACH_FORMAT(Suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P (Built, Suite, ::testing::Values (host::Format::vst3, host::Format::lv2),                 \
                              host::formatTestName)
