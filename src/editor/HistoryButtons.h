#pragma once

#include "../plugin/ProgramHistory.h"
#include "../ui/PartRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The header's undo and redo buttons for the shown part, and the keys that do the same. */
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

private:
    const ui::PartRows& program;
    ProgramHistory& history;
    std::unique_ptr<juce::Button> undoArrow, redoArrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryButtons)
};
} // namespace ui
