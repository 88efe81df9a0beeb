/*
 * Checks how section title bars and tabs look and how they respond to clicks, drags, drops and
 * hovering. Most tests call the mouse and drop handlers directly and compare single pixels of an
 * off-screen rendering, while the last one drags in a real window. Sources and targets are joined
 * only by a description string such as clip:env:1, which holds a clip name and a group, and a
 * target hands both groups to its onCopy callback. Tabs are also bound to the parameter rows of a
 * processor, whose routes decide whether they show a dot.
 */
#include "GuiHelpers.h"

#include "ui/Palette.h"
#include "ui/Section.h"
#include "modview/TabModulation.h"
#include "ui/TabButton.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
/** A stand-in for the editor: the container every title and modulator drag needs. */
struct DragHost final : juce::Component,
                        juce::DragAndDropContainer
{};

// Collects what the title callbacks report. A group of -1 means that no callback has come yet, and
// calls tells a repeated opening from none.
struct Opened
{
    juce::String clip;
    int group = -1;
    int calls = 0;
};

// The handler keeps a reference to opened, which must therefore live as long as clicks are sent to
// the section. Several sections may share one record, so calls counts across them.
void record (ui::Section& s, Opened& opened)
{
    s.onOpenClipboard = [&opened] (const juce::String& clip, int group) {
        opened.clip = clip;
        opened.group = group;
        ++opened.calls;
    };
}

/** Press at a point of a component, move by (dx, dy), release there. */
void pressMoveRelease (juce::Component& c, float x, float y, float dx, float dy)
{
    // Handlers are called on the component itself, so neither a window nor the stacking of
    // components plays a part.
    c.mouseDown (gui::mouseAt (c, x, y));
    // Without movement no mouseDrag is sent at all, as with a perfectly still click.
    if (dx != 0.0f || dy != 0.0f)
    {
        // The event carries the press position beside the current one, so a press at (40, 10) with
        // dx 3 reads as a distance of 3. Its last argument says that the mouse was not dragged,
        // which leaves that distance as the only sign of a drag. The same event serves as drag and
        // release.
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent drag (juce::Desktop::getInstance().getMainMouseSource(), { x + dx, y + dy },
                                     juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                     0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, y }, now, 1, false);
        c.mouseDrag (drag);
        c.mouseUp (drag);
        return;
    }
    c.mouseUp (gui::mouseAt (c, x, y));
}

juce::var title (const char* description)
{
    return juce::var (juce::String (description));
}

// There is no source component and the position is zero, so a target has only the description to
// decide by.
juce::DragAndDropTarget::SourceDetails dragOf (const char* description)
{
    return { title (description), nullptr, {} };
}

// rows is built from proc, so proc has to stay declared before it. The virtual devices are empty,
// so no port is involved.
class Sections : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };
    ProcessorRows rows { proc };
};
} // namespace

TEST (SectionLook, AccentFollowsTheTitle)
{
    // Titles must match as a whole: Effects 2 and Arpeggiators begin like known titles and still
    // get the colour of the fallback. Delay and Reverb share the accent of Effects.
    const std::pair<const char*, juce::Colour> cases[] = {
        { "Oscillator", ui::Palette::blockOsc },
        { "Filter & Mix", ui::Palette::blockFilter },
        { "Effects", ui::Palette::blockFx },
        { "Delay", ui::Palette::blockFx },
        { "Reverb", ui::Palette::blockFx },
        { "Envelope", ui::Palette::blockEnv },
        { "LFO", ui::Palette::blockLfo },
        { "Operators", ui::Palette::blockOps },
        { "Modulation Matrix", ui::Palette::blockMatrix },
        { "Arpeggiator", ui::Palette::blockArp },
        { "Program", ui::Palette::blockVoice },
        { "Voice", ui::Palette::blockVoice },
        { "Knobs", ui::Palette::blockVoice },
        { "Keyboard", ui::Palette::blockVoice },
        { "Effects 2", ui::Palette::blockVoice },
        { "Arpeggiators", ui::Palette::blockVoice },
    };
    // The arguments after the title are the clip name, the large title bar and whether the title
    // can be dragged.
    for (const auto& [t, colour] : cases)
        EXPECT_EQ (ui::Section (t, {}, true, false).accent, colour) << t;
}

