/*
 * Measures what the route rings cost the editor: collecting them, painting them, and the page
 * pixels repainted over time in a live window. The benchmarks share one setup order: a processor
 * without MIDI devices gets twelve routes in part 0, then an editor is opened on it. The first two
 * call the ring overlay directly and need no display. The third needs one, and pumps the message
 * queue itself so that timers and repaints can run.
 */
#include "editor/PluginEditor.h"
#include "modview/RingOverlay.h"
#include "editor/ProcessorRows.h"
#include "modview/Routing.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace juce
{
// JUCE defines this function itself; it is declared here so that pump can call it, and a different
// name or parameter list would fail only at link time.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
/** Twelve routes, each on a knob of the first page of its section. */
void twelveRoutes (KorvidProcessor& processor)
{
    const char* keys[] = { "cut", "res", "drv", "o1c", "o1s", "mx1", "e1a", "e1d", "l1s", "xdt", "xrl", "psp" };
    ProcessorRows rows (processor);
    // Sources run from 12 to 23, one for each key, so no two of the twelve routes share a source.
    int source = 12;
    for (const auto* key : keys)
        mmod::setAmount (rows, 0, mmod::assign (rows, 0, source++, mmod::destForKey (key)), 40);
}

void ringsOf12Routes (benchmark::State& state)
{
    KorvidProcessor processor (MidiDevices::none());
    twelveRoutes (processor);
    KorvidEditor editor (processor);
    for (auto _ : state)
        benchmark::DoNotOptimize (editor.rings->rings());
    state.counters["targets"] = (double) editor.rings->targets.size();
    state.counters["rings"] = (double) editor.rings->rings().size();
}
BENCHMARK (ringsOf12Routes)->Unit (benchmark::kMicrosecond);

void overlayPaint12Rings (benchmark::State& state)
{
    KorvidProcessor processor (MidiDevices::none());
    twelveRoutes (processor);
    KorvidEditor editor (processor);
    auto& rings = *editor.rings;
    juce::Image image (juce::Image::ARGB, rings.getWidth(), rings.getHeight(), true);
    for (auto _ : state)
    {
        // A new context for each pass keeps a clip or transform set by one paint from reaching the
        // next. Its construction is part of the measured time.
        juce::Graphics g (image);
        rings.paint (g);
    }
}
BENCHMARK (overlayPaint12Rings)->Unit (benchmark::kMicrosecond);

/** Lies over the whole page without taking the mouse and adds up the area of every repaint it is part of. */
struct RepaintProbe final : juce::Component
{
    RepaintProbe() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override
    {
        // The clip bounds are one box around everything being repainted, so two small areas far
        // apart count as the whole box between them.
        painted += (double) g.getClipBounds().getWidth() * g.getClipBounds().getHeight();
    }
    double painted = 0.0;
};

// Empties the message queue, has the window paint at once what became dirty, sleeps briefly and
// repeats until the time is up. The body runs at least once.
void pump (juce::ComponentPeer& peer, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
        peer.performAnyPendingRepaintsNow();
        juce::Thread::sleep (2);
    } while (juce::Time::getMillisecondCounter() < end);
}

/** An open editor in a real window (run under a display, e.g. xvfb-run), timers really ticking: the page pixels
    repainted per second with nothing changing (arg 0) and with one route's amount changing every 200 ms (arg 1). */
void pagePixelsRepaintedPerSecond (benchmark::State& state)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("needs a display");
        return;
    }
    const auto changing = state.range (0) != 0;
    KorvidProcessor processor (MidiDevices::none());
    twelveRoutes (processor);
    KorvidEditor editor (processor);
    editor.usableDisplayHeight = [] { return 0; };
    editor.addToDesktop (0);
    editor.setVisible (true);
    RepaintProbe probe;
    editor.editPage.addAndMakeVisible (probe);
    probe.setBounds (editor.editPage.getLocalBounds());
    // Lets the repaints caused by opening the window happen before the measurement; the reset at
    // the top of the loop drops them from the sum.
    pump (*editor.getPeer(), 300);

    double painted = 0.0, seconds = 0.0;
    // Starts at the amount twelveRoutes set, so the first step, to -40, is already a real change.
    int amount = 40;
    for (auto _ : state)
    {
        probe.painted = 0.0;
        for (int step = 0; step < 5; ++step)
        {
            if (changing)
                mmod::setAmount (editor.rows, 0, 0, amount = (amount == 40 ? -40 : 40));
            pump (*editor.getPeer(), 200);
        }
        painted += probe.painted;
        seconds += 1.0;
    }
    const auto page = (double) editor.editPage.getWidth() * (editor.visibleHeight() - 52);
    state.counters["pixels_per_s"] = painted / seconds;
    // Five changes fall in each second. With a page of 700,000 pixels and 350,000 painted per
    // second, one change repaints 70,000 pixels, a share of 0.1.
    state.counters["page_share_per_change"] = changing ? painted / seconds / 5.0 / page : 0.0;
    editor.editPage.removeChildComponent (&probe);
    editor.removeFromDesktop();
}
// One iteration pumps five times 200 ms, about a second, so the count is fixed at three instead of
// being left to the library.
BENCHMARK (pagePixelsRepaintedPerSecond)
    ->Arg (0)
    ->Arg (1)
    ->ArgNames ({ "changing" })
    ->Iterations (3)
    ->Unit (benchmark::kMillisecond);
} // namespace
