/*
 * Runs the Blend slider, the button that picks what it blends towards, and the dropping of
 * librarian programs. Slider callbacks go through begin(), moveTo() and end() to the BlendDrag,
 * which holds whether a drag is active. A drop is decoded by draggedProgram() and kept by
 * takeProgram(), which also makes it the chosen source. target() turns the chosen source into a
 * program when a drag begins.
 */
#include "BlendControl.h"

#include "../plugin/PluginProcessor.h"
#include "../ui/Palette.h"

namespace
{
const juce::String dragPrefix { "prog:" };

/** The first selected program of the bank a librarian drag comes from. */
bool draggedProgram (Library& library, const juce::var& description, mm2::Program& into)
{
    // Accepts the prefix followed by one or two digits: "prog:3" names bank index 3, while
    // "prog:", "prog:x1" and "prog:123" are refused before the number is read. The range check
    // below then drops numbers that name no bank.
    const auto text = description.toString();
    const auto number = text.substring (dragPrefix.length());
    if (! text.startsWith (dragPrefix) || number.isEmpty() || number.length() > 2
        || ! number.containsOnly ("0123456789"))
        return false;
    const auto bank = number.getIntValue();
    if (! juce::isPositiveAndBelow (bank, Library::numBanks))
        return false;
    for (const auto& program : library.banks[(size_t) bank].programs)
        if (program.selected != 0)
        {
            // Decoded into a local record, so the caller's program stays untouched when
            // toProgram() fails. A failure ends the search; later selected programs are not tried.
            auto record = mm2::scratchProgram();
            int limited = 0;
            if (! program.toProgram (record, limited))
                return false;
            into = record;
            return true;
        }
    return false;
}
} // namespace

BlendControl::BlendControl (KorvidProcessor& p) : processor (p), blending (p)
{
    setTitle ("Blend");
    slider.setTitle ("Blend");
    slider.setSliderStyle (juce::Slider::LinearBar);
    slider.setRange (0.0, 100.0, 1.0);
    slider.setTextValueSuffix (" %");
    // A drag or the arrow keys move it; a typed value would be one jump, not a blend to listen through.
    slider.setTextBoxIsEditable (false);
    slider.setTooltip ("Blend: drag to move this part towards the program named on the right");
    slider.onDragStart = [this] { begin(); };
    // The slider counts in percent and moveTo() in fractions, so 25 becomes 0.25.
    slider.onValueChange = [this] { moveTo (slider.getValue() / 100.0); };
    slider.onDragEnd = [this] { end(); };
    addAndMakeVisible (slider);

    sourceButton.setTooltip ("What Blend moves towards: the program as it was loaded, the other part, or a "
                             "librarian program dropped here. Click to switch");
    sourceButton.onClick = [this] {
        // Each click steps from original to the other part, then to the dropped program if there
        // is one, and back to original.
        setSource (chosen == Source::original
                       ? Source::otherPart
                       : (chosen == Source::otherPart && hasDropped ? Source::dropped : Source::original));
    };
    addAndMakeVisible (sourceButton);
    showSource();
}

void BlendControl::setSource (Source s)
{
    // Without a dropped program the choice falls back to original, so target() never hands out the
    // empty initial one.
    chosen = s == Source::dropped && ! hasDropped ? Source::original : s;
    showSource();
}

void BlendControl::takeProgram (const mm2::Program& p)
{
    dropped = p;
    hasDropped = true;
    setSource (Source::dropped);
}

void BlendControl::showSource()
{
    switch (chosen)
    {
        case Source::original:
            sourceButton.setButtonText ("Original");
            break;
        case Source::otherPart:
            sourceButton.setButtonText ("Other part");
            break;
        case Source::dropped:
            sourceButton.setButtonText (dropped.name.trim().isEmpty() ? juce::String ("Dropped") : dropped.name.trim());
            break;
    }
}

mm2::Program BlendControl::target (int part) const
{
    switch (chosen)
    {
        case Source::otherPart:
            // Parts are numbered 0 and 1, so this is the one not shown.
            return processor.program (1 - part);
        case Source::dropped:
            return dropped;
        case Source::original:
            break;
    }
    return processor.history().reference (part);
}

void BlendControl::begin()
{
    // A second press during a drag changes nothing. The target is fetched just once per drag, so a
    // source switched meanwhile counts from the next one.
    if (blending.active())
        return;
    const auto part = processor.part();
    blending.begin (part, target (part));
}

void BlendControl::moveTo (double t)
{
    // A value set without a press (typed, or the keyboard) is a drag of its own.
    const auto alone = ! blending.active();
    if (alone)
    {
        // A lone move to zero would start and end a blend that goes nowhere.
        if (t <= 0.0)
            return;
        begin();
    }
    blending.moveTo ((float) t);
    // Closing at once puts the slider back to 0, so an arrow key step from 0 to 1 % runs a whole
    // drag with t = 0.01, and the next step does the same again.
    if (alone)
        end();
}

void BlendControl::end()
{
    if (! blending.active())
        return;
    blending.end();
    // The next drag starts from what this one left.
    slider.setValue (0.0, juce::dontSendNotification);
}

bool BlendControl::isInterestedInDragSource (const SourceDetails& details)
{
    // Checks the prefix alone; the bank and its selection are looked at on the drop, which may
    // therefore bring nothing.
    return details.description.toString().startsWith (dragPrefix);
}

void BlendControl::itemDragEnter (const SourceDetails&)
{
    dropHover = true;
    repaint();
}

void BlendControl::itemDragExit (const SourceDetails&)
{
    dropHover = false;
    repaint();
}

void BlendControl::itemDropped (const SourceDetails& details)
{
    // Cleared before the drop is decoded, so the frame also goes when no program comes of it.
    dropHover = false;
    repaint();
    mm2::Program p;
    if (draggedProgram (processor.library(), details.description, p))
        takeProgram (p);
}

void BlendControl::resized()
{
    auto r = getLocalBounds();
    // The top 18 pixels hold the button and the title that paint() draws in the same strip.
    auto top = r.removeFromTop (18);
    sourceButton.setBounds (top.removeFromRight (96));
    r.removeFromTop (2);
    slider.setBounds (r);
}

void BlendControl::paint (juce::Graphics& g)
{
    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (13.0f, true));
    g.drawText ("BLEND", getLocalBounds().removeFromTop (18), juce::Justification::centredLeft, false);
}

void BlendControl::paintOverChildren (juce::Graphics& g)
{
    if (! dropHover)
        return;
    // Drawn over the children, as the slider would cover a frame drawn in paint().
    g.setColour (ui::Palette::partA);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 4.0f, 2.0f);
}
