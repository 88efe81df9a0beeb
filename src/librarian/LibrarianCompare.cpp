/*
 * Gathers the selected rows as copies of their dumps, opens an overlay over the whole page once
 * there are exactly two, and carries out what its buttons ask. Rows are taken bank by bank in
 * displayed order, which decides the first and second side. As each side owns its bytes, an open
 * comparison does not follow later changes of the banks.
 */
#include "LibrarianView.h"

#include "../synth/ProgramFile.h"

// The page's Compare: which two programs, and what the comparison's buttons do.

namespace
{
// Both numbers count from 1 for the user: bank 0, index 4 reads "BANK 1 005" and then the name.
juce::String rowLabel (const Library& lib, int bank, int index)
{
    return "BANK " + juce::String (bank + 1) + " " + juce::String (index + 1).paddedLeft ('0', 3) + " "
        + lib.banks[(size_t) bank].programs[(size_t) index].name();
}
} // namespace

void LibrarianView::compareSelected()
{
    auto& lib = host.library();
    std::vector<CompareOverlay::Side> sides;
    for (int b = 0; b < Library::numBanks; ++b)
    {
        const auto& programs = lib.banks[(size_t) b].programs;
        for (auto index : columns[(size_t) b]->shown)
        {
            const auto& p = programs[(size_t) index];
            if (p.selected == 0)
                continue;
            sides.push_back ({ rowLabel (lib, b, index), p.name(), { p.bytes(), p.bytes() + p.size() } });
        }
    }
    if (sides.size() == 1)
    {
        const auto part = host.part();
        const auto program = host.program (part);
        const auto dump = program.toSysEx (-1);
        sides.push_back ({ "PART " + juce::String (part == 0 ? "A" : "B") + " " + program.name.trimEnd(),
                           program.name.trimEnd(),
                           { dump.begin(), dump.end() } });
    }
    // A single selection has become two sides above, so this means that none or more than two rows
    // were selected.
    if (sides.size() != 2)
    {
        host.showStatus ("Compare: select two programs, or one to compare with the part shown");
        return;
    }

    // An overlay still open is deleted by this assignment, which also takes it off the page.
    compareOverlay = std::make_unique<CompareOverlay> (sides[0], sides[1]);
    compareOverlay->onClose = [this] {
        // The overlay is released after the click that closed it has finished.
        juce::MessageManager::callAsync ([page = juce::Component::SafePointer<LibrarianView> (this)] {
            // The page may be deleted before the queued call runs; the pointer then reads null.
            if (page != nullptr)
                page->closeComparison();
        });
    };
    compareOverlay->onSend = [this] (int side, int part) {
        if (compareOverlay == nullptr)
            return;
        const auto& s = compareOverlay->side (side);
        const auto stored = Library::BankProgram::fromDump (s.dump.data(), (int) s.dump.size());
        auto record = mm2::scratchProgram();
        int limited = 0;
        // A dump that does not decode leaves the part and the status line as they were.
        if (! stored.toProgram (record, limited))
            return;
        host.loadProgram (part, record, "Program " + s.name);
        host.showStatus (limited > 0 ? mm2::adjustedNotice (limited)
                                     : s.name + " sent to part " + (part == 0 ? "A" : "B"));
    };
    addAndMakeVisible (*compareOverlay);
    compareOverlay->setBounds (getLocalBounds());
    if (compareOverlay->isShowing())
        compareOverlay->grabKeyboardFocus(); // Escape closes it
}

void LibrarianView::closeComparison()
{
    compareOverlay.reset();
}
