/*
 * Passes the librarian page's requests straight to the processor, keeping no state here, so the
 * page and the editor work on the same banks and parts. Loading adds a history step, and a status
 * text is followed by a change message.
 */
#include "ProcessorLibrarian.h"

#include "../plugin/PluginProcessor.h"

Library& ProcessorLibrarian::library() const
{
    return processor.library();
}

int ProcessorLibrarian::part() const
{
    return processor.part();
}

int ProcessorLibrarian::firmware() const
{
    return processor.firmware();
}

mm2::Program ProcessorLibrarian::program (int partIndex) const
{
    return processor.program (partIndex);
}

void ProcessorLibrarian::loadProgram (int partIndex, const mm2::Program& p, const juce::String& stepTitle)
{
    // Opened before the load and alive until the function returns, so the load is recorded as one
    // step under `stepTitle`.
    const ProgramHistory::Gesture step (processor.history(), partIndex, stepTitle, ProgramHistory::Kind::load);
    processor.loadProgram (partIndex, p, false);
}

void ProcessorLibrarian::showStatus (const juce::String& text)
{
    processor.setStatus (text);
    // The text alone tells nobody; the change message is what makes the processor's listeners look
    // again.
    processor.changes().sendChangeMessage();
}

bool ProcessorLibrarian::hasUsbOutput() const
{
    return processor.hasUsbOutput();
}

void ProcessorLibrarian::sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped, int fromBank)
{
    processor.sendBank (std::move (dumps), skipped, fromBank);
}

BankSending::Progress ProcessorLibrarian::bankProgress() const
{
    return processor.link().bankProgress();
}

void ProcessorLibrarian::cancelBank()
{
    processor.link().cancelBank();
}
