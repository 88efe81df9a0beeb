/*
 * Questions the built bundles through the interfaces a host uses, going to Steinberg's own
 * interfaces or the LV2 description file where JUCE's hosting does not give the answer. The tests
 * branch on GetParam() because the formats publish programs, versions and sample widths
 * differently. The double-precision test feeds two instances the same edits and track, then
 * compares their MIDI through messagesOf and the wide one's audio with its input.
 */
#include "HostFormats.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"

// Steinberg's headers are not written for -Wshadow.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <vector>

// What outside validators and hosts check of the shipped bundles: a named program, one version, 64-bit audio.
namespace
{
using Bytes = std::vector<int>;

// Turns each event into its raw bytes followed by its sample position, so that comparing two lists
// checks content, order and timing at once. A note-on for channel 1, note 60, velocity 100 at
// sample 17 becomes 144, 60, 100, 17.
std::vector<Bytes> messagesOf (const juce::MidiBuffer& midi)
{
    std::vector<Bytes> result;
    for (const auto event : midi)
    {
        Bytes bytes (event.data, event.data + event.numBytes);
        bytes.push_back (event.samplePosition);
        result.push_back (std::move (bytes));
    }
    return result;
}

/** The program names a VST3 host sees in the component's program lists. JUCE's own VST3 hosting lists
    programs only when a program-change parameter exists, which a one-program plug-in does not publish,
    so read the lists the way Steinberg's validator does. */
juce::StringArray vst3ProgramNames (juce::AudioPluginInstance& plugin)
{
    // JUCE calls the visit method that matches the plug-in's format, so for one that is not a VST3
    // the list of names stays empty.
    struct Reader : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            auto* component = client.getIComponentPtr();
            Steinberg::Vst::IUnitInfo* units = nullptr;
            // A successful queryInterface adds a reference, which the release() at the end gives
            // back. The early return is taken only when no interface was obtained, so there is
            // nothing to release.
            if (component == nullptr
                || component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units) != Steinberg::kResultOk
                || units == nullptr)
                return;
            for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
            {
                Steinberg::Vst::ProgramListInfo info {};
                if (units->getProgramListInfo (list, info) != Steinberg::kResultOk)
                    continue;
                for (Steinberg::int32 i = 0; i < info.programCount; ++i)
                {
                    Steinberg::Vst::String128 name {};
                    // A name that cannot be read is added as an empty string, so the program still
                    // counts and the test fails on its name instead of missing it.
                    names.add (units->getProgramName (info.id, i, name) == Steinberg::kResultOk ? juce::String (
                                   juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) name))
                                                                                                : juce::String());
                }
            }
            units->release();
        }
        juce::StringArray names;
    } reader;
    plugin.getExtensions (reader);
    return reader.names;
}

class PluginValidation : public host::PerFormat
{};

TEST_P (PluginValidation, TheOneProgramHasAName)
{
    juce::StringArray names;
    if (GetParam() == host::Format::vst3)
        names = vst3ProgramNames (plugin());
    else
        for (int i = 0; i < plugin().getNumPrograms(); ++i)
            names.add (plugin().getProgramName (i));
    ASSERT_EQ (names.size(), 1) << names.joinIntoString (", ");
    EXPECT_EQ (names[0], "Korvid");
    EXPECT_EQ (plugin().getCurrentProgram(), 0);
}

/** The version as hosts of the format read it: VST3 from the factory, LV2 (minor and micro only) from
    the bundle's description. */
