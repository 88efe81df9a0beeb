#include "HostFormats.h"
#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"

namespace
{
using host::hostParameter;
using host::normalisedOf;

class PluginParameters : public host::PerFormat
{
};

TEST_P (PluginParameters, HostSeesBothPartsInCatalogueOrder)
{
    const auto& parameters = plugin().getParameters();
    ASSERT_GE (parameters.size(), 2 * mm2::numParams);
    EXPECT_EQ (parameters[0]->getName (100), "A Layer category");
    EXPECT_EQ (parameters[2 * mm2::numParams - 1]->getName (100), "B Filter response (firmware 2)");

    const auto& defs = mm2::params();
    for (const char letter : { 'A', 'B' })
        for (int i = 0; i < mm2::numParams; ++i)
        {
            auto* p = hostParameter (plugin(), letter, i);
            const auto expected = juce::String::charToString (letter) + " " + defs[(size_t) i].name;
            EXPECT_EQ (p->getName (100), expected) << "position " << p->getParameterIndex();
            EXPECT_EQ (host::rawOf (i, p->getDefaultValue()), mm2::clampTo (defs[(size_t) i], defs[(size_t) i].defaultValue))
                << expected;
        }
}

TEST_P (PluginParameters, ValueTextsAreTheSynthesizersOwn)
{
    struct Case
    {
        char part;
        const char* key;
        int raw;
        const char* text;
    };
    const Case cases[] = {
        { 'A', "bpm", 80, "120" },  { 'A', "drv", 0, "Off" }, { 'B', "drv", 5, "5" },
        { 'A', "o1c", 40, "-24" },  { 'A', "cut", 200, "200" }, { 'A', "cat", 13, "User1" },
        { 'B', "cat", 0, "Bass" },  { 'B', "bdo", 62, "-2" },
    };
    for (const auto& c : cases)
    {
        const auto index = mm2::indexOf (c.key);
        auto* p = hostParameter (plugin(), c.part, index);
        EXPECT_EQ (p->getText (normalisedOf (index, c.raw), 100), c.text) << c.part << "_" << c.key;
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
        { 'A', "bdo", "-2", 62 }, { 'B', "bpm", "120", 80 }, { 'A', "cat", "User2", 14 }, { 'B', "drv", "Off", 0 },
    };
    for (const auto& c : cases)
    {
        const auto index = mm2::indexOf (c.key);
        auto* p = hostParameter (plugin(), c.part, index);
        EXPECT_EQ (host::rawOf (index, p->getValueForText (c.text)), c.raw) << c.part << "_" << c.key;
    }
}

// Every row's lowest, default and highest value reads in the host as it does in the processor itself.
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
                EXPECT_EQ (seen->getText (normalisedOf (i, raw), 100), own.getText (own.convertTo0to1 ((float) raw), 100))
                    << own.getName (100) << " at " << raw;
        }
}

KORVID_FOR_EACH_FORMAT (PluginParameters);
} // namespace
