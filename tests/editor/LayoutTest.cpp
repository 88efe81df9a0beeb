/*
 * Checks the editor's layout against tables: which component a control sits in, where it lies on
 * the page, and what sections, tabs and buttons carry. One editor is built per test, and the
 * lookup helpers turn a table row into the live component and its parent, so tables and editor
 * meet through parameter keys, titles and child order. Positions are compared in coordinates of
 * the edit page, whatever the nesting. The later tests change firmware or tabs and check which
 * pages and controls show and which group the clipboard is given. Moving or adding a control means
 * changing its table row too.
 */
#include "GuiHelpers.h"

#include "ui/Check.h"
#include "ui/Knob.h"
#include "ui/Palette.h"
#include "editor/PluginEditor.h"
#include "modview/RoutesView.h"
#include "ui/LockToggle.h"
#include "ui/Radio.h"
#include "ui/Section.h"
#include "ui/Select.h"
#include "ui/StepGrid.h"
#include "ui/TabButton.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
/** Where a control lives: "page", "advanced", a section title, or a section title and a tab page ("LFO/3"). */
struct Expected
{
    char kind; // k knob, s select, r radio, c check, g step grid, l label
    // The parameter key for a bound widget, the text for a label. For a step grid it is the prefix
    // of its step keys: "s" stands for the grid whose first step is s01.
    const char* key;
    const char* parent;
    // Measured on the edit page and not in the parent. The three tab pages of a templated section
    // overlap, so one row fits all of them.
    int x, y, w, h;
};

