#pragma once

#include "Bound.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class KorvidProcessor;

namespace ui
{
class Knob;
}

/** The plug-in's window: a header with the part and page buttons and the status line over the EDITOR page
    and the librarian page. It holds no program data: every value is read from and written to the processor. */
class KorvidEditor final : public juce::AudioProcessorEditor,
                           public juce::DragAndDropContainer,
                           private juce::Timer,
                           private juce::ChangeListener
{
public:
    explicit KorvidEditor (KorvidProcessor& processor);
    ~KorvidEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Rebuilds the status line and the enablement of Send and Fetch. */
    void updateStatus();
    /** Shows what the processor's firmware offers and adapts the window height to it. */
    void applyFirmware();
    /** Shows or hides the advanced sections; a width below 1 keeps the current width. */
    void showAdvanced (bool show, int width);
    /** Switches the editor to part A (0) or B (1). */
    void setPart (int part);
    /** Shows the librarian page or the EDITOR page. */
    void showLibrarian (bool show);

    /** Lays out the EDITOR page. */
    void buildEditor();

    /** Tells the routes list that routes were added or changed. */
    void refreshRoutes();

    enum class Overlay
    {
        setup,
        about,
        clipboard
    };
    /** Shows an overlay over the whole window; it replaces an open one of its kind. */
    void openOverlay (Overlay kind, std::unique_ptr<juce::Component> overlay);
    /** Closes an overlay later, from the message loop, so it may ask for this from its own callback;
        does nothing once the editor is gone. */
    void closeOverlayLater (Overlay kind);
    juce::Component* overlay (Overlay kind) const;

    /** Shows an information message; asynchronous, replaceable by tests. */
    std::function<void (const juce::String& title, const juce::String& text)> showMessage;
    /** Usable height of the primary display, 0 when none is known; replaceable by tests. */
    std::function<int()> usableDisplayHeight;

    /** Components only shown under firmware 3, and only under firmware 2. */
    std::vector<juce::Component*> fw3Only, fw2Only;
    int shownFirmware = 0;

    KorvidProcessor& processor;
    juce::TooltipWindow tooltips { this, 600 };
    juce::Component content, editPage, advancedPanel;
    std::unique_ptr<juce::Component> librarian;

    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<ui::Bound*> boundWidgets;
    std::vector<std::pair<ui::Knob*, int>> knobTargets;
    /** Components whose look depends on the routes; repainted every fifth tick. */
    std::vector<juce::Component*> tabButtons;
    int ticks = 0;

    juce::TextButton partAButton { "A" }, partBButton { "B" }, editorButton { "EDITOR" },
        librarianButton { "LIBRARIAN" }, setupButton { "SETUP" }, advancedButton { "ADVANCED" },
        loadButton { "Load" }, saveButton { "Save" }, initButton { "Init" }, sendButton { "Send" },
        fetchButton { "Fetch" }, randButton { "Rand" };
    juce::TextEditor nameEditor;
    juce::Label statusLabel;

    std::unique_ptr<juce::Component> clipDialog, setupDialog, aboutOverlay;
    std::unique_ptr<juce::Button> aboutHotspot;
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::ComponentBoundsConstrainer constrainer;

    static constexpr float initialScale = 0.85f;

    /** Logical height of the visible window for the processor's current settings. */
    int visibleHeight() const;
    /** Rebuilds every widget from the processor, as the 40 ms timer does. */
    void tick() { timerCallback(); }

private:
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void setUpHeader();
    void loadNameUnlessEditing();
    void commitName();
    std::unique_ptr<juce::Component>& slotOf (Overlay kind);
    const std::unique_ptr<juce::Component>& slotOf (Overlay kind) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvidEditor)
};
