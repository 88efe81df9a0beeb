/*
 * Tests the setup dialog as a user meets it: opened from the editor, changed through its controls,
 * and checked against the processor's settings, its open ports and its saved state. The virtual
 * devices are shared with the processor, so a test can unplug a port, plug it back or look at what
 * was sent while everything runs. File choosers, questions and warnings are recorded by the
 * fixture, and a test answers them by calling the kept handler. Two tests go further, one with
 * real clicks in a window and one with output switched while another thread sends.
 */
#include "OverlayTestSupport.h"

#include "editor/SetupDialog.h"
#include "support/HostileInput.h"

#include <mutex>

namespace
{
// Each list holds one device with a blank name, at index 1 of the inputs and index 2 of the
// outputs. It gets no item in the boxes, which makes the gap in the item ids visible.
std::shared_ptr<VirtualDevices> studioPorts()
{
    auto d = std::make_shared<VirtualDevices>();
    d->inputPorts = { { "Virtual Bus", "bus-in" }, { "", "blank-in" }, { "MicroMonsta 2 MIDI 1", "in-mm2" } };
    d->outputPorts = { { "Virtual Bus", "bus-out" },
                       { "Keystation", "key-out" },
                       { "", "blank-out" },
                       { "MicroMonsta 2 MIDI 1", "out-mm2" } };
    return d;
}

// Puts the id before the text, as in 3 Virtual Bus, so one comparison covers order, ids and
// captions.
juce::StringArray itemsOf (const juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add (juce::String (box.getItemId (i)) + " " + box.getItemText (i));
    return items;
}

class Setup : public OverlayFixture
{
protected:
    Setup() : OverlayFixture (studioPorts()) {}

    // Creates the editor on first use and presses the button's handler directly, so the dialog
    // exists on return. Settings made beforehand are what it shows, and the reference is good only
    // until the dialog closes, so take it anew after each opening.
    SetupDialog& openSetup()
    {
        if (editor == nullptr)
            openEditor();
        editor->setupButton.onClick();
        auto* dialog = dynamic_cast<SetupDialog*> (editor->overlay (KorvidEditor::Overlay::setup));
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }

    /** Selects the item of a port box that shows a device identifier, as a user picking it does. */
    static void pick (juce::ComboBox& box, const juce::Array<juce::MidiDeviceInfo>& list,
                      const juce::String& identifier)
    {
        // Runs from the end so that the last of several devices with the same identifier is
        // chosen, as the dialog does itself.
        for (int i = list.size(); --i >= 0;)
            if (list[i].identifier == identifier)
            {
                // Ids 1 and 2 are the automatic choice and none, so the device at index i has id 3
                // + i: key-out at index 1 gives 4. The synchronous notification means that the
                // ports have been reopened when this returns.
                box.setSelectedId (3 + i, juce::sendNotificationSync);
                return;
            }
        FAIL() << "no item for " << identifier;
    }

    // Goes through the processor's own state block, so it sees what a host would store, not the
    // live settings.
    std::unique_ptr<juce::XmlElement> savedState()
    {
        juce::MemoryBlock block;
        proc->getStateInformation (block);
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }
};
} // namespace

