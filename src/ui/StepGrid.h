#pragma once

#include "Bound.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** A 16-step grid of the arpeggiator: one column per step, one row per step value; bound to the pattern
    length, which dims the steps beyond it. */
class StepGrid final : public juce::Component,
                       public Bound,
                       public juce::SettableTooltipClient
{
public:
    static constexpr int numSteps = 16;
    static constexpr int headerHeight = 14;
    static constexpr int labelWidth = 64;

    StepGrid (PartRows& partRows, const char* prefix, juce::StringArray rows, juce::Colour colour);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void refresh() override;

    /** Left and Right (Home, End) move the step in focus, Up and Down change its value. */
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    /** The step the keys change, and what a screen reader reads: "Step 3: Tie". */
    int focusedStep() const { return cursor; }
    juce::String focusedStepText() const;
    /** "Pattern steps", "Pattern step modifiers": what the grid sets. */
    juce::String gridLabel() const;

    /** Catalogue row of step s (0-based). */
    int stepRow (int s) const { return steps[s]; }

private:
    void apply (juce::Point<float> position);
    float stepWidth() const;
    float rowHeight() const;

    int steps[numSteps] {};
    juce::StringArray rows;
    juce::Colour colour;
    juce::String signature;
    int cursor = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepGrid)
};
} // namespace ui