// Rows with '#' stand for pages 1 to 3 of their section ('#' in the parent too).
const Expected expectedControls[] = {
    { 's', "cat", "Program", 28, 150, 164, 26 },       { 'k', "bpm", "Program", 192, 122, 86, 100 },
    { 's', "o#a", "Oscillator/#", 630, 40, 278, 26 },  { 'k', "o#s", "Oscillator/#", 628, 84, 66, 136 },
    { 'k', "o#c", "Oscillator/#", 700, 84, 66, 136 },  { 'k', "o#f", "Oscillator/#", 772, 84, 66, 136 },
    { 'k', "mx#", "Oscillator/#", 844, 84, 66, 136 },  { 's', "vmo", "Voice", 310, 38, 138, 26 },
    { 's', "osx", "Voice", 454, 38, 138, 26 },         { 'k', "vun", "Voice", 318, 70, 74, 78 },
    { 'k', "vde", "Voice", 414, 70, 74, 78 },          { 'k', "ode", "Voice", 510, 70, 74, 78 },
    { 'k', "gld", "Voice", 318, 148, 74, 78 },         { 'k', "bdo", "Voice", 414, 148, 74, 78 },
    { 'k', "bup", "Voice", 510, 148, 74, 78 },         { 'k', "cut", "Filter & Mix", 24, 282, 124, 140 },
    { 'k', "res", "Filter & Mix", 52, 414, 66, 70 },   { 's', "fty", "Filter & Mix", 160, 284, 180, 26 },
    { 'r', "fch", "Filter & Mix", 352, 284, 250, 26 }, { 'r', "fcv", "Filter & Mix", 352, 284, 250, 26 },
    { 'k', "fen", "Filter & Mix", 160, 316, 74, 78 },  { 'k', "fes", "Filter & Mix", 248, 316, 74, 78 },
    { 'k', "fkb", "Filter & Mix", 336, 316, 74, 78 },  { 'k', "ffm", "Filter & Mix", 424, 316, 74, 78 },
    { 'l', "MIX", "Filter & Mix", 160, 396, 80, 14 },  { 'k', "nze", "Filter & Mix", 160, 408, 74, 76 },
    { 'k', "drv", "Filter & Mix", 248, 408, 74, 76 },  { 'k', "xeq", "Filter & Mix", 336, 408, 74, 76 },
    { 'k', "vcs", "Filter & Mix", 424, 408, 74, 76 },  { 'k', "mix", "Filter & Mix", 512, 408, 74, 76 },
    { 'l', "PAN", "Effects", 640, 280, 100, 14 },      { 's', "psm", "Effects", 640, 296, 108, 26 },
    { 'k', "psp", "Effects", 752, 276, 58, 70 },       { 'l', "CHORUS", "Effects", 816, 280, 100, 14 },
    { 's', "xch", "Effects", 816, 296, 96, 26 },       { 's', "xdm", "Delay", 642, 376, 126, 24 },
    { 'k', "xdt", "Delay", 642, 406, 42, 70 },         { 'k', "xdf", "Delay", 686, 406, 42, 70 },
    { 'k', "xdl", "Delay", 730, 406, 42, 70 },         { 'k', "xrt", "Reverb", 786, 392, 42, 76 },
    { 'k', "xrm", "Reverb", 830, 392, 42, 76 },        { 'k', "xrl", "Reverb", 874, 392, 42, 76 },
    { 'k', "e#a", "Envelope/#", 28, 536, 90, 110 },    { 'k', "e#d", "Envelope/#", 124, 536, 90, 110 },
    { 'k', "e#s", "Envelope/#", 220, 536, 90, 110 },   { 'k', "e#r", "Envelope/#", 316, 536, 90, 110 },
    { 'c', "e#x", "Envelope/#", 36, 650, 240, 24 },    { 's', "l#w", "LFO/#", 450, 548, 236, 28 },
    { 'r', "l#m", "LFO/#", 450, 594, 236, 30 },        { 'k', "l#s", "LFO/#", 704, 534, 126, 144 },
    { 's', "asd", "Operators/4", 870, 540, 184, 26 },  { 's', "asg", "Operators/4", 1066, 540, 184, 26 },
    { 'g', "s", "Operators/4", 866, 574, 388, 100 },   { 'l', "SOURCE", "Operators/1", 870, 542, 120, 14 },
    { 's', "g1s", "Operators/1", 870, 560, 240, 28 },  { 'k', "g1a", "Operators/1", 1130, 534, 120, 140 },
    { 's', "t1a", "Operators/2", 870, 552, 380, 28 },  { 's', "t1b", "Operators/2", 870, 592, 380, 28 },
    { 's', "t2a", "Operators/3", 870, 552, 380, 28 },  { 's', "t2b", "Operators/3", 870, 592, 380, 28 },
    { 'c', "aen", "Arpeggiator", 30, 788, 96, 24 },    { 'c', "ala", "Arpeggiator", 30, 820, 96, 24 },
    { 's', "ast", "Arpeggiator", 126, 786, 180, 28 },  { 's', "asp", "Arpeggiator", 126, 820, 180, 28 },
    { 'k', "agl", "Arpeggiator", 40, 862, 70, 80 },    { 'k', "aos", "Arpeggiator", 130, 862, 70, 80 },
    { 'k', "ale", "Arpeggiator", 220, 862, 70, 80 },   { 'g', "a", "Arpeggiator", 340, 782, 908, 242 },
    { 's', "knf", "Knobs", 30, 1088, 270, 26 },        { 's', "knq", "Knobs", 310, 1088, 270, 26 },
    { 's', "knm", "Knobs", 590, 1088, 270, 26 },       { 's', "en1", "Knobs", 870, 1088, 270, 26 },
    { 's', "en2", "Knobs", 30, 1118, 270, 26 },        { 's', "en3", "Knobs", 310, 1118, 270, 26 },
    { 's', "en4", "Knobs", 590, 1118, 270, 26 },       { 'k', "mrp", "Knobs", 1170, 1078, 80, 70 },
    { 'c', "kmi", "Keyboard", 30, 1208, 120, 24 },     { 'c', "kce", "Keyboard", 30, 1240, 150, 24 },
    { 's', "kky", "Keyboard", 190, 1208, 150, 26 },    { 's', "ksc", "Keyboard", 190, 1240, 230, 26 },
    { 'k', "kot", "Keyboard", 430, 1202, 70, 80 },
};

// What a section must look like, in the order the editor makes them: the test pairs row i with
// section i, so a new section needs its row at the same place.
struct ExpectedSection
{
    const char* title;
    const char* clip;
    const char* parent;
    int x, y, w, h;
    bool large, draggable;
};