TEST (SectionLook, PanelsTitleBarsAndClipboardMark)
{
    ui::Section large ("Voice", "voice", true, false), small ("Delay", "delay", false, false),
        plain ("Program", {}, true, false);
    for (auto* s : { &large, &small, &plain })
        s->setSize (300, 120);
    // These heights also bound the click area and centre the accent bar, so the sample points
    // below depend on them: row 15 is the middle of 30 and row 12 the middle of 24.
    EXPECT_EQ (large.titleHeight(), 30);
    EXPECT_EQ (small.titleHeight(), 24);

    auto img = gui::render (large);
    EXPECT_TRUE (gui::near (img.getPixelAt (150, 80), ui::Palette::panel));
    EXPECT_TRUE (gui::near (img.getPixelAt (14, 15), ui::Palette::blockVoice)) << "accent bar, centred in 30";
    EXPECT_TRUE (gui::near (img.getPixelAt (14, 5), ui::Palette::panel));

    img = gui::render (small);
    // The small panel is translucent. Alpha 0x99 is 153 of 255, or 60 percent, so the expected
    // colour is the raised panel laid over the black behind the rendering.
    EXPECT_TRUE (
        gui::near (img.getPixelAt (150, 80),
                   juce::Colours::black.overlaidWith (ui::Palette::panelRaised.withAlpha ((juce::uint8) 0x99))));
    EXPECT_TRUE (gui::near (img.getPixelAt (14, 12), ui::Palette::blockFx)) << "accent bar, centred in 24";
    EXPECT_TRUE (
        gui::near (img.getPixelAt (14, 3),
                   juce::Colours::black.overlaidWith (ui::Palette::panelRaised.withAlpha ((juce::uint8) 0x99))));

    // The clip of the mark sits 8 units right of the title text, its top 1.5 above the board.
    const auto f = ui::sectionTitleFont (true);
    // Text starts at 24 and is drawn in capitals, hence the measured VOICE. If it were 41.2 wide,
    // it would count as 42, the mark would start at 24 + 42 + 8 = 74, and the sample would be
    // taken at 78.
    const auto x0 = 24 + (int) std::ceil (f.getStringWidthFloat ("VOICE")) + 8;
    const auto clipPixel = juce::Point<int> (x0 + 4, 9);
    const auto released = gui::render (large).getPixelAt (clipPixel.x, clipPixel.y);
    EXPECT_GT (released.getBrightness(), ui::Palette::panel.getBrightness() + 0.1f) << "the mark is drawn";
    EXPECT_FALSE (gui::near (released, ui::Palette::textDim, 12)) << "at 60 % while not pressed";
    large.mouseDown (gui::mouseAt (large, 40.0f, 10.0f));
    EXPECT_TRUE (gui::near (gui::render (large).getPixelAt (clipPixel.x, clipPixel.y), ui::Palette::textDim))
        << "full strength while pressed on the title";
    large.mouseUp (gui::mouseAt (large, 40.0f, 10.0f));
    // Compared exactly and not with a tolerance: releasing must bring back the very same pixel as
    // before the press.
    EXPECT_EQ (gui::render (large).getPixelAt (clipPixel.x, clipPixel.y), released);

    // The offset of 12 is the 8 up to the mark plus the 4 into it, so this is the spot where a
    // mark would be drawn.
    const auto px = 24 + (int) std::ceil (f.getStringWidthFloat ("PROGRAM")) + 12;
    EXPECT_TRUE (gui::near (gui::render (plain).getPixelAt (px, 9), ui::Palette::panel)) << "no clipboard, no mark";

    large.dropHover = true;
    EXPECT_TRUE (gui::near (gui::render (large).getPixelAt (150, 1), ui::Palette::blockVoice)) << "drop outline";
}

