#include "HostFormats.h"
#include "synth/Catalogue.h"

#include <atomic>
#include <thread>

namespace
{
using SilentRestore = host::PerFormat;

/** The plug-in's own state of a project saved with push on load off, every row of both parts drawn
    from a seed, on the host route ("out" none: this machine's MIDI ports stay out of it). */
juce::MemoryBlock projectState (int seed)
{
    juce::XmlElement root ("Korvid");
    root.setAttribute ("version", 1);
    root.setAttribute ("mode", 0);
    root.setAttribute ("in", "none");
    root.setAttribute ("out", "none");
    root.setAttribute ("pushOnLoad", 0);
    juce::Random random (seed);
    for (const auto* tag : { "A", "B" })
    {
        auto* part = root.createNewChildElement (tag);
        part->setAttribute ("name", juce::String ("P") + juce::String (seed));
        for (const auto& d : mm2::params())
            part->setAttribute (juce::Identifier (d.key),
                                mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1));
    }
    juce::MemoryBlock inner;
    juce::AudioProcessor::copyXmlToBinary (root, inner);
    return inner;
}
} // namespace

// Reopening a project whose plug-in must not push to the synthesizer: while the host keeps its audio
// thread running, not one message may leave the plug-in.
TEST_P (SilentRestore, NothingLeavesWhileTheAudioThreadRuns)
{
    const juce::MemoryBlock states[] = { projectState (1), projectState (2) };
    host::restoreInnerState (GetParam(), plugin(), states[0]);
    host::processOneBlock (plugin(), {}, 64);

    std::atomic<bool> quit { false };
    std::atomic<int> sent { 0 }, blocks { 0 };
    std::thread audio ([&] {
        while (! quit.load())
        {
            sent += host::processOneBlock (plugin(), {}, 64).getNumEvents();
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });
    for (int n = 1; n <= 60; ++n)
        host::restoreInnerState (GetParam(), plugin(), states[n % 2]);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    quit = true;
    audio.join();

    EXPECT_EQ (sent.load(), 0) << "over " << blocks.load() << " blocks";
    EXPECT_GT (blocks.load(), 10);
}

KORVID_FOR_EACH_FORMAT (SilentRestore);
