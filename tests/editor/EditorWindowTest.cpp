/*
 * Runs the editor with real pointer and key input and checks what a user would see or lose. A test
 * opens an editor at a chosen width, puts it on the desktop, sends input and pumps the message
 * loop until the effect arrives or a time limit passes. Positions are first converted from a
 * component, through the scaled content, to the coordinates of the window that gets the input.
 * Tests that need a display skip themselves where there is none; the one about height after a
 * firmware change runs without.
 */
#include "RealInput.h"

#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "ui/Section.h"
#include "editor/WindowSize.h"
#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"
#include "support/ProcessorRoutes.h"
#include "ui/TabButton.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

// The editor as a real window under the display: typed names, its height across pages, drag images and
// what it costs at rest.
namespace
{
class EditorWindow : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };

    std::unique_ptr<KorvidEditor> open (int width = 1088)
    {
        auto e = std::make_unique<KorvidEditor> (proc);
        // A display height of 0 turns the fit to the screen off, so the window gets exactly the
        // width asked for and its scale is width / 1280.
        e->usableDisplayHeight = [] { return 0; };
        e->showAdvanced (proc.advancedShown(), width);
        return e;
    }

    /** Puts an editor on the desktop; false when there is no display to show it on. */
    static bool show (KorvidEditor& e)
    {
        if (! gui::haveDisplay())
            return false;
        // The pointer is parked before the window appears, so that it does not start out hovering
        // over a widget. The result is also false when the window has no peer after the wait, and
        // the callers skip their test in both cases.
        gui::parkPointer();
        e.setTopLeftPosition (0, 0);
        e.addToDesktop (0);
        e.setVisible (true);
        e.toFront (true);
        // With no window manager to hand it over, the window takes the keyboard focus itself.
        if (auto* peer = e.getPeer())
            peer->grabFocus();
        gui::pump (100);
        return e.getPeer() != nullptr;
    }

    static juce::Point<float> centreOf (KorvidEditor& e, juce::Component& c)
    {
        // getLocalArea() goes through the scale of the content, so the result is in window pixels:
        // at width 640 a centre at logical x = 200 gives 100.
        return e.getLocalArea (&c, c.getLocalBounds()).toFloat().getCentre();
    }
};

/** The smallest rectangle holding every pixel of an image that is not fully transparent. */
juce::Rectangle<int> visibleArea (const juce::Image& image)
{
    // Starts with an inside-out rectangle that the first counted pixel sets right; if none counts,
    // right stays -1 and the result is empty. Alpha up to 8 is treated as background, so a faint
    // fringe does not widen the area.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 8)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    // The edges found are the last pixels inside, while a rectangle's right and bottom lie one
    // past them: a single pixel at x = 5 gives left 5, right 6 and width 1.
    return right < 0 ? juce::Rectangle<int>()
                     : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}
} // namespace

TEST_F (EditorWindow, ANameBeingTypedIsKeptWhenTheWindowCloses)
{
    struct Case
    {
        const char* typed; // null: the field is only clicked
        const char* renamedMeanwhile;
        const char* expected;
    };
    const Case cases[] = {
        { "Growl", nullptr, "Growl" },
        { "Longer than eight", nullptr, "Longer t" },
        { nullptr, "Restored", "Restored" }, // an untouched field does not write its stale text back
    };
    for (const auto& c : cases)
    {
        proc.setPartName (0, "Init");
        auto editor = open();
        if (! show (*editor))
            GTEST_SKIP() << "needs a display";
        gui::RealInput input (*editor);
        input.click (centreOf (*editor, editor->nameEditor));
        ASSERT_TRUE (gui::pumpUntil ([&] { return editor->nameEditor.hasKeyboardFocus (true); }, 3000))
            << "the name field did not take the keyboard";
        if (c.typed != nullptr)
        {
            // Ctrl+A selects the old text so that the typing replaces it. "Longer than eight" is
            // then cut after eight characters, the space included: "Longer t".
            editor->getPeer()->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 'a'));
            input.type (c.typed);
            EXPECT_EQ (editor->nameEditor.getText(), juce::String (c.typed).substring (0, 8))
                << "the field takes no ninth character";
        }
        // The field has the focus and may still show "Init" when the name changes behind it.
        // Closing has to tell a field that was edited from one that was just clicked, or "Init"
        // would replace "Restored".
        if (c.renamedMeanwhile != nullptr)
            proc.setPartName (0, c.renamedMeanwhile);

        editor.reset(); // the host closes the window before Return or a click elsewhere
        gui::pump (30);
        EXPECT_EQ (proc.getPartName (0), c.expected) << (c.typed != nullptr ? c.typed : "(untouched)");
    }
}