// The title bar is 30 high, so a press at y 29 still counts and one at y 30 does not. The callback
// gets the clip name and the group shown at the time of the click.
TEST_F (Sections, TitleClickOpensTheClipboardOfTheShownGroup)
{
    ui::Section program ("Program", {}, true, false), voice ("Voice", "voice", true, false),
        osc ("Oscillator", "osc", true, true);
    Opened opened;
    for (auto* s : { &program, &voice, &osc })
    {
        s->setSize (306, 230);
        record (*s, opened);
    }

    pressMoveRelease (program, 40, 10, 0, 0);
    EXPECT_EQ (opened.calls, 0) << "no clip name";

    pressMoveRelease (voice, 40, 10, 0, 0);
    EXPECT_EQ (opened.calls, 1);
    EXPECT_EQ (opened.clip, "voice");
    EXPECT_EQ (opened.group, 0);

    osc.groupIndex = 2;
    pressMoveRelease (osc, 40, 29, 0, 0);
    EXPECT_EQ (opened.calls, 2);
    EXPECT_EQ (opened.clip, "osc");
    EXPECT_EQ (opened.group, 2);

    pressMoveRelease (osc, 40, 30, 0, 0);
    EXPECT_EQ (opened.calls, 2) << "pressed below the title bar";
    // From y 10 the pointer ends at y 50. There is no drag container in this test, so the move
    // cannot become a drag and the release position alone decides.
    pressMoveRelease (osc, 40, 10, 0, 40);
    EXPECT_EQ (opened.calls, 2) << "released outside the title bar";
}

// A drag needs three things together: a move of at least 4 units, a section whose title can be
// dragged, and a container above it. The cases take away one at a time.
TEST_F (Sections, ThreeUnitsStillClickFourStartADrag)
{
    // Declared before the sections, so that they are destroyed first and leave a parent that still
    // exists.
    DragHost host;
    host.setSize (400, 300);
    ui::Section env ("Envelope", "env", true, true), voice ("Voice", "voice", true, false);
    Opened opened;
    for (auto* s : { &env, &voice })
    {
        host.addAndMakeVisible (*s);
        s->setBounds (0, 0, 400, 180);
        record (*s, opened);
    }

    pressMoveRelease (env, 40, 10, 3, 0);
    EXPECT_FALSE (env.dragStarted);
    EXPECT_EQ (opened.calls, 1) << "a 3-unit wobble is a click";

    pressMoveRelease (env, 40, 10, 0, 4);
    // Read after the release: the flag outlasts the gesture, and the release relies on it to tell
    // a drag from a click.
    EXPECT_TRUE (env.dragStarted);
    EXPECT_EQ (opened.calls, 1) << "a drag opens nothing";

    // Six units would be enough for a drag, but the release at y 16 is still inside the title bar,
    // so it counts as a click.
    pressMoveRelease (voice, 40, 10, 0, 6);
    EXPECT_FALSE (voice.dragStarted) << "title not draggable";
    EXPECT_EQ (opened.calls, 2);

    ui::Section orphan ("Envelope", "env", true, true);
    orphan.setSize (400, 180);
    record (orphan, opened);
    pressMoveRelease (orphan, 40, 10, 6, 0);
    EXPECT_FALSE (orphan.dragStarted) << "no container above";

    // The description is made from the current group index, so switching the shown group changes
    // what a drag carries.
    env.groupIndex = 1;
    EXPECT_EQ (env.dragDescription(), "clip:env:1");
}

