/*
 * Times recording undo steps of three kinds, a single row, a knob drag and a whole program, and
 * undoing a whole-program step. The recording benchmarks first fill a new history once to measure
 * heap growth per step, then time further steps on the history that is now full. That order
 * matters, because growth can only be seen while the history is still filling.
 */
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

// Recording costs time on the message thread only; the memory counters are the heap growth per kept step,
// measured over a full history (256 steps).
namespace
{
struct Rig
{
    Rig()
    {
        proc.link().stopTick();
        for (size_t i = 0; i < other.values.size(); ++i)
        {
            const auto& d = mm2::params()[i];
            // Makes the two programs differ wherever a range has more than one value: in a range
            // of 0 to 127, 0 becomes 127 and 64 becomes 0.
            other.values[i] = other.values[i] == mm2::lowOf (d) ? mm2::highOf (d) : mm2::lowOf (d);
        }
        other.name = "Other";
    }

    KorvidProcessor proc { VirtualDevices::empty() };
    mm2::Program first = mm2::initialProgram(), other = mm2::initialProgram();
    int row = 0;
};

// Bytes in use according to glibc, without blocks it maps separately. The result is a double so
// that a shrinking heap gives a negative difference instead of wrapping round.
double heapBytes()
{
    return (double) mallinfo2().uordblks;
}

/** Heap growth per step while `record` fills a whole history. */
template <typename Record>
double bytesPerStep (Record&& record)
{
    const auto before = heapBytes();
    for (int i = 0; i < ProgramHistory::capacity; ++i)
        record (i);
    return (heapBytes() - before) / ProgramHistory::capacity;
}

void BM_RecordOneRowStep (benchmark::State& state)
{
    Rig rig;
    auto& h = rig.proc.history();
    const auto bytes = bytesPerStep ([&h] (int i) { h.rowEdited (0, i % mm2::numParams, 1, 2); });
    int i = 0;
    for (auto _ : state)
    {
        // Old and new value always differ, 0 to 1 and then 1 to 0, and neighbouring steps go to
        // different rows.
        h.rowEdited (0, i % mm2::numParams, i & 1, (i & 1) ^ 1);
        ++i;
    }
    state.counters["bytes/step"] = bytes;
}
BENCHMARK (BM_RecordOneRowStep);

void BM_RecordKnobDrag100Moves (benchmark::State& state)
{
    Rig rig;
    auto& h = rig.proc.history();
    const auto cut = mm2::indexOf ("cut");
    const auto drag = [&] (int i) {
        // The begin and end calls bracket the hundred moves as one drag. Odd drags go from 1 up to
        // 100, even ones from 254 down to 155, so every move brings a new value.
        h.begin (0);
        for (int move = 1; move <= 100; ++move)
            rig.proc.setValue (0, cut, (i & 1) ? move : 255 - move);
        h.end (0);
    };
    const auto bytes = bytesPerStep (drag);
    int i = 0;
    for (auto _ : state)
        drag (i++);
    state.counters["bytes/step"] = bytes;
}
BENCHMARK (BM_RecordKnobDrag100Moves);

void BM_RecordWholeProgramStep (benchmark::State& state)
{
    Rig rig;
    auto& h = rig.proc.history();
    // The calls alternate first to other and other to first, so each step starts from the program
    // the previous one ended with.
    const auto bytes = bytesPerStep (
        [&] (int i) { h.replaced (0, (i & 1) ? rig.other : rig.first, (i & 1) ? rig.first : rig.other); });
    int i = 0;
    for (auto _ : state)
    {
        h.replaced (0, (i & 1) ? rig.other : rig.first, (i & 1) ? rig.first : rig.other);
        ++i;
    }
    state.counters["bytes/step"] = bytes;
}
BENCHMARK (BM_RecordWholeProgramStep);

void BM_UndoWholeProgramStep (benchmark::State& state)
{
    Rig rig;
    rig.proc.loadProgram (0, rig.other, true);
    for (auto _ : state)
    {
        rig.proc.history().undo (0);
        state.PauseTiming();
        // Puts the step back with the timer stopped, so that every pass undoes the same program
        // load.
        rig.proc.history().redo (0);
        state.ResumeTiming();
    }
}
BENCHMARK (BM_UndoWholeProgramStep);
} // namespace