TEST_F (Setup, ControlsShowTheProcessorsSettings)
{
    // mode and channel count from 0 while the boxes count from 1; firmware is its own item id. An
    // empty port name stands for the automatic choice, and none for no port.
    struct Case
    {
        int mode, channel, firmware;
        bool forward, push;
        juce::String in, out;
        int inItem, outItem;
    };
    // In the second row in-mm2 is input index 2 and so item 5, and key-out is output index 1 and
    // so item 4. In the third, gone matches no device and comes after the three inputs as 3 + 3 =
    // 6.
    const Case cases[] = {
        { 0, 0, 3, false, true, "", "none", 1, 2 },
        { 1, 15, 2, true, false, "in-mm2", "key-out", 5, 4 },
        { 1, 4, 3, false, false, "gone", "", 6, 1 }, // an unplugged choice stays listed after the devices
    };
    for (const auto& c : cases)
    {
        proc->setRoute (c.mode);
        proc->setChannel (c.channel);
        proc->setFirmware (c.firmware);
        proc->setForward (c.forward);
        proc->setPushOnLoad (c.push);
        proc->setInPort (c.in);
        proc->setOutPort (c.out);
        auto& d = openSetup();
        SCOPED_TRACE (c.in + "/" + c.out);
        EXPECT_EQ (d.routeBox.getSelectedId(), c.mode + 1);
        EXPECT_EQ (d.channelBox.getText(), juce::String (c.channel + 1));
        EXPECT_EQ (d.channelBox.getNumItems(), c.channel == 15 ? 16 : 15) << "a stored 16 is shown as it is";
        // Also false when the item does not exist, so one check covers both the list of 15 and the
        // one where a stored 16 is shown but disabled.
        EXPECT_EQ (d.channelBox.isItemEnabled (16), false) << "but not offered";
        EXPECT_EQ (d.firmwareBox.getSelectedId(), c.firmware);
        EXPECT_EQ (d.directToggle.getToggleState(), c.forward);
        EXPECT_EQ (d.directToggle.isEnabled(), c.mode == 1);
        EXPECT_EQ (d.pushToggle.getToggleState(), c.push);
        EXPECT_EQ (d.inputBox.getSelectedId(), c.inItem);
        EXPECT_EQ (d.outputBox.getSelectedId(), c.outItem);
    }

    // The settings of the last case still apply, which is why the input list ends with the missing
    // port and the output list does not.
    auto& d = openSetup();
    EXPECT_EQ (itemsOf (d.routeBox), juce::StringArray ({ "1 Host (plugin MIDI output)", "2 Direct USB port" }));
    EXPECT_EQ (itemsOf (d.firmwareBox), juce::StringArray ({ "3 3 (current)", "2 2 (before 2026)" }));
    EXPECT_EQ (d.firmwareBox.getTooltip(), "Detected automatically when a program is fetched from the synth");
    EXPECT_EQ (d.channelBox.getNumItems(), 15) << "base channel 16 would put part B on part A's channel";
    EXPECT_EQ (itemsOf (d.outputBox),
               juce::StringArray (
                   { "1 Auto (MicroMonsta)", "2 None", "3 Virtual Bus", "4 Keystation", "6 MicroMonsta 2 MIDI 1" }))
        << "a device without a name gets no item but uses up its id";
    EXPECT_EQ (itemsOf (d.inputBox).joinIntoString ("|"),
               "1 Auto (MicroMonsta)|2 None|3 Virtual Bus|5 MicroMonsta 2 MIDI 1|6 gone (not connected)");
}

TEST_F (Setup, TheHostOnlyOptionsSpeakOfTheStandaloneWhenAlone)
{
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        const char* direct;
        const char* push;
    };
    const Case cases[] = {
        { juce::AudioProcessor::wrapperType_VST3, "Forward the track's notes to the USB port (Direct mode)",
          "Send both parts to the synth when the project opens" },
        { juce::AudioProcessor::wrapperType_Standalone,
          "Forward the notes of the MIDI input to the USB port (Direct mode)",
          "Send both parts to the synth when Korvid starts" },
    };
    for (const auto& c : cases)
    {
        // The editor refers to the processor and has to be gone before it. openSetup() then builds
        // a new one on the new processor.
        editor.reset();
        proc.reset();
        // JUCE gives the wrapper type to processors constructed after this call, so it has to come
        // before make_unique. It is set back afterwards so that processors made later are not
        // affected.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        proc = std::make_unique<KorvidProcessor> (devices);
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        auto& d = openSetup();
        EXPECT_EQ (d.directToggle.getButtonText(), c.direct);
        EXPECT_EQ (d.pushToggle.getButtonText(), c.push);
    }
}

