#include "HostFormats.h"
#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"

#include <map>

namespace
{
using host::hostParameter;
using host::normalisedOf;

class PluginParameters : public host::PerFormat
{};

// Each of the 352 names once, with the catalogue default; anything else a host sees is the wrapper's own.
TEST_P (PluginParameters, HostSeesBothPartsWithTheirDefaults)
{
    std::map<juce::String, int> seen;
    for (auto* p : plugin().getParameters())
        ++seen[p->getName (1024)];

    const auto& defs = mm2::params();
    juce::StringArray ours;
    for (const char letter : { 'A', 'B' })
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto name = host::parameterName (letter, i);
            ours.add (name);
            ASSERT_EQ (seen[name], 1) << name;
            EXPECT_EQ (host::rawOf (i, hostParameter (plugin(), letter, i)->getDefaultValue()),
                       mm2::clampTo (defs[(size_t) i], defs[(size_t) i].defaultValue))
                << name;
        }
    EXPECT_EQ (ours[0], "A Layer category");
    EXPECT_EQ (ours[ours.size() - 1], "B Filter response (firmware 2)");

    // The wrappers add a bypass switch; the VST3 wrapper also stands in for MIDI controllers with
    // parameters that no host may automate.
    for (auto* p : plugin().getParameters())
    {
        const auto name = p->getName (1024);
        if (! ours.contains (name) && name != "Bypass")
        {
            EXPECT_TRUE (name.startsWith ("MIDI CC ") && ! p->isAutomatable()) << name;
        }
    }
}

// VST3 hosts list parameters in the plug-in's order: both parts, each in catalogue order.
TEST (PluginParametersVst3, ComeInCatalogueOrder)
{
    auto hosted = host::loadBuiltPlugin (host::Format::vst3);
    ASSERT_NE (hosted.instance, nullptr) << hosted.error;
    const auto& parameters = hosted.instance->getParameters();
    ASSERT_GE (parameters.size(), 2 * mm2::numParams);
    for (int i = 0; i < 2 * mm2::numParams; ++i)
        EXPECT_EQ (parameters[i]->getName (1024),
                   host::parameterName (i < mm2::numParams ? 'A' : 'B', i % mm2::numParams))
            << "position " << i;
}

// LV2 carries value names for list rows only (as scale points); for numbers LV2 hosts show the plain value.
bool hostShowsPlainNumbers (host::Format format, int index)
{
    return format == host::Format::lv2 && mm2::params()[(size_t) index].values == nullptr;
}

TEST_P (PluginParameters, ValueTextsAreTheSynthesizersOwn)
{
    struct Case
    {
        char part;
        const char* key;
        int raw;
        const char* text;
        const char* lv2Text;
    };
    const Case cases[] = {
        { 'A', "bpm", 80, "120", "80" },   { 'A', "drv", 0, "Off", "0" },     { 'B', "drv", 5, "5", "5" },
        { 'A', "o1c", 40, "-24", "40" },   { 'A', "cut", 200, "200", "200" }, { 'A', "cat", 13, "User1", "User1" },
        { 'B', "cat", 0, "Bass", "Bass" }, { 'B', "bdo", 62, "-2", "62" },
    };
    for (const auto& c : cases)
    {
        const auto index = mm2::indexOf (c.key);
        auto* p = hostParameter (plugin(), c.part, index);
        const auto* expected = GetParam() == host::Format::lv2 ? c.lv2Text : c.text;
        EXPECT_EQ (p->getText (normalisedOf (index, c.raw), 100), expected) << c.part << "_" << c.key;
    }
}

TEST_P (PluginParameters, TypedTextsSetTheRawValue)
{
    struct Case
    {
        char part;
        const char* key;
        const char* text;
        int raw;
    };
    const Case cases[] = {
        { 'A', "bdo", "-2", 62 },
        { 'B', "bpm", "120", 80 },
        { 'A', "cat", "User2", 14 },
        { 'B', "drv", "Off", 0 },
    };
    for (const auto& c : cases)
    {
        const auto index = mm2::indexOf (c.key);
        if (hostShowsPlainNumbers (GetParam(), index))
            continue;
        auto* p = hostParameter (plugin(), c.part, index);
        EXPECT_EQ (host::rawOf (index, p->getValueForText (c.text)), c.raw) << c.part << "_" << c.key;
    }
}

// Every row's lowest, default and highest value reads in the host as it does in the processor itself
// (list rows in every format, numbers where the format carries texts).
TEST_P (PluginParameters, EveryRowReadsAsInTheProcessor)
{
    KorvidProcessor reference;
    const auto& defs = mm2::params();
    for (int part = 0; part < KorvidProcessor::numParts; ++part)
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto& d = defs[(size_t) i];
            auto& own = reference.parameter (part, i);
            auto* seen = hostParameter (plugin(), part == 0 ? 'A' : 'B', i);
            for (const auto raw : { mm2::lowOf (d), mm2::clampTo (d, d.defaultValue), mm2::highOf (d) })
            {
                const auto expected = hostShowsPlainNumbers (GetParam(), i)
                    ? juce::String (raw)
                    : own.getText (own.convertTo0to1 ((float) raw), 100);
                EXPECT_EQ (seen->getText (normalisedOf (i, raw), 100), expected) << own.getName (100) << " at " << raw;
            }
        }
}

KORVID_FOR_EACH_FORMAT (PluginParameters);
} // namespace
