#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** A page button that a drag can open: while a drag whose description starts with `prefix` hovers over it,
    `onDragHover` runs once (it shows the page, so the drag can go on to a target there). */
class SpringButton final : public juce::TextButton,
                           public juce::DragAndDropTarget
{
public:
    SpringButton (const juce::String& label, const juce::String& prefix) : juce::TextButton (label), accepted (prefix)
    {}

    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return details.description.toString().startsWith (accepted);
    }
    void itemDragEnter (const SourceDetails&) override
    {
        if (onDragHover != nullptr)
            onDragHover();
    }
    void itemDropped (const SourceDetails&) override {}

    std::function<void()> onDragHover;

private:
    const juce::String accepted;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpringButton)
};
} // namespace ui