// Checks the way back from a selected item to the stored port name. Id 4 leads to a device without
// a name and still returns its identifier, while an id beyond the devices, or no selection, gives
// the empty name.
TEST_F (Setup, PortValueRule)
{
    juce::Array<juce::MidiDeviceInfo> list;
    list.add ({ "A", "id-a" });
    list.add ({ "", "id-blank" });
    list.add ({ "B", "id-b" });
    juce::ComboBox box;
    // Six items for three devices make id 6 selectable although it would be index 3, just past the
    // end of the list.
    for (int id = 1; id <= 6; ++id)
        box.addItem ("item", id);
    const std::pair<int, juce::String> cases[] = {
        { 1, "" }, { 2, "none" }, { 3, "id-a" }, { 4, "id-blank" }, { 5, "id-b" }, { 6, "" }, { 0, "" },
    };
    for (const auto& [item, expected] : cases)
    {
        box.setSelectedId (item, juce::dontSendNotification);
        EXPECT_EQ (SetupDialog::idOf (box, list), expected) << "item " << item;
    }
}

TEST_F (Setup, DuplicateIdentifierSelectsTheLastDevice)
{
    devices->outputPorts = { { "First", "same" }, { "Second", "same" } };
    proc->setOutPort ("same");
    // Both devices match, at ids 3 and 4, and the later one wins.
    EXPECT_EQ (openSetup().outputBox.getSelectedId(), 4);
}

TEST_F (Setup, EitherPortBoxReReadsBothAndReopens)
{
    proc->setInPort ("bus-in");
    proc->setOutPort ("key-out");
    proc->openPorts();
    auto& d = openSetup();

    // Only the input box changes, yet the output choice is re-read from its box and both ports reopen.
    devices->lastOutput = nullptr;
    pick (d.inputBox, d.inputs, "in-mm2");
    EXPECT_EQ (proc->inPort(), "in-mm2");
    EXPECT_EQ (proc->outPort(), "key-out");
    EXPECT_NE (devices->lastOutput, nullptr) << "the output was reopened";
    EXPECT_EQ (proc->usbOutputName(), "Keystation");
    EXPECT_EQ (proc->usbInputName(), "MicroMonsta 2 MIDI 1");
    EXPECT_EQ (d.openPortsLabel.getText(), "Open: out Keystation, in MicroMonsta 2 MIDI 1");

    d.outputBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (proc->outPort(), "none");
    EXPECT_FALSE (proc->hasUsbOutput());
    d.inputBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (d.openPortsLabel.getText(), "No USB port open");

    // The synthesizer's output is last in the list, behind two other named ports, so the automatic
    // choice cannot simply have taken the first.
    d.outputBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (proc->outPort(), "");
    EXPECT_EQ (proc->usbOutputName(), "MicroMonsta 2 MIDI 1") << "the automatic choice opens by name";
}

TEST_F (Setup, UnpluggedPortIsKeptAndReopenedWhenBack)
{
    proc->setRoute (1);
    openEditor();

    auto* d = &openSetup();
    pick (d->outputBox, d->outputs, "key-out");
    EXPECT_EQ (d->openPortsLabel.getText(), "Open: out Keystation, in MicroMonsta 2 MIDI 1");
    d->closeButton.onClick();
    // The dialog is closed by a later message, so the overlay is still there until the loop has
    // run.
    gui::pump (30);
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::setup), nullptr);
    EXPECT_TRUE (editor->statusLabel.getText().startsWith ("USB: Keystation  |")) << editor->statusLabel.getText();

    // Unplugged: the dialog still names the choice, and touching the other box keeps it.
    const auto keystation = devices->outputPorts[1];
    // Index 1 is the port chosen above. It was copied first so that the same device can come back
    // later.
    devices->outputPorts.erase (devices->outputPorts.begin() + 1);
    d = &openSetup();
    EXPECT_EQ (d->outputBox.getText(), "key-out (not connected)");
    // A change in either box reads both again. The item marked as not connected must therefore
    // give back key-out, or this would silently replace the choice by the automatic one.
    d->inputBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (proc->outPort(), "key-out");
    EXPECT_EQ (d->openPortsLabel.getText(), "Open: out MicroMonsta 2 MIDI 1, in none")
        << "a missing device falls back to the synthesizer's port";
    // The last port left is the synthesizer's own, so after this the missing choice has nothing to
    // fall back to and no output opens.
    devices->outputPorts.pop_back();
    d->inputBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (d->openPortsLabel.getText(), "Open: out none, in MicroMonsta 2 MIDI 1");
    d->closeButton.onClick();
    gui::pump (30);
    EXPECT_TRUE (editor->statusLabel.getText().startsWith ("USB port not found  |")) << editor->statusLabel.getText();

    // Plugged back: the next change of a port opens it again.
    devices->outputPorts.push_back (keystation);
    d = &openSetup();
    EXPECT_EQ (d->outputBox.getText(), "Keystation");
    d->inputBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (d->openPortsLabel.getText(), "Open: out Keystation, in none");
    d->closeButton.onClick();
    gui::pump (30);
    EXPECT_TRUE (editor->statusLabel.getText().startsWith ("USB: Keystation  |")) << editor->statusLabel.getText();
}

