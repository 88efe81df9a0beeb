/*
 * Defines the look that the interface's JUCE controls share: palette colours, buttons, combo
 * boxes, fonts and the focus ring. The constructor fills the colour table, and JUCE then calls the
 * overrides whenever a control is laid out or painted. Label fitting and label drawing both
 * measure with `buttonTextArea`, so the chosen font matches the room it is drawn in. `sharedLook`
 * hands out the single instance.
 */
#include "Look.h"

#include "Access.h"
#include "Palette.h"
#include "Section.h"

namespace ui
{
namespace
{
// The half pixel inset puts a one pixel line on whole pixels, where it stays sharp: 100 by 20
// gives a frame of 99 by 19 starting at 0.5. Sizes of zero stop at zero instead of going negative.
juce::Rectangle<float> frameOf (int width, int height)
{
    return { 0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0) };
}

class Look final : public juce::LookAndFeel_V4
{
public:
    Look()
    {
        const std::pair<int, juce::Colour> paletteColours[] = {
            { juce::ComboBox::backgroundColourId, Palette::panelDeep },
            { juce::ComboBox::textColourId, Palette::text },
            { juce::ComboBox::outlineColourId, Palette::track },
            { juce::ComboBox::arrowColourId, Palette::textDim },
            { juce::PopupMenu::backgroundColourId, Palette::panel },
            { juce::PopupMenu::textColourId, Palette::text },
            { juce::PopupMenu::highlightedBackgroundColourId, Palette::track },
            { juce::PopupMenu::highlightedTextColourId, Palette::text },
            { juce::TextButton::buttonColourId, Palette::panelDeep },
            { juce::TextButton::buttonOnColourId, Palette::partA },
            { juce::TextButton::textColourOffId, Palette::text },
            { juce::TextButton::textColourOnId, Palette::background },
            { juce::TextEditor::backgroundColourId, Palette::panelDeep },
            { juce::TextEditor::textColourId, Palette::text },
            { juce::TextEditor::outlineColourId, Palette::track },
            { juce::TextEditor::focusedOutlineColourId, Palette::textDim },
            { juce::TextEditor::highlightColourId, Palette::track },
            { juce::CaretComponent::caretColourId, Palette::text },
            { juce::Label::textColourId, Palette::text },
            { juce::TooltipWindow::backgroundColourId, Palette::panel },
            { juce::TooltipWindow::textColourId, Palette::text },
            { juce::TooltipWindow::outlineColourId, Palette::track },
            { juce::ScrollBar::thumbColourId, Palette::track },
            { juce::ToggleButton::textColourId, Palette::text },
            { juce::ToggleButton::tickColourId, Palette::partA },
            { juce::ToggleButton::tickDisabledColourId, Palette::textDim },
        };
        // These are defaults: a component that sets one of these colours on itself keeps its own.
        for (const auto& [id, colour] : paletteColours)
            setColour (id, colour);
    }

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                               bool down) override
    {
        const auto on = button.getToggleState();
        // The lit colour is looked up through the button, so one button can have its own. The
        // unlit colour comes straight from the palette, and setting `buttonColourId` on a button
        // does not change it here.
        auto colour = on ? button.findColour (juce::TextButton::buttonOnColourId) : Palette::panelDeep;
        if (highlighted)
            colour = colour.brighter (0.12f);
        // Hover and press add up, so a button pressed under the pointer is brightened twice. The
        // fade for a disabled button comes last and applies to whatever colour resulted.
        if (down)
            colour = colour.brighter (0.2f);
        if (! button.isEnabled())
            colour = colour.withAlpha ((juce::uint8) 0x66);

        const auto r = frameOf (button.getWidth(), button.getHeight());
        g.setColour (colour);
        g.fillRoundedRectangle (r, 3.0f);
        // A lit button stands out by its fill and gets no frame.
        if (! on)
        {
            g.setColour (Palette::track);
            g.drawRoundedRectangle (r, 3.0f, 1.0f);
        }
    }

