#include "PluginEditor.h"

#include "../plugin/PluginProcessor.h"
#include "AboutOverlay.h"
#include "SetupDialog.h"
#include "../ui/Access.h"
#include "../ui/TabOrder.h"

// The overlays over the visible window: setup, about and clipboard, one of each kind at a time.

std::unique_ptr<juce::Component>& KorvidEditor::slotOf (Overlay kind)
{
    return kind == Overlay::setup ? setupDialog : (kind == Overlay::about ? aboutOverlay : clipDialog);
}

const std::unique_ptr<juce::Component>& KorvidEditor::slotOf (Overlay kind) const
{
    return kind == Overlay::setup ? setupDialog : (kind == Overlay::about ? aboutOverlay : clipDialog);
}

juce::Component* KorvidEditor::overlay (Overlay kind) const
{
    return slotOf (kind).get();
}

void KorvidEditor::openOverlay (Overlay kind, std::unique_ptr<juce::Component> o)
{
    auto& slot = slotOf (kind);
    slot = std::move (o);
    if (slot == nullptr)
        return;
    // Only the visible window: a dialog centred on the whole content would leave its lower buttons out of reach.
    content.addAndMakeVisible (*slot);
    slot->setBounds (0, 0, content.getWidth(), visibleHeight());

    // Tab stays inside the overlay; opened from the keyboard, the keyboard goes to its first control.
    ui::TabOrder::keepInside (*slot);
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && ! slot->isParentOf (focused))
        focusBeforeOverlay = focused;
    if (ui::access::keyboardNavigation() && isShowing())
    {
        ui::TabOrder order;
        if (auto* first = order.getDefaultComponent (slot.get()))
            first->grabKeyboardFocus();
    }
}

void KorvidEditor::openSetup()
{
    auto dialog = std::make_unique<SetupDialog> (processor, [this] { closeOverlayLater (Overlay::setup); });
    dialog->chooseFile = dialogs.chooseFileOfType;
    dialog->ask = dialogs.ask;
    dialog->warn = dialogs.warn;
    openOverlay (Overlay::setup, std::move (dialog));
}

void KorvidEditor::openAbout()
{
    openOverlay (Overlay::about,
                 std::make_unique<AboutOverlay> ([this] { closeOverlayLater (Overlay::about); },
                                                 juce::String (JucePlugin_VersionString)));
}

void KorvidEditor::closeOverlayLater (Overlay kind)
{
    juce::Component::SafePointer<KorvidEditor> editor (this);
    juce::MessageManager::callAsync ([editor, kind] {
        if (editor == nullptr)
            return;
        editor->slotOf (kind).reset();
        if (kind == Overlay::setup)
            editor->updateStatus();
        if (auto* before = editor->focusBeforeOverlay.getComponent(); before != nullptr && before->isShowing())
            before->grabKeyboardFocus();
        else if (editor->isShowing())
            editor->grabKeyboardFocus();
    });
}
