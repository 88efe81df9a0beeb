/*
 * Carries out the bank column's commands: loading and saving banks, saving single programs,
 * clearing, sending to the synthesizer and copying a program to a part. File choosers, menus and
 * questions answer through callbacks, which hold a SafePointer and give up if the column has gone
 * meanwhile. Data to be written is prepared before the chooser opens and captured by value.
 * Changes to a bank end in changed (true), which saves the banks and notifies listeners, and
 * results or failures are reported through setStatus.
 */
#include "BankColumn.h"

#include "../synth/ProgramFile.h"
#include "../synth/ProgramText.h"
#include "../store/BankFiles.h"
#include "../store/RecentFolders.h"

namespace
{
const juce::String sendTitle { "Send bank" };
using FileKind = RecentFolders::FileKind;

/** Where a save chooser starts: the named file in the last folder used for this kind of file. */
juce::File initialFile (Library& library, FileKind kind, const juce::String& name, const juce::String& suffix)
{
    // The name may hold characters a file system refuses, so it is cleaned before the suffix is
    // added.
    return RecentFolders (library).folderFor (kind).getChildFile (legalFileName (name) + suffix);
}
} // namespace

// Loads a stored program into part 0 or 1. Any other part, an index outside the bank or a program
// that cannot be converted ends the call with nothing loaded.
void BankColumn::toPart (int index, int part)
{
    const auto& programs = bank().programs;
    if (! juce::isPositiveAndBelow (index, (int) programs.size()) || (part != 0 && part != 1))
        return;
    auto record = mm2::scratchProgram();
    int limited = 0;
    if (! programs[(size_t) index].toProgram (record, limited))
        return;
    host.loadProgram (part, record, "Program " + programs[(size_t) index].name());
    // Shown after the load, so that the notice about adjusted values is the last status set here.
    if (limited > 0)
        host.showStatus (mm2::adjustedNotice (programs[(size_t) index].bytes(), programs[(size_t) index].size()));
}

// Appends the programs of a chosen file to the bank; those already there stay in front. The bank
// is touched only once the whole file has been read without a refusal.
void BankColumn::load()
{
    juce::Component::SafePointer<BankColumn> column (this);
    const auto start = RecentFolders (library()).folderFor (FileKind::bank);
    dialogs.chooseFile (false, "Load bank or program", start, [column] (const juce::File& file) {
        // An empty path means the chooser was cancelled.
        if (column == nullptr || file.getFullPathName().isEmpty())
            return;
        std::vector<Library::BankProgram> found;
        // Counts programs left out of an otherwise readable file. That is separate from the
        // refusal text, which rejects the file as a whole.
        int refused = 0;
        const auto refusal = librarian::readBankFile (file, found, &refused);
        if (refusal.isNotEmpty())
        {
            column->setStatus (refusal);
            return;
        }
        RecentFolders (column->library()).remember (FileKind::bank, file);
        auto& b = column->bank();
        const auto name = librarian::bankNameOf (file);
        // The file names the bank only when it was empty, so adding programs to a filled bank
        // keeps the user's name. This has to be tested before the insert below.
        if (b.programs.empty() && name.isNotEmpty())
            b.name = name;
        b.programs.insert (b.programs.end(), found.begin(), found.end());
        column->changed (true);
        const auto count = (int) found.size();
        column->setStatus ("Loaded " + juce::String (count) + (count == 1 ? " program into " : " programs into ")
                           + b.name + (refused > 0 ? "; " + mm2::refusedNotice (refused) : juce::String()));
    });
}

