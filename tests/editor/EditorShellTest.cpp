/*
 * Tests the frame of the plugin editor: its size for a given firmware and ADVANCED flag, and how
 * its buttons, status line, name field and overlays follow the processor. A test sets state on the
 * processor, has the editor take it up by a direct call or by pumping the message loop, then reads
 * the editor's widgets. The page is laid out 1280 wide and scaled to the window, so an expected
 * height is the logical height times width / 1280, rounded. An editor works on its processor and
 * has to be destroyed before it.
 */
#include "GuiHelpers.h"

#include "ui/Knob.h"
#include "ui/Look.h"
#include "ui/Palette.h"
#include "editor/PluginEditor.h"
#include "editor/WindowSize.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each test, so a test starts from the processor's defaults:
// part A, firmware 3, the editor page and ADVANCED closed. The processor has no MIDI devices, so
// the USB route finds no port.
class EditorShell : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };

    /** An editor sized as on a display tall enough for every size. */
    std::unique_ptr<KorvidEditor> open()
    {
        auto e = std::make_unique<KorvidEditor> (proc);
        // A height of 0 means no display is known and switches the fit off. The constructor has
        // already chosen a size by then, so showAdvanced() has to follow to give 1088 whatever
        // screen the test runs on.
        e->usableDisplayHeight = [] { return 0; };
        e->showAdvanced (proc.advancedShown(), 1088);
        return e;
    }
};

/** An overlay that records its destruction. */
struct Probe final : juce::Component
{
    explicit Probe (bool& goneFlag) : gone (goneFlag) {}
    ~Probe() override { gone = true; }
    bool& gone;
};
} // namespace

TEST (WindowSize, HeightsAndDisplayFit)
{
    EXPECT_EQ (ui::logicalHeight (false, 3), 794);
    EXPECT_EQ (ui::logicalHeight (false, 2), 794);
    EXPECT_EQ (ui::logicalHeight (true, 2), 1220);
    EXPECT_EQ (ui::logicalHeight (true, 3), 1356);
    // 1088 is 0.85 of 1280, so 794 * 0.85 = 674.9 becomes 675 and 1356 * 0.85 = 1152.6 becomes
    // 1153.
    EXPECT_EQ (ui::heightFor (1088, 794), 675);
    EXPECT_EQ (ui::heightFor (1088, 1356), 1153);

    // At width 1088 the page would be 1153 high, too much for 900. The fit lowers the width to
    // 792, which gives 839 and leaves 61 of the 900 free. For a height of 500 even the page at 640
    // is 678 high: the minimum width wins over the fit.
    EXPECT_EQ (ui::fittedWidth (1088, 1356, 900), 792);
    EXPECT_EQ (ui::heightFor (792, 1356), 839);
    EXPECT_EQ (ui::fittedWidth (1088, 1356, 500), 640) << "never below the minimum";
    EXPECT_EQ (ui::fittedWidth (1088, 794, 900), 1088) << "fits already";
    EXPECT_EQ (ui::fittedWidth (1088, 1356, 0), 1088) << "no display known";
}

TEST_F (EditorShell, OpensAt1088WideForEveryFlagAndFirmware)
{
    {
        // As the host opens it: 0.85 of the logical width (any display at least 735 high fits it).
        const std::unique_ptr<juce::AudioProcessorEditor> editor (proc.createEditor());
        EXPECT_EQ (editor->getWidth(), 1088);
        EXPECT_EQ (editor->getHeight(), 675);
    }

    struct Case
    {
        bool advanced;
        int firmware, width, height;
    };
    const Case cases[] = {
        { false, 3, 1088, 675 }, { false, 2, 1088, 675 }, { true, 3, 1088, 1153 }, { true, 2, 1088, 1037 }
    };
    for (const auto& c : cases)
    {
        proc.setAdvancedShown (c.advanced);
        proc.setFirmware (c.firmware);
        auto editor = open();
        EXPECT_EQ (editor->getWidth(), c.width) << c.advanced << c.firmware;
        EXPECT_EQ (editor->getHeight(), c.height) << c.advanced << c.firmware;
        EXPECT_EQ (editor->advancedPanel.isVisible(), c.advanced);
        EXPECT_EQ (editor->advancedButton.getButtonText(), c.advanced ? "HIDE ADVANCED" : "ADVANCED");
        EXPECT_EQ (editor->librarian->getHeight(), ui::logicalHeight (c.advanced, c.firmware) - 64);
    }
}