TEST_F (EditorWindow, HeightFollowsAFirmwareChangeMadeOnTheLibrarianPage)
{
    struct Case
    {
        bool advanced;
        int from, to;
    };
    // From 3 to 2 with ADVANCED open the logical height goes from 1356 to 1220, so 1153 becomes
    // 1037 at this width; from 2 to 3 it goes back up. With ADVANCED closed it is 794 for both
    // firmwares and the window has to stay as it is.
    const Case cases[] = { { true, 3, 2 }, { true, 2, 3 }, { false, 3, 2 } };
    for (const auto& c : cases)
    {
        proc.setAdvancedShown (c.advanced);
        proc.setFirmware (c.from);
        auto editor = open();
        editor->librarianButton.triggerClick();
        gui::pump (20);

        proc.setFirmware (c.to); // as receiving firmware-2 dumps into a bank does
        editor->tick();
        const auto d = ui::logicalHeight (c.advanced, c.to);
        EXPECT_EQ (editor->getHeight(), ui::heightFor (1088, d)) << "librarian page " << c.from << "->" << c.to;
        EXPECT_EQ (editor->librarian->getHeight(), d - 64);

        editor->editorButton.triggerClick();
        gui::pump (20);
        EXPECT_EQ (editor->getWidth(), 1088);
        EXPECT_EQ (editor->getHeight(), ui::heightFor (1088, d)) << "EDITOR page " << c.from << "->" << c.to;
    }
}

TEST_F (EditorWindow, ASectionTitleIsDraggedAtItsOnScreenSize)
{
    // The scales are 0.5, 0.85 and 1.5: an image drawn at logical size would be too large in the
    // first two and too small in the last.
    for (const auto width : { 640, 1088, 1920 })
    {
        auto editor = open (width);
        if (! show (*editor))
            GTEST_SKIP() << "needs a display";
        ui::Section* section = nullptr;
        for (auto* s : editor->sections)
            if (s->draggable && s->isShowing())
                section = s;
        ASSERT_NE (section, nullptr);

        const auto onScreen = editor->getLocalArea (section, section->getLocalBounds());
        const auto scale = (float) width / (float) ui::logicalWidth;
        // A point in the section's title, converted from its own coordinates to the window's. The
        // pointer then travels by (30, 20) in five steps of (6, 4), because a drag starts from
        // movement and not from the press.
        const auto grab = editor->getLocalPoint (section, juce::Point<float> (60.0f, 12.0f));
        const juce::Point<float> moved { 30.0f, 20.0f };

        // auto makes a copy of the child list, although getChildren() returns a reference; a
        // reference would already contain the drag image when the two are compared.
        const auto before = editor->getChildren();
        gui::RealInput input (*editor);
        input.press (grab);
        for (int step = 1; step <= 5; ++step)
            input.moveTo (grab + moved * (float) step / 5.0f);
        ASSERT_TRUE (editor->isDragAndDropActive()) << width;
        // The drag image is the one new child; the tooltip window comes and goes with the pointer.
        std::vector<juce::Component*> added;
        for (auto* c : editor->getChildren())
            if (! before.contains (c) && dynamic_cast<juce::TooltipWindow*> (c) == nullptr)
                added.push_back (c);
        ASSERT_EQ (added.size(), 1u);

        auto* image = added.front();
        // The component may be larger than what it draws, so the visible part is measured in a
        // snapshot and then moved by the component's position into window coordinates.
        const auto shot = image->createComponentSnapshot (image->getLocalBounds(), true, 1.0f);
        const auto shown = visibleArea (shot) + image->getPosition();
        EXPECT_NEAR (shown.getWidth(), onScreen.getWidth(), 2) << width;
        EXPECT_NEAR (shown.getHeight(), onScreen.getHeight(), 2) << width;
        // The grabbed point stays under the pointer.
        EXPECT_NEAR (shown.getX(), onScreen.getX() + moved.x, 2) << width;
        EXPECT_NEAR (shown.getY(), onScreen.getY() + moved.y, 2) << width;
        EXPECT_LT (shown.getWidth(), (int) std::ceil ((float) section->getWidth() * scale) + 3) << width;

        input.release (grab + moved);
        // Dropped on nothing, the image glides back to its source before the drag ends.
        for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
            gui::pump (20);
        EXPECT_FALSE (editor->isDragAndDropActive());
    }
}

