#include "BankColumn.h"

#include "../plugin/PluginProcessor.h"
#include "../synth/ProgramFile.h"
#include "../store/BankFiles.h"

namespace
{
const juce::String sendTitle { "Send bank" };

juce::File inDocuments (const juce::String& name, const juce::String& suffix)
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile (legalFileName (name) + suffix);
}
} // namespace

void BankColumn::toPart (int index, int part)
{
    const auto& programs = bank().programs;
    if (! juce::isPositiveAndBelow (index, (int) programs.size()) || (part != 0 && part != 1))
        return;
    auto record = mm2::scratchProgram();
    int limited = 0;
    if (! programs[(size_t) index].toProgram (record, limited))
        return;
    const ProgramHistory::Gesture step (processor.history(), part, "Program " + programs[(size_t) index].name(),
                                        ProgramHistory::Kind::load);
    processor.loadProgram (part, record, false);
    if (limited > 0)
        processor.setStatus (mm2::adjustedNotice (limited));
}

void BankColumn::load()
{
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.chooseFile (false, "Load bank or program", {}, [column] (const juce::File& file) {
        if (column == nullptr || file.getFullPathName().isEmpty())
            return;
        std::vector<Library::BankProgram> found;
        const auto refusal = librarian::readBankFile (file, found);
        if (refusal.isNotEmpty())
        {
            column->setStatus (refusal);
            return;
        }
        auto& b = column->bank();
        const auto name = librarian::bankNameOf (file);
        if (b.programs.empty() && name.isNotEmpty())
            b.name = name;
        b.programs.insert (b.programs.end(), found.begin(), found.end());
        column->changed (true);
        const auto count = (int) found.size();
        column->setStatus ("Loaded " + juce::String (count) + (count == 1 ? " program into " : " programs into ") + b.name);
    });
}

void BankColumn::save()
{
    if (bank().programs.empty())
        return;
    const auto data = library().bankData (bankIndex, processor.firmware());
    const auto name = bank().name.isNotEmpty() ? bank().name : "bank-" + juce::String (bankIndex + 1);
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.chooseFile (true, "Save bank", inDocuments (name, librarian::bankSuffix), [column, data] (const juce::File& file) {
        if (column == nullptr || file.getFullPathName().isEmpty())
            return;
        const auto failure = librarian::writeWholeFile (file, data.getData(), data.getSize());
        if (failure.isNotEmpty())
            column->setStatus (failure);
    });
}

void BankColumn::saveProgram (int index)
{
    const auto& programs = bank().programs;
    if (! juce::isPositiveAndBelow (index, (int) programs.size()))
        return;
    const auto& stored = programs[(size_t) index];
    // The stored bytes as they came, converted only when the firmware asks for the other layout.
    const auto bytes = stored.fileBytes (processor.firmware());
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.chooseFile (true, "Save program", inDocuments (stored.name(), librarian::programSuffix),
                        [column, bytes] (const juce::File& file) {
                            if (column == nullptr || file.getFullPathName().isEmpty())
                                return;
                            const auto failure = librarian::writeWholeFile (file, bytes.data(), bytes.size());
                            if (failure.isNotEmpty())
                                column->setStatus (failure);
                        });
}

void BankColumn::clear()
{
    if (bank().programs.empty())
        return;
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.ask ("Clear bank", "Delete all programs of this bank?", [column] (int result) {
        if (column == nullptr || result != 0)
            return;
        auto& b = column->bank();
        b.programs.clear();
        b.anchor = -1;
        b.name = "Bank " + juce::String (column->bankIndex + 1);
        column->changed (true);
    });
}

void BankColumn::askToSend()
{
    // Only the programs shown go out: with a search on, that is what the user sees.
    const auto count = (int) shown.size();
    if (count == 0)
    {
        dialogs.inform (sendTitle, "Bank is empty, no presets to send.");
        return;
    }
    if (! processor.hasUsbOutput())
    {
        dialogs.warn (sendTitle, "Sending a bank needs the MicroMonsta 2 USB port (Setup).");
        return;
    }
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.ask (sendTitle,
                 "On MM2, open \"U03 Store Pgms\", select the first preset to overwrite and briefly hold \"Yes\".\n"
                 "Send all " + juce::String (count) + " presets of this bank?",
                 [column] (int result) {
                     if (column != nullptr && result == 0)
                         column->send();
                 });
}

void BankColumn::send()
{
    // Each program goes out as it is stored, converted only when the firmware asks for the other layout.
    auto dumps = library().bankDumps (bankIndex, processor.firmware());
    std::vector<std::vector<uint8_t>> shownDumps;
    shownDumps.reserve (shown.size());
    for (auto i : shown)
        if (juce::isPositiveAndBelow (i, (int) dumps.size()))
            shownDumps.push_back (std::move (dumps[(size_t) i]));
    processor.sendBank (shownDumps);
}