    /** The bold 14.5 px label, made smaller (not below 11 px) where it would not fit the button whole. */
    juce::Font getTextButtonFont (juce::TextButton& button, int) override
    {
        constexpr float full = 14.5f, smallest = 11.0f;
        const auto room = (float) buttonTextArea (button).getWidth();
        const auto text = button.getButtonText().trim();
        auto f = font (full, true);
        // The height falls in half pixel steps from 14.5 and stops at 11 at the latest, after
        // seven steps. A label still too wide then keeps the 11 pixel font, and `drawFittedText`
        // has to squeeze or shorten it.
        for (auto height = full; height > smallest && f.getStringWidthFloat (text) > room;)
        {
            height = juce::jmax (smallest, height - 0.5f);
            f = font (height, true);
        }
        return f;
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool) override
    {
        // The height passed here has no effect, as the override ignores that argument and goes by
        // the label's width.
        g.setFont (getTextButtonFont (button, button.getHeight()));
        // A disabled button's text is drawn at half its opacity.
        g.setColour (button
                         .findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                              : juce::TextButton::textColourOffId)
                         .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
        const auto area = buttonTextArea (button);
        if (area.getWidth() > 0)
            g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 1);
    }
    juce::Font getPopupMenuFont() override { return font (16.0f, false); }

    void drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box) override
    {
        const auto r = frameOf (width, height);
        // The `true` counts children too; the label covers most of the box, and without it the
        // highlight would drop out over the text.
        const auto hovered = box.isMouseOver (true);
        g.setColour (hovered ? Palette::panelDeep.brighter (0.12f) : Palette::panelDeep);
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (Palette::track);
        g.drawRoundedRectangle (r, 3.0f, 1.0f);

        const auto w = (float) width;
        const auto mid = (float) height / 2.0f;
        juce::Path arrow;
        // The arrow is 7 wide and 4.5 high, with its tip 10 pixels from the right edge whatever
        // the box's width.
        arrow.addTriangle (w - 13.5f, mid - 2.0f, w - 6.5f, mid - 2.0f, w - 10.0f, mid + 2.5f);
        g.setColour (Palette::textDim);
        g.fillPath (arrow);
    }

    juce::Font getComboBoxFont (juce::ComboBox&) override { return font (15.5f, false); }

    /** The focus ring: a lit frame around the control, only while the keyboard moves the focus (a click
        shows none). On a section it frames the title, which is what the keys press. */
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override
    {
        // Null tells JUCE to show no outline for this focus change.
        if (! access::keyboardNavigation())
            return nullptr;
        struct Ring final : public juce::FocusOutline::OutlineWindowProperties
        {
            juce::Rectangle<int> getOutlineBounds (juce::Component& c) override
            {
                auto area = c.getLocalBounds();
                if (auto* section = dynamic_cast<Section*> (&c))
                    area = area.withHeight (section->titleHeight());
                // The outline is a window of its own, so its bounds are in screen coordinates.
                // Growing them by 3 leaves a gap between ring and control.
                return c.localAreaToGlobal (area).expanded (3);
            }

            void drawOutline (juce::Graphics& g, int width, int height) override
            {
                g.setColour (Palette::led);
                // Drawing in by 1, half the line width, keeps the whole line inside the outline's
                // window, which would otherwise clip it.
                g.drawRoundedRectangle (juce::Rectangle<float> ((float) width, (float) height).reduced (1.0f), 4.0f,
                                        2.0f);
            }
        };
        return std::make_unique<juce::FocusOutline> (std::make_unique<Ring>());
    }

    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override
    {
        // The label ends 14 pixels from the right edge, just short of the arrow, which begins at
        // 13.5.
        label.setBounds (4, 0, box.getWidth() - 18, box.getHeight());
        const auto f = getComboBoxFont (box);
        if (label.getFont() != f)
            label.setFont (f);
    }
};
} // namespace

juce::Rectangle<int> buttonTextArea (const juce::TextButton& button)
{
    // Small buttons give up less to the margin: a width of 24 leaves 3 at each side, and from 32
    // on it is 4. Likewise a height of 10 loses 3 above and below, not 4.
    const auto margin = juce::jmin (4, button.getWidth() / 8);
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    return button.getLocalBounds().reduced (margin, yIndent);
}

juce::LookAndFeel& sharedLook()
{
    // Created on the first call and kept until static objects are destroyed. Callers get a
    // reference to the same object and must not delete it.
    static Look look;
    return look;
}
} // namespace ui
