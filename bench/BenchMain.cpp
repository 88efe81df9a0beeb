#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// One main for every benchmark: components, timers and fonts need JUCE's message manager.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
