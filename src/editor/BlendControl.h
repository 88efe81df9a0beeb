#pragma once

#include "../plugin/BlendDrag.h"
#include "../synth/Program.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KorvidProcessor;

/** The Program section's Blend: a slider that moves the shown part from its program towards a second one:
    the program as it was loaded (Compare's original), the other part, or a librarian program dropped on it.
    A drag is one undo step, taken on release; the next drag starts from what the last one left. */
class BlendControl final : public juce::Component,
                           public juce::DragAndDropTarget
{
public:
    enum class Source
    {
        original,
        otherPart,
        dropped
    };

    explicit BlendControl (KorvidProcessor& processor);

    Source source() const noexcept { return chosen; }
    /** `dropped` only once a program was dropped. */
    void setSource (Source s);
    /** Blends towards this program from now on (a librarian row dropped on the control). */
    void takeProgram (const mm2::Program& p);
    const mm2::Program& droppedProgram() const noexcept { return dropped; }

    /** One drag, as the slider makes it: press, moves to `t` (0..1), release. */
    void begin();
    void moveTo (double t);
    void end();
    bool dragging() const noexcept { return blending.active(); }

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    juce::Slider slider;
    juce::TextButton sourceButton;

private:
    mm2::Program target (int part) const;
    void showSource();

    KorvidProcessor& processor;
    BlendDrag blending;
    Source chosen = Source::original;
    mm2::Program dropped;
    bool hasDropped = false, dropHover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlendControl)
};