// A drop needs the clip prefix, exactly the same clip name and a different group. The name envx
// shows that a common beginning is not enough, and clip:env:1 is refused because group 1 is the
// one shown.
TEST_F (Sections, DropsAcceptOwnClipNameFromAnotherGroup)
{
    ui::Section env ("Envelope", "env", true, true), program ("Program", {}, true, false);
    env.groupIndex = 1;
    const std::pair<const char*, bool> cases[] = {
        { "clip:env:0", true },   { "clip:env:2", true }, { "clip:env:1", false }, { "clip:lfo:0", false },
        { "clip:envx:0", false }, { "mod:12", false },    { "prog:0:3", false },   { "env:0", false },
    };
    for (const auto& [d, accepted] : cases)
    {
        EXPECT_EQ (env.isInterestedInDragSource (dragOf (d)), accepted) << d;
        // A section without a clip name takes no drop whatever the description says.
        EXPECT_FALSE (program.isInterestedInDragSource (dragOf (d))) << d;
    }

    std::vector<std::tuple<juce::String, int, int>> copies;
    env.onCopy = [&copies] (const juce::String& c, int from, int to) { copies.emplace_back (c, from, to); };
    env.itemDragEnter (dragOf ("clip:env:2"));
    EXPECT_TRUE (env.dropHover);
    env.itemDragExit (dragOf ("clip:env:2"));
    EXPECT_FALSE (env.dropHover);
    env.itemDragEnter (dragOf ("clip:env:2"));
    // A drop arrives without a preceding exit, so it has to clear the highlight itself. The source
    // group 2 is parsed from the description, and the target group 1 is the section's own index.
    env.itemDropped (dragOf ("clip:env:2"));
    EXPECT_FALSE (env.dropHover);
    ASSERT_EQ (copies.size(), 1u);
    EXPECT_EQ (copies[0], std::make_tuple (juce::String ("env"), 2, 1));
}

TEST_F (Sections, TabsSelectOnReleaseInsideAndTakeOtherGroups)
{
    ui::TabButton tab ("2", ui::Palette::blockEnv, 1, 14);
    mmod::bindTab (tab, rows, { "e2a", "e2d", "e2s", "e2r" });
    tab.setSize (30, 20);
    std::vector<int> selected;
    tab.onSelect = [&selected] (int i) { selected.push_back (i); };

    // The tab is 30 by 20. The first gesture stays in place, the second ends at y 22 and is
    // outside, and the third ends at x 14 and is still inside, which gives two selections.
    pressMoveRelease (tab, 10, 10, 0, 0);
    pressMoveRelease (tab, 10, 10, 0, 12);
    pressMoveRelease (tab, 10, 10, 4, 0);
    EXPECT_EQ (selected, std::vector<int> ({ 1, 1 })) << "released outside: nothing";

    EXPECT_FALSE (tab.isInterestedInDragSource (dragOf ("clip:env:0"))) << "no clip name: no drops";
    tab.clipName = "env";
    EXPECT_TRUE (tab.isInterestedInDragSource (dragOf ("clip:env:0")));
    // Unlike a section, which compares with its shown group, a tab compares with its own fixed
    // index 1.
    EXPECT_TRUE (tab.isInterestedInDragSource (dragOf ("clip:env:2")));
    EXPECT_FALSE (tab.isInterestedInDragSource (dragOf ("clip:env:1"))) << "its own group";
    EXPECT_FALSE (tab.isInterestedInDragSource (dragOf ("clip:lfo:0")));
    EXPECT_FALSE (tab.isInterestedInDragSource (dragOf ("mod:12")));

    std::vector<std::tuple<juce::String, int, int>> copies;
    tab.onCopy = [&copies] (const juce::String& c, int from, int to) { copies.emplace_back (c, from, to); };
    tab.itemDragEnter (dragOf ("clip:env:0"));
    const auto hover = gui::render (tab).getPixelAt (4, 10);
    // The highlight is the tab colour at alpha 0x59, 89 of 255 or about 35 percent, over the black
    // behind the rendering.
    EXPECT_TRUE (
        gui::near (hover, juce::Colours::black.overlaidWith (ui::Palette::blockEnv.withAlpha ((juce::uint8) 0x59))));
    tab.itemDropped (dragOf ("clip:env:0"));
    EXPECT_FALSE (tab.dropHover);
    ASSERT_EQ (copies.size(), 1u);
    EXPECT_EQ (copies[0], std::make_tuple (juce::String ("env"), 0, 1));
}