// Changes each setting through its control, checks the processor right after it, and finally
// checks the saved state.
TEST_F (Setup, SettingsTakeEffectAtOnceAndAreSaved)
{
    openEditor();
    auto& d = openSetup();
    // An empty status leaves the firmware text at the end of the status line, where it is looked
    // for later.
    proc->setStatus ({});

    d.routeBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (proc->route(), 1);
    EXPECT_TRUE (d.directToggle.isEnabled());
    d.directToggle.triggerClick();
    // triggerClick posts a message, unlike the boxes above, which notify synchronously, so the
    // loop has to run before the result is read.
    gui::pump (20);
    EXPECT_TRUE (proc->forward());
    // Going back to the host route disables the toggle but does not clear its setting: the saved
    // state below has mode 0 together with forward 1.
    d.routeBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FALSE (d.directToggle.isEnabled()) << "Direct mode needs the USB route";

    // Item ids are channel numbers from 1, so 12 is stored as 11.
    d.channelBox.setSelectedId (12, juce::sendNotificationSync);
    EXPECT_EQ (proc->channel(), 11);
    d.pushToggle.triggerClick();
    gui::pump (20);
    EXPECT_FALSE (proc->pushOnLoad());

    d.firmwareBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (proc->firmware(), 2);
    gui::pump (30);
    EXPECT_TRUE (editor->statusLabel.getText().endsWith ("|  MicroMonsta firmware 2")) << editor->statusLabel.getText();

    const auto state = savedState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getIntAttribute ("mode"), 0);
    EXPECT_EQ (state->getIntAttribute ("channel"), 11);
    EXPECT_EQ (state->getIntAttribute ("firmware"), 2);
    EXPECT_EQ (state->getIntAttribute ("forward"), 1);
    EXPECT_EQ (state->getIntAttribute ("pushOnLoad"), 0);
}

TEST_F (Setup, ExportWritesUtf8WithCrLf)
{
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    // The literal is split after the escape because e is a hex digit too and would be read as part
    // of it. The two characters outside ASCII take two bytes each in UTF-8, so a wrong encoding
    // would show in the file.
    proc->library().clipboards["osc"][0] = { juce::String (juce::CharPointer_UTF8 ("Entr\xc3\xa9"
                                                                                   "e \xc2\xbd")),
                                             { 1, 2 } };
    proc->library().saveClipboards();

    auto& d = openSetup();
    d.exportButton.onClick();
    EXPECT_TRUE (chooser.save);
    EXPECT_EQ (chooser.title, "Export clipboards");
    EXPECT_EQ (chooser.patterns, "*.json");
    EXPECT_EQ (chooser.initial.getFileName(), "Korvid-clipboards.json");

    const auto target = folder.getFile().getChildFile ("out.json");
    // Longer than nothing but text: if the export wrote over the old content without replacing it,
    // the remains would break the comparison below.
    target.replaceWithText ("older and much longer content that must not survive in any part");
    chooserHandler (target);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    const auto text = bytes.toString();
    // Compares the whole file, so it also proves that exactly one line ending follows the JSON.
    EXPECT_EQ (text, proc->library().clipboardsJson() + "\r\n");
    EXPECT_NE ((uint8_t) bytes[0], 0xEF) << "no byte-order mark";
    EXPECT_TRUE (text.contains (juce::CharPointer_UTF8 ("Entr\xc3\xa9"
                                                        "e \xc2\xbd")));
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
        << "no temporary file left behind";

    chooserHandler ({}); // cancelled
    chooserHandler (folder.getFile().getChildFile ("missing-folder/out.json"));
    // One warning for two calls: the cancelled chooser stays silent, and only the path in a folder
    // that does not exist is reported.
    EXPECT_EQ (warnings.size(), 1);
    EXPECT_TRUE (warnings[0].startsWith ("Export clipboards: Could not write")) << warnings[0];
}

