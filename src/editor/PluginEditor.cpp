#include "PluginEditor.h"
#include "../ui/InfoBox.h"

#include "../modview/RingOverlay.h"
#include "../modview/RoutesView.h"
#include "../librarian/LibrarianView.h"
#include "../plugin/PluginProcessor.h"
#include "AboutOverlay.h"
#include "../ui/Access.h"
#include "../ui/EditedMark.h"
#include "HistoryButtons.h"
#include "../ui/KeyboardFocus.h"
#include "../ui/Look.h"
#include "../ui/Palette.h"
#include "../ui/Section.h"
#include "SetupDialog.h"
#include "../ui/TabButton.h"
#include "../ui/VersionHotspot.h"
#include "../ui/TabOrder.h"
#include "WindowSize.h"

namespace
{
const juce::Rectangle<int> titleArea { 14, 10, 130, 30 };
const juce::Rectangle<int> subtitleArea { 136, 10, 420, 30 };

/** The display showing most of a component, else the primary one. */
const juce::Displays::Display* displayOf (const juce::Component& c)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (c.isShowing())
        return displays.getDisplayForRect (c.getTopLevelComponent()->getScreenBounds());
    return displays.getPrimaryDisplay();
}
} // namespace

KorvidEditor::KorvidEditor (KorvidProcessor& p) : juce::AudioProcessorEditor (p), processor (p)
{
    showMessage = ui::showInfoBox;
    rows.onMatrixFull = [this] (const juce::String& title, const juce::String& text) { showMessage (title, text); };
    rows.onStatusChanged = [this] { updateStatus(); };
    rows.onRoutesChanged = [this] { refreshRoutes(); };
    usableDisplayHeight = [this] {
        const auto* display = displayOf (*this);
        return display != nullptr ? display->userArea.getHeight() : 0;
    };
    dialogs = nativeDialogs();

    setLookAndFeel (&ui::sharedLook());

    addAndMakeVisible (content);
    content.setBounds (0, 0, ui::logicalWidth, 1356);
    content.addAndMakeVisible (editPage);
    editPage.setBounds (0, 52, ui::logicalWidth, 1304);
    editPage.addChildComponent (advancedPanel);
    advancedPanel.setBounds (0, 746, ui::logicalWidth, 558);

    librarian = std::make_unique<LibrarianView> (librarianHost, dialogs);
    content.addChildComponent (*librarian);
    librarian->setBounds (12, 52, 1256, 730);

    setUpHeader();

    buildEditor();
    applyFirmware();

    setConstrainer (&constrainer);
    setResizable (true, true);
    showAdvanced (processor.advancedShown(), juce::roundToInt (initialScale * (float) ui::logicalWidth));

    processor.changes().addChangeListener (this);
    processor.setLibrarianShown (false);
    showLibrarian (false);
    setPart (processor.part());
}

KorvidEditor::~KorvidEditor()
{
    // The field's own commit on losing focus is posted and would die with it: a name being typed
    // is kept here.
    if (nameEditor.getText() != nameInField)
        commitName();
    keyboardFocus.reset();
    processor.changes().removeChangeListener (this);
    processor.setLibrarianShown (false);
    setLookAndFeel (nullptr);
    // The rings point at knobs and the tags at the rings: both go before the widgets.
    rings.reset();
    routesView.reset();
    fileChooser.reset();
    historyButtons.reset();
    editedMark.reset();
    aboutHotspot.reset();
    clipDialog.reset();
    setupDialog.reset();
    aboutOverlay.reset();
    boundWidgets.clear();
    knobTargets.clear();
    tabButtons.clear();
    sections.clear();
    stepTab = firstOpsTab = nullptr;
    fw3Only.clear();
    fw2Only.clear();
    owned.clear();
}

