/*
 * Connects section tabs to the modulation matrix by giving them callbacks, so a tab asks for its
 * dot and drag tag when it needs them. The routes are read afresh at each call, while the
 * destinations are worked out once, when the tab is bound.
 */
#include "TabModulation.h"

#include "Routing.h"
#include "../ui/Palette.h"

namespace mmod
{
juce::Image sourceTag (int source)
{
    const auto text = sourceName (source);
    const auto f = ui::font (14.0f, true);
    juce::Image image (juce::Image::ARGB, (int) std::ceil (f.getStringWidthFloat (text)) + 20, 24, true);
    juce::Graphics g (image);
    g.setColour (sourceColour (source).withAlpha ((juce::uint8) 0xEB));
    g.fillRoundedRectangle (image.getBounds().toFloat(), 6.0f);
    g.setColour (juce::Colours::black);
    g.setFont (f);
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    return image;
}

void bindTab (ui::TabButton& tab, const ui::PartRows& program, const std::vector<const char*>& keys)
{
    std::vector<int> dests;
    for (const auto* key : keys)
        if (const auto dest = destForKey (key); dest >= 0)
            dests.push_back (dest);
    // Without a single known destination the callback is left as it was. The program is captured
    // by reference and must outlive the tab's use of it; the destinations are copied.
    if (! dests.empty())
        tab.modulated = [&program, dests] {
            for (const auto& r : routes (program, program.part()))
                if (std::find (dests.begin(), dests.end(), r.dest) != dests.end())
                    return true;
            return false;
        };
    if (tab.modSource >= 0)
    {
        tab.dragDescription = dragPrefix + juce::String (tab.modSource);
        tab.dragTag = [source = tab.modSource] { return sourceTag (source); };
    }
}
} // namespace mmod
