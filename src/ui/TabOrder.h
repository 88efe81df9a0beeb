#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ui
{
/** The order the Tab key follows in a window or an overlay: reading order, container by container. The
    children of each component are read in lines, top to bottom, and each line left to right (a component
    joins a line when its top lies above the middle of the line's first one); every component that takes
    the keyboard is a stop, and the children of a stop follow it. A component marked with `skip` (a list
    row other than the current one) is left out with its children, so that a list is one stop. */
class TabOrder final : public juce::ComponentTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override;

    /** Leaves a component and its children out of the order, or takes it back. */
    static void skip (juce::Component& c, bool leaveOut);
    /** While `c` is shown, its siblings are out of the order: Tab stays inside an open overlay. */
    static void keepInside (juce::Component& c);

private:
    static juce::Component* step (juce::Component* current, int direction);
};
} // namespace ui
