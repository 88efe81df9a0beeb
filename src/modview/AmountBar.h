#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace mmod
{
/** A horizontal bar that shows and edits a route's amount, -99..+99, growing from its centre. */
class AmountBar final : public juce::Component,
                        public juce::SettableTooltipClient
{
public:
    AmountBar();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    /** Arrows change the amount by one, Page Up and Page Down by ten, Home and End go to -99 and +99;
        each press is one edit. */
    bool keyPressed (const juce::KeyPress&) override;
    /** A slider valued as shown: "+97". */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Called with every new amount. */
    std::function<void (int)> onChange;
    /** Called on press and release, so that a whole drag counts as one edit. */
    std::function<void()> onGestureStart, onGestureEnd;
    juce::Colour colour;
    int amount = 0;
    int dragStart = 0;

private:
    void change (int a);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmountBar)
};
} // namespace mmod
