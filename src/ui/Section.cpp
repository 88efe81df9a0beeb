/*
 * Paints a titled panel in the colour its title stands for and turns mouse gestures on the title
 * bar into either a click or a drag. mouseDown records whether the press began on the title,
 * mouseDrag may turn that press into a drag, and mouseUp opens the clipboard if no drag came of
 * it. pressedOnTitle and dragStarted carry the gesture between the three. A section without a clip
 * name shows no clipboard icon and ignores both gestures.
 */
#include "Section.h"

#include "DragSnapshot.h"
#include "Access.h"
#include "Palette.h"

namespace ui
{
namespace
{
struct TitleAccent
{
    enum class Match
    {
        prefix,
        exact
    };
    Match match;
    const char* text;
    const juce::Colour& colour;
};

// Tested in order; anything else takes the voice colour.
const TitleAccent titleAccents[] = {
    { TitleAccent::Match::prefix, "Oscillator", Palette::blockOsc },
    { TitleAccent::Match::prefix, "Filter", Palette::blockFilter },
    { TitleAccent::Match::exact, "Effects", Palette::blockFx },
    { TitleAccent::Match::exact, "Delay", Palette::blockFx },
    { TitleAccent::Match::exact, "Reverb", Palette::blockFx },
    { TitleAccent::Match::prefix, "Envelope", Palette::blockEnv },
    { TitleAccent::Match::prefix, "LFO", Palette::blockLfo },
    { TitleAccent::Match::exact, "Operators", Palette::blockOps },
    { TitleAccent::Match::prefix, "Modulation", Palette::blockMatrix },
    { TitleAccent::Match::exact, "Arpeggiator", Palette::blockArp },
};

// Pixels the mouse must travel before a press becomes a drag, so a slightly shaky click still
// opens the clipboard.
constexpr int dragThreshold = 4;
} // namespace

juce::Font sectionTitleFont (bool largeTitle)
{
    auto f = font (largeTitle ? 16.5f : 15.0f, true);
    f.setExtraKerningFactor (0.08f);
    return f;
}

Section::Section (const juce::String& t, const juce::String& clip, bool large, bool canDrag)
    : accent (accentFor (t)), title (t), clipName (clip), largeTitle (large), draggable (canDrag)
{
    // The controls inside are named after it.
    setTitle (t);
    if (clipName.isNotEmpty())
        access::makeTabStop (*this);
}

juce::Colour Section::accentFor (const juce::String& t)
{
    // "Oscillator 2" takes blockOsc by its prefix, while "Delay" has to match in full: "Delay 2"
    // would fall through to blockVoice. The comparison is case-sensitive, so it needs the title as
    // given, not the upper-case text that paint() draws.
    for (const auto& a : titleAccents)
        if (a.match == TitleAccent::Match::prefix ? t.startsWith (a.text) : t == a.text)
            return a.colour;
    return Palette::blockVoice;
}

juce::String Section::dragDescription() const
{
    // Clip name "filter" with groupIndex 1 gives "clip:filter:1". The group is read at the moment
    // of the call, so the text names the group shown when the drag starts.
    return "clip:" + clipName + ":" + juce::String (groupIndex);
}

void Section::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Capped at the height, so in a section lower than its title bar the accent mark, text and
    // icon are centred in what there is.
    const auto bar = juce::jmin (h, (float) titleHeight());

    if (largeTitle)
    {
        g.setColour (Palette::panel);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 8.0f);
        g.setColour (Palette::border);
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 8.0f, 1.0f);
    }
    else
    {
        g.setColour (Palette::panelRaised.withAlpha ((juce::uint8) 0x99));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
    }

    g.setColour (accent);
    g.fillRoundedRectangle (12.0f, bar / 2.0f - 7.0f, 4.0f, 14.0f, 2.0f);

    const auto f = sectionTitleFont (largeTitle);
    const auto text = title.toUpperCase();
    g.setFont (f);
    g.drawText (text, juce::Rectangle<float> (24.0f, 0.0f, w - 24.0f, bar), juce::Justification::centredLeft, true);

    if (clipName.isEmpty())
        return;
    // The clipboard icon follows the title: text starts at 24, so a title 80 px wide puts the icon
    // at 24 + 80 + 8 = 112. The width must be measured with the same font and upper-case text that
    // were drawn.
    const auto x0 = 24.0f + std::ceil (f.getStringWidthFloat (text)) + 8.0f;
    const auto y0 = bar / 2.0f - 5.0f;
    g.setColour (Palette::textDim.withAlpha (pressedOnTitle ? 1.0f : 0.6f));
    g.drawRoundedRectangle (x0, y0, 8.0f, 10.0f, 1.5f, 1.2f);
    g.fillRect (x0 + 2.0f, y0 - 1.5f, 4.0f, 3.0f);
}

void Section::paintOverChildren (juce::Graphics& g)
{
    if (! dropHover)
        return;
    g.setColour (accent);
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, (float) getWidth() - 2.0f),
                            juce::jmax (0.0f, (float) getHeight() - 2.0f), 8.0f, 2.0f);
}

void Section::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    pressedOnTitle = e.y < titleHeight() && clipName.isNotEmpty();
    repaint();
}

void Section::mouseDrag (const juce::MouseEvent& e)
{
    // Once dragStarted is set, later moves of the same press return here, so one press starts at
    // most one drag.
    if (! pressedOnTitle || ! draggable || dragStarted || e.getDistanceFromDragStart() < dragThreshold)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    // Set only after a container is found: without one, a release on the title still counts as a
    // click.
    dragStarted = true;
    const auto* containerComponent = dynamic_cast<juce::Component*> (container);
    if (containerComponent == nullptr)
        return;
    const auto shot = dragSnapshot (*this, *containerComponent, e.getMouseDownPosition());
    container->startDragging (dragDescription(), this, shot.image, false, &shot.offset);
}

void Section::mouseUp (const juce::MouseEvent& e)
{
    // Releasing below the title bar cancels the click. A section that is not draggable never sets
    // dragStarted, so there a press that wanders within the title still opens the clipboard.
    if (pressedOnTitle && ! dragStarted && e.y < titleHeight() && onOpenClipboard != nullptr)
        onOpenClipboard (clipName, groupIndex);
    pressedOnTitle = false;
    repaint();
}
} // namespace ui
