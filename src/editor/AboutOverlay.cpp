/*
 * Draws the About card over a dimmed window and turns pointer events into either opening the
 * maker's page or closing. All geometry starts from cardBounds(): linkArea() is an offset from it,
 * and painting, hover, clicks and the keyboard link's bounds follow those two. Mouse moves go
 * through inLink() to setHover(), whose flag paint() reads for the link's colour.
 */
#include "AboutOverlay.h"

#include "../ui/Palette.h"

namespace
{
constexpr float cardWidth = 520.0f, cardHeight = 284.0f;

struct Line
{
    // Pixels from the card's top edge, not the window's.
    int top, height;
    float size;
    bool bold;
};
} // namespace

AboutOverlay::AboutOverlay (std::function<void()> close, const juce::String& versionText)
    : onClose (std::move (close)), openLink ([] (const juce::URL& url) { url.launchInDefaultBrowser(); }),
      version (versionText)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    setTitle ("About Korvid");
    addAndMakeVisible (link);
}

void AboutOverlay::resized()
{
    // Rounds outwards, so a link area on half pixels is still covered whole.
    link.setBounds (linkArea().getSmallestIntegerContainer());
}

const juce::URL& AboutOverlay::makerPage()
{
    static const juce::URL page ("https://korvid.audio");
    return page;
}

juce::Rectangle<float> AboutOverlay::cardBounds() const
{
    // In an 800 by 600 window the card starts at 140, 158; a width of 801 gives 140.5.
    return { ((float) getWidth() - cardWidth) / 2.0f, ((float) getHeight() - cardHeight) / 2.0f, cardWidth,
             cardHeight };
}

juce::Rectangle<float> AboutOverlay::linkArea() const
{
    const auto card = cardBounds();
    // Centred across the card, as 170 + 180 + 170 is 520. The 172 and 26 are the top and height of
    // the link's text in paint(), so the two must change together.
    return { card.getX() + 170.0f, card.getY() + 172.0f, 180.0f, 26.0f };
}

bool AboutOverlay::inLink (juce::Point<float> p) const
{
    // Rectangle::contains takes the left and top edges and leaves out the right and bottom ones.
    return linkArea().contains (p);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x99));

    const auto card = cardBounds();
    g.setColour (ui::Palette::panel);
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (ui::Palette::border);
    g.drawRoundedRectangle (card, 10.0f, 1.5f);

    const auto line = [&] (const juce::String& text, Line l, juce::Colour colour) {
        g.setColour (colour);
        g.setFont (ui::font (l.size, l.bold));
        g.drawText (text,
                    juce::Rectangle<float> (card.getX(), card.getY() + (float) l.top, cardWidth, (float) l.height),
                    juce::Justification::centred, true);
    };
    line ("KORVID", { 28, 34, 28.0f, true }, ui::Palette::text);
    line ("Version " + version, { 64, 20, 15.0f, false }, ui::Palette::textDim);
    line ("Editor and librarian for the Audiothingies MicroMonsta 2", { 102, 22, 16.0f, false }, ui::Palette::text);
    line ("Made by the Korvid developers", { 140, 22, 15.0f, false }, ui::Palette::text);
    line ("korvid.audio", { 172, 26, 16.0f, true }, linkHover ? ui::Palette::text : ui::Palette::led);
    line ("Independent editor, not affiliated with Audiothingies.", { 214, 20, 13.0f, false }, ui::Palette::textDim);
    line ("Click to close", { 246, 18, 12.0f, false }, ui::Palette::textDim.withAlpha ((juce::uint8) 0x99));
}

void AboutOverlay::setHover (bool inside)
{
    // The cursor is set on each call, while the repaint below waits for a real change, so moving
    // within the link redraws nothing.
    setMouseCursor (inside ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (inside == linkHover)
        return;
    linkHover = inside;
    repaint (linkArea().getSmallestIntegerContainer());
}

void AboutOverlay::mouseMove (const juce::MouseEvent& e)
{
    setHover (inLink (e.position));
}

void AboutOverlay::mouseExit (const juce::MouseEvent&)
{
    setHover (false);
}

void AboutOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (inLink (e.position))
    {
        if (openLink != nullptr)
            openLink (makerPage());
        // A press on the link leaves the card open, even when openLink is empty.
        return;
    }
    if (onClose != nullptr)
        onClose();
}
