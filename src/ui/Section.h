#pragma once

#include "GroupDropTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** The titled panel of one synthesizer block. A click on its title opens the block's clipboard; the title of
    a tabbed block can be dragged onto another of its tabs to copy the shown group there. */
class Section final : public juce::Component,
                      public GroupDropTarget,
                      public juce::SettableTooltipClient
{
public:
    Section (const juce::String& title, const juce::String& clipName, bool largeTitle, bool draggable);

    /** The block colour a title stands for. */
    static juce::Colour accentFor (const juce::String& title);

    /** Height of the title bar: the band at the top where clicks and drags begin. */
    int titleHeight() const { return largeTitle ? 30 : 24; }

    /** What a dragged title carries: "clip:" + clip name + ":" + group. */
    juce::String dragDescription() const;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** A section with a clipboard is a Tab stop: Return or Space opens the clipboard, as a click on the
        title does. */
    bool keyPressed (const juce::KeyPress&) override;
    /** A group named after the title; one with a clipboard can be pressed. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::function<void (const juce::String& clipName, int group)> onOpenClipboard;

    const juce::Colour accent;
    const juce::String title, clipName;
    int groupIndex = 0;
    const bool largeTitle, draggable;
    bool dragStarted = false;
    bool pressedOnTitle = false;

private:
    juce::String dropClipName() const override { return clipName; }
    int dropGroup() const override { return groupIndex; }
    void dropHoverChanged() override { repaint(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Section)
};

/** The font of section titles, with its extra letter spacing. */
juce::Font sectionTitleFont (bool largeTitle);
} // namespace ui