// Saves the bank in the layout of one firmware. If no convertible program is of the other layout,
// it goes straight to the file chooser; otherwise a menu first asks which firmware to write for.
void BankColumn::save()
{
    const auto& programs = bank().programs;
    if (programs.empty())
        return;

    juce::Component::SafePointer<BankColumn> column (this);
    // Holds only the safe pointer and takes the firmware as argument. That lets the menu callback
    // keep a copy and call it after save() has returned, when the local programs reference is
    // gone.
    const auto saveFor = [column] (int firmware) {
        if (column == nullptr)
            return;
        int skipped = 0;
        // The bytes are fixed before the chooser opens, so edits made while it is open do not
        // reach the file, and the count and notice still describe what is written.
        const auto data = column->library().bankData (column->bankIndex, firmware, &skipped);
        const auto notice = skipped > 0 ? Library::skippedNotice (skipped, firmware) : juce::String();
        if (data.isEmpty())
        {
            column->setStatus (notice);
            return;
        }
        // Reports what the file really holds: 20 programs with 2 skipped are announced as 18.
        const auto count = (int) column->bank().programs.size() - skipped;
        const auto& named = column->bank().name;
        // An unnamed bank still needs a file name; bankIndex 2 gives bank-3, matching the number
        // shown to the user.
        const auto name = named.isNotEmpty() ? named : "bank-" + juce::String (column->bankIndex + 1);
        column->dialogs.chooseFile (
            true, "Save bank", initialFile (column->library(), FileKind::bank, name, librarian::bankSuffix),
            [column, data, notice, count, firmware] (const juce::File& file) {
                if (column == nullptr || file.getFullPathName().isEmpty())
                    return;
                const auto failure = librarian::writeWholeFile (file, data.getData(), data.getSize());
                if (failure.isNotEmpty())
                {
                    column->setStatus (failure);
                    return;
                }
                // The folder is remembered only after a successful write, so a failed attempt does
                // not change where the next chooser starts.
                RecentFolders (column->library()).remember (FileKind::bank, file);
                auto text = "Saved " + juce::String (count) + (count == 1 ? " program" : " programs") + " for firmware "
                    + juce::String (firmware) + " to " + file.getFullPathName();
                if (notice.isNotEmpty())
                    text << "; " << notice;
                column->setStatus (text);
            });
    };

    const auto firmware = host.firmware();
    // There are two layouts, 2 and 3. With the host at firmware 3, other is 2 and the loop below
    // counts the programs stored for firmware 2.
    const auto other = firmware == 2 ? 3 : 2;
    int ofOther = 0;
    // Only programs that can be written in one layout or the other make the question worth asking; a damaged
    // one is skipped whatever the answer, and the save says so.
    for (const auto& p : programs)
        if (p.isFirmware2() == (other == 2) && ! (p.fileBytes (firmware).empty() && p.fileBytes (other).empty()))
            ++ofOther;
    if (ofOther == 0)
    {
        saveFor (firmware);
        return;
    }

    // Programs of the other layout would change form without a word: the user decides which one is written.
    juce::PopupMenu menu;
    menu.addSectionHeader ("Bank " + juce::String (bankIndex + 1) + " holds " + juce::String (ofOther) + " firmware-"
                           + juce::String (other) + (ofOther == 1 ? " program" : " programs")
                           + ". Save them for firmware " + juce::String (firmware)
                           + ", as SETUP says, or keep firmware " + juce::String (other) + "?");
    // Item ids are the firmware numbers themselves, which lets the callback pass the choice
    // straight to saveFor.
    menu.addItem (firmware, "Save for firmware " + juce::String (firmware));
    menu.addItem (other, "Keep firmware " + juce::String (other));
    dialogs.showMenu (menu, saveButton, [saveFor] (int chosen) {
        // Closing the menu without a choice gives 0, which saves nothing.
        if (chosen == 2 || chosen == 3)
            saveFor (chosen);
    });
}

// Writes one program to a file of its own. If it has no form for the host's firmware, only the
// status changes and no chooser appears.
void BankColumn::saveProgram (int index)
{
    const auto& programs = bank().programs;
    if (! juce::isPositiveAndBelow (index, (int) programs.size()))
        return;
    const auto& stored = programs[(size_t) index];
    // The stored bytes as they came, converted only when the firmware asks for the other layout.
    const auto bytes = stored.fileBytes (host.firmware());
    if (bytes.empty())
    {
        setStatus (Library::skippedNotice (1, host.firmware()));
        return;
    }
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.chooseFile (true, "Save program",
                        initialFile (library(), FileKind::program, stored.name(), librarian::programSuffix),
                        [column, bytes] (const juce::File& file) {
                            if (column == nullptr || file.getFullPathName().isEmpty())
                                return;
                            const auto failure = librarian::writeWholeFile (file, bytes.data(), bytes.size());
                            if (failure.isNotEmpty())
                                column->setStatus (failure);
                            else
                                RecentFolders (column->library()).remember (FileKind::program, file);
                        });
}

