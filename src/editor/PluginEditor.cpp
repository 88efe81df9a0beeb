#include "PluginEditor.h"
#include "InfoBox.h"

#include "../modview/RingOverlay.h"
#include "../modview/RoutesView.h"
#include "../library/LibrarianView.h"
#include "../plugin/PluginProcessor.h"
#include "AboutOverlay.h"
#include "Access.h"
#include "EditedMark.h"
#include "HistoryButtons.h"
#include "KeyboardFocus.h"
#include "Look.h"
#include "Palette.h"
#include "Section.h"
#include "SetupDialog.h"
#include "TabOrder.h"
#include "TabButton.h"
#include "VersionHotspot.h"
#include "WindowSize.h"

namespace
{
const juce::Rectangle<int> titleArea { 14, 10, 130, 30 };
const juce::Rectangle<int> subtitleArea { 136, 10, 420, 30 };

int primaryDisplayHeight()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea.getHeight();
    return 0;
}
} // namespace

KorvidEditor::KorvidEditor (KorvidProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    showMessage = ui::showInfoBox;
    usableDisplayHeight = primaryDisplayHeight;
    dialogs = nativeDialogs();

    setLookAndFeel (&ui::sharedLook());

    addAndMakeVisible (content);
    content.setBounds (0, 0, ui::logicalWidth, 1356);
    content.addAndMakeVisible (editPage);
    editPage.setBounds (0, 52, ui::logicalWidth, 1304);
    editPage.addChildComponent (advancedPanel);
    advancedPanel.setBounds (0, 746, ui::logicalWidth, 558);

    librarian = std::make_unique<LibrarianView> (processor, dialogs);
    content.addChildComponent (*librarian);
    librarian->setBounds (12, 52, 1256, 730);

    setUpHeader();

    buildEditor();
    applyFirmware();

    setConstrainer (&constrainer);
    setResizable (true, true);
    showAdvanced (processor.advancedShown, juce::roundToInt (initialScale * (float) ui::logicalWidth));

    processor.changes.addChangeListener (this);
    processor.librarianShown = false;
    showLibrarian (false);
    setPart (processor.part.load());
}

KorvidEditor::~KorvidEditor()
{
    // The field's own commit on losing focus is posted and would die with it: a name being typed
    // is kept here.
    if (nameEditor.getText() != nameInField)
        commitName();
    keyboardFocus.reset();
    processor.changes.removeChangeListener (this);
    processor.librarianShown = false;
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
        { &partAButton, { 760, 12, 32, 26 } },
        { &partBButton, { 796, 12, 32, 26 } },
        { &editorButton, { 846, 12, 92, 26 } },
        { &librarianButton, { 942, 12, 112, 26 } },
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
    librarianButton.onClick = [this] { showLibrarian (true); };
    setupButton.onClick = [this] { openSetup(); };

    statusLabel.setFont (ui::font (14.5f, false));
    statusLabel.setColour (juce::Label::textColourId, ui::Palette::textDim);
    statusLabel.setJustificationType (juce::Justification::centredRight);
    statusLabel.setBounds (440, 12, 310, 26);
    content.addAndMakeVisible (statusLabel);

    aboutHotspot = std::make_unique<ui::VersionHotspot>();
    aboutHotspot->setTooltip ("About Korvid");
    aboutHotspot->setTitle ("About Korvid");
    aboutHotspot->onClick = [this] { openAbout(); };
    content.addAndMakeVisible (*aboutHotspot);
    aboutHotspot->setBounds (136, 10, 300, 30);

    // Undo and redo sit between the page buttons and SETUP; their keys reach the editor wherever the user
    // clicked, except in a text field.
    historyButtons = std::make_unique<ui::HistoryButtons> (processor);
    historyButtons->onChange = [this] { afterHistoryChange(); };
    content.addAndMakeVisible (*historyButtons);
    historyButtons->setBounds (1070, 12, 96, 26);
    keyboardFocus = std::make_unique<ui::KeyboardFocus> (*this);

    editedMark = std::make_unique<ui::EditedMark>();
    compareButton.setClickingTogglesState (false);
    compareButton.onClick = [this] { toggleCompare(); };

    advancedButton.onClick = [this] { showAdvanced (! processor.advancedShown, 0); };
    nameEditor.setTitle ("Program name");
    nameEditor.onReturnKey = [this] { commitName(); };
    nameEditor.onFocusLost = [this] { commitName(); };
}

int KorvidEditor::visibleHeight() const
{
    return ui::logicalHeight (processor.advancedShown, processor.firmware.load());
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
    g.drawText (subtitle (processor.firmware.load()), subtitleArea, juce::Justification::centredLeft, true);
}

juce::String KorvidEditor::subtitle (int firmware)
{
    // The version is the build's own, the one hosts read from the plug-in.
    return "MicroMonsta 2 editor & librarian  " + juce::String (JucePlugin_VersionString)
           + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  FW ")) + juce::String (firmware);
}

void KorvidEditor::resized()
{
    const auto s = (float) getWidth() / (float) ui::logicalWidth;
    content.setTransform (juce::AffineTransform::scale (s, s));
}

