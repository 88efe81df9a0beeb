/*
 * Shows the synthesizer link settings as an overlay and writes each change straight to the
 * processor. The constructor fills the controls from the processor's state and connects their
 * callbacks. Port box item ids are positions in the inputs and outputs arrays, which fillPortBox()
 * and idOf() translate in the two directions. Export, import and reset go through callbacks
 * supplied by the owner, whose answers may come after the dialog is gone. resized(), paint() and
 * mouseDown() all measure from panelBounds(), and a timer follows a running link test.
 */
#include "SetupDialog.h"
#include "../ui/DialogPanel.h"

#include "../store/ClipboardLimits.h"
#include "../store/RecentFolders.h"
#include "../plugin/PluginProcessor.h"
#include "../ui/Palette.h"

#include <algorithm>

namespace
{
// Controls and texts sit at fixed offsets inside this size. The lowest, the close button, ends at
// 506 + 26 = 532 of the 542.
constexpr int panelWidth = 520, panelHeight = 542;
// A ComboBox uses id 0 for "nothing selected", so ids start at 1. Device i gets id 3 + i: the
// second device has id 4.
constexpr int autoItem = 1, noneItem = 2, firstDeviceItem = 3;

const juce::String clipboardsFileName { "Korvid-clipboards.json" };
using FileKind = RecentFolders::FileKind;

struct RowLabel
{
    const char* text;
    int y;
};
// The numbers are offsets from the panel's top and equal the y offsets of the five boxes in
// resized(): a row moved here has to be moved there too.
const RowLabel rowLabels[] = {
    { "Send NRPN through", 72 },  { "MIDI input port", 104 }, { "MIDI output port", 136 },
    { "MIDI base channel", 168 }, { "MM2 firmware", 200 },
};
} // namespace