TEST_F (EditorWindow, AModulatorTagIsDrawnBesideThePointerAndARefusedDropSaysWhy)
{
    auto editor = open();
    if (! show (*editor))
        GTEST_SKIP() << "needs a display";
    ui::TabButton* lfo = nullptr;
    for (auto* t : editor->tabButtons)
        if (t->modSource >= 0 && t->isShowing() && lfo == nullptr)
            lfo = t;
    ui::Knob *modulatable = nullptr, *fixed = nullptr;
    for (auto* w : editor->boundWidgets)
        if (auto* knob = dynamic_cast<ui::Knob*> (w); knob != nullptr && knob->isShowing())
        {
            // slot refers to one of the two pointers, so the assignment below fills modulatable
            // when the matrix has a destination for the knob's key, and fixed otherwise. On equal
            // widths the earlier knob stays.
            auto*& slot = mmod::destForKey (mm2::params()[(size_t) knob->index].key) >= 0 ? modulatable : fixed;
            if (slot == nullptr || knob->getWidth() < slot->getWidth())
                slot = knob; // the smallest: the one a tag would hide
        }
    ASSERT_NE (lfo, nullptr);
    ASSERT_NE (modulatable, nullptr);
    ASSERT_NE (fixed, nullptr);

    const auto before = editor->getChildren();
    gui::RealInput input (*editor);
    const auto grab = centreOf (*editor, *lfo);
    input.press (grab);
    const auto target = editor->getLocalPoint (modulatable, modulatable->dialCentre());
    for (int step = 1; step <= 6; ++step)
        input.moveTo (grab + (target - grab) * (float) step / 6.0f);
    ASSERT_TRUE (editor->isDragAndDropActive());
    EXPECT_TRUE (modulatable->isDropHovered());
    juce::Component* image = nullptr;
    for (auto* c : editor->getChildren())
        if (! before.contains (c) && dynamic_cast<juce::TooltipWindow*> (c) == nullptr)
            image = c;
    ASSERT_NE (image, nullptr);
    const auto shot = image->createComponentSnapshot (image->getLocalBounds(), true, 1.0f);
    const auto shown = visibleArea (shot) + image->getPosition();
    const auto dial = editor->getLocalArea (modulatable, modulatable->getLocalBounds());
    EXPECT_GT (shown.getX(), (int) target.x) << "right of the pointer";
    EXPECT_GT (shown.getY(), (int) target.y) << "below the pointer";
    EXPECT_FALSE (shown.contains (dial.getCentre())) << "the knob's centre and its highlight stay in sight";

    // On to a knob the matrix cannot reach, and let go there.
    const auto refused = editor->getLocalPoint (fixed, fixed->dialCentre());
    // The button stays down on the way from the first knob, so passing over that knob must not
    // make a route: the list is still empty at the end.
    for (int step = 1; step <= 6; ++step)
        input.moveTo (target + (refused - target) * (float) step / 6.0f);
    EXPECT_FALSE (fixed->isDropHovered()) << "no highlight where the tag cannot land";
    input.release (refused);
    for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
        gui::pump (20);
    EXPECT_TRUE (mmod::routes (proc, 0).empty());
    EXPECT_TRUE (
        proc.status().startsWith (juce::String (mm2::params()[(size_t) fixed->index].name) + " cannot be modulated"))
        << proc.status();
    EXPECT_TRUE (editor->statusLabel.getText().endsWith (proc.status()));
    editor->removeFromDesktop();
}

TEST_F (EditorWindow, TooltipsComeWithThePointer)
{
    auto editor = open();
    if (! show (*editor))
        GTEST_SKIP() << "needs a display";
    ui::Knob* cutoff = nullptr;
    for (auto* w : editor->boundWidgets)
        if (auto* knob = dynamic_cast<ui::Knob*> (w); knob != nullptr && knob->index == mm2::indexOf ("cut"))
            cutoff = knob;
    ASSERT_NE (cutoff, nullptr);
    EXPECT_EQ (editor->tooltips.window(), nullptr) << "nothing watches the pointer while it is elsewhere";

    gui::RealInput input (*editor);
    // The first hover brings the pointer onto the knob, the second moves it by one pixel inside,
    // so the editor gets both an arrival and a movement.
    input.hover (centreOf (*editor, *cutoff));
    input.hover (centreOf (*editor, *cutoff) + juce::Point<float> (1.0f, 0.0f));
    ASSERT_NE (editor->tooltips.window(), nullptr);
    // JUCE shows tips only while the window's process has the keyboard focus.
    ASSERT_TRUE (gui::pumpUntil (
        [&] {
            auto* tips = editor->tooltips.window();
            return tips != nullptr && tips->isVisible();
        },
        3000))
        << "the knob's tip did not show";
    EXPECT_EQ (editor->tooltips.window()->getTipFor (*cutoff), cutoff->getTooltip());
    EXPECT_TRUE (cutoff->getTooltip().startsWith ("Filter frequency: "));

    // From one widget to the next the window stays; off the editor it goes.
    input.hover (centreOf (*editor, editor->loadButton));
    EXPECT_NE (editor->tooltips.window(), nullptr);
    input.hover ({ -20.0f, -20.0f });
    EXPECT_EQ (editor->tooltips.window(), nullptr);
    editor->removeFromDesktop();
}

