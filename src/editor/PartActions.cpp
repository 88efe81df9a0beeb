#include "PluginEditor.h"

#include "../plugin/PluginProcessor.h"

void KorvidEditor::showPartsMenu()
{
    juce::PopupMenu menu;
    menu.addItem (copyAToB, "Copy A to B");
    menu.addItem (copyBToA, "Copy B to A");
    menu.addItem (swapParts, "Swap A and B");
    juce::Component::SafePointer<KorvidEditor> editor (this);
    dialogs.showMenu (menu, partsButton, [editor] (int item) {
        if (editor != nullptr && item > 0)
            editor->copyParts (item);
    });
}

void KorvidEditor::copyParts (int item)
{
    if (item != copyAToB && item != copyBToA && item != swapParts)
        return;
    const mm2::Program programs[] = { processor.program (0), processor.program (1) };
    const auto title = item == copyAToB
        ? juce::String ("Copy A to B")
        : (item == copyBToA ? juce::String ("Copy B to A") : juce::String ("Swap A and B"));
    for (int to = 0; to < 2; ++to)
    {
        const auto changes = item == swapParts || (item == copyAToB) == (to == 1);
        if (! changes)
            continue;
        // Each part changed takes its own step, so undo in either part takes back only that part; what a
        // part received is what its Compare goes back to, as for any program loaded into it.
        const ProgramHistory::Gesture step (processor.history(), to, title, ProgramHistory::Kind::load);
        processor.loadProgram (to, programs[1 - to], false);
    }
    afterHistoryChange();
}
