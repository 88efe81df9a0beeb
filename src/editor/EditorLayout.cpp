#include "PluginEditor.h"

#include "Palette.h"

void KorvidEditor::buildEditor()
{
    // The program actions; their sections and the parameter widgets join them here.
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] = {
        { &loadButton, { 28, 38, 46, 26 } },
        { &saveButton, { 78, 38, 46, 26 } },
        { &initButton, { 128, 38, 46, 26 } },
        { &sendButton, { 178, 38, 46, 26 } },
        { &fetchButton, { 228, 38, 46, 26 } },
        { &nameEditor, { 28, 80, 116, 32 } },
        { &randButton, { 150, 83, 50, 26 } },
        { &advancedButton, { 16, 698, 170, 32 } },
    };
    for (const auto& [component, area] : placed)
    {
        editPage.addAndMakeVisible (*component);
        component->setBounds (area);
    }
    advancedButton.setTooltip ("Show / hide Arpeggiator, Knobs assignments and Keyboard");
    nameEditor.setInputRestrictions (8);
    nameEditor.setFont (ui::font (20.0f, true));
    nameEditor.setTooltip ("Program Name (8 Characters)");
}
