#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** Takes the title of a section of its own block dragged onto it ("clip:<name>:<group>") and asks for that
    group to be copied onto the one it stands for; lit while such a drag hovers over it. Section titles and
    tabs both take these drops. */
class GroupDropTarget : public juce::DragAndDropTarget
{
public:
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    std::function<void (const juce::String& clipName, int from, int to)> onCopy;
    bool dropHover = false;

protected:
    /** The block's clipboard name (empty: takes no drops) and the group this target stands for. */
    virtual juce::String dropClipName() const = 0;
    virtual int dropGroup() const = 0;
    /** Shows the lit state as `dropHover` now says. */
    virtual void dropHoverChanged() = 0;

private:
    void setDropHover (bool lit);
};

/** The group a "clip:<name>:<group>" description carries when it names `clipName`, else -1. */
int draggedGroup (const juce::var& description, const juce::String& clipName);
} // namespace ui