// An import either merges what it can read and saves at once, or changes neither memory nor store
// and says why in a label and a warning.
TEST_F (Setup, ImportMergesAndSavesOnlyWhatItCanRead)
{
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    // Sits in another section than the imported entry, so a merge that replaced everything would
    // lose it.
    proc->library().clipboards["env"][2] = { "Kept", { 5, 6 } };
    proc->library().saveClipboards();

    struct Case
    {
        const char* file;
        juce::String content;
        bool merged;
        const char* says; // beside the clipboard buttons; in the warning too when nothing was imported
    };
    // The refused files come from different causes, each with its own reason. In partly.json the 1
    // and the null of osc and the three nameless entries of env are skipped, which makes 5 beside
    // the one imported. The spaces in huge.json alone are 1048576 bytes, so the rest takes it over
    // the limit.
    const Case cases[] = {
        { "damaged.json", "{\"osc\": [{\"name\": \"Half", false, "it is not readable JSON" },
        { "array.json", "[1, 2]", false, "it is not a clipboards file" },
        { "words.json", "not json at all", false, "it is not readable JSON" },
        { "empty.json", "{}", false, "it holds no clipboard entries" },
        { "hidden-depth.json", hostile::depthBehindQuote ("'\"'", 100000), false,
          "it nests deeper than clipboards ever do" },
        { "huge.json", "{\"osc\": [{\"name\": \"Bright\"}]" + juce::String::repeatedString (" ", 1 << 20) + "}", false,
          "it is larger than 1 MB" },
        { "number.json", "{\"osc\": [{\"name\": \"Bright\", \"values\": [99999999999999999999]}]}", false,
          "it holds a number beyond 64 bits" },
        { "good.json", "{\"osc\": [{\"name\": \"Bright\", \"values\": [3, 4, 5]}]}\r\n", true,
          "Imported 1 entry; 0 skipped" },
        { "partly.json",
          "{\"osc\": [{\"name\": \"Bright\", \"values\": [3, 4, 5]}, 1, null], \"env\": [{}, {}, {\"name\": {}}]}",
          true, "Imported 1 entry; 5 skipped" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        // Taken again for each case, because all cases work on the same library and the accepted
        // ones change it.
        const auto before = proc->library().clipboardsJson();
        const auto storedBefore = storedClipboards();
        warnings.clear();
        proc->setStatus ({});
        auto& d = openSetup();
        d.importButton.onClick();
        EXPECT_FALSE (chooser.save);
        EXPECT_EQ (chooser.title, "Import clipboards");
        EXPECT_EQ (chooser.patterns, "*.json");
        const auto f = folder.getFile().getChildFile (c.file);
        // Written as UTF-8 without a byte-order mark. The null line ending keeps the content as it
        // is given.
        f.replaceWithText (c.content, false, false, nullptr);
        chooserHandler (f);
        if (c.merged)
        {
            EXPECT_EQ (proc->library().clipboards["osc"][0].name, "Bright");
            EXPECT_EQ (proc->library().clipboards["osc"][0].values, (std::vector<int> { 3, 4, 5 }));
            EXPECT_EQ (proc->library().clipboards["env"][2].name, "Kept") << "sections and entries not taken stay";
            EXPECT_EQ (proc->library().clipboards["env"][2].values, (std::vector<int> { 5, 6 }));
            EXPECT_EQ (storedClipboards(), proc->library().clipboardsJson()) << "saved";
            EXPECT_EQ (proc->status(), c.says);
            EXPECT_EQ (d.importLabel.getText(), c.says);
            EXPECT_TRUE (warnings.isEmpty());
        }
        else
        {
            EXPECT_EQ (proc->library().clipboardsJson(), before);
            EXPECT_EQ (storedClipboards(), storedBefore);
            EXPECT_EQ (d.importLabel.getText(), "Not imported: " + juce::String (c.says));
            // Fatal, because the next check reads the first warning.
            ASSERT_EQ (warnings.size(), 1);
            EXPECT_EQ (warnings[0],
                       "Import clipboards: " + juce::String (c.file) + " was not imported: " + c.says
                           + ". Every clipboard is as it was.");
        }
    }

    // A folder, a missing file or a cancelled chooser does nothing and says nothing.
    warnings.clear();
    // No new import is started here: the handler kept from the last case is simply called again
    // with each file.
    const auto before = proc->library().clipboardsJson();
    for (const auto& f : { folder.getFile(), folder.getFile().getChildFile ("nope.json"), juce::File() })
        chooserHandler (f);
    EXPECT_EQ (proc->library().clipboardsJson(), before);
    EXPECT_TRUE (warnings.isEmpty());
}

// Refuses once and agrees once. Only the agreement may change the clipboards, and it has to reach
// the stored copy as well.
TEST_F (Setup, ResetAsksFirst)
{
    proc->library().clipboards["lfo"][0] = { "Wobble", { 1, 2, 3 } };
    proc->library().saveClipboards();
    const auto filled = proc->library().clipboardsJson();

    auto& d = openSetup();
    d.resetButton.onClick();
    EXPECT_EQ (asked, "Reset clipboards: Are you sure you want to reset all clipboards? This action cannot be undone.");
    EXPECT_EQ (askedIcon, juce::MessageBoxIconType::WarningIcon) << "nothing brings the clipboards back";
    askHandler (ui::Answer::cancel);
    EXPECT_EQ (proc->library().clipboardsJson(), filled);

    // Each click asks a new question, so the second answer needs its own click.
    d.resetButton.onClick();
    askHandler (ui::Answer::ok);
    // A reset entry is not removed: it goes back to its numbered default name and holds no values.
    EXPECT_EQ (proc->library().clipboards["lfo"][0].name, "Entry 1");
    EXPECT_TRUE (proc->library().clipboards["lfo"][0].values.empty());
    EXPECT_EQ (storedClipboards(), proc->library().clipboardsJson());
}

TEST_F (Setup, RealClicksOpenAndCloseIt)
{
    openEditor();
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    click ({ 1222, 25 }); // SETUP
    auto* d = dynamic_cast<SetupDialog*> (editor->overlay (KorvidEditor::Overlay::setup));
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->getBounds(), juce::Rectangle<int> (0, 0, 1280, 794)) << "covers the visible window";
    const auto panel = d->panelBounds();
    // The panel of 520 by 542 is centred in 1280 by 794: (1280 - 520) / 2 = 380 and (794 - 542) /
    // 2 = 126.
    EXPECT_EQ (panel, juce::Rectangle<int> (380, 126, 520, 542));
    EXPECT_EQ (d->closeButton.getBounds(), juce::Rectangle<int> (800, 632, 80, 26));

    click ({ (float) panel.getX() + 10.0f, (float) panel.getY() + 150.0f }); // beside the row labels
    EXPECT_NE (editor->overlay (KorvidEditor::Overlay::setup), nullptr) << "a click inside the panel keeps it";
    // Set while the dialog is open, so the text can only be in the status line afterwards if
    // closing refreshes it.
    proc->setStatus ("Picked");
    click ({ (float) panel.getX() - 2.0f, (float) panel.getY() + 10.0f });
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::setup), nullptr) << "a click outside closes it";
    EXPECT_TRUE (editor->statusLabel.getText().endsWith ("|  Picked")) << "the status line is refreshed on closing";

    click ({ 1222, 25 });
    // Fetched again, because the earlier pointer belongs to the dialog that was just closed.
    d = dynamic_cast<SetupDialog*> (editor->overlay (KorvidEditor::Overlay::setup));
    ASSERT_NE (d, nullptr);
    click (d->closeButton.getBounds().getCentre().toFloat());
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::setup), nullptr) << "Close closes it";
}

