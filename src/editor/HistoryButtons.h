#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KorvidProcessor;

namespace ui
{
/** The header's undo and redo buttons for the shown part, and the keys that do the same. */
class HistoryButtons final : public juce::Component
{
public:
    explicit HistoryButtons (KorvidProcessor& processor);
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
    KorvidProcessor& processor;
    std::unique_ptr<juce::Button> undoArrow, redoArrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryButtons)
};
} // namespace ui
