#pragma once

#include "../ui/Bound.h"
#include "ProcessorLibrarian.h"
#include "ProcessorRows.h"
#include "../ui/Dialogs.h"
#include "../ui/ActivityLights.h"
#include "../ui/FramePoll.h"
#include "../ui/HoverTooltips.h"
#include "../ui/SpringButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class KorvidProcessor;
class BlendControl;

namespace ui
{
class EditedMark;
class HistoryButtons;
class KeyboardFocus;
class Knob;
class LockToggle;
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
    /** Shows or hides the advanced sections; a width below 1 keeps the current width (or takes back the
        one given up to fit the display). A window of its own is moved to stay whole on its display. */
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
    /** The Rand menu's items. */
    enum RandomItem
    {
        randomSmall = 1,
        randomBigger,
        randomNew,
        randomAgain,
        /** Items randomPercent + 1 .. randomPercent + 100 are the free amounts 1..100 %. */
        randomPercent = 100
    };
    /** Puts a random variation of the shown part's program in place, leaving its locked sections alone;
        `item` one of the Rand menu's. */
    void randomize (int item);
    /** The Program section's part menu. */
    enum PartsItem
    {
        copyAToB = 1,
        copyBToA,
        swapParts
    };
    void showPartsMenu();
    /** Copies one part onto the other or swaps them: one undo step in each part changed, sent as edits. */
    void copyParts (int item);
    /** Shows the shown part's locks on the section padlocks. */
    void refreshLocks();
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
    /** Usable height of the display the window is on, 0 when none is known; replaceable by tests. */
    std::function<int()> usableDisplayHeight;
    /** The width the user had before ADVANCED made the window narrower to fit the display; 0 when none. */
    int widthBeforeFit = 0;

    /** The asynchronous dialogs of the program actions; tests replace them to answer at once. */
    using Dialogs = ui::Dialogs;
    Dialogs dialogs;
    /** Called by `openClipboard` once the clipboard dialog is open. */
    std::function<void (const juce::String& clipName, int group)> onOpenClipboard;

    /** Components only shown under firmware 3, and only under firmware 2. */
    std::vector<juce::Component*> fw3Only, fw2Only;
    int shownFirmware = 0;

    KorvidProcessor& processor;
    /** What the bound widgets read and edit. */
    ProcessorRows rows { processor };
    /** What the librarian page reads and asks for. */
    ProcessorLibrarian librarianHost { processor };
    ui::HoverTooltips tooltips { *this, 600 };
    juce::Component content, editPage, advancedPanel;
    std::unique_ptr<juce::Component> librarian;
    std::unique_ptr<mmod::RoutesView> routesView;
    std::unique_ptr<mmod::RingOverlay> rings;

    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<ui::Bound*> boundWidgets;
    std::vector<std::pair<ui::Knob*, int>> knobTargets;
    std::vector<ui::Section*> sections;
    /** The Program section's Blend. */
    BlendControl* blendControl = nullptr;
    /** The padlocks of the lockable sections and the section each locks. */
    std::vector<std::pair<ui::LockToggle*, int>> lockToggles;
    /** Their dots depend on the routes. */
    std::vector<ui::TabButton*> tabButtons;
    ui::TabButton* stepTab = nullptr;
    ui::TabButton* firstOpsTab = nullptr;

    /** A librarian program dragged over EDITOR opens the page, so it can be dropped on Blend. */
    ui::SpringButton editorButton { "EDITOR", "prog:" };
    juce::TextButton partAButton { "A" }, partBButton { "B" }, librarianButton { "LIBRARIAN" }, setupButton { "SETUP" },
        advancedButton { "ADVANCED" }, loadButton { "Load" }, saveButton { "Save" }, initButton { "Init" },
        sendButton { "Send" }, fetchButton { "Fetch" }, randButton { "Rand" }, compareButton { "Compare" },
        partsButton { "Parts" };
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
    /** Moves a window of Korvid's own back onto its display's usable area. */
    void keepOnScreen();
    /** True while the editor sets its own size (the user's resizes clear `widthBeforeFit`). */
    bool sizingItself = false;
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
