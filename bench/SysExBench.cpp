/*
 * Times encoding and decoding one program in the firmware-3 and firmware-2 dump layouts, and
 * converting a whole bank from the first to the second. All of them start from the same
 * pseudo-random program, so the figures can be compared between runs.
 */
#include "synth/Catalogue.h"
#include "synth/Program.h"

#include <benchmark/benchmark.h>

namespace
{
// The fixed seed gives the same values on every run. nextInt excludes its limit, hence the + 1: a
// range of 0 to 127 draws from 128 values and can reach 127.
mm2::Program busyProgram()
{
    auto p = mm2::scratchProgram();
    p.name = "Bench 01";
    juce::Random random (7);
    const auto& defs = mm2::params();
    for (size_t i = 0; i < defs.size(); ++i)
        p.values[i] = mm2::lowOf (defs[i]) + random.nextInt (mm2::highOf (defs[i]) - mm2::lowOf (defs[i]) + 1);
    return p;
}

void encodeV3 (benchmark::State& state)
{
    const auto p = busyProgram();
    for (auto _ : state)
        benchmark::DoNotOptimize (p.toSysEx (-1));
}

void decodeV3 (benchmark::State& state)
{
    const auto bytes = busyProgram().toSysEx (-1);
    auto p = mm2::scratchProgram();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (p.fromSysEx (bytes.data(), (int) bytes.size()));
        // Makes the compiler treat the decoded program as read, so the writes into it can't be
        // dropped.
        benchmark::ClobberMemory();
    }
}

void encodeV2 (benchmark::State& state)
{
    const auto p = busyProgram();
    for (auto _ : state)
        benchmark::DoNotOptimize (p.toSysExV2 (-1));
}

void decodeV2 (benchmark::State& state)
{
    const auto bytes = busyProgram().toSysExV2 (-1);
    auto p = mm2::scratchProgram();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (p.fromSysEx (bytes.data(), (int) bytes.size()));
        benchmark::ClobberMemory();
    }
}

/** A bank as the librarian converts it: every dump decoded over a fresh scratch program and re-encoded. */
void convertBankOf1000 (benchmark::State& state)
{
    // One iteration covers all 1,000 dumps, so divide its time by 1,000 for one program.
    std::vector<std::array<uint8_t, 216>> bank (1000, busyProgram().toSysEx (-1));
    for (auto _ : state)
        for (const auto& dump : bank)
        {
            auto p = mm2::scratchProgram();
            p.fromSysEx (dump.data(), (int) dump.size());
            benchmark::DoNotOptimize (p.toSysExV2 (-1));
        }
}
} // namespace

BENCHMARK (encodeV3);
BENCHMARK (decodeV3);
BENCHMARK (encodeV2);
BENCHMARK (decodeV2);
BENCHMARK (convertBankOf1000)->Unit (benchmark::kMillisecond);
