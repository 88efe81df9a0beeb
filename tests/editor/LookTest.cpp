/*
 * Checks the shared look by calling its drawing, font and colour functions directly and comparing
 * the results with the palette. Buttons and combo boxes are drawn into small images and sampled at
 * chosen pixels, with a tolerance where smoothed edges mix two colours. No window is needed.
 */
#include "GuiHelpers.h"

#include "ui/Look.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

namespace
{
// Draws just the background, without the button's text, onto black, so that translucent fills have
// a predictable result. The red passed as the background colour is expected in none of the checks:
// the look must take its colours from the palette or the button. The image is at least 1 by 1 so
// that a button of zero size can be drawn too.
juce::Image drawButton (juce::TextButton& button, bool highlighted, bool down)
{
    juce::Image image (juce::Image::RGB, juce::jmax (1, button.getWidth()), juce::jmax (1, button.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    ui::sharedLook().drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    return image;
}

// Gives the colour that a translucent fill leaves on the black image of drawButton().
juce::Colour overBlack (juce::Colour c)
{
    return juce::Colours::black.overlaidWith (c);
}
} // namespace

TEST (Look, ButtonBackgrounds)
{
    juce::TextButton button ("X");
    button.setSize (100, 26);

    auto img = drawButton (button, false, false);
    EXPECT_TRUE (gui::near (img.getPixelAt (50, 13), ui::Palette::panelDeep));
    // The outline lies on the outermost column, x = 0, where smoothing calls for a tolerance of 8.
    EXPECT_TRUE (gui::near (img.getPixelAt (0, 13), ui::Palette::track, 8)) << "untoggled buttons are outlined";

    img = drawButton (button, true, true);
    // Pointer and press add up: the fill is brightened by 0.12 and the result by another 0.2.
    EXPECT_TRUE (gui::near (img.getPixelAt (50, 13), ui::Palette::panelDeep.brighter (0.12f).brighter (0.2f), 1));

    // The button's own on-colour wins over the look's.
    button.setToggleState (true, juce::dontSendNotification);
    button.setColour (juce::TextButton::buttonOnColourId, ui::Palette::partB);
    img = drawButton (button, false, false);
    EXPECT_TRUE (gui::near (img.getPixelAt (50, 13), ui::Palette::partB));
    EXPECT_FALSE (gui::near (img.getPixelAt (0, 13), ui::Palette::track, 20)) << "lit buttons have no outline";

    button.setEnabled (false);
    img = drawButton (button, false, false);
    // A disabled button is filled at alpha 0x66, which is 40 percent. The outermost column gets
    // half of that, 0x33.
    EXPECT_TRUE (gui::near (img.getPixelAt (50, 13), overBlack (ui::Palette::partB.withAlpha ((juce::uint8) 0x66))));
    EXPECT_TRUE (gui::near (img.getPixelAt (0, 13), overBlack (ui::Palette::partB.withAlpha ((juce::uint8) 0x33)), 8));

    button.setToggleState (false, juce::dontSendNotification);
    img = drawButton (button, false, false);
    EXPECT_TRUE (
        gui::near (img.getPixelAt (50, 13), overBlack (ui::Palette::panelDeep.withAlpha ((juce::uint8) 0x66))));
    // The outline of a disabled button is not faded, unlike its fill.
    EXPECT_TRUE (gui::near (img.getPixelAt (0, 13), ui::Palette::track, 8));

    juce::TextButton empty;
    drawButton (empty, true, true); // zero size: nothing to draw, nothing breaks
}

TEST (Look, ComboBoxArrowAndLabel)
{
    juce::ComboBox box;
    box.setSize (100, 26);
    juce::Image image (juce::Image::RGB, 100, 26, true);
    {
        juce::Graphics g (image);
        // The box is drawn as pressed, yet its background is expected in the normal colour.
        ui::sharedLook().drawComboBox (g, 100, 26, true, 0, 0, 100, 26, box);
    }
    // The arrow's corners are (86.5, 11), (93.5, 11) and its tip (90, 15.5).
    EXPECT_TRUE (gui::near (image.getPixelAt (89, 12), ui::Palette::textDim));
    // The arrow's left slope cuts through this pixel, so it is a mix of arrow and background;
    // hence the wide tolerance of 90.
    EXPECT_TRUE (gui::near (image.getPixelAt (89, 14), ui::Palette::textDim, 90));
    // Just below the tip at 15.5; the next two samples are left of 86.5 and right of 93.5.
    EXPECT_TRUE (gui::near (image.getPixelAt (89, 16), ui::Palette::panelDeep));
    EXPECT_TRUE (gui::near (image.getPixelAt (85, 12), ui::Palette::panelDeep));
    EXPECT_TRUE (gui::near (image.getPixelAt (95, 12), ui::Palette::panelDeep));
    EXPECT_TRUE (gui::near (image.getPixelAt (40, 13), ui::Palette::panelDeep));
    EXPECT_TRUE (gui::near (image.getPixelAt (0, 13), ui::Palette::track, 8));

    juce::Label label;
    ui::sharedLook().positionComboBoxText (box, label);
    // The text ends at 4 + 82 = 86, just before the arrow starts at 86.5.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (4, 0, 82, 26));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 15.5f);
}

TEST (Look, FontsPerUse)
{
    auto& look = ui::sharedLook();
    juce::TextButton button;
    // A button 40 pixels high still gets the 14.5 font.
    const auto buttonFont = look.getTextButtonFont (button, 40);
    EXPECT_FLOAT_EQ (buttonFont.getHeight(), 14.5f);
    EXPECT_TRUE (buttonFont.isBold());
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_FALSE (look.getPopupMenuFont().isBold());
    juce::ComboBox box;
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 15.5f);
    EXPECT_FALSE (ui::font (11.0f, false).isBold());
    EXPECT_TRUE (ui::font (22.0f, true).isBold());
    EXPECT_EQ (ui::font (22.0f, true).getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}

TEST (Look, JuceControlsTakeThePalette)
{
    auto& look = ui::sharedLook();
    // JUCE controls that have no colour of their own ask the look for these ids. The on-colour
    // listed here is the one that the button test overrides with its own.
    const std::pair<int, juce::Colour> colours[] = {
        { juce::ComboBox::backgroundColourId, ui::Palette::panelDeep },
        { juce::ComboBox::arrowColourId, ui::Palette::textDim },
        { juce::PopupMenu::backgroundColourId, ui::Palette::panel },
        { juce::PopupMenu::highlightedBackgroundColourId, ui::Palette::track },
        { juce::TextButton::buttonOnColourId, ui::Palette::partA },
        { juce::TextButton::textColourOnId, ui::Palette::background },
        { juce::TextEditor::focusedOutlineColourId, ui::Palette::textDim },
        { juce::CaretComponent::caretColourId, ui::Palette::text },
        { juce::TooltipWindow::outlineColourId, ui::Palette::track },
        { juce::ScrollBar::thumbColourId, ui::Palette::track },
        { juce::ToggleButton::tickColourId, ui::Palette::partA },
        { juce::ToggleButton::tickDisabledColourId, ui::Palette::textDim },
    };
    // A failure prints the id in hexadecimal, the way JUCE's headers write it.
    for (const auto& [id, colour] : colours)
        EXPECT_EQ (look.findColour (id), colour) << std::hex << id;
}