// Sections directly on the page are 12 pixels apart across and 16 down: Program ends at 16 + 270 =
// 286 and Voice begins at 298; both end at 230 and the filter begins at 246. Delay and Reverb lie
// inside Effects, so their rectangles overlap its own. The advanced rows begin at 746, below the
// button that ends at 698 + 32 = 730.
const ExpectedSection expectedSections[] = {
    { "Program", "", "page", 16, 0, 270, 230, true, false },
    { "Oscillator", "osc", "page", 616, 0, 306, 230, true, true },
    { "Voice", "voice", "page", 298, 0, 306, 230, true, false },
    { "Modulation Matrix", "matrices", "page", 934, 0, 330, 486, true, false },
    { "Filter & Mix", "filter", "page", 16, 246, 600, 240, true, false },
    { "Effects", "fx", "page", 628, 246, 294, 240, true, false },
    { "Delay", "delay", "Effects", 636, 350, 138, 130, false, false },
    { "Reverb", "reverb", "Effects", 780, 350, 136, 130, false, false },
    { "Envelope", "env", "page", 16, 502, 408, 180, true, true },
    { "LFO", "lfo", "page", 436, 502, 408, 180, true, true },
    { "Operators", "ops", "page", 856, 502, 408, 180, true, true },
    { "Arpeggiator", "arp", "advanced", 16, 746, 1248, 290, true, false },
    { "Knobs", "knobs", "advanced", 16, 1052, 1248, 100, true, false },
    { "Keyboard", "keyboard", "advanced", 16, 1168, 1248, 120, true, false },
};

struct ExpectedTab
{
    const char* section;
    const char* label;
    int source;
    int x, w;
    // True when a section title can be dropped on the tab, which the test reads from its clip name
    // being set.
    bool takesDrops;
};

// The last tab of a section ends 12 pixels before its right edge, with gaps of 4 between tabs: LFO
// 3 ends at 802 + 30 = 832 and the section at 436 + 408 = 844. The order matters, since tests pick
// tabs by index: 3 to 5 are the envelopes, 9 is LAG, 11 MULT 2 and 12 STEP.
const ExpectedTab expectedTabs[] = {
    { "Oscillator", "1", -1, 812, 30, true },
    { "Oscillator", "2", -1, 846, 30, true },
    { "Oscillator", "3", -1, 880, 30, true },
    { "Envelope", "1", 12, 314, 30, true },
    { "Envelope", "2", 14, 348, 30, true },
    { "Envelope", "3", 16, 382, 30, true },
    { "LFO", "1", 18, 734, 30, true },
    { "LFO", "2", 24, 768, 30, true },
    { "LFO", "3", 30, 802, 30, true },
    { "Operators", "LAG", 41, 1024, 54, false },
    { "Operators", "MULT 1", 42, 1082, 54, false },
    { "Operators", "MULT 2", 43, 1140, 54, false },
    { "Operators", "STEP", 36, 1198, 54, false },
};

// Looks the widget's row number up in the parameter catalogue. A step grid answers "ale", since
// the length is the row it binds.
juce::String keyOf (const ui::Bound& b)
{
    return mm2::params()[(size_t) b.index].key;
}

class Layout : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;

    void SetUp() override
    {
        editor = std::make_unique<KorvidEditor> (proc);
        // Fixes the display height at 0, so results do not depend on the screen of the test
        // machine. The hook can be set only once the editor exists, so the constructor has already
        // run without it.
        editor->usableDisplayHeight = [] { return 0; };
    }

    ui::Section* sectionTitled (const juce::String& title) const
    {
        for (auto* s : editor->sections)
            if (s->title == title)
                return s;
        return nullptr;
    }

    /** The component a parent description names. */
    juce::Component* parentNamed (juce::String name) const
    {
        if (name == "page")
            return &editor->editPage;
        if (name == "advanced")
            return &editor->advancedPanel;
        // "LFO/3" gives page 3 and the title "LFO". Without a slash the part after it is empty and
        // reads as 0, so the section itself is returned.
        const auto page = name.fromFirstOccurrenceOf ("/", false, false).getIntValue();
        auto* s = sectionTitled (name.upToFirstOccurrenceOf ("/", false, false));
        if (s == nullptr || page == 0)
            return s;
        return s->getChildComponent (page - 1); // the pages come first, in tab order
    }

    juce::Rectangle<int> onPage (juce::Component& c) const
    {
        return editor->editPage.getLocalArea (&c, c.getLocalBounds());
    }

    // Finds a control by what it is bound to and not by its position, so a misplaced one is still
    // found and reported with its wrong rectangle. A missing control, or one of another kind,
    // gives nullptr.
    juce::Component* controlFor (char kind, const juce::String& key) const
    {
        if (kind == 'l')
        {
            // Labels are bound to no parameter, so their text identifies them; the first label
            // with the text wins.
            for (auto& c : editor->owned)
                if (auto* l = dynamic_cast<juce::Label*> (c.get()); l != nullptr && l->getText() == key)
                    return l;
            return nullptr;
        }
        if (kind == 'g')
        {
            // Both grids bind ale, so the row of their first step has to tell them apart: s01 or
            // a01.
            for (auto* b : editor->boundWidgets)
                if (auto* g = dynamic_cast<ui::StepGrid*> (b))
                    if (keyOf (*b) == "ale" && juce::String (mm2::params()[(size_t) g->stepRow (0)].key) == key + "01")
                        return g;
            return nullptr;
        }
        for (auto* b : editor->boundWidgets)
        {
            // Grids are passed over because ale also has a knob, and a grid found first would hide
            // it.
            if (keyOf (*b) != key || dynamic_cast<ui::StepGrid*> (b) != nullptr)
                continue;
            auto* c = dynamic_cast<juce::Component*> (b);
            const auto kindMatches = (kind == 'k' && dynamic_cast<ui::Knob*> (b) != nullptr)
                || (kind == 's' && dynamic_cast<ui::Select*> (b) != nullptr)
                || (kind == 'r' && dynamic_cast<ui::Radio*> (b) != nullptr)
                || (kind == 'c' && dynamic_cast<ui::Check*> (b) != nullptr);
            return kindMatches ? c : nullptr;
        }
        return nullptr;
    }
};
} // namespace