void KorvidEditor::setUpHeader()
{
    const std::pair<juce::TextButton*, juce::Rectangle<int>> buttons[] = {
        { &partAButton, { 760, 12, 32, 26 } },  { &partBButton, { 796, 12, 32, 26 } },
        { &editorButton, { 846, 12, 92, 26 } }, { &librarianButton, { 942, 12, 112, 26 } },
        { &setupButton, { 1176, 12, 92, 26 } },
    };
    for (const auto& [button, area] : buttons)
    {
        content.addAndMakeVisible (*button);
        button->setBounds (area);
    }
    partAButton.setTitle ("Part A");
    partBButton.setTitle ("Part B");
    partAButton.setTooltip ("Edit Program Part A");
    partBButton.setTooltip ("Edit Program Part B");
    partAButton.onClick = [this] { setPart (0); };
    partBButton.onClick = [this] { setPart (1); };
    editorButton.onClick = [this] { showLibrarian (false); };
    editorButton.onDragHover = [this] { showLibrarian (false); };
    librarianButton.onClick = [this] { showLibrarian (true); };
    setupButton.onClick = [this] { openSetup(); };

    // Up to three lines of the header's height, never squeezed: a message with a file's path is read whole.
    statusLabel.setFont (ui::font (13.5f, false));
    statusLabel.setColour (juce::Label::textColourId, ui::Palette::textDim);
    statusLabel.setJustificationType (juce::Justification::centredRight);
    statusLabel.setMinimumHorizontalScale (1.0f);
    // As wide as three lines of the longest status need, ending just before the activity lights.
    statusLabel.setBounds (416, 4, 312, 44);
    content.addAndMakeVisible (statusLabel);
    activityLights.setBounds (732, 12, 22, 26);
    content.addAndMakeVisible (activityLights);

    aboutHotspot = std::make_unique<ui::VersionHotspot>();
    aboutHotspot->setTooltip ("About Korvid");
    aboutHotspot->setTitle ("About Korvid");
    aboutHotspot->onClick = [this] { openAbout(); };
    content.addAndMakeVisible (*aboutHotspot);
    aboutHotspot->setBounds (136, 10, 300, 30);

    // Undo and redo sit between the page buttons and SETUP; their keys reach the editor wherever the user
    // clicked, except in a text field.
    historyButtons = std::make_unique<ui::HistoryButtons> (rows, processor.history());
    historyButtons->onChange = [this] { afterHistoryChange(); };
    historyButtons->banks = &processor.library();
    historyButtons->banksShown = [this] { return librarian != nullptr && librarian->isVisible(); };
    historyButtons->onBankStep = [this] (const juce::String& outcome) {
        processor.setStatus (outcome);
        processor.changes().sendChangeMessage();
    };
    content.addAndMakeVisible (*historyButtons);
    historyButtons->setBounds (1070, 12, 96, 26);
    keyboardFocus = std::make_unique<ui::KeyboardFocus> (*this);

    editedMark = std::make_unique<ui::EditedMark>();
    compareButton.setClickingTogglesState (false);
    compareButton.onClick = [this] { toggleCompare(); };

    advancedButton.onClick = [this] { showAdvanced (! processor.advancedShown(), 0); };
    nameEditor.setTitle ("Program name");
    nameEditor.onReturnKey = [this] { commitName(); };
    nameEditor.onFocusLost = [this] { commitName(); };
}

int KorvidEditor::visibleHeight() const
{
    return ui::logicalHeight (processor.advancedShown(), processor.firmware());
}

void KorvidEditor::paint (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient::vertical (ui::Palette::backgroundTop, 0.0f, ui::Palette::background,
                                                       (float) getHeight()));
    g.fillAll();

    const auto s = (float) getWidth() / (float) ui::logicalWidth;
    g.addTransform (juce::AffineTransform::scale (s, s));
    g.setColour (ui::Palette::text);
    g.setFont (ui::font (22.0f, true));
    g.drawText ("KORVID", titleArea, juce::Justification::centredLeft, true);
    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (15.0f, false));
    g.drawText (subtitle (processor.firmware()), subtitleArea, juce::Justification::centredLeft, true);
}

juce::String KorvidEditor::subtitle (int firmware)
{
    // The version is the build's own, the one hosts read from the plug-in.
    return "MicroMonsta 2 editor & librarian  " + juce::String (JucePlugin_VersionString)
        + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  FW ")) + juce::String (firmware);
}

void KorvidEditor::resized()
{
    // The user chose a size: a width given up earlier to fit the display is not taken back over it.
    if (! sizingItself)
        widthBeforeFit = 0;
    const auto s = (float) getWidth() / (float) ui::logicalWidth;
    content.setTransform (juce::AffineTransform::scale (s, s));
}

