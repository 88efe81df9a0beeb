/*
 * Hands title and text to `tellUser` with the information icon.
 */
#include "InfoBox.h"

#include "BoxLook.h"

namespace ui
{
void showInfoBox (const juce::String& title, const juce::String& text)
{
    tellUser (juce::MessageBoxIconType::InfoIcon, title, text);
}
} // namespace ui
