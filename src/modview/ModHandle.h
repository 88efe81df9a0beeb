#pragma once

#include "../ui/TabButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace mmod
{
/** A modulator tag of the routes view: dragged onto a knob it adds a route from its source; hovered, it
    highlights that source's rings. */
class ModHandle final : public juce::Component,
                        public juce::SettableTooltipClient
{
public:
    ModHandle (int source, const juce::String& label);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Return or Space: the keyboard's way to drag the tag, a menu of the knobs it can modulate. */
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    /** Called by Return, Space and a screen reader's press. */
    std::function<void()> onPress;

    /** The tag shown under the pointer while it is dragged: the full source name. */
    juce::Image dragImage() const;

    ui::SourceHighlighter* overlay = nullptr;
    const int source;
    const juce::String label;
    bool hover = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModHandle)
};
} // namespace mmod
