#include "editor/ProcessorLibrarian.h"
#include "librarian/LibrarianView.h"
#include "plugin/PluginProcessor.h"
#include "store/BankHistory.h"
#include "ui/Dialogs.h"

#include <benchmark/benchmark.h>

// The librarian's find-as-you-type and its history of bank changes, on full banks.

namespace
{
std::vector<Library::BankProgram> bankOf (int count, int first)
{
    std::vector<Library::BankProgram> programs;
    for (int i = 0; i < count; ++i)
    {
        auto p = mm2::scratchProgram();
        p.name = "P" + juce::String (first + i);
        p.set ("cat", i % 16);
        const auto dump = p.toSysEx (-1);
        Library::readPrograms (dump.data(), dump.size(), programs);
    }
    return programs;
}

/** One keystroke into the search field of a page showing 3 x 2,000 programs: the filter, the programs
    shown in every column and the rows in sight rebuilt. Alternates between two searches so that every
    keystroke changes what is shown. */
void findKeystroke (benchmark::State& state)
{
    KorvidProcessor processor { MidiDevices::none() };
    for (int b = 0; b < Library::numBanks; ++b)
        processor.library().banks[(size_t) b].programs = bankOf (2000, b * 2000);
    ui::Dialogs dialogs;
    ProcessorLibrarian host (processor);
    LibrarianView view (host, dialogs);
    view.setBounds (0, 0, 1256, 730);
    const juce::String queries[] = { "P1", "P12" };
    int k = 0;
    int shown = 0;
    for (auto _ : state)
    {
        // The field tells the bar through a message; the bar's update is the work of the keystroke.
        view.findBar.searchField.setText (queries[k++ & 1], juce::dontSendNotification);
        view.findBar.update();
        shown = (int) view.column (0).shown.size();
    }
    state.counters["shown in bank 1"] = shown;
}
BENCHMARK (findKeystroke)->Name ("find keystroke/3x2000 programs")->Unit (benchmark::kMillisecond);

/** A one-row change recorded as a librarian step: the difference found against the settled banks and
    kept. Bytes per step from the step's own count. */
void historyStep (benchmark::State& state)
{
    const auto perBank = (int) state.range (0);
    BankHistory::Banks banks;
    for (int b = 0; b < Library::numBanks; ++b)
        banks[(size_t) b].programs = bankOf (perBank, b * perBank);
    BankHistory history;
    history.settle (banks);
    size_t bytes = 0;
    int i = 0;
    for (auto _ : state)
    {
        banks[1].programs[(size_t) (perBank / 2)].setCategory (i++ & 15);
        auto step = history.stepSince (banks);
        bytes = step.bytes();
        history.record (std::move (step));
    }
    state.counters["bytes/step"] = (double) bytes;
    state.counters["steps kept"] = history.size();
}
BENCHMARK (historyStep)->Name ("librarian step/one row")->Arg (128)->Arg (2000)->Unit (benchmark::kMicrosecond);
} // namespace
