#pragma once

#include "Bound.h"
#include "../ui/Dialogs.h"
#include "../ui/ActivityLights.h"
#include "../ui/FramePoll.h"
#include "../ui/HoverTooltips.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class KorvidProcessor;

namespace ui
{
class EditedMark;
class HistoryButtons;
class KeyboardFocus;
class Knob;
class Section;
class TabButton;
} // namespace ui

namespace mmod
{
class RingOverlay;
class RoutesView;
} // namespace mmod

/** The plug-in's window: a header with the part and page buttons and the status line over the EDITOR page
    and the librarian page. It holds no program data: every value is read from and written to the processor. */
class KorvidEditor final : public juce::AudioProcessorEditor,
                           public juce::DragAndDropContainer,
                           private juce::ChangeListener
{
public:
    explicit KorvidEditor (KorvidProcessor& processor);
    ~KorvidEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The header's subtitle: product, the build's version and the firmware generation. */
    static juce::String subtitle (int firmware);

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

    /** Makes a titled section in `parent` at a rectangle given in page coordinates. */
    ui::Section& section (juce::Component& parent, juce::Rectangle<int> r, const juce::String& title, bool largeTitle,
                          const juce::String& clipName, bool draggable);
    /** Makes a section on the page with one tab button and one page per tab; returns the pages in tab order. */
    std::vector<juce::Component*> tabbedSection (juce::Rectangle<int> r, const juce::String& title,
                                                 const juce::String& clipName, const juce::StringArray& tabs,
                                                 std::vector<int> modSources,
                                                 std::vector<std::vector<const char*>> keys);
    /** Makes one bound widget in `parent` at a rectangle in page coordinates (defined in EditorBuild.h). */
    template <typename T, typename... Extra>
    T& knob (juce::Component& parent, juce::Rectangle<int> r, const char* key, Extra... extra);
    /** Makes a plain caption in `parent` at a rectangle in page coordinates. */
    juce::Label& label (juce::Component& parent, juce::Rectangle<int> r, const juce::String& text);
    /** Places a component made elsewhere in `parent` at a rectangle in page coordinates. */
    void place (juce::Component& parent, juce::Component& c, juce::Rectangle<int> r);

    /** Copies group `from` of a clip section onto group `to` in the shown part, as ordinary edits. */
    void copySection (const juce::String& clipName, int from, int to);
    void loadProgramFile();
    void saveProgramFile();
    void initProgram();
    void sendProgram();
    void fetchProgram();
    void showRandomMenu();
    /** Puts a random variation of the shown part's program in place; `item` 1, 2 or 3 of the menu. */
    void randomize (int item);
    /** Recalls clipboard values into a group of a clip section of the shown part, by position, as one step. */
    void recallClip (const juce::String& clipName, int group, const std::vector<int>& values);
    /** Switches the shown part between its edit and its reference program. */
    void toggleCompare();
    /** Takes undo, redo and compare in: widgets, name and status re-read the processor. */
    void afterHistoryChange();
    /** Opens the clipboard dialog for a group of a clip section. */
    void openClipboard (const juce::String& clipName, int group);
    /** Opens the setup dialog, and the about card. */
    void openSetup();
    void openAbout();

    /** Tells the routes list and the rings that routes were added or changed. */
    void refreshRoutes();

    enum class Overlay
    {
        setup,
        about,
        clipboard
    };
    /** Shows an overlay over the visible window; it replaces an open one of its kind. */
    void openOverlay (Overlay kind, std::unique_ptr<juce::Component> overlay);
    /** Closes an overlay later, from the message loop, so it may ask for this from its own callback;
        does nothing once the editor is gone. */
    void closeOverlayLater (Overlay kind);
    juce::Component* overlay (Overlay kind) const;

    /** Shows an information message; asynchronous, replaceable by tests. */
    std::function<void (const juce::String& title, const juce::String& text)> showMessage;
    /** Usable height of the primary display, 0 when none is known; replaceable by tests. */
    std::function<int()> usableDisplayHeight;

    /** The asynchronous dialogs of the program actions; tests replace them to answer at once. */
    using Dialogs = ui::Dialogs;
    Dialogs dialogs;
    /** Called by `openClipboard` once the clipboard dialog is open. */
    std::function<void (const juce::String& clipName, int group)> onOpenClipboard;

    /** Components only shown under firmware 3, and only under firmware 2. */
    std::vector<juce::Component*> fw3Only, fw2Only;
    int shownFirmware = 0;

    KorvidProcessor& processor;
    ui::HoverTooltips tooltips { *this, 600 };
    juce::Component content, editPage, advancedPanel;
    std::unique_ptr<juce::Component> librarian;
    std::unique_ptr<mmod::RoutesView> routesView;
    std::unique_ptr<mmod::RingOverlay> rings;

    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<ui::Bound*> boundWidgets;
    std::vector<std::pair<ui::Knob*, int>> knobTargets;
    std::vector<ui::Section*> sections;
    /** Their dots depend on the routes. */
    std::vector<ui::TabButton*> tabButtons;
    ui::TabButton* stepTab = nullptr;
    ui::TabButton* firstOpsTab = nullptr;

    juce::TextButton partAButton { "A" }, partBButton { "B" }, editorButton { "EDITOR" },
        librarianButton { "LIBRARIAN" }, setupButton { "SETUP" }, advancedButton { "ADVANCED" }, loadButton { "Load" },
        saveButton { "Save" }, initButton { "Init" }, sendButton { "Send" }, fetchButton { "Fetch" },
        randButton { "Rand" }, compareButton { "Compare" };
    juce::TextEditor nameEditor;
    juce::Label statusLabel;
    ui::ActivityLights activityLights;
    std::unique_ptr<ui::HistoryButtons> historyButtons;
    std::unique_ptr<ui::EditedMark> editedMark;
    std::unique_ptr<ui::KeyboardFocus> keyboardFocus;

    bool keyPressed (const juce::KeyPress& key) override;
    /** Tab and Shift+Tab follow the reading order of the page shown (`ui::TabOrder`). */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    std::unique_ptr<juce::Component> clipDialog, setupDialog, aboutOverlay;
    /** Where the keyboard was when an overlay opened: it goes back there when the overlay closes. */
    juce::Component::SafePointer<juce::Component> focusBeforeOverlay;
    std::unique_ptr<juce::Button> aboutHotspot;
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::ComponentBoundsConstrainer constrainer;

    static constexpr float initialScale = 0.85f;

    /** Logical height of the visible window for the processor's current settings. */
    int visibleHeight() const;
    /** Brings every widget up to date with the processor, as the 40 ms poll does; when no value, step, part
        or firmware has changed since the last tick there is nothing to do. */
    void tick();

private:
    /** The platform's file choosers, message boxes and menus. */
    Dialogs nativeDialogs();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void setUpHeader();
    void loadNameUnlessEditing();
    /** The name last put into or committed from the name field: a different text is being typed. */
    juce::String nameInField;
    /** Undo and redo buttons, the edited mark and the Compare button follow the shown part. */
    void refreshHistory();
    void commitName();
    std::unique_ptr<juce::Component>& slotOf (Overlay kind);
    const std::unique_ptr<juce::Component>& slotOf (Overlay kind) const;

    /** What the last tick brought the widgets up to; a part of ~0 has never been shown. */
    std::array<juce::uint32, 3> followedView { 0, ~0u, 0 };
    juce::uint32 followedHistory = 0;
    size_t followedWidgets = 0;
    // Last: it goes first, before anything its ticks read.
    ui::FramePoll poll { *this, 40, [this] { tick(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvidEditor)
};