TEST_F (Layout, EveryControlSitsAtItsPlaceInItsParent)
{
    int controls = 0;
    for (const auto& row : expectedControls)
    {
        // A row with '#' is checked three times: "o#a" in "Oscillator/#" becomes o2a in
        // Oscillator/2 on the second round. Other rows run once.
        const auto templated = juce::String (row.key).contains ("#");
        for (int n = 1; n <= (templated ? 3 : 1); ++n)
        {
            const auto key = juce::String (row.key).replace ("#", juce::String (n));
            const auto parent = juce::String (row.parent).replace ("#", juce::String (n));
            auto* c = controlFor (row.kind, key);
            ASSERT_NE (c, nullptr) << row.kind << " " << key;
            EXPECT_EQ (c->getParentComponent(), parentNamed (parent)) << key;
            EXPECT_EQ (onPage (*c), juce::Rectangle<int> (row.x, row.y, row.w, row.h)) << key;
            ++controls;
        }
    }
    // The seven chord columns follow a formula instead of the table: they are 104 apart, so the
    // seventh begins at 520 + 624 = 1144. Only the chord counts as a control; the degree label
    // above it is bound to nothing.
    for (int n = 1; n <= 7; ++n)
    {
        auto* degree = controlFor ('l', "DEGREE " + juce::String (n));
        auto* chord = controlFor ('s', "c" + juce::String (n));
        ASSERT_NE (degree, nullptr);
        ASSERT_NE (chord, nullptr);
        const auto x = 520 + 104 * (n - 1);
        EXPECT_EQ (onPage (*degree), juce::Rectangle<int> (x, 1208, 100, 14));
        EXPECT_EQ (onPage (*chord), juce::Rectangle<int> (x, 1226, 98, 26));
        EXPECT_EQ (chord->getParentComponent(), sectionTitled ("Keyboard"));
        controls += 1;
    }
    // The table includes four labels, MIX, PAN, CHORUS and SOURCE, which are no bound widgets. A
    // widget added to the editor without a row makes the counts differ.
    EXPECT_EQ ((int) editor->boundWidgets.size(), controls - 4) << "every bound widget is in the table (4 labels)";

    // Three widgets share the row ale, the knob and two grids, so there are two rows fewer than
    // widgets. A second widget on another key would lower the count further.
    std::set<int> rows;
    for (auto* b : editor->boundWidgets)
        rows.insert (b->index);
    EXPECT_EQ (rows.size(), editor->boundWidgets.size() - 2) << "one widget a key; both grids bind the length (ale)";
}