TEST_F (EditorShell, DisplayHeightLimitsTheWidth)
{
    proc.setAdvancedShown (true);
    auto editor = open();
    editor->usableDisplayHeight = [] { return 900; };
    editor->showAdvanced (true, 1088);
    EXPECT_EQ (editor->getWidth(), 792);
    EXPECT_EQ (editor->getHeight(), 839);
    editor->usableDisplayHeight = [] { return 400; };
    editor->showAdvanced (true, 1088);
    EXPECT_EQ (editor->getWidth(), 640);
}

TEST_F (EditorShell, HostResizingKeepsTheAspectRatioAndLimits)
{
    auto editor = open();
    // The square request passes through the editor's constrainer, which caps the width at 1920 and
    // derives the height from it, 1920 * 794 / 1280 = 1191, instead of taking 3000.
    editor->setBoundsConstrained ({ 0, 0, 3000, 3000 });
    EXPECT_EQ (editor->getWidth(), 1920);
    EXPECT_NEAR (editor->getHeight(), 1920 * 794 / 1280, 1);
    editor->setBoundsConstrained ({ 0, 0, 100, 50 });
    EXPECT_EQ (editor->getWidth(), 640);
    EXPECT_NEAR (editor->getHeight(), 397, 1);

    // Everything inside is scaled, nothing laid out again.
    editor->setSize (1280, 794);
    EXPECT_TRUE (editor->content.getTransform().isIdentity());
    editor->setSize (640, 397);
    EXPECT_FLOAT_EQ (editor->content.getTransform().mat00, 0.5f);
    // The edit page keeps its full height, 52 + 1304 = 1356, although ADVANCED is closed: the
    // window cuts it off at 794 and the page is not laid out shorter.
    EXPECT_EQ (editor->editPage.getBounds(), juce::Rectangle<int> (0, 52, 1280, 1304));
}

TEST_F (EditorShell, AdvancedButtonAndFirmwareChangeResizeTheWindow)
{
    auto editor = open();
    editor->advancedButton.triggerClick();
    // triggerClick() posts the click as a message, so nothing has happened until the loop runs.
    gui::pump (20);
    EXPECT_TRUE (proc.advancedShown());
    EXPECT_EQ (editor->getHeight(), 1153);

    proc.setFirmware (2);
    editor->tick();
    EXPECT_EQ (editor->shownFirmware, 2);
    EXPECT_EQ (editor->getHeight(), 1037) << "the Keyboard section is gone under firmware 2";
}

TEST_F (EditorShell, FirmwareOnlyComponents)
{
    auto editor = open();
    // Plain components take the place of firmware-dependent controls. They are locals and the
    // lists hold bare pointers, so both lists are emptied at the end, before the components go.
    juce::Component keyboard, response;
    editor->editPage.addAndMakeVisible (keyboard);
    editor->editPage.addAndMakeVisible (response);
    editor->fw3Only.push_back (&keyboard);
    editor->fw2Only.push_back (&response);
    proc.setFirmware (2);
    editor->tick();
    EXPECT_FALSE (keyboard.isVisible());
    EXPECT_TRUE (response.isVisible());
    proc.setFirmware (3);
    editor->tick();
    EXPECT_TRUE (keyboard.isVisible());
    EXPECT_FALSE (response.isVisible());
    editor->fw3Only.clear();
    editor->fw2Only.clear();
}

TEST_F (EditorShell, PartSwitch)
{
    proc.setPartName (1, "Bass");
    proc.setPart (1);
    auto editor = open();
    EXPECT_TRUE (editor->partBButton.getToggleState());
    EXPECT_FALSE (editor->partAButton.getToggleState());
    EXPECT_EQ (editor->nameEditor.getText(), "Bass");
    // Buttons that belong to neither part light up in the colour of the shown part, while a part
    // button keeps its own: after the switch to A below, the button of part B still has partB.
    EXPECT_EQ (editor->editorButton.findColour (juce::TextButton::buttonOnColourId), ui::Palette::partB);

    editor->partAButton.triggerClick();
    gui::pump (20);
    EXPECT_EQ (proc.part(), 0);
    EXPECT_EQ (editor->nameEditor.getText(), "Init");
    EXPECT_TRUE (editor->partAButton.getToggleState());
    EXPECT_EQ (editor->advancedButton.findColour (juce::TextButton::buttonOnColourId), ui::Palette::partA);
    EXPECT_EQ (editor->partBButton.findColour (juce::TextButton::buttonOnColourId), ui::Palette::partB);
}