void KorvidEditor::showAdvanced (bool show, int width)
{
    processor.setAdvancedShown (show);
    advancedPanel.setVisible (show);
    advancedButton.setToggleState (show, juce::dontSendNotification);
    advancedButton.setButtonText (show ? "HIDE ADVANCED" : "ADVANCED");

    const auto d = visibleHeight();
    librarian->setBounds (12, 52, 1256, d - 64);

    constrainer.setFixedAspectRatio ((double) ui::logicalWidth / (double) d);
    constrainer.setSizeLimits (ui::minWidth, d / 2, ui::maxWidth, d + d / 2);

    if (width < 1)
        width = widthBeforeFit > 0 ? widthBeforeFit : getWidth();
    const auto fitted = ui::fittedWidth (width, d, usableDisplayHeight != nullptr ? usableDisplayHeight() : 0);
    {
        const juce::ScopedValueSetter<bool> own (sizingItself, true);
        setBounds (getX(), getY(), fitted, ui::heightFor (fitted, d));
        // Kept after the resize: the host's or the constrainer's answer to it is no choice of the user's.
        widthBeforeFit = fitted < width ? width : 0;
    }
    keepOnScreen();
    for (auto kind : { Overlay::setup, Overlay::about, Overlay::clipboard })
        if (auto* o = overlay (kind))
            o->setSize (content.getWidth(), d);
    content.repaint();
}

void KorvidEditor::keepOnScreen()
{
    // Only a window of Korvid's own (the Standalone's) is moved; a host places the windows it owns.
    auto* window = getTopLevelComponent();
    if (window == this || window == nullptr || ! window->isOnDesktop())
        return;
    const auto* display = displayOf (*this);
    if (display == nullptr)
        return;
    const auto area = display->userArea;
    const auto bounds = window->getBounds();
    const auto x =
        juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - bounds.getWidth()), bounds.getX());
    const auto y =
        juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - bounds.getHeight()), bounds.getY());
    if (x != bounds.getX() || y != bounds.getY())
        window->setTopLeftPosition (x, y);
}

void KorvidEditor::applyFirmware()
{
    const auto f = processor.firmware();
    shownFirmware = f;
    for (auto* c : fw3Only)
        c->setVisible (f != 2);
    for (auto* c : fw2Only)
        c->setVisible (f == 2);
    if (f == 2 && stepTab != nullptr && firstOpsTab != nullptr && stepTab->selected && firstOpsTab->onSelect != nullptr)
        firstOpsTab->onSelect (0);

    refreshRoutes();

    // On either page: the librarian page's height follows the same setting, and a window left at the
    // old height would show an empty band or cut the Keyboard section off on the way back.
    showAdvanced (processor.advancedShown(), 0);
    repaint();
}

void KorvidEditor::setPart (int p)
{
    processor.setPart (p);
    partAButton.setToggleState (p == 0, juce::dontSendNotification);
    partBButton.setToggleState (p == 1, juce::dontSendNotification);
    partAButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::partA);
    partBButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::partB);

    const auto accent = p == 1 ? ui::Palette::partB : ui::Palette::partA;
    for (auto* b : std::initializer_list<juce::TextButton*> { &editorButton, &librarianButton, &advancedButton })
        b->setColour (juce::TextButton::buttonOnColourId, accent);

    for (auto* w : boundWidgets)
    {
        w->refresh();
        if (auto* c = dynamic_cast<juce::Component*> (w))
            c->repaint();
    }

    loadNameUnlessEditing();
    updateStatus();
    refreshHistory();
    refreshLocks();
    content.repaint();
}

void KorvidEditor::showLibrarian (bool show)
{
    processor.setLibrarianShown (show);
    editPage.setVisible (! show);
    librarian->setVisible (show);
    partAButton.setVisible (! show);
    partBButton.setVisible (! show);
    editorButton.setToggleState (! show, juce::dontSendNotification);
    librarianButton.setToggleState (show, juce::dontSendNotification);
    if (historyButtons != nullptr)
        historyButtons->refresh();
}

void KorvidEditor::refreshRoutes()
{
    if (routesView != nullptr)
        routesView->refresh();
    if (rings != nullptr)
        rings->update();
}

bool KorvidEditor::keyPressed (const juce::KeyPress& key)
{
    // Escape closes the overlay on top, as a click beside it does.
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
        for (auto kind : { Overlay::clipboard, Overlay::about, Overlay::setup })
            if (overlay (kind) != nullptr)
            {
                closeOverlayLater (kind);
                return true;
            }
    // Keys typed into the name field undo text there, never the program.
    if (nameEditor.hasKeyboardFocus (true) || historyButtons == nullptr)
        return false;
    if (librarian != nullptr && librarian->isVisible() && librarian->keyPressed (key))
        return true;
    return historyButtons->keyPressed (key);
}

std::unique_ptr<juce::ComponentTraverser> KorvidEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<ui::TabOrder>();
}
