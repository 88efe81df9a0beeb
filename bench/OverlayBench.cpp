#include "editor/PluginEditor.h"
#include "editor/SetupDialog.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <benchmark/benchmark.h>

namespace
{
/** A studio with `count` input and output ports, the synthesizer's last. */
std::shared_ptr<VirtualDevices> studio (int count)
{
    auto d = std::make_shared<VirtualDevices>();
    for (int i = 0; i < count - 1; ++i)
    {
        d->inputPorts.push_back ({ "Virtual Port " + juce::String (i), "in-" + juce::String (i) });
        d->outputPorts.push_back ({ "Virtual Port " + juce::String (i), "out-" + juce::String (i) });
    }
    d->inputPorts.push_back ({ "MicroMonsta 2 MIDI 1", "in-mm2" });
    d->outputPorts.push_back ({ "MicroMonsta 2 MIDI 1", "out-mm2" });
    return d;
}

/** Opening the setup dialog from the editor: both device lists read, both port boxes filled, laid out. */
void SetupDialogOpen (benchmark::State& state)
{
    KorvidProcessor processor (studio ((int) state.range (0)));
    KorvidEditor editor (processor);
    for (auto _ : state)
    {
        editor.openSetup();
        benchmark::DoNotOptimize (editor.overlay (KorvidEditor::Overlay::setup));
    }
}
BENCHMARK (SetupDialogOpen)->Arg (64)->Unit (benchmark::kMillisecond);

/** One port change: both choices re-read, both ports closed and opened again. */
void SetupDialogPortChange (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    KorvidProcessor processor (studio (count));
    SetupDialog dialog (processor, {});
    dialog.setBounds (0, 0, 1280, 794);
    int i = 0;
    for (auto _ : state)
    {
        dialog.outputBox.setSelectedId (3 + (i++ % count), juce::sendNotificationSync);
        benchmark::DoNotOptimize (processor.outPort());
    }
}
BENCHMARK (SetupDialogPortChange)->Arg (64)->Unit (benchmark::kMillisecond);
} // namespace