TEST_F (EditorShell, PageSwitch)
{
    auto editor = open();
    EXPECT_FALSE (proc.librarianShown());
    EXPECT_TRUE (editor->editorButton.getToggleState());

    editor->librarianButton.triggerClick();
    gui::pump (20);
    EXPECT_TRUE (proc.librarianShown());
    EXPECT_FALSE (editor->editPage.isVisible());
    EXPECT_TRUE (editor->librarian->isVisible());
    EXPECT_FALSE (editor->partAButton.isVisible());
    EXPECT_FALSE (editor->partBButton.isVisible());
    EXPECT_TRUE (editor->librarianButton.getToggleState());
    EXPECT_FALSE (editor->editorButton.getToggleState());

    editor->editorButton.triggerClick();
    gui::pump (20);
    EXPECT_FALSE (proc.librarianShown());
    EXPECT_TRUE (editor->editPage.isVisible());
    EXPECT_TRUE (editor->partAButton.isVisible());

    // The window is closed from the librarian page on purpose: the flag lives in the processor and
    // would outlast the editor, which has to reset it on its way out.
    editor->librarianButton.triggerClick();
    gui::pump (20);
    editor.reset();
    EXPECT_FALSE (proc.librarianShown()) << "closing the window goes back to receiving into the parts";
}

TEST_F (EditorShell, StatusLine)
{
    auto editor = open();
    struct Case
    {
        // Mode 0 is the host's MIDI output, 1 the USB port. Channels are counted from 0 here and
        // from 1 in the text, which gives part A's channel and the next one for part B: 0 reads
        // "ch 1/2".
        int mode, channel;
        const char* status;
        const char* text;
    };
    // Channel 15 has no next one, so both parts end up on 16 and the line adds advice. An empty
    // status drops the last segment together with its separator.
    const Case cases[] = {
        { 0, 0, "", "Host MIDI output  |  ch 1/2" },
        { 0, 14, "", "Host MIDI output  |  ch 15/16" },
        { 0, 15, "Fetch request sent",
          "Host MIDI output  |  ch 16/16: parts A and B share one channel, choose 1-15 in SETUP  |  Fetch request "
          "sent" },
        { 1, 3, "", "USB port not found  |  ch 4/5" },
    };
    for (const auto& c : cases)
    {
        proc.setRoute (c.mode);
        proc.setChannel (c.channel);
        proc.setStatus (c.status);
        editor->updateStatus();
        EXPECT_EQ (editor->statusLabel.getText(), c.text);
        EXPECT_EQ (editor->statusLabel.getTooltip(), c.text);
        EXPECT_EQ (editor->sendButton.isEnabled(), c.mode == 0);
        EXPECT_EQ (editor->fetchButton.isEnabled(), c.mode == 0);
    }

    // A change message from the processor rebuilds the line.
    proc.setRoute (0);
    proc.setStatus ("No MIDI port for SysEx");
    proc.changes().sendChangeMessage();
    gui::pump (30);
    EXPECT_TRUE (editor->statusLabel.getText().endsWith ("  |  No MIDI port for SysEx"));
}