TEST_F (Setup, FollowsTheWindowHeight)
{
    proc->setAdvancedShown (true);
    openEditor();
    auto& d = openSetup();
    EXPECT_EQ (d.getHeight(), 1356);
    d.firmwareBox.setSelectedId (2, juce::sendNotificationSync); // the Keyboard section goes, and the window with it
    // Called by hand so that the new height applies now and the test need not wait for the
    // editor's timer.
    editor->tick();
    EXPECT_EQ (d.getHeight(), 1220);
    // With 1220 the centred panel starts at (1220 - 542) / 2 = 339 and ends 542 lower, at 881, the
    // same as this sum.
    EXPECT_EQ (d.panelBounds().getBottom(), (1220 + 542) / 2);
}

// A parameter change is a group of messages, and switching the port in the middle of one would
// split it. The test gathers everything from both outputs in one list and checks that it consists
// of whole groups.
TEST_F (Setup, SwitchingOutputsWhileTheTickSendsKeepsMessagesWhole)
{
    // Two synthesizer outputs; the 3 ms tick keeps sending on its own thread while the user switches.
    devices->outputPorts.push_back ({ "MicroMonsta 2 MIDI 2", "out-mm2-b" });
    // received is filled on the sending thread and read on this one, so every access holds this
    // lock.
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> received;
    // Set on the devices and not on a single output, because the outputs are replaced again and
    // again during the test.
    devices->outputSink = [&] (const juce::MidiMessage& m) {
        const std::lock_guard<std::mutex> lock (mutex);
        received.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    };
    proc->setRoute (1);
    auto& d = openSetup();
    const auto res = mm2::indexOf ("res");
    for (int i = 0; i < 60; ++i)
    {
        proc->setValue (0, res, 10 + i % 7);
        pick (d.outputBox, d.outputs, i % 2 == 0 ? "out-mm2-b" : "out-mm2");
        // Shorter than the tick, so that the switches fall at different moments of its cycle.
        juce::Thread::sleep (1);
    }
    // The loop only uses 10 to 16, so 77 cannot be mistaken for an earlier edit.
    proc->setValue (0, res, 77);
    const auto lastArrived = [&] {
        const std::lock_guard<std::mutex> lock (mutex);
        return ! received.empty() && received.back() == std::vector<uint8_t> { 0xB0, 6, 77 };
    };
    // Waits up to 100 times 5 ms and stops as soon as the value is there.
    for (int i = 0; i < 100 && ! lastArrived(); ++i)
        juce::Thread::sleep (5);
    EXPECT_TRUE (lastArrived()) << "the last edit reaches the port open at the end";

    const std::lock_guard<std::mutex> lock (mutex);
    ASSERT_GT (received.size(), 3u);
    // Walks the list group by group. Controllers 99 and 98 carry the two halves of an NRPN number,
    // 6 the value, and 38 an optional fine part. After 99, 98, 6 the index moves by 3, and by one
    // more if a 38 follows, so it has to land on the next 99.
    for (size_t i = 0; i < received.size();)
    {
        ASSERT_EQ (received[i].size(), 3u);
        ASSERT_EQ (received[i][0], 0xB0);
        ASSERT_EQ (received[i][1], 99) << "a parameter number was torn at message " << i;
        // Checked before the next two are read, so a group cut off at the end of the list fails
        // here instead of reading past it.
        ASSERT_LT (i + 2, received.size());
        ASSERT_EQ (received[i + 1][1], 98);
        ASSERT_EQ (received[i + 2][1], 6);
        i += 3;
        if (i < received.size() && received[i][1] == 38)
            ++i;
    }
}