TEST_F (Layout, SectionsAndTabs)
{
    ASSERT_EQ (editor->sections.size(), std::size (expectedSections));
    for (size_t i = 0; i < std::size (expectedSections); ++i)
    {
        const auto& e = expectedSections[i];
        auto* s = editor->sections[i];
        EXPECT_EQ (s->title, e.title) << "made in order";
        EXPECT_EQ (s->clipName, e.clip) << e.title;
        EXPECT_EQ (s->largeTitle, e.large) << e.title;
        EXPECT_EQ (s->draggable, e.draggable) << e.title;
        EXPECT_EQ (s->getParentComponent(), parentNamed (e.parent)) << e.title;
        EXPECT_EQ (onPage (*s), juce::Rectangle<int> (e.x, e.y, e.w, e.h)) << e.title;
        // The tooltip follows from the clip name and the drag flag: no clip name, no text;
        // otherwise the text offers the drag only where the title can be dragged.
        const auto tip = juce::String (e.clip).isEmpty() ? ""
            : e.draggable                                ? "Drag to copy to another section, click to open clipboard"
                                                         : "Click to open clipboard";
        EXPECT_EQ (s->getTooltip(), tip) << e.title;
    }

    ASSERT_EQ (editor->tabButtons.size(), std::size (expectedTabs));
    for (size_t i = 0; i < std::size (expectedTabs); ++i)
    {
        const auto& e = expectedTabs[i];
        auto* t = editor->tabButtons[i];
        EXPECT_EQ (t->label, e.label);
        EXPECT_EQ (t->getParentComponent(), sectionTitled (e.section));
        EXPECT_EQ (t->modSource, e.source) << e.label;
        EXPECT_EQ (t->accent, sectionTitled (e.section)->accent);
        EXPECT_EQ (t->clipName.isNotEmpty(), e.takesDrops) << e.section << e.label;
        // Tabs lie in the title bar, 6 below its top and 20 high: an LFO tab spans 508 to 528,
        // above the pages that begin at 532.
        const auto y = sectionTitled (e.section)->getY() + 6;
        EXPECT_EQ (onPage (*t), juce::Rectangle<int> (e.x, y, e.w, 20)) << e.section << e.label;
        EXPECT_EQ (t->getTooltip(),
                   e.source < 0 ? juce::String ("Click to show. Drop a section title here to copy it")
                                : "Click to show, drag onto a knob to modulate with " + mmod::sourceName (e.source));
    }
    auto* matrix = sectionTitled ("Modulation Matrix");
    ASSERT_EQ (matrix->getNumChildComponents(), 2) << "the routes list and the padlock";
    EXPECT_EQ (matrix->getIndexOfChildComponent (editor->routesView.get()) >= 0, true);
    EXPECT_EQ (onPage (*editor->routesView), juce::Rectangle<int> (946, 30, 306, 448)) << "routes list";

    EXPECT_EQ (editor->stepTab, editor->tabButtons[12]);
    EXPECT_EQ (editor->firstOpsTab, editor->tabButtons[9]);

    // Pages: 150 high below the title bar in the bottom row, 200 for the oscillators; only the first shows.
    auto* osc = sectionTitled ("Oscillator");
    EXPECT_EQ (onPage (*osc->getChildComponent (0)), juce::Rectangle<int> (616, 30, 306, 200));
    auto* lfo = sectionTitled ("LFO");
    // 502 + 30 gives 532, and 180 - 30 leaves 150. All three pages have the same rectangle, so a
    // second visible one would lie over the first.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (onPage (*lfo->getChildComponent (i)), juce::Rectangle<int> (436, 532, 408, 150));
        EXPECT_EQ (lfo->getChildComponent (i)->isVisible(), i == 0);
    }

    const std::pair<juce::Component*, juce::Rectangle<int>> buttons[] = {
        { &editor->loadButton, { 28, 38, 46, 26 } },   { &editor->saveButton, { 78, 38, 46, 26 } },
        { &editor->initButton, { 128, 38, 46, 26 } },  { &editor->sendButton, { 178, 38, 46, 26 } },
        { &editor->fetchButton, { 228, 38, 46, 26 } }, { &editor->nameEditor, { 28, 80, 116, 32 } },
        { &editor->randButton, { 150, 83, 50, 26 } },  { &editor->advancedButton, { 16, 698, 170, 32 } },
    };
    for (const auto& [c, r] : buttons)
        EXPECT_EQ (onPage (*c), r) << c->getName();
}

TEST_F (Layout, KnobTargetsAreTheModulatedKnobs)
{
    std::set<juce::String> targets;
    for (const auto& [k, dest] : editor->knobTargets)
    {
        EXPECT_EQ (dest, mmod::destForKey (keyOf (*k)));
        targets.insert (keyOf (*k));
    }
    // The count is taken again from the bound widgets, so a modulated knob left out of knobTargets
    // shows as a difference. destForKey is negative for a key without a destination, such as bpm.
    int modulated = 0;
    for (auto* b : editor->boundWidgets)
        if (dynamic_cast<ui::Knob*> (b) != nullptr && mmod::destForKey (keyOf (*b)) >= 0)
            ++modulated;
    EXPECT_EQ ((int) editor->knobTargets.size(), modulated);
    for (const auto* key : { "cut", "res", "o2c", "mx3", "e3r", "l1s", "xdt", "xrl", "agl", "psp", "gld" })
        EXPECT_EQ (targets.count (key), 1u) << key;
    EXPECT_EQ (targets.count ("bpm"), 0u);
}

