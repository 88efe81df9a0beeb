/*
 * Draws alert boxes with the icon inside the border and opens one-button messages in that look.
 * Drawing goes from outline to background, icon and text, with the icon's square taken from
 * `boxIconArea` so the drawing and outside callers agree on its place. `tellUser` opens its window
 * modally and returns without waiting for the answer.
 */
#include "BoxLook.h"

namespace ui
{
namespace
{
class BoxLook final : public juce::LookAndFeel_V4
{
public:
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override
    {
        // The text is placed from the window's own bounds below, so the given area is not needed.
        juce::ignoreUnused (textArea);
        constexpr auto cornerSize = 4.0f;
        g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
        g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);
        const auto bounds = alert.getLocalBounds().reduced (1);
        // Clipping and filling one pixel inside the window keeps the background from covering the
        // outline drawn just before.
        g.reduceClipRegion (bounds);
        g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
        g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

        // The text starts where JUCE's own layout puts it, right of the icon's column.
        constexpr int iconColumn = 80;
        auto textLeft = bounds.getX();
        if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
        {
            drawIcon (g, alert.getAlertType(), boxIconArea (alert.getLocalBounds(), getAlertWindowButtonHeight()));
            textLeft += iconColumn;
        }
        g.setColour (alert.findColour (juce::AlertWindow::textColourId));
        textLayout.draw (g,
                         juce::Rectangle<int> (textLeft, 30, bounds.getWidth(),
                                               bounds.getHeight() - getAlertWindowButtonHeight() - 20)
                             .toFloat());
    }

private:
    static void drawIcon (juce::Graphics& g, juce::MessageBoxIconType type, juce::Rectangle<int> area)
    {
        const auto r = area.toFloat();
        juce::Path icon;
        char character = '?';
        // The leading 0x66 is the alpha, so the icon is a translucent tint over the background.
        juce::Colour colour (0x6600b0b9);
        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            character = '!';
            icon.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
            colour = juce::Colour (0x66ff2a00);
        }
        else
        {
            character = type == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (r);
        }
        juce::GlyphArrangement glyphs;
        // The character takes 70 percent of the icon's height and sits 8 percent lower: in a 56
        // pixel icon that is about 39 pixels high and 4.5 pixels down.
        glyphs.addFittedText (juce::Font (r.getHeight() * 0.7f, juce::Font::bold),
                              juce::String::charToString ((juce::juce_wchar) (juce::uint8) character), r.getX(),
                              r.getY() + r.getHeight() * 0.08f, r.getWidth(), r.getHeight(),
                              juce::Justification::centred, 1);
        // The character's outline joins the same path as the triangle or circle, which the fill
        // rule below relies on.
        glyphs.createPath (icon);
        // With the even-odd rule the character inside the shape becomes a hole showing the
        // background. Non-zero winding could fill it in and hide it.
        icon.setUsingNonZeroWinding (false);
        g.setColour (colour);
        g.fillPath (icon);
    }
};
} // namespace

juce::Rectangle<int> boxIconArea (juce::Rectangle<int> box, int buttonHeight)
{
    // Beside the title and the text, above the buttons, clear of the rounded border.
    const auto size = juce::jlimit (0, 56, box.getHeight() - buttonHeight - 24);
    // With 28 pixel buttons, a box 120 high allows 68, cut to 56, and a box 90 high gives 38; a
    // very low box gives 0, not a negative size. At full size the icon ends 70 pixels from the
    // left, within the 80 pixel column left free by the text.
    return { box.getX() + 14, box.getY() + 16, size, size };
}

juce::LookAndFeel& boxLook()
{
    // One instance serves all boxes and lives until the program ends. Windows do not own their
    // look, so it must outlast them.
    static BoxLook look;
    return look;
}

void tellUser (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    auto box = std::make_unique<juce::AlertWindow> (title, text, icon);
    box->setLookAndFeel (&boxLook());
    // Return and Escape both press this button, so either key dismisses the box.
    box->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    // The modal state owns the box from here and deletes it when it is dismissed.
    box.release()->enterModalState (true, nullptr, true);
}
} // namespace ui
