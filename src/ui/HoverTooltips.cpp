#include "HoverTooltips.h"

namespace ui
{
HoverTooltips::HoverTooltips (juce::Component& o, int delay) : owner (o), delayMs (delay)
{
    owner.addMouseListener (this, true);
}

HoverTooltips::~HoverTooltips()
{
    owner.removeMouseListener (this);
}

void HoverTooltips::mouseEnter (const juce::MouseEvent&)
{
    if (tips == nullptr)
        tips = std::make_unique<juce::TooltipWindow> (&owner, delayMs);
}

void HoverTooltips::mouseExit (const juce::MouseEvent& e)
{
    // Moving from one child to the next leaves one of them, not the owner.
    if (! owner.getScreenBounds().contains (e.getScreenPosition()))
        tips.reset();
}
} // namespace ui