TEST_F (EditorShell, TheHeaderShowsALongStatusWhole)
{
    auto editor = open();
    auto& label = editor->statusLabel;
    const juce::String statuses[] = {
        "Saved 151 programs for firmware 3 to /home/musician/Documents/Korvid banks/bank-151.MM2-BANK.syx",
        "Loaded 151 programs into bank-151 (MicroMonsta recorded 2026-12-01)",
        "Backups are in /home/musician/.config/Korvid/Backups (path copied)",
    };
    for (const auto& status : statuses)
    {
        proc.setRoute (1);
        proc.setStatus (status);
        editor->updateStatus();
        // Laid out as the label draws itself: every character is placed, none squeezed or cut off.
        const auto font = label.getLookAndFeel().getLabelFont (label);
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        // Repeats the call by which a label draws its text: the area inside the border, as many
        // lines as its height holds but at least one, and the label's smallest horizontal scale.
        // Text that does not fit would lose characters or gain an ellipsis, and the comparison
        // below would fail.
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, label.getText(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                              (float) area.getHeight(), label.getJustificationType(),
                              juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                              label.getMinimumHorizontalScale());
        juce::String placed;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        {
            const auto& g = glyphs.getGlyph (i);
            // Spaces are left out on both sides of the comparison, since one at a line break may
            // not be placed. Half a pixel of slack covers the rounding of glyph positions.
            if (! g.isWhitespace())
                placed += g.getCharacter();
            EXPECT_LE (g.getRight(), (float) area.getRight() + 0.5f) << status;
            EXPECT_LE (g.getBottom(), (float) area.getBottom() + 0.5f) << status;
        }
        EXPECT_EQ (placed, label.getText().removeCharacters (" ")) << status;
        EXPECT_GE (font.getHeight(), 13.0f) << "readable, not shrunk to fit";
        EXPECT_TRUE (label.getBounds().getRight() <= editor->partAButton.getX()) << "beside the part buttons";
    }
}

TEST (EditorShellUsb, StatusLineNamesTheUsbPort)
{
    auto devices = VirtualDevices::withSynth();
    KorvidProcessor proc (devices);
    ASSERT_TRUE (proc.hasUsbOutput());
    KorvidEditor editor (proc);
    proc.setRoute (1);
    editor.updateStatus();
    EXPECT_EQ (editor.statusLabel.getText(), "USB: " + proc.usbOutputName() + "  |  ch 1/2");
    EXPECT_TRUE (editor.sendButton.isEnabled());
    proc.setRoute (0);
    editor.updateStatus();
    EXPECT_EQ (editor.statusLabel.getText(), "Host MIDI output + USB SysEx  |  ch 1/2");
}

TEST_F (EditorShell, NameFieldCommitsAndIsNotOverwrittenWhileTyping)
{
    auto editor = open();
    editor->nameEditor.setText ("Lead", juce::dontSendNotification);
    editor->nameEditor.onReturnKey();
    EXPECT_EQ (proc.getPartName (0), "Lead");

    if (! gui::haveDisplay())
        GTEST_SKIP() << "keyboard focus needs a display";
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (true);
    // With no window manager to hand it over, the window takes the keyboard focus itself.
    ASSERT_NE (editor->getPeer(), nullptr);
    editor->getPeer()->grabFocus();
    ASSERT_TRUE (gui::pumpUntil (
        [&] {
            if (! editor->nameEditor.hasKeyboardFocus (true))
                editor->nameEditor.grabKeyboardFocus();
            return editor->nameEditor.hasKeyboardFocus (true);
        },
        3000))
        << "the name field did not take the keyboard";
    editor->nameEditor.setText ("Typ", juce::dontSendNotification);
    // The name changes in the processor while the user is typing. Both the message loop and
    // setPart(), which otherwise loads the part's name into the field, have to leave the text
    // alone as long as the field has the focus.
    proc.setPartName (0, "Other");
    gui::pump (30);
    editor->setPart (0);
    EXPECT_EQ (editor->nameEditor.getText(), "Typ");
    editor->removeFromDesktop();
}

TEST_F (EditorShell, OverlaysCloseAsynchronously)
{
    auto editor = open();
    bool gone = false;
    editor->openOverlay (KorvidEditor::Overlay::setup, std::make_unique<Probe> (gone));
    auto* overlay = editor->overlay (KorvidEditor::Overlay::setup);
    ASSERT_NE (overlay, nullptr);
    EXPECT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getParentComponent(), &editor->content);
    // Bounds are logical, since the overlay sits inside the scaled content: 1280 x 794 although
    // the window is 1088 wide.
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 1280, 794)) << "the visible window only";

    bool aboutGone = false;
    editor->openOverlay (KorvidEditor::Overlay::about, std::make_unique<Probe> (aboutGone));
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::about)->getBounds(), juce::Rectangle<int> (0, 0, 1280, 794));

    proc.setStatus ("Port chosen");
    // The delay lets an overlay ask for its own closing from one of its handlers without being
    // deleted under the running call.
    editor->closeOverlayLater (KorvidEditor::Overlay::setup);
    EXPECT_FALSE (gone) << "closing waits for the message loop";
    gui::pump (30);
    EXPECT_TRUE (gone);
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::setup), nullptr);
    EXPECT_TRUE (editor->statusLabel.getText().endsWith ("Port chosen")) << "closing the setup refreshes the status";
    EXPECT_FALSE (aboutGone);

    // A close that arrives after the editor has gone does nothing.
    editor->closeOverlayLater (KorvidEditor::Overlay::about);
    // The request is still pending when the editor is destroyed together with its overlay. The
    // last pump delivers it, and it has to notice that its editor is gone.
    editor.reset();
    EXPECT_TRUE (aboutGone);
    gui::pump (30);
}

