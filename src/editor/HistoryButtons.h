#pragma once

#include "../plugin/ProgramHistory.h"
#include "../store/Library.h"
#include "../ui/PartRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ui
{
/** The header's undo and redo buttons for the shown part, and the keys that do the same. While the
    librarian page is shown they take back and do again the last change of the banks instead, as the
    page's own keys do. */
class HistoryButtons final : public juce::Component
{
public:
    /** `program` says which part is shown; `history` holds both parts' steps. */
    HistoryButtons (const ui::PartRows& program, ProgramHistory& history);
    ~HistoryButtons() override;

    void resized() override;

    /** Follows the shown part's history: enablement and the tooltips that name the steps. */
    void refresh();

    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (Cmd on macOS); true when the key was one of them. */
    bool keyPressed (const juce::KeyPress& key) override;

    void undo();
    void redo();

    juce::Button& undoButton() { return *undoArrow; }
    juce::Button& redoButton() { return *redoArrow; }

    /** Called after an undo or redo changed the part. */
    std::function<void()> onChange;

    /** The banks, and whether their page is shown now; without them the arrows always act on the part. */
    Library* banks = nullptr;
    std::function<bool()> banksShown;
    /** Told what an undo or redo of the banks did (or why it could not). */
    std::function<void (const juce::String& outcome)> onBankStep;
    /** Refreshes the arrows when the page or what the banks' history can do changed; cheap at rest. */
    void followBanks();

private:
    bool onBanks() const { return banks != nullptr && banksShown != nullptr && banksShown(); }
    /** Undo (`back`) or redo, of the banks or of the part shown. */
    void takeStep (bool back);
    /** The page shown and whether the banks' history could undo and redo, at the last refresh. */
    std::array<bool, 3> followedBanks {};

    const ui::PartRows& program;
    ProgramHistory& history;
    std::unique_ptr<juce::Button> undoArrow, redoArrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryButtons)
};
} // namespace ui
