#include "InfoBox.h"

namespace ui
{
void showInfoBox (const juce::String& title, const juce::String& text)
{
    juce::NativeMessageBox::showAsync (juce::MessageBoxOptions()
                                           .withIconType (juce::MessageBoxIconType::InfoIcon)
                                           .withTitle (title)
                                           .withMessage (text)
                                           .withButton ("OK"),
                                       nullptr);
}
} // namespace ui