void KorvidEditor::showAdvanced (bool show, int width)
{
    processor.advancedShown = show;
    advancedPanel.setVisible (show);
    advancedButton.setToggleState (show, juce::dontSendNotification);
    advancedButton.setButtonText (show ? "HIDE ADVANCED" : "ADVANCED");

    const auto d = visibleHeight();
    librarian->setBounds (12, 52, 1256, d - 64);

    constrainer.setFixedAspectRatio ((double) ui::logicalWidth / (double) d);
    constrainer.setSizeLimits (ui::minWidth, d / 2, ui::maxWidth, d + d / 2);

    if (width < 1)
        width = getWidth();
    width = ui::fittedWidth (width, d, usableDisplayHeight != nullptr ? usableDisplayHeight() : 0);

    setBounds (getX(), getY(), width, ui::heightFor (width, d));
    for (auto kind : { Overlay::setup, Overlay::about, Overlay::clipboard })
        if (auto* o = overlay (kind))
            o->setSize (content.getWidth(), d);
    content.repaint();
}

void KorvidEditor::applyFirmware()
{
    const auto f = processor.firmware.load();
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
    showAdvanced (processor.advancedShown, 0);
    repaint();
}

void KorvidEditor::setPart (int p)
{
    processor.part = p;
    partAButton.setToggleState (p == 0, juce::dontSendNotification);
    partBButton.setToggleState (p == 1, juce::dontSendNotification);
    partAButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::partA);
    partBButton.setColour (juce::TextButton::buttonOnColourId, ui::Palette::partB);

    const auto accent = p == 1 ? ui::Palette::partB : ui::Palette::partA;
    for (auto* b : { &editorButton, &librarianButton, &advancedButton })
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
    content.repaint();
}

void KorvidEditor::showLibrarian (bool show)
{
    processor.librarianShown = show;
    editPage.setVisible (! show);
    librarian->setVisible (show);
    partAButton.setVisible (! show);
    partBButton.setVisible (! show);
    editorButton.setToggleState (! show, juce::dontSendNotification);
    librarianButton.setToggleState (show, juce::dontSendNotification);
}

void KorvidEditor::updateStatus()
{
    const auto usbName = processor.usbOutputName();
    const auto hasUsb = processor.hasUsbOutput();
    const auto mode = processor.mode.load();
    const auto base = processor.channel.load();

    juce::String text;
    if (mode == 1)
        text = hasUsb ? "USB: " + usbName : juce::String ("USB port not found");
    else
        text = hasUsb ? "Host MIDI output + USB SysEx" : "Host MIDI output";
    text << "  |  ch " << (base + 1) << "/" << (juce::jmin (base, 14) + 2);
    if (processor.status.isNotEmpty())
        text << "  |  " << processor.status;

    statusLabel.setText (text, juce::dontSendNotification);
    statusLabel.setTooltip (text);

    const auto canSend = hasUsb || mode == 0;
    sendButton.setEnabled (canSend);
    fetchButton.setEnabled (canSend);
}

void KorvidEditor::loadNameUnlessEditing()
{
    // Typing in the name field is never overwritten; it takes the processor's name once it loses focus.
    if (nameEditor.hasKeyboardFocus (true))
        return;
    nameInField = processor.getPartName (processor.part.load());
    nameEditor.setText (nameInField, juce::dontSendNotification);
}

void KorvidEditor::commitName()
{
    const auto p = processor.part.load();
    const auto name = nameEditor.getText().substring (0, 8);
    nameInField = name;
    if (name != processor.getPartName (p))
        processor.setPartName (p, name);
}

void KorvidEditor::tick()
{
    // Reading every value costs far more than these few numbers: at rest nothing else is read.
    const auto view = processor.viewRevision();
    const auto history = processor.history.revision();
    if (view == followedView && history == followedHistory && boundWidgets.size() == followedWidgets)
        return;
    followedView = view;
    followedHistory = history;
    followedWidgets = boundWidgets.size();

    if (processor.firmware.load() != shownFirmware)
        applyFirmware();
    for (auto* w : boundWidgets)
        w->refresh();
    refreshHistory();
    // Only tabs whose modulation dot comes or goes are repainted: a page at rest paints nothing.
    for (auto* t : tabButtons)
        t->refreshDot();
}

void KorvidEditor::refreshHistory()
{
    const auto p = processor.part.load();
    if (historyButtons != nullptr)
        historyButtons->refresh();
    if (editedMark != nullptr)
        editedMark->show (processor.history.edited (p));
    compareButton.setToggleState (processor.history.comparing (p), juce::dontSendNotification);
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
    return historyButtons->keyPressed (key);
}

std::unique_ptr<juce::ComponentTraverser> KorvidEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<ui::TabOrder>();
}

void KorvidEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    loadNameUnlessEditing();
    updateStatus();
}

void KorvidEditor::refreshRoutes()
{
    if (routesView != nullptr)
        routesView->refresh();
    if (rings != nullptr)
        rings->update();
}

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
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && ! slot->isParentOf (focused))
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
    openOverlay (Overlay::about, std::make_unique<AboutOverlay> ([this] { closeOverlayLater (Overlay::about); }, juce::String (JucePlugin_VersionString)));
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
