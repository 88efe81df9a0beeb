/*
 * Measures the librarian page on full banks: rebuilding one column, answering a change message
 * from the library, and the memory that the page adds. FullLibrarian fills the banks when
 * constructed, while show() builds the view separately, so that a benchmark can take a reading
 * between the two. Library changes reach the page as messages, which the benchmarks deliver
 * themselves because no message loop runs here.
 */
#include "editor/ProcessorLibrarian.h"
#include "librarian/LibrarianView.h"
#include "plugin/PluginProcessor.h"
#include "ui/Dialogs.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int programsPerBank = 2000;

/** Resident memory of this process in kB, from the kernel's own count. */
long residentKb()
{
    // The line reads like "VmRSS: 51200 kB"; the number is parsed up to the unit, giving 51200.
    // Where the file does not exist the text is empty and the result is 0.
    const auto status = juce::File ("/proc/self/status").loadFileAsString();
    for (const auto& line : juce::StringArray::fromLines (status))
        if (line.startsWith ("VmRSS:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return 0;
}

/** A processor whose three shared banks hold 2,000 programs each, and a librarian page of the size the
    editor gives it. */
struct FullLibrarian
{
    FullLibrarian()
    {
        auto& library = processor.library();
        for (int b = 0; b < Library::numBanks; ++b)
        {
            auto& programs = library.banks[(size_t) b].programs;
            programs.clear();
            for (int i = 0; i < programsPerBank; ++i)
            {
                auto p = mm2::scratchProgram();
                // Names run on across the banks: row 5 of bank 2 is "P4005".
                p.name = "P" + juce::String (b * programsPerBank + i);
                p.set ("cat", i % 16);
                const auto dump = p.toSysEx (-1);
                // readPrograms adds to the end of the vector, so each one-program dump becomes the
                // next row.
                Library::readPrograms (dump.data(), dump.size(), programs);
            }
        }
    }

    void show()
    {
        view = std::make_unique<LibrarianView> (host, dialogs);
        view->setBounds (0, 0, 1256, 730);
    }

    KorvidProcessor processor { MidiDevices::none() };
    ProcessorLibrarian host { processor };
    ui::Dialogs dialogs;
    // Declared last and therefore destroyed first, while the host, the dialogs and the processor
    // it was built on still exist.
    std::unique_ptr<LibrarianView> view;
};

void columnRebuild (benchmark::State& state)
{
    FullLibrarian page;
    page.show();
    auto& column = page.view->column (0);
    for (auto _ : state)
        column.rebuild();
}
BENCHMARK (columnRebuild)->Unit (benchmark::kMillisecond);

void changeMessageRebuildsThreeColumns (benchmark::State& state)
{
    FullLibrarian page;
    page.show();
    auto& library = page.processor.library();
    for (auto _ : state)
    {
        library.sendChangeMessage();
        // sendChangeMessage only queues the message. Without this call the passes would merge into
        // one pending message and no rebuild would be timed.
        library.dispatchPendingMessages();
    }
}
BENCHMARK (changeMessageRebuildsThreeColumns)->Unit (benchmark::kMillisecond);

void pageMemory (benchmark::State& state)
{
    // The banks are filled before the first reading, so their own memory is not counted as the
    // page's.
    FullLibrarian page;
    for (auto _ : state)
    {
        const auto before = residentKb();
        page.show();
        page.view->column (1).viewport.setViewPosition (0, 30 * 1000);
        page.processor.library().sendChangeMessage();
        page.processor.library().dispatchPendingMessages();
        state.counters["addedMB"] = (double) (residentKb() - before) / 1024.0;
        page.view.reset();
    }
}
// A single pass, because memory freed by one page can stay resident and be reused by the next,
// which would then seem to add less.
BENCHMARK (pageMemory)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