// Same path as saveProgram, except that the bytes are turned into text before the chooser opens; a
// failed conversion gets the same notice as a program that cannot be written.
void BankColumn::saveProgramText (int index)
{
    const auto& programs = bank().programs;
    if (! juce::isPositiveAndBelow (index, (int) programs.size()))
        return;
    const auto& stored = programs[(size_t) index];
    const auto bytes = stored.fileBytes (host.firmware());
    juce::String text, error;
    if (bytes.empty() || ! mm2::dumpToText (bytes.data(), (int) bytes.size(), text, error))
    {
        setStatus (Library::skippedNotice (1, host.firmware()));
        return;
    }
    juce::Component::SafePointer<BankColumn> column (this);
    dialogs.chooseFile (
        true, "Save program as text", initialFile (library(), FileKind::program, stored.name(), mm2::programTextSuffix),
        [column, text] (const juce::File& file) {
            if (column == nullptr || file.getFullPathName().isEmpty())
                return;
            // The length is counted in UTF-8 bytes and not in characters, as the two differ for
            // text outside ASCII.
            const auto failure = librarian::writeWholeFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
            if (failure.isNotEmpty())
                column->setStatus (failure);
            else
                RecentFolders (column->library()).remember (FileKind::program, file);
        });
}

void BankColumn::clear()
{
    if (bank().programs.empty())
        return;
    juce::Component::SafePointer<BankColumn> column (this);
    const auto clearBank = [column] (ui::Answer answer) {
        if (column == nullptr || answer != ui::Answer::ok)
            return;
        auto& b = column->bank();
        b.programs.clear();
        // The anchor indexes into programs, so it must not survive the clearing; -1 stands for
        // none.
        b.anchor = -1;
        b.name = "Bank " + juce::String (column->bankIndex + 1);
        column->changed (true);
    };
    // Clearing cannot be taken back from here: the box warns.
    dialogs.ask (juce::MessageBoxIconType::WarningIcon, "Clear bank", "Delete all programs of this bank?", clearBank);
}

// Checks for something to send, then for an open USB port, and only then asks. Nothing is sent
// until the answer is ok.
void BankColumn::askToSend()
{
    // Only the programs shown go out: with a search on, that is what the user sees.
    const auto count = (int) shown.size();
    if (count == 0)
    {
        dialogs.inform (sendTitle, "Bank is empty, no presets to send.");
        return;
    }
    if (! host.hasUsbOutput())
    {
        // The header says it too, so that nothing looks sent once the box is gone.
        setStatus ("Bank not sent. No USB port open: choose one in SETUP");
        dialogs.warn (sendTitle, "Sending a bank needs the MicroMonsta 2 USB port (Setup).");
        return;
    }
    juce::Component::SafePointer<BankColumn> column (this);
    // Another bank still on its way would be cut off: the user decides.
    const auto running = host.bankProgress();
    // The extra sentence is empty when no transfer is running, so the same question text serves
    // both cases.
    const auto replacing = running.active()
        ? "A bank is still being sent (" + running.countText() + "). Stop it and send this bank instead?\n"
        : juce::String();
    dialogs.ask (juce::MessageBoxIconType::QuestionIcon, sendTitle,
                 replacing
                     + "On MM2, open \"U03 Store Pgms\", select the first preset to overwrite and briefly hold "
                       "\"Yes\".\nSend all "
                     + juce::String (count) + " presets of this bank?",
                 [column] (ui::Answer answer) {
                     if (column != nullptr && answer == ui::Answer::ok)
                         column->send();
                 });
}

void BankColumn::send()
{
    // Each program goes out as it is stored, converted only when the firmware asks for the other layout;
    // one that cannot be converted is left out rather than sent in a layout the synthesizer cannot take.
    // With a search on, only the programs shown go.
    const auto firmware = host.firmware();
    // Every shown program with a valid index ends up either in dumps or in this count: 5 shown
    // with 2 that cannot be converted give 3 dumps and skipped 2. Both go to the host.
    int skipped = 0;
    std::vector<std::vector<uint8_t>> dumps;
    dumps.reserve (shown.size());
    const auto& programs = bank().programs;
    for (auto i : shown)
    {
        // shown holds indices into programs; one that no longer fits is passed over without being
        // counted as skipped.
        if (! juce::isPositiveAndBelow (i, (int) programs.size()))
            continue;
        auto dump = programs[(size_t) i].fileBytes (firmware);
        if (dump.empty())
            ++skipped;
        else
            dumps.push_back (std::move (dump));
    }
    if (dumps.empty() && skipped > 0)
    {
        setStatus ("Nothing sent; " + Library::skippedNotice (skipped, firmware));
        return;
    }
    // The dumps are moved over, so the host gets its own data and later edits to the bank do not
    // affect it.
    host.sendBank (std::move (dumps), skipped, bankIndex);
}
