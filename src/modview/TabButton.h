#pragma once

#include "../ui/PartRows.h"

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
    to copy a group onto its own, and, when it stands for a modulator, can be dragged onto a knob. */
class TabButton final : public juce::Component,
                        public juce::DragAndDropTarget,
                        public juce::SettableTooltipClient
{
public:
    TabButton (ui::PartRows& program, const juce::String& label, juce::Colour accent, int index, int modSource,
               std::vector<const char*> keys);

    /** True while the tab shows the modulation dot: not selected and one of its keys is modulated. */
    bool showsModulationDot() const;
    /** Repaints when the dot has come or gone since the last paint; the routes can change anywhere. */
    void refreshDot();
    /** The tag a dragged modulator tab shows under the pointer. */
    juce::Image dragImage() const;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** Return or Space shows the tab's page. */
    bool keyPressed (const juce::KeyPress&) override;
    /** A button named after its page ("Oscillator 2") that says whether that page is shown. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::String accessibleTitle() const;

    std::function<void (int index)> onSelect;
    std::function<void (const juce::String& clipName, int from, int to)> onCopy;

    juce::String clipName;
    bool selected = false;
    SourceHighlighter* overlay = nullptr;
    ui::PartRows& program;
    const juce::String label;
    const juce::Colour accent;
    const int index;
    const int modSource;
    const std::vector<const char*> keys;
    bool dragStarted = false;
    bool dropHover = false;

private:
    bool paintedDot = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabButton)
};
} // namespace ui