TEST_F (EditorShell, AWindowShowingTheEditorKeepsItsWidgetsFollowing)
{
    auto editor = open();
    // owned keeps the knob alive, editPage shows it, and boundWidgets is the list through which
    // the editor updates it from the processor.
    auto* knob = new ui::Knob (editor->rows, "cut");
    editor->owned.emplace_back (knob);
    editor->editPage.addAndMakeVisible (knob);
    editor->boundWidgets.push_back (knob);
    if (! gui::haveDisplay())
        GTEST_SKIP() << "the widgets follow in step with a window's refresh";
    editor->addToDesktop (0);
    editor->setVisible (true);
    for (const auto cut : { 100, 37 })
    {
        proc.setValue (0, mm2::indexOf ("cut"), cut);
        const auto shown = "Filter frequency: " + juce::String (cut);
        EXPECT_TRUE (gui::pumpUntil ([&] { return knob->getTooltip() == shown; }, 2000)) << cut;
    }
    editor->removeFromDesktop();

    // Out of its window the editor does no work; it catches up once it is shown again.
    proc.setValue (0, mm2::indexOf ("cut"), 64);
    gui::pump (150);
    EXPECT_EQ (knob->getTooltip(), "Filter frequency: 37");
    editor->addToDesktop (0);
    EXPECT_TRUE (gui::pumpUntil ([&] { return knob->getTooltip() == "Filter frequency: 64"; }, 2000));
    editor->removeFromDesktop();
}

TEST_F (EditorShell, EditorsShareOneLookAndReopenAHundredTimes)
{
    KorvidProcessor other (VirtualDevices::empty());
    {
        KorvidEditor a (proc), b (other);
        EXPECT_EQ (&a.getLookAndFeel(), &b.getLookAndFeel());
        EXPECT_EQ (&a.getLookAndFeel(), &ui::sharedLook());
    }
    proc.setPart (1);
    proc.setAdvancedShown (true);
    // Ten of the hundred editors see the message loop while they exist (i = 0, 10, ... 90). The
    // others are deleted before messages they posted are delivered, so later pumps would bring to
    // light a message that still points to one of them.
    for (int i = 0; i < 100; ++i)
    {
        auto editor = std::unique_ptr<juce::AudioProcessorEditor> (proc.createEditor());
        ASSERT_NE (dynamic_cast<KorvidEditor*> (editor.get()), nullptr);
        if (i % 10 == 0)
            gui::pump (5);
    }
    EXPECT_EQ (proc.part(), 1) << "a reopened editor shows the same part";
    EXPECT_TRUE (proc.advancedShown());
    gui::pump (60); // no timer of a closed editor may fire into freed memory
}

TEST_F (EditorShell, HeaderPaintsTitleAndSubtitle)
{
    auto editor = open();
    // At 1280 x 794 the scale is 1, so the pixel positions below are the logical ones.
    editor->setSize (1280, 794);
    const auto img = gui::render (*editor);
    // Title text in the bright text colour somewhere in its box, the background gradient elsewhere.
    bool bright = false;
    // One matching pixel is enough and ends both loops. The tolerance of 30 allows for the soft
    // edges of glyphs, where the plain background further down is held to 2.
    for (int x = 14; x < 110 && ! bright; ++x)
        for (int y = 12; y < 38 && ! bright; ++y)
            bright = gui::near (img.getPixelAt (x, y), ui::Palette::text, 30);
    EXPECT_TRUE (bright);
    EXPECT_TRUE (gui::near (img.getPixelAt (700, 1), ui::Palette::backgroundTop, 2));
    EXPECT_TRUE (gui::near (img.getPixelAt (700, 792), ui::Palette::background, 2));
}
