#include "synth/Blend.h"
#include "synth/RandomHistory.h"
#include "synth/Randomizer.h"

#include <benchmark/benchmark.h>

// The sound-design tools run on the message thread at a click or a drag step; each must stay far below a
// frame (the budget is 50 µs).
namespace
{
mm2::Program anyProgram (juce::Random& random)
{
    auto p = mm2::initialProgram();
    for (size_t i = 0; i < p.values.size(); ++i)
    {
        const auto& d = mm2::params()[i];
        p.values[i] = mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1);
    }
    return p;
}

mm2::SectionLocks someLocks()
{
    mm2::SectionLocks locks;
    for (const char* id : { "filter", "fx", "env" })
        locks.setLocked (id, true);
    return locks;
}

void BM_RandWithLocks (benchmark::State& state)
{
    juce::Random random (1);
    const auto base = anyProgram (random);
    const auto locks = someLocks();
    for (auto _ : state)
        benchmark::DoNotOptimize (mm2::randomize (base, 0.5f, locks, random));
}
BENCHMARK (BM_RandWithLocks);

void BM_Again (benchmark::State& state)
{
    juce::Random random (2);
    const auto base = anyProgram (random);
    const auto locks = someLocks();
    mm2::RandomHistory history;
    auto current = history.randomize (base, 0.37f, locks, random);
    for (auto _ : state)
    {
        current = history.again (current, locks, random);
        benchmark::DoNotOptimize (current);
    }
}
BENCHMARK (BM_Again);

/** One step of a Blend drag: 100 steps from one end to the other, under firmware 2 (the longer path). */
void BM_BlendStep (benchmark::State& state)
{
    juce::Random random (3);
    const auto a = anyProgram (random), b = anyProgram (random);
    const int firmware = (int) state.range (0);
    int step = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (mm2::blend (a, b, (float) (step % 101) / 100.0f, firmware));
        ++step;
    }
}
BENCHMARK (BM_BlendStep)->Arg (3)->Arg (2);
} // namespace
