#pragma once

#include "GroupDropTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace ui
{
/** What highlights the routes of one modulation source while the pointer rests on its tab (the ring
    overlay does). */
class SourceHighlighter
{
public:
    virtual ~SourceHighlighter() = default;
    /** The source highlighted now, or -1. */
    virtual int highlightedSource() const = 0;
    /** Highlights the routes of a source; -1 clears the highlight. Repaints itself. */
    virtual void highlightSource (int source) = 0;
};

/** One tab of a tabbed section: shows its page on a click, takes a dragged section title of its own block
    to copy a group onto its own, shows a dot while `modulated` says so, and, when it stands for a modulation
    source and has a `dragDescription`, can be dragged out (onto a knob). What is modulated and what a drag
    carries belong to the modulation view, which sets them. */
class TabButton final : public juce::Component,
                        public GroupDropTarget,
                        public juce::SettableTooltipClient
{
public:
    /** `modSource` is the modulation source the tab stands for, -1 for none. */
    TabButton (const juce::String& label, juce::Colour accent, int index, int modSource = -1);

    /** True while the tab shows the modulation dot: not selected and `modulated` says so. */
    bool showsModulationDot() const;
    /** Repaints when the dot has come or gone since the last paint; the routes can change anywhere. */
    void refreshDot();
    /** The tag a dragged tab shows beside the pointer. */
    juce::Image dragImage() const { return dragTag != nullptr ? dragTag() : juce::Image(); }

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Return or Space shows the tab's page. */
    bool keyPressed (const juce::KeyPress&) override;
    /** A button named after its page ("Oscillator 2") that says whether that page is shown. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::String accessibleTitle() const;

    std::function<void (int index)> onSelect;
    /** Whether something on the tab's page is modulated; none: never. */
    std::function<bool()> modulated;
    /** What a drag out of the tab carries (empty: the tab is not dragged), and the tag it shows. */
    juce::String dragDescription;
    std::function<juce::Image()> dragTag;

    juce::String clipName;
    bool selected = false;
    SourceHighlighter* overlay = nullptr;
    const juce::String label;
    const juce::Colour accent;
    const int index;
    const int modSource;
    bool dragStarted = false;

private:
    juce::String dropClipName() const override { return clipName; }
    int dropGroup() const override { return index; }
    void dropHoverChanged() override { repaint(); }

    bool paintedDot = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabButton)
};
} // namespace ui
