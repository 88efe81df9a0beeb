#include "Snapshot.h"

#include "editor/PluginEditor.h"
#include "librarian/LibrarianView.h"
#include "plugin/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The librarian page at work, after the page in use is drawn: a search, the duplicates filter, a
// comparison and a bank on its way to the synthesizer. Each starts from the page as that picture left it.

namespace
{
bool writeShot (KorvidEditor& editor, const juce::File& stem, const char* name, juce::StringArray& written,
                juce::String& error)
{
    const auto file = stem.getSiblingFile (stem.getFileName() + "-" + name + ".png");
    file.deleteFile();
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    written.add (file.getFullPathName());
    return true;
}

void clearSelections (Library& library)
{
    for (auto& bank : library.banks)
    {
        for (auto& p : bank.programs)
            p.selected = 0;
        bank.anchor = -1;
    }
}
} // namespace

bool writeLibrarianShots (KorvidEditor& editor, const juce::File& stem, juce::StringArray& written, juce::String& error)
{
    auto& view = dynamic_cast<LibrarianView&> (*editor.librarian);
    auto& library = editor.processor.library();
    editor.showLibrarian (true);
    for (int b = 0; b < Library::numBanks; ++b)
        view.column (b).dropIndex = -1;

    // A search typed: every bank shows the programs whose name holds it.
    view.findBar.searchField.setText ("bass", juce::dontSendNotification);
    view.findBar.update(); // what the field's change message does
    if (! writeShot (editor, stem, "find", written, error))
        return false;
    view.findBar.clear();

    // The duplicates filter: bank 1 holds copies of bank 2's first programs.
    view.findBar.duplicatesButton.setToggleState (true, juce::dontSendNotification);
    view.findBar.update();
    if (! writeShot (editor, stem, "duplicates", written, error))
        return false;
    view.findBar.clear();

    // Two programs of the second bank compared: the recorded "RashBee3" and "RashBee4" when it has them.
    clearSelections (library);
    auto& second = library.banks[1].programs;
    const auto pick = second.size() > 108 ? std::pair<size_t, size_t> (107, 108) : std::pair<size_t, size_t> (0, 1);
    if (second.size() > pick.second)
    {
        second[pick.first].selected = 1;
        second[pick.second].selected = 1;
    }
    view.compareSelected();
    const bool compared = view.comparison() != nullptr && writeShot (editor, stem, "compare", written, error);
    view.closeComparison();
    clearSelections (library);
    if (! compared)
    {
        if (error.isEmpty())
            error = "the comparison did not open";
        return false;
    }

    // The second bank on its way, 23 programs out: the bank goes to the host's MIDI output here.
    std::vector<std::vector<uint8_t>> dumps;
    for (const auto& p : second)
        dumps.push_back (p.fileBytes (3));
    editor.processor.sendBank (std::move (dumps), 0, 1);
    for (int i = 1; i < 23; ++i)
        editor.processor.link().timerCallback();
    view.sendProgress.update();
    editor.updateStatus();
    const bool sending = writeShot (editor, stem, "sending", written, error);
    editor.processor.link().cancelBank();
    view.sendProgress.update();
    return sending;
}
