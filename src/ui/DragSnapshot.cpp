#include "DragSnapshot.h"
#include "Palette.h"

#include <cmath>

namespace ui
{
DragSnapshot dragSnapshot (juce::Component& source, const juce::Component& container, juce::Point<int> pointer)
{
    const auto bounds = source.getLocalBounds();
    const auto onScreen = container.getLocalArea (&source, bounds.toFloat());
    const auto scale = bounds.getWidth() > 0 ? onScreen.getWidth() / (float) bounds.getWidth() : 1.0f;
    constexpr float density = 2.0f; // pixels per on-screen unit, sharp on dense displays

    const auto shot =
        source.createComponentSnapshot (bounds, true, scale * density).convertedToFormat (juce::Image::ARGB);

    // The container measures the pointer offset in the source's units but clips it to the image's size:
    // an image smaller than the source gets a transparent margin so the offset keeps its place.
    const auto units = juce::jmax (1.0f, 1.0f / scale);
    juce::Image canvas (juce::Image::ARGB, juce::roundToInt ((float) shot.getWidth() * units),
                        juce::roundToInt ((float) shot.getHeight() * units), true);
    {
        juce::Graphics g (canvas);
        g.setOpacity (0.6f);
        g.drawImageAt (shot, 0, 0);
    }
    return { juce::ScaledImage (canvas, density), -bounds.getConstrainedPoint (pointer) };
}
} // namespace ui

namespace ui
{
DragSnapshot besidePointer (const juce::Image& image)
{
    // Room for the pointer's own arrow before the image starts.
    constexpr int gap = 14;
    juce::Image canvas (juce::Image::ARGB, image.getWidth() + gap, image.getHeight() + gap, true);
    {
        juce::Graphics g (canvas);
        g.drawImageAt (image, gap, gap);
    }
    return { juce::ScaledImage (canvas), {} };
}

DragSnapshot dragLabel (const juce::String& text)
{
    constexpr float padding = 6.0f, textHeight = 14.0f;
    const auto f = font (textHeight, false);
    const auto textWidth = f.getStringWidthFloat (text);
    const juce::Rectangle<float> box (0.0f, 0.0f, std::ceil (textWidth + 2.0f * padding), textHeight + 2.0f * padding);

    juce::Image canvas (juce::Image::ARGB, (int) box.getWidth(), (int) box.getHeight(), true);
    {
        juce::Graphics g (canvas);
        g.setColour (Palette::panelRaised.withAlpha (0.92f));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (Palette::border);
        g.drawRoundedRectangle (box.reduced (0.5f), 4.0f, 1.0f);
        g.setColour (Palette::text);
        g.setFont (f);
        g.drawText (text, box, juce::Justification::centred, false);
    }
    return besidePointer (canvas);
}
} // namespace ui