TEST_F (Sections, TabLookAndModulationDot)
{
    ui::TabButton tab ("1", ui::Palette::blockOsc, 0);
    // The dot depends on these parameter keys: a route to one of them lights it.
    mmod::bindTab (tab, rows, { "o1s", "o1c", "o1f", "mx1" });
    tab.setSize (30, 20);
    auto img = gui::render (tab);
    EXPECT_TRUE (gui::near (img.getPixelAt (4, 10), juce::Colours::black)) << "unselected: no fill";
    EXPECT_TRUE (gui::near (img.getPixelAt (0, 10), ui::Palette::blockOsc, 90)) << "outline";
    EXPECT_FALSE (tab.showsModulationDot());

    // The route goes into part 0 and aims at o1c, one of the keys bound above. A result below 0
    // would leave the checks that follow without a route.
    ASSERT_GE (mmod::assign (proc, 0, 12, mmod::destForKey ("o1c")), 0);
    EXPECT_TRUE (tab.showsModulationDot());
    EXPECT_TRUE (gui::near (gui::render (tab).getPixelAt (25, 4), ui::Palette::text, 40)) << "the dot";
    tab.selected = true;
    EXPECT_FALSE (tab.showsModulationDot()) << "only on tabs not shown";
    img = gui::render (tab);
    EXPECT_TRUE (gui::near (img.getPixelAt (4, 10), ui::Palette::blockOsc)) << "selected: filled";

    proc.setPart (1);
    // The selection is taken back first. A selected tab hides its dot anyway, so the check would
    // otherwise pass without proving anything about the part.
    tab.selected = false;
    EXPECT_FALSE (tab.showsModulationDot()) << "the routes of the shown part";
}

