#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ui
{
/** JUCE's tooltip window for a component, there only while the pointer is over the component: the window
    looks at the pointer eight times a second, which an editor left untouched should not pay for. */
class HoverTooltips final : private juce::MouseListener
{
public:
    HoverTooltips (juce::Component& owner, int delayMs);
    ~HoverTooltips() override;

    /** The tooltip window while the pointer is over the owner, else null. */
    juce::TooltipWindow* window() const { return tips.get(); }

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::Component& owner;
    const int delayMs;
    std::unique_ptr<juce::TooltipWindow> tips;

    JUCE_DECLARE_NON_COPYABLE (HoverTooltips)
};
} // namespace ui
