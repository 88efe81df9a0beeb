/*
 * Times the editor without a window: building it, refreshing its widgets and painting it into an
 * image. Each benchmark makes a processor without MIDI devices, opens a KorvidEditor on it and
 * calls addWidgets, which hangs widgets bound to the editor's rows on the edit page. From then on
 * the editor holds them twice, in owned for their lifetime and in boundWidgets as ui::Bound
 * pointers. The refresh benchmark writes values through the processor and lets tick() carry them
 * to the widgets.
 */
#include "ui/Check.h"
#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "ui/Radio.h"
#include "ui/Select.h"
#include "ui/StepGrid.h"
#include "ui/Palette.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
/** About as many bound widgets as the full EDITOR page holds: one per catalogue row of the kind its row
    suggests, the steps in two grids. */
void addWidgets (KorvidEditor& editor)
{
    const auto& defs = mm2::params();
    int placed = 0;
    for (const auto& d : defs)
    {
        // Only a letter followed by exactly two digits is passed over, "s07" for example; a longer
        // key that starts with the same letter still gets its widget.
        const juce::String key (d.key);
        if (key.startsWith ("a") && key.length() == 3 && key.substring (1).containsOnly ("0123456789"))
            continue;
        if (key.startsWith ("s") && key.length() == 3 && key.substring (1).containsOnly ("0123456789"))
            continue;
        std::unique_ptr<juce::Component> widget;
        // The same object as widget, seen through its other base class. It is taken while the
        // concrete type is still known, because a Component pointer no longer converts to
        // ui::Bound by itself.
        ui::Bound* bound = nullptr;
        if (d.values == nullptr)
        {
            auto* k = new ui::Knob (editor.rows, d.key);
            widget.reset (k);
            bound = k;
        }
        else if (d.values->size() == 2)
        {
            auto* c = new ui::Check (editor.rows, d.key);
            widget.reset (c);
            bound = c;
        }
        else
        {
            auto* s = new ui::Select (editor.rows, d.key, 40);
            widget.reset (s);
            bound = s;
        }
        widget->setBounds (16 + (placed % 16) * 78, 40 + (placed / 16) * 100, 74, 96);
        editor.editPage.addAndMakeVisible (*widget);
        editor.boundWidgets.push_back (bound);
        editor.owned.push_back (std::move (widget));
        ++placed;
    }
    const juce::StringArray mods { "Low", "Middle", "High", "Random" };
    auto grid = std::make_unique<ui::StepGrid> (editor.rows, "s", mods, ui::Palette::blockArp);
    // The first 160 widgets fill ten lines and end at y = 1036, clear of the grid.
    grid->setBounds (16, 1100, 800, 90);
    // The raw pointer has to be taken before the move below, which leaves grid empty.
    editor.boundWidgets.push_back (grid.get());
    editor.editPage.addAndMakeVisible (*grid);
    editor.owned.push_back (std::move (grid));
}

// The editor lives inside the loop, so its destruction is timed together with its construction;
// the processor is made once, outside.
void editorConstruction (benchmark::State& state)
{
    KorvidProcessor processor (MidiDevices::none());
    for (auto _ : state)
    {
        KorvidEditor editor (processor);
        addWidgets (editor);
        benchmark::DoNotOptimize (editor.boundWidgets.size());
    }
}
BENCHMARK (editorConstruction)->Unit (benchmark::kMillisecond);

void refreshTick (benchmark::State& state)
{
    const auto changeEverything = state.range (0) != 0;
    KorvidProcessor processor (MidiDevices::none());
    KorvidEditor editor (processor);
    addWidgets (editor);
    // One tick before the loop keeps the first refresh after construction out of the figures.
    editor.tick();
    int flip = 0;
    for (auto _ : state)
    {
        if (changeEverything)
        {
            state.PauseTiming();
            // Passes alternate between the upper and the lower limit, so from the second pass on
            // every row whose limits differ really changes. Setting one fixed value would leave
            // nothing to refresh after the first pass.
            flip ^= 1;
            for (int i = 0; i < mm2::numParams; ++i)
            {
                const auto& d = mm2::params()[(size_t) i];
                processor.setValue (0, i, flip != 0 ? mm2::highOf (d) : mm2::lowOf (d));
            }
            state.ResumeTiming();
        }
        editor.tick();
    }
    state.counters["widgets"] = (double) editor.boundWidgets.size();
}
BENCHMARK (refreshTick)->Arg (0)->Arg (1)->ArgNames ({ "changed" })->Unit (benchmark::kMicrosecond);

void fullRepaint (benchmark::State& state)
{
    const auto width = (int) state.range (0);
    KorvidProcessor processor (MidiDevices::none());
    processor.setAdvancedShown (true);
    KorvidEditor editor (processor);
    addWidgets (editor);
    editor.usableDisplayHeight = [] { return 0; };
    editor.showAdvanced (true, width);
    editor.tick();
    // Made only after showAdvanced and the tick, since it takes its size from the editor as they
    // leave it.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, false);
    }
}
BENCHMARK (fullRepaint)->Arg (1088)->Arg (1920)->ArgNames ({ "width" })->Unit (benchmark::kMillisecond);
} // namespace