juce::String hostedVersion (host::Format format, juce::AudioPluginInstance& plugin)
{
    if (format == host::Format::vst3)
        return plugin.getPluginDescription().version;
    const auto ttl = juce::File (KORVID_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString();
    // Takes the text from the property to the next space, so "lv2:minorVersion 4 ;" gives "4". A
    // property that is absent gives an empty string.
    const auto number = [&ttl] (const char* property) {
        return ttl.fromFirstOccurrenceOf (property, false, false).trimStart().upToFirstOccurrenceOf (" ", false, false);
    };
    const auto minor = number ("lv2:minorVersion"), micro = number ("lv2:microVersion");
    // The result starts with a dot in place of the major number: minor 4 and micro 2 give ".4.2".
    // If either is absent the result is empty, which the test reports as no version.
    return minor.isEmpty() || micro.isEmpty() ? juce::String() : "." + minor + "." + micro;
}

TEST_P (PluginValidation, HostsReadTheVersionTheEditorShows)
{
    const auto version = hostedVersion (GetParam(), plugin());
    ASSERT_TRUE (version.isNotEmpty()) << "the host reads no version";
    const auto subtitle = KorvidEditor::subtitle (3);
    const auto shown =
        subtitle.fromFirstOccurrenceOf ("librarian  ", false, false).upToFirstOccurrenceOf ("  ", false, false);
    // Comparing the end lets ".4.2" match a shown "1.4.2", while the leading dot keeps it from
    // matching "1.14.2".
    EXPECT_TRUE (shown.endsWith (version) && shown.length() >= version.length()) << version << " vs " << subtitle;
    // A VST3 host reads the full version, so here the match has to be exact.
    if (GetParam() == host::Format::vst3)
    {
        EXPECT_EQ (shown, version);
    }
}

TEST_P (PluginValidation, DoublePrecisionBlockGivesTheSameMidiAndPassesAudio)
{
    if (GetParam() == host::Format::lv2)
        GTEST_SKIP() << "LV2 ports carry 32-bit samples only";
    ASSERT_TRUE (plugin().supportsDoublePrecisionProcessing());

    auto doubled = host::loadBuiltPlugin (GetParam());
    ASSERT_NE (doubled.instance, nullptr) << doubled.error;
    auto& wide = *doubled.instance;
    // The precision has to be chosen before prepareToPlay, so the loaded instance is released,
    // switched and prepared again.
    wide.releaseResources();
    wide.setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    wide.prepareToPlay (48000.0, 512);
    ASSERT_TRUE (wide.isUsingDoublePrecision());

    // On the host route the edits leave in the block's MIDI output, where the two instances can be
    // compared.
    host::useHostRoute (GetParam(), plugin());
    host::useHostRoute (GetParam(), wide);

    // One edit of each width, and the track's own note and controller.
    for (auto* p : { &plugin(), &wide })
        for (const auto& [key, raw] : { std::pair<const char*, int> { "cut", 200 }, { "res", 5 } })
        {
            const auto index = mm2::indexOf (key);
            host::hostParameter (*p, 'A', index)->setValueNotifyingHost (host::normalisedOf (index, raw));
        }
    juce::MidiBuffer track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 17);
    track.addEvent (juce::MidiMessage::controllerEvent (2, 7, 90), 300);

    const auto single = messagesOf (host::processOneBlock (plugin(), track));

    // Audio is processed in place, so the buffer needs the larger of the input and output channel
    // counts.
    juce::AudioBuffer<double> audio (juce::jmax (wide.getTotalNumInputChannels(), wide.getTotalNumOutputChannels()),
                                     512);
    // Each channel gets its own phase, so swapped channels would show. The tiny ramp is below what
    // a 32-bit sample near 0.5 can resolve, so audio narrowed to float on the way would fail the
    // exact comparison.
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int s = 0; s < audio.getNumSamples(); ++s)
            audio.setSample (ch, s, std::sin (s * 0.05 + ch) * 0.5 + 1.0e-12 * s);
    const juce::AudioBuffer<double> original (audio);
    // processBlock replaces the events with the plug-in's output, so it works on a copy of the
    // track.
    auto midi = track;
    wide.processBlock (audio, midi);

    // The track alone has two events, so a third proves that edits came out. Without this, two
    // outputs that both lacked them would compare equal.
    EXPECT_GT (single.size(), 2u) << "the edits and the track's events come out";
    EXPECT_EQ (messagesOf (midi), single);
    for (int ch = 0; ch < 2; ++ch)
        for (int s = 0; s < audio.getNumSamples(); ++s)
            ASSERT_EQ (audio.getSample (ch, s), original.getSample (ch, s)) << "channel " << ch << " sample " << s;
}

KORVID_FOR_EACH_FORMAT (PluginValidation);
} // namespace