// Initial values are set with dontSendNotification, so opening the dialog neither writes settings
// back nor reopens ports. The processor is held by reference and has to outlive the dialog.
SetupDialog::SetupDialog (KorvidProcessor& p, std::function<void()> closeFunction)
    : processor (p), close (std::move (closeFunction))
{
    // Screen readers name each list by the label painted beside it.
    setTitle ("Setup");
    routeBox.setTitle ("Send NRPN through");
    inputBox.setTitle ("MIDI input port");
    outputBox.setTitle ("MIDI output port");
    channelBox.setTitle ("MIDI base channel");
    firmwareBox.setTitle ("MM2 firmware");

    auto& devices = processor.midiDevices();
    // Taken once. The box ids are positions in these arrays, so neither may be reordered or
    // shortened while the boxes are in use.
    inputs = devices.inputs();
    outputs = devices.outputs();

    routeBox.addItem ("Host (plugin MIDI output)", 1);
    routeBox.addItem ("Direct USB port", 2);
    // Route 0 is item 1 and route 1 is item 2, since an id cannot be 0.
    routeBox.setSelectedId (processor.route() + 1, juce::dontSendNotification);
    routeBox.onChange = [this] {
        processor.setRoute (routeBox.getSelectedId() == 2 ? 1 : 0);
        // Read back from the processor, not from the box, so the toggle follows the route really
        // in force.
        directToggle.setEnabled (processor.route() == 1);
    };

    fillPortBox (inputBox, inputs, processor.inPort());
    fillPortBox (outputBox, outputs, processor.outPort());
    inputBox.onChange = [this] { portsChanged(); };
    outputBox.onChange = [this] { portsChanged(); };

    // Part B plays on the base channel + 1, so a base of 16 would put both parts on one channel. A state that
    // holds 16 keeps it, shown here but not offered again.
    for (int ch = 1; ch <= 15; ++ch)
        channelBox.addItem (juce::String (ch), ch);
    // The processor counts channels from 0 and the box from 1, so a stored 15 shows as "16".
    // Without this item there would be nothing for setSelectedId to select.
    if (processor.channel() >= 15)
    {
        channelBox.addItem ("16", 16);
        channelBox.setItemEnabled (16, false);
    }
    channelBox.setSelectedId (processor.channel() + 1, juce::dontSendNotification);
    // With nothing selected the id is 0, which gives -1 and is raised to 0, the first channel.
    channelBox.onChange = [this] { processor.setChannel (juce::jlimit (0, 15, channelBox.getSelectedId() - 1)); };

    firmwareBox.addItem ("3 (current)", 3);
    firmwareBox.addItem ("2 (before 2026)", 2);
    firmwareBox.setTooltip ("Detected automatically when a program is fetched from the synth");
    // The item id is the firmware number itself, so it passes both ways without conversion.
    firmwareBox.setSelectedId (processor.firmware(), juce::dontSendNotification);
    firmwareBox.onChange = [this] { processor.setFirmware (firmwareBox.getSelectedId()); };

    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        // Alone there is no track and no project: the notes come from the MIDI input chosen in Options,
        // and the state comes back when the program starts.
        directToggle.setButtonText ("Forward the notes of the MIDI input to the USB port (Direct mode)");
        pushToggle.setButtonText ("Send both parts to the synth when Korvid starts");
    }
    directToggle.setToggleState (processor.forward(), juce::dontSendNotification);
    directToggle.setEnabled (processor.route() == 1);
    directToggle.onClick = [this] { processor.setForward (directToggle.getToggleState()); };
    pushToggle.setToggleState (processor.pushOnLoad(), juce::dontSendNotification);
    pushToggle.onClick = [this] { processor.setPushOnLoad (pushToggle.getToggleState()); };
    reconnectToggle.setToggleState (processor.pushOnReconnect(), juce::dontSendNotification);
    reconnectToggle.onClick = [this] { processor.setPushOnReconnect (reconnectToggle.getToggleState()); };

    testButton.setTooltip ("Sends the shown part's program, asks it back and compares every parameter");
    testButton.onClick = [this] {
        // Noted before the test starts, so a line reported from within testLink() still counts as
        // new at the first timer tick.
        reportsShown = processor.link().testReports();
        processor.testLink();
        testResultLabel.setText (processor.status(), juce::dontSendNotification);
        // Followed only while a test runs: at rest the dialog repaints nothing.
        if (processor.link().testingLink())
            startTimer (100);
    };
    testResultLabel.setFont (ui::font (13.0f, false));
    testResultLabel.setColour (juce::Label::textColourId, ui::Palette::textDim);
    // Keeps the letters at full width: a long result wraps onto a second line of the 34 pixel high
    // label instead of being squeezed.
    testResultLabel.setMinimumHorizontalScale (1.0f);
    testResultLabel.setText (processor.link().testResult(), juce::dontSendNotification);

    exportButton.onClick = [this] { startExport(); };
    importButton.onClick = [this] { startImport(); };
    resetButton.onClick = [this] { startReset(); };
    closeButton.onClick = [this] {
        if (close != nullptr)
            close();
    };

    openPortsLabel.setFont (ui::font (13.0f, false));
    openPortsLabel.setColour (juce::Label::textColourId, ui::Palette::textDim);
    openPortsLabel.setJustificationType (juce::Justification::centredRight);
    showOpenPorts();
    importLabel.setFont (ui::font (13.0f, false));
    importLabel.setColour (juce::Label::textColourId, ui::Palette::textDim);
    importLabel.setJustificationType (juce::Justification::centredRight);

    for (auto* c : std::initializer_list<juce::Component*> {
             &routeBox, &inputBox, &outputBox, &channelBox, &firmwareBox, &directToggle, &pushToggle, &reconnectToggle,
             &testButton, &testResultLabel, &exportButton, &importButton, &resetButton, &closeButton, &openPortsLabel,
             &importLabel })
        addAndMakeVisible (c);
}

SetupDialog::~SetupDialog()
{
    // The callback uses members that are destroyed before the Timer base is, so it is stopped
    // first.
    stopTimer();
}

// Compares the count of reports with the count last shown, and sets the label only when they
// differ. The label is refreshed before the timer is stopped, so a line that arrives together with
// the end of the test is still shown.
void SetupDialog::timerCallback()
{
    // Every line the test gives is shown: "nothing came back", then a late answer's verdict.
    if (processor.link().testReports() != reportsShown)
    {
        reportsShown = processor.link().testReports();
        testResultLabel.setText (processor.link().testResult(), juce::dontSendNotification);
    }
    if (! processor.link().testingLink())
        stopTimer();
}

// Lists Auto, None and the named devices, then selects the item for the stored choice: "" gives
// Auto, "none" gives None, an identifier gives its device. It may append to the array, the same
// one idOf() indexes later, so the entry for a missing device maps back to its identifier.
void SetupDialog::fillPortBox (juce::ComboBox& box, juce::Array<juce::MidiDeviceInfo>& devices,
                               const juce::String& choice)
{
    // A chosen device that is unplugged stays listed, so that touching either port box (which re-reads
    // both) does not quietly swap the user's choice for the automatic one.
    if (choice.isNotEmpty() && choice != "none"
        && std::none_of (devices.begin(), devices.end(), [&] (const auto& d) { return d.identifier == choice; }))
        devices.add ({ choice + " (not connected)", choice });

    box.addItem ("Auto (MicroMonsta)", autoItem);
    box.addItem ("None", noneItem);
    int selected = choice == "none" ? noneItem : autoItem;
    for (int i = 0; i < devices.size(); ++i)
    {
        // A ComboBox item needs a text. The skipped device still uses up its id, so ids keep
        // matching array positions: with device 1 nameless, devices 0 and 2 get ids 3 and 5.
        if (devices[i].name.isEmpty())
            continue;
        box.addItem (devices[i].name, firstDeviceItem + i);
        if (choice != "none" && devices[i].identifier == choice)
            selected = firstDeviceItem + i;
    }
    box.setSelectedId (selected, juce::dontSendNotification);
}