TEST_F (Layout, SelectLabelsAndCaptions)
{
    const std::pair<const char*, const char*> labels[] = {
        { "asd", "Update" },
        { "asg", "Polarity" },
        { "t1a", "Source A" },
        { "t2b", "Source B" },
    };
    for (const auto& [key, text] : labels)
        EXPECT_EQ (static_cast<ui::Select*> (controlFor ('s', key))->label, text) << key;
    EXPECT_EQ (static_cast<ui::Select*> (controlFor ('s', "cat"))->label, mm2::find ("cat")->label);

    auto* mix = static_cast<juce::Label*> (controlFor ('l', "MIX"));
    // Both start true, so the expectation holds only if the call has cleared them. The caption
    // must let clicks through to what lies below it.
    bool clicks = true, childClicks = true;
    mix->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    EXPECT_EQ (mix->findColour (juce::Label::textColourId), ui::Palette::textDim);
}

TEST_F (Layout, FirmwareDecidesWhatShows)
{
    auto* fch = controlFor ('r', "fch");
    auto* fcv = controlFor ('r', "fcv");
    auto* mrp = controlFor ('k', "mrp");
    auto* keyboard = sectionTitled ("Keyboard");
    // fch and fcv have the same rectangle in the table, 250 by 26 at (352, 284), so only one of
    // them may show at a time; that is why they are in opposite lists.
    const std::set<juce::Component*> fw3 (editor->fw3Only.begin(), editor->fw3Only.end());
    EXPECT_EQ (fw3, (std::set<juce::Component*> { fch, mrp, keyboard, editor->stepTab }));
    EXPECT_EQ (editor->fw2Only, std::vector<juce::Component*> { fcv });

    // STEP is opened first, so that the switch to firmware 2 hides the tab in use and the editor
    // has to choose another page.
    editor->stepTab->onSelect (3);
    proc.setFirmware (2);
    editor->tick();
    EXPECT_FALSE (fch->isVisible());
    EXPECT_TRUE (fcv->isVisible());
    EXPECT_FALSE (mrp->isVisible());
    EXPECT_FALSE (keyboard->isVisible());
    EXPECT_FALSE (editor->stepTab->isVisible());
    EXPECT_TRUE (editor->firstOpsTab->selected) << "STEP hidden: back to LAG";
    EXPECT_TRUE (sectionTitled ("Operators")->getChildComponent (0)->isVisible());

    proc.setFirmware (3);
    editor->tick();
    EXPECT_TRUE (fch->isVisible());
    EXPECT_FALSE (fcv->isVisible());
    EXPECT_TRUE (keyboard->isVisible());
}

TEST_F (Layout, TabSelectionShowsOnePageAndSetsTheGroup)
{
    auto* env = sectionTitled ("Envelope");
    std::vector<ui::TabButton*> tabs (editor->tabButtons.begin() + 3, editor->tabButtons.begin() + 6);
    tabs[2]->mouseDown (gui::mouseAt (*tabs[2], 5, 5));
    tabs[2]->mouseUp (gui::mouseAt (*tabs[2], 5, 5));
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_EQ (env->getChildComponent (j)->isVisible(), j == 2);
        EXPECT_EQ (tabs[(size_t) j]->selected, j == 2);
    }
    // The group counts from 0, so the third envelope is 2; the title click below hands this number
    // to the clipboard.
    EXPECT_EQ (env->groupIndex, 2);

    juce::String opened;
    int group = -1;
    editor->onOpenClipboard = [&] (const juce::String& c, int g) {
        opened = c;
        group = g;
    };
    // The point (40, 10) is in the title bar and left of the tabs, the first of which begins at
    // 314 - 16 = 298. Press and release at the same spot make it a click and not a drag of the
    // title.
    env->mouseDown (gui::mouseAt (*env, 40, 10));
    env->mouseUp (gui::mouseAt (*env, 40, 10));
    EXPECT_EQ (opened, "env");
    EXPECT_EQ (group, 2);

    auto* ops = sectionTitled ("Operators");
    // MULT 2 is the third operator tab, so its page has index 2. The page changes as on the
    // envelope, yet the group must stay 0.
    editor->tabButtons[11]->onSelect (2);
    EXPECT_EQ (ops->groupIndex, 0) << "the operators are one group";
    EXPECT_TRUE (ops->getChildComponent (2)->isVisible());
}
