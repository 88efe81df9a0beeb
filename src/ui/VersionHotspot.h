#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The clickable area over the header's subtitle; it draws nothing, the editor paints the text under it. */
class VersionHotspot final : public juce::Button
{
public:
    VersionHotspot() : juce::Button ("About") { setMouseCursor (juce::MouseCursor::PointingHandCursor); }

    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionHotspot)
};
} // namespace ui