// The reverse of fillPortBox(). Id 4 is index 1, the second device; id 1 (Auto) gives index -2 and
// id 0 (nothing selected) gives -3, and both fall through to the empty string for automatic.
juce::String SetupDialog::idOf (juce::ComboBox& box, const juce::Array<juce::MidiDeviceInfo>& devices)
{
    const auto id = box.getSelectedId();
    if (id == noneItem)
        return "none";
    const auto index = id - firstDeviceItem;
    if (index >= 0 && index < devices.size())
        return devices[index].identifier;
    return {};
}

// Serves both port boxes. Both choices are stored before openPorts(), so the ports are opened once
// with the complete pair, and the label is refreshed last to show the outcome.
void SetupDialog::portsChanged()
{
    processor.setInPort (idOf (inputBox, inputs));
    processor.setOutPort (idOf (outputBox, outputs));
    processor.openPorts();
    showOpenPorts();
}

// Shows the names the processor reports, not the choices in the boxes. With only an input open the
// text reads "Open: out none, in " and its name; the tooltip carries the same text for names too
// long for the label.
void SetupDialog::showOpenPorts()
{
    const auto out = processor.usbOutputName();
    const auto in = processor.usbInputName();
    const auto text = out.isEmpty() && in.isEmpty() ? juce::String ("No USB port open")
                                                    : "Open: out " + (out.isEmpty() ? juce::String ("none") : out)
            + ", in " + (in.isEmpty() ? juce::String ("none") : in);
    openPortsLabel.setText (text, juce::dontSendNotification);
    openPortsLabel.setTooltip (text);
}

// The chooser answers later, when the dialog may already be closed, so the handler holds a
// SafePointer and tests it before touching anything. The folder is remembered only after a
// successful write.
void SetupDialog::startExport()
{
    if (chooseFile == nullptr)
        return;
    const auto initial =
        RecentFolders (processor.library()).folderFor (FileKind::clipboards).getChildFile (clipboardsFileName);
    juce::Component::SafePointer<SetupDialog> self (this);
    chooseFile (true, "Export clipboards", initial, "*.json", [self] (const juce::File& file) {
        if (self == nullptr || file.getFullPathName().isEmpty())
            return;
        if (self->exportClipboards (file))
            RecentFolders (self->processor.library()).remember (FileKind::clipboards, file);
        else if (self->warn != nullptr)
            self->warn ("Export clipboards", "Could not write " + file.getFullPathName());
    });
}

// Same pattern as startExport(). The existsAsFile() test covers a cancelled chooser, whose default
// File does not exist, as well as a name with no file behind it.
void SetupDialog::startImport()
{
    if (chooseFile == nullptr)
        return;
    juce::Component::SafePointer<SetupDialog> self (this);
    const auto start = RecentFolders (processor.library()).folderFor (FileKind::clipboards);
    chooseFile (false, "Import clipboards", start, "*.json", [self] (const juce::File& file) {
        if (self == nullptr || ! file.existsAsFile())
            return;
        const auto result = self->importClipboards (file);
        if (result)
            RecentFolders (self->processor.library()).remember (FileKind::clipboards, file);
        else if (self->warn != nullptr)
            self->warn ("Import clipboards",
                        file.getFileName() + " was not imported: " + result.report()
                            + ". Every clipboard is as it was.");
    });
}

// The library is reset only on an explicit ok; with any other answer, or with the dialog gone by
// then, nothing happens.
void SetupDialog::startReset()
{
    if (ask == nullptr)
        return;
    juce::Component::SafePointer<SetupDialog> self (this);
    ask (juce::MessageBoxIconType::WarningIcon, "Reset clipboards",
         "Are you sure you want to reset all clipboards? This action cannot be undone.", [self] (ui::Answer answer) {
             if (self != nullptr && answer == ui::Answer::ok)
                 self->processor.library().resetClipboards (true);
         });
}

