#include "DragSnapshot.h"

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