TEST_F (EditorWindow, AnEditorAtRestPaintsNothing)
{
    for (const auto librarian : { false, true })
    {
        // Declared before the editor and so destroyed after it. The editor is its child, so what
        // the editor repaints is painted through this window and can be counted here.
        gui::PaintCounter window;
        auto editor = open();
        window.setSize (editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        if (! gui::haveDisplay())
            GTEST_SKIP() << "needs a display";
        window.addToDesktop (0);
        window.setVisible (true);
        if (librarian)
            editor->librarianButton.triggerClick();

        // Let the first exposure pass, then watch the real polls run for a second.
        ASSERT_TRUE (gui::settleFirstExposure (window));
        // Reading the count here also keeps the opening paint out of the sum that follows.
        EXPECT_GT (window.flush(), 0) << "the window was painted once";
        int paints = 0;
        for (int i = 0; i < 10; ++i)
        {
            gui::pump (100);
            paints += window.flush();
        }
        EXPECT_EQ (paints, 0) << (librarian ? "librarian page" : "EDITOR page");

        // A change still shows: the window is not simply frozen.
        const auto cut = mm2::indexOf ("cut");
        // Setting the value the knob already has would change nothing, so 10 becomes 20 and other
        // values become 10. On the librarian page the knob is hidden, and a paint is neither
        // expected nor ruled out.
        proc.setValue (proc.part(), cut, proc.getValue (proc.part(), cut) == 10 ? 20 : 10);
        gui::pump (100);
        if (! librarian)
        {
            EXPECT_GT (window.flush(), 0);
        }
        window.removeFromDesktop();
    }
}

TEST_F (EditorWindow, AdvancedKeepsTheStandaloneWindowWholeOnTheDisplayAndTheSizeComesBack)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    if (area.getHeight() < 1000)
        GTEST_SKIP() << "needs a display at least 1000 high (xvfb-run -s \"-screen 0 1920x1080x24\")";
    proc.setAdvancedShown (false);
    proc.setFirmware (3);
    // Measures the display it is on, as in use.
    auto editor = std::make_unique<KorvidEditor> (proc);
    // 1096 differs from the 1088 at which an editor opens, so getting it back at the end shows
    // that the size was remembered and not reset.
    editor->showAdvanced (false, 1096);
    const auto before = editor->getLocalBounds();

    // The Standalone's window: a title bar above the editor, placed low on the screen.
    juce::DocumentWindow window ("Korvid", juce::Colours::black, juce::DocumentWindow::allButtons, true);
    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (30);
    // The window does not own the editor but follows it: true makes it resize when its content
    // changes size.
    window.setContentNonOwned (editor.get(), true);
    gui::parkPointer();
    // Below the title bar the editor starts near y = 310. At width 1096 the ADVANCED page is 1161
    // high and would end near 1471, off a screen 1080 high, so the editor has to shrink and the
    // window has to move up as well.
    window.setTopLeftPosition (300, 280);
    window.setVisible (true);
    gui::pump (100);
    ASSERT_NE (window.getPeer(), nullptr);
    ASSERT_EQ (editor->getWidth(), 1096);

    // Worked out anew for both clicks, since the button moves when the window changes size. The
    // result is in the coordinates of the outer window, which receives the input.
    const auto buttonCentre = [&] {
        return window.getLocalArea (&editor->advancedButton, editor->advancedButton.getLocalBounds())
            .toFloat()
            .getCentre();
    };
    gui::RealInput input (window);
    input.click (buttonCentre());
    gui::pump (100);
    ASSERT_TRUE (proc.advancedShown());
    EXPECT_TRUE (area.contains (window.getScreenBounds())) << window.getScreenBounds().toString();
    // The resize corner is the editor's bottom right.
    const auto editorOnScreen = editor->getScreenBounds();
    EXPECT_TRUE (area.contains (editorOnScreen)) << editorOnScreen.toString();
    EXPECT_EQ (editor->getHeight(), ui::heightFor (editor->getWidth(), ui::logicalHeight (true, 3)))
        << "scaled to fit, the whole page";
    EXPECT_LT (editor->getWidth(), 1096);

    input.click (buttonCentre());
    gui::pump (100);
    ASSERT_FALSE (proc.advancedShown());
    EXPECT_EQ (editor->getLocalBounds(), before) << "the size before ADVANCED comes back exactly";

    window.clearContentComponent();
}