// Writes to a hidden temporary file beside the target and swaps it in at the end. On an early
// return the TemporaryFile deletes its own file and an existing target keeps its old content.
bool SetupDialog::exportClipboards (const juce::File& file)
{
    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
    {
        // The stream lives in its own block so that the file is closed before the swap; Windows
        // can refuse to replace or move a file that is still open.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return false;
        // UTF-8 without a byte-order mark; every line, the last one too, ends in CR LF.
        if (! out.writeText (processor.library().clipboardsJson() + "\n", false, false, "\r\n"))
            return false;
        // Writes are buffered, so a full disk may show up only at the flush. The status is
        // therefore checked after it.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

// The library does the merging, and a refusal is passed back in the result for the caller to
// report. A file of exactly maxJsonBytes is still read; one byte more is refused.
Library::ClipLoad SetupDialog::importClipboards (const juce::File& file)
{
    Library::ClipLoad result;
    // Measured before it is read: a file far beyond any clipboards is not even loaded.
    if (file.getSize() > ClipboardLimits::maxJsonBytes)
        result.refusal = JsonRefusal::tooLarge;
    else
        result = processor.library().loadClipboards (file.loadFileAsString());
    if (result)
    {
        // Reached only when something was taken: saved first, then reported on the status line,
        // then announced to the processor's listeners.
        processor.library().saveClipboards();
        processor.setStatus (result.report());
        processor.changes().sendChangeMessage();
    }
    importLabel.setText (result ? result.report() : "Not imported: " + result.report(), juce::dontSendNotification);
    return result;
}

// Worked out from the current size at each call, so layout, painting and the click test agree. In
// a 1280 by 794 dialog the panel starts at (380, 126).
juce::Rectangle<int> SetupDialog::panelBounds() const
{
    return { (getWidth() - panelWidth) / 2, (getHeight() - panelHeight) / 2, panelWidth, panelHeight };
}

// Rectangles are given from the panel's corner, so the controls move with the panel when the
// dialog is resized.
void SetupDialog::resized()
{
    const auto panel = panelBounds();
    const auto px = panel.getX(), py = panel.getY();
    const std::pair<juce::Component*, juce::Rectangle<int>> places[] = {
        { &routeBox, { px + 200, py + 72, 300, 24 } },       { &inputBox, { px + 200, py + 104, 300, 24 } },
        { &outputBox, { px + 200, py + 136, 300, 24 } },     { &channelBox, { px + 200, py + 168, 80, 24 } },
        { &firmwareBox, { px + 200, py + 200, 180, 24 } },   { &directToggle, { px + 16, py + 234, 488, 24 } },
        { &pushToggle, { px + 16, py + 262, 488, 24 } },     { &reconnectToggle, { px + 16, py + 290, 488, 24 } },
        { &testButton, { px + 20, py + 346, 100, 26 } },     { &testResultLabel, { px + 128, py + 342, 372, 34 } },
        { &exportButton, { px + 20, py + 468, 100, 26 } },   { &importButton, { px + 128, py + 468, 100, 26 } },
        { &resetButton, { px + 236, py + 468, 100, 26 } },   { &closeButton, { px + 420, py + 506, 80, 26 } },
        { &openPortsLabel, { px + 200, py + 44, 300, 24 } }, { &importLabel, { px + 200, py + 398, 300, 24 } },
    };
    for (const auto& [c, r] : places)
        c->setBounds (r);
}

// Clicks on a child control go to that control, so this sees those on the bare dialog and ignores
// the ones inside the panel.
void SetupDialog::mouseDown (const juce::MouseEvent& e)
{
    if (! panelBounds().contains (e.getPosition()) && close != nullptr)
        close();
}

void SetupDialog::paint (juce::Graphics& g)
{
    const auto panel = panelBounds();
    ui::paintDialogPanel (g, panel);

    const auto px = panel.getX(), py = panel.getY();
    // Draws one left-aligned line, 20 pixels in from the panel's edge; text wider than 200 pixels
    // ends in an ellipsis.
    const auto text = [&] (const juce::String& s, int y, juce::Colour colour, const juce::Font& f) {
        g.setColour (colour);
        g.setFont (f);
        g.drawText (s, px + 20, py + y, 200, 24, juce::Justification::centredLeft, true);
    };
    const auto heading = ui::font (15.0f, true);
    text ("SETUP", 10, ui::Palette::text, heading);
    text ("MICROMONSTA 2", 44, ui::Palette::text, heading);
    for (const auto& row : rowLabels)
        text (row.text, row.y, ui::Palette::textDim, ui::font (14.0f, false));
    text ("CLIPBOARDS", 398, ui::Palette::text, heading);

    // Each help text sits under the heading it belongs to.
    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (13.5f, false));
    g.drawFittedText ("SysEx (Send, Fetch, Test link, librarian) uses the USB port. Part B listens on the base "
                      "channel + 1.",
                      px + 20, py + 318, 480, 24, juce::Justification::topLeft, 1);
    g.drawFittedText ("Clipboards are shared by every instance; export them to back up or to bring in a "
                      "clipboards file.",
                      px + 20, py + 422, 480, 42, juce::Justification::topLeft, 2);
}