// Tabs start a drag at 5 units, one more than section titles, and only when they stand for a
// modulation source.
TEST_F (Sections, ModulatorTabsDragAfterFiveUnitsWithTheirTag)
{
    DragHost host;
    host.setSize (200, 100);
    ui::TabButton lfo2 ("2", ui::Palette::blockLfo, 1, 24), osc1 ("1", ui::Palette::blockOsc, 0);
    mmod::bindTab (lfo2, rows, { "l2s" });
    mmod::bindTab (osc1, rows, {});
    int selects = 0;
    for (auto* t : { &lfo2, &osc1 })
    {
        host.addAndMakeVisible (*t);
        t->setBounds (0, 0, 30, 20);
        t->onSelect = [&selects] (int) { ++selects; };
    }

    pressMoveRelease (lfo2, 10, 10, 4, 0);
    EXPECT_FALSE (lfo2.dragStarted);
    EXPECT_EQ (selects, 1);
    // The press at y 5 ends at y 10, well inside the tab. That no selection follows is therefore
    // due to the drag and not to where the button was released.
    pressMoveRelease (lfo2, 10, 5, 0, 5);
    EXPECT_TRUE (lfo2.dragStarted);
    EXPECT_EQ (selects, 1) << "a drag selects nothing";
    pressMoveRelease (osc1, 10, 10, 8, 0);
    EXPECT_FALSE (osc1.dragStarted) << "no modulation source";

    EXPECT_EQ (mmod::sourceName (24), "LFO2");
    // The tag is as wide as the source name plus 20, and its corners stay transparent. The body
    // has alpha 0xEB, 235 of 255, which is removed before the colour is compared.
    const auto tag = lfo2.dragImage();
    const auto width = (int) std::ceil (ui::font (14.0f, true).getStringWidthFloat ("LFO2")) + 20;
    EXPECT_EQ (tag.getWidth(), width);
    EXPECT_EQ (tag.getHeight(), 24);
    EXPECT_EQ (tag.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
    const auto body = tag.getPixelAt (3, 12);
    EXPECT_NEAR (body.getAlpha(), 0xEB, 2);
    EXPECT_TRUE (gui::near (body.withAlpha (1.0f), mmod::sourceColour (24), 4));
}

namespace
{
// Keeps the highlighted source the way an overlay would and counts the requests. It has to report
// the source back, since the tab asks for it to avoid highlighting the same one twice.
struct HighlightProbe final : ui::SourceHighlighter
{
    int source = -1;
    int calls = 0;
    int highlightedSource() const override { return source; }
    void highlightSource (int s) override
    {
        source = s;
        ++calls;
    }
};
} // namespace

TEST_F (Sections, HoveringAModulatorTabHighlightsItsRoutes)
{
    HighlightProbe overlay;
    ui::TabButton env3 ("3", ui::Palette::blockEnv, 2, 16), osc ("1", ui::Palette::blockOsc, 0);
    env3.overlay = &overlay;
    osc.overlay = &overlay;
    env3.setSize (30, 20);

    env3.mouseEnter (gui::mouseAt (env3, 5, 5));
    EXPECT_EQ (overlay.source, 16);
    env3.mouseEnter (gui::mouseAt (env3, 5, 5));
    EXPECT_EQ (overlay.calls, 1) << "already highlighted";
    // Leaving resets the source to -1, which is the second call. The oscillator tab has no source
    // and adds none, so the count stays at 2.
    env3.mouseExit (gui::mouseAt (env3, 50, 5));
    EXPECT_EQ (overlay.source, -1);
    osc.mouseEnter (gui::mouseAt (osc, 5, 5));
    EXPECT_EQ (overlay.source, -1) << "no source to show";
    EXPECT_EQ (overlay.calls, 2);
}

// Sends mouse events through the window so that JUCE starts the drags itself, which the directly
// called handlers above cannot show.
TEST_F (Sections, RealDragCarriesTheDescriptions)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    DragHost host;
    host.setBounds (100, 100, 400, 250);
    ui::Section env ("Envelope", "env", true, true);
    ui::TabButton lfo2 ("2", ui::Palette::blockLfo, 1, 24);
    // No keys are bound, so the 24 in the drag description can only come from the source given to
    // the constructor.
    mmod::bindTab (lfo2, rows, {});
    host.addAndMakeVisible (env);
    env.setBounds (0, 0, 400, 180);
    host.addAndMakeVisible (lfo2);
    lfo2.setBounds (10, 200, 30, 20);
    host.addToDesktop (0);
    host.setVisible (true);
    gui::pump (50);
    auto* peer = host.getPeer();
    ASSERT_NE (peer, nullptr);

    const auto send = [peer] (juce::Point<float> p, juce::ModifierKeys mods) {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    };
    const auto drag = [&] (juce::Point<float> from, juce::Point<float> to) {
        send (from, juce::ModifierKeys::leftButtonModifier);
        send (to, juce::ModifierKeys::leftButtonModifier);
        // Both values are read while the button is still down, because the container forgets the
        // description when the drag ends.
        const auto active = host.isDragAndDropActive();
        const auto description = host.getCurrentDragDescription().toString();
        send (to, {});
        // A drag dropped on nothing slides back to its source before it ends.
        for (int i = 0; i < 50 && host.isDragAndDropActive(); ++i)
            gui::pump (20);
        return std::make_pair (active, description);
    };

    // Points are relative to the host window. The first drag starts in the section's title bar,
    // the second at (20, 210) inside the tab that lies at (10, 200).
    const auto [titleActive, titleDescription] = drag ({ 60, 10 }, { 60, 40 });
    EXPECT_TRUE (titleActive);
    EXPECT_EQ (titleDescription, "clip:env:0");
    const auto [tabActive, tabDescription] = drag ({ 20, 210 }, { 20, 230 });
    EXPECT_TRUE (tabActive);
    EXPECT_EQ (tabDescription, mmod::dragPrefix + "24");
    host.removeFromDesktop();
}
