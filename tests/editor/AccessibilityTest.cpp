#include "GuiHelpers.h"

#include "ui/Access.h"
#include "ui/AccessHandler.h"
#include "ui/Check.h"
#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "ui/Radio.h"
#include "ui/Section.h"
#include "editor/SetupDialog.h"
#include "ui/Select.h"
#include "ui/StepGrid.h"
#include "ui/TabButton.h"
#include "librarian/BankColumn.h"
#include "librarian/LibrarianView.h"
#include "library/LibraryTestSupport.h"
#include "modview/AmountBar.h"
#include "modview/ModHandle.h"
#include "modview/RoutesView.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using Role = juce::AccessibilityRole;

/** The roles a user acts on; everything else (groups, labels, scroll bars) is read, not operated. */
bool interactive (Role r)
{
    static const std::vector<Role> operated { Role::button,       Role::toggleButton, Role::radioButton, Role::comboBox,
                                              Role::slider,       Role::list,         Role::row,         Role::listItem,
                                              Role::editableText, Role::hyperlink };
    return std::find (operated.begin(), operated.end(), r) != operated.end();
}

/** The titles of the groups around a component, outermost first: what its title must be unique in. */
std::string sectionOf (const juce::Component& c)
{
    juce::StringArray titles;
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (p->getTitle().isNotEmpty())
            titles.insert (0, p->getTitle());
    return titles.joinIntoString (" / ").toStdString();
}

/** Walks every component under `root` through JUCE's accessibility handlers and lists what is wrong: an
    interactive control without a title or with a title used twice in its section, with another role than
    its kind has, or with a value that is not the one it shows. */
class Walk
{
public:
    explicit Walk (KorvidProcessor& p) : proc (&p) {}

    std::vector<std::string> problems;
    int controls = 0;
    std::map<Role, int> roles;

    /** Everything shown together: a hidden component (another firmware's control, a page not shown)
        is left out with its children. */
    void visit (juce::Component& root)
    {
        for (auto* c : root.getChildren())
        {
            if (! c->isVisible())
                continue;
            check (*c);
            visit (*c);
        }
    }

private:
    void fail (const juce::Component& c, const juce::String& what)
    {
        problems.push_back (
            (what + " (" + juce::String (typeid (c).name()) + " in " + sectionOf (c) + ")").toStdString());
    }

    std::optional<Role> expectedRole (juce::Component& c) const
    {
        if (dynamic_cast<ui::Knob*> (&c) || dynamic_cast<mmod::AmountBar*> (&c))
            return Role::slider;
        if (dynamic_cast<ui::Radio*> (&c) || dynamic_cast<juce::ComboBox*> (&c))
            return Role::comboBox;
        if (dynamic_cast<ui::Check*> (&c) || dynamic_cast<juce::ToggleButton*> (&c))
            return Role::toggleButton;
        if (dynamic_cast<ui::StepGrid*> (&c) || dynamic_cast<BankColumn::RowList*> (&c))
            return Role::list;
        if (dynamic_cast<BankColumn::Row*> (&c) || dynamic_cast<mmod::RoutesView::Row*> (&c))
            return Role::row;
        if (dynamic_cast<ui::TabButton*> (&c) || dynamic_cast<mmod::ModHandle*> (&c))
            return Role::button;
        if (auto* b = dynamic_cast<juce::Button*> (&c))
            return b->getClickingTogglesState() ? Role::toggleButton : Role::button;
        if (dynamic_cast<juce::TextEditor*> (&c))
            return Role::editableText;
        if (dynamic_cast<ui::Section*> (&c))
            return Role::group;
        return std::nullopt;
    }

    juce::String valueOf (juce::AccessibilityHandler& h) const
    {
        auto* v = h.getValueInterface();
        return v != nullptr ? v->getCurrentValueAsString() : juce::String ("<no value>");
    }

    int raw (int row) const { return proc->getValue (proc->part(), row); }

    /** The text the widget shows for its value, as the editor draws it. */
    std::optional<juce::String> shownValue (juce::Component& c) const
    {
        if (auto* k = dynamic_cast<ui::Knob*> (&c))
            return ui::valueText (mm2::params()[(size_t) k->index], raw (k->index));
        if (auto* r = dynamic_cast<ui::Radio*> (&c))
            return ui::valueText (mm2::params()[(size_t) r->index], raw (r->index));
        if (auto* s = dynamic_cast<ui::Select*> (c.getParentComponent()))
            return ui::valueText (mm2::params()[(size_t) s->index], raw (s->index));
        if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
            return combo->getText();
        if (auto* bar = dynamic_cast<mmod::AmountBar*> (&c))
            return (bar->amount > 0 ? "+" : "") + juce::String (bar->amount);
        if (auto* tab = dynamic_cast<ui::TabButton*> (&c))
            return juce::String (tab->selected ? "shown" : "not shown");
        return std::nullopt;
    }

    void check (juce::Component& c)
    {
        auto* h = c.getAccessibilityHandler();
        if (h == nullptr)
            return;
        const auto role = h->getRole();
        if (const auto expected = expectedRole (c); expected.has_value() && *expected != role)
            fail (c, "role " + juce::String ((int) role) + " instead of " + juce::String ((int) *expected));
        if (! interactive (role))
            return;
        ++controls;
        ++roles[role];

        const auto title = h->getTitle();
        if (title.trim().isEmpty())
            fail (c, "untitled control");
        else if (! titles[sectionOf (c)].insert (title.toStdString()).second)
            fail (c, "title \"" + title + "\" twice");

        if (const auto shown = shownValue (c); shown.has_value() && valueOf (*h) != *shown)
            fail (c, "value \"" + valueOf (*h) + "\" where \"" + *shown + "\" is shown");
        if (auto* check = dynamic_cast<ui::Check*> (&c);
            check != nullptr && h->getCurrentState().isChecked() != (raw (check->index) > 0))
            fail (c, "check state differs from the box");
    }

    KorvidProcessor* proc;
    std::map<std::string, std::set<std::string>> titles;
};

class Accessibility : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;

    void SetUp() override
    {
        // JUCE makes handlers only for components in a window; this one stays hidden.
        if (! gui::haveDisplay())
            GTEST_SKIP() << "needs an X display";
        auto& lib = proc.library();
        for (auto& b : lib.banks)
        {
            b.programs.clear();
            b.anchor = -1;
        }
        lib.banks[0].programs = programsNamed ({ "BASS 1", "PAD", "LEAD" });
        lib.banks[2].programs = programsNamed ({ "KEYS" });
        editor = std::make_unique<KorvidEditor> (proc);
        editor->usableDisplayHeight = [] { return 0; };
        editor->showAdvanced (true, 1088);
        editor->addToDesktop (0);
        lib.sendChangeMessage();
        lib.dispatchPendingMessages();
    }

    void TearDown() override
    {
        editor.reset();
        if (! gui::haveDisplay())
            return;
        for (auto& b : proc.library().banks)
            b.programs.clear();
    }

    template <typename T>
    T& widget (const char* key)
    {
        const auto row = mm2::indexOf (key);
        for (auto* w : editor->boundWidgets)
            if (auto* t = dynamic_cast<T*> (w); t != nullptr && t->index == row)
                return *t;
        ADD_FAILURE() << "no widget for " << key;
        return *dynamic_cast<T*> (editor->boundWidgets.front());
    }

    Walk walk (juce::Component& root)
    {
        Walk w (proc);
        w.visit (root);
        return w;
    }

    /** The walk over every page: each tab of the tabbed sections in turn, then the librarian page. */
    std::vector<std::string> walkAllPages (int& controls)
    {
        std::vector<std::string> problems;
        controls = 0;
        for (int tab = 0; tab < 4; ++tab)
        {
            for (auto* t : editor->tabButtons)
                if (t->index == tab && t->isVisible() && t->onSelect != nullptr)
                    t->onSelect (tab);
            auto w = walk (*editor);
            problems.insert (problems.end(), w.problems.begin(), w.problems.end());
            controls = juce::jmax (controls, w.controls);
        }
        for (auto* t : editor->tabButtons)
            if (t->index == 0 && t->onSelect != nullptr)
                t->onSelect (0);
        editor->showLibrarian (true);
        auto w = walk (*editor);
        problems.insert (problems.end(), w.problems.begin(), w.problems.end());
        controls += w.controls;
        editor->showLibrarian (false);
        return problems;
    }

    static std::string joined (const std::vector<std::string>& problems)
    {
        std::string all;
        for (const auto& p : problems)
            all += p + "\n";
        return all;
    }
};
} // namespace

TEST_F (Accessibility, EveryControlOfBothPagesIsNamedValuedAndOfItsRole)
{
    // Values that are not the defaults, a route, a step set: what is read must be what is shown.
    proc.setValue (0, mm2::indexOf ("cut"), 97);
    proc.setValue (0, mm2::indexOf ("s01"), 2);
    ASSERT_GE (mmod::assign (proc, 0, 8, mmod::destForKey ("cut")), 0);
    editor->refreshRoutes();
    editor->tick();

    int controls = 0;
    const auto problems = walkAllPages (controls);
    EXPECT_TRUE (problems.empty()) << joined (problems);
    // Both pages: the EDITOR page with its tabs, the header, three banks and their rows.
    EXPECT_GT (controls, 150);
    const auto w = walk (*editor);
    for (auto r :
         { Role::slider, Role::comboBox, Role::toggleButton, Role::button, Role::list, Role::row, Role::editableText })
        EXPECT_GT (w.roles.count (r), 0u) << "no control with role " << (int) r;

    // Titles say what and for which part; values as shown; rings told by the knob they ring.
    auto& cutoff = widget<ui::Knob> ("cut");
    auto* h = cutoff.getAccessibilityHandler();
    ASSERT_NE (h, nullptr);
    EXPECT_EQ (h->getTitle(), "Part A, Filter & Mix, Cutoff");
    EXPECT_EQ (h->getValueInterface()->getCurrentValueAsString(), "97");
    EXPECT_EQ (h->getDescription(), "Cutoff: modulated by Random 1, +50");
    EXPECT_EQ (h->getHelp(), "Filter frequency: 97");
    EXPECT_EQ (widget<ui::Select> ("fty").combo.getAccessibilityHandler()->getTitle(),
               "Part A, Filter & Mix, Filter algorithm");
    editor->setPart (1);
    EXPECT_EQ (h->getTitle(), "Part B, Filter & Mix, Cutoff");
    EXPECT_EQ (h->getDescription(), "");
    editor->setPart (0);

    auto& osc2 = *editor->tabButtons[1];
    EXPECT_EQ (osc2.getAccessibilityHandler()->getTitle(), "Oscillator 2");
    EXPECT_FALSE (osc2.getAccessibilityHandler()->getCurrentState().isSelected());
    EXPECT_TRUE (editor->tabButtons[0]->getAccessibilityHandler()->getCurrentState().isSelected());

    auto& modifiers = *[this] {
        for (auto* b : editor->boundWidgets)
            if (auto* g = dynamic_cast<ui::StepGrid*> (b); g != nullptr && g->stepRow (0) == mm2::indexOf ("s01"))
                return g;
        return (ui::StepGrid*) nullptr;
    }();
    EXPECT_EQ (modifiers.getAccessibilityHandler()->getTitle(), "Part A, Step, Pattern step modifiers");
    EXPECT_EQ (modifiers.getAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(), "Step 1: High");

    // Sections are groups named after their titles.
    for (auto* s : editor->sections)
    {
        EXPECT_EQ (s->getAccessibilityHandler()->getRole(), Role::group);
        EXPECT_EQ (s->getAccessibilityHandler()->getTitle(), s->title);
    }
}

TEST_F (Accessibility, EveryOverlayIsNamedToo)
{
    editor->openSetup();
    editor->openAbout();
    editor->openClipboard ("osc", 1);
    for (auto kind : { KorvidEditor::Overlay::setup, KorvidEditor::Overlay::about, KorvidEditor::Overlay::clipboard })
    {
        auto* o = editor->overlay (kind);
        ASSERT_NE (o, nullptr);
        const auto w = walk (*o);
        EXPECT_TRUE (w.problems.empty()) << joined (w.problems);
        EXPECT_GT (w.controls, 0);
    }
    auto& about = *editor->overlay (KorvidEditor::Overlay::about);
    EXPECT_EQ (about.getAccessibilityHandler()->getRole(), Role::dialogWindow);
    EXPECT_EQ (about.getAccessibilityHandler()->getTitle(), "About Korvid");
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::clipboard)->getTitle(),
               "Oscillator presets, target Oscillator 2");

    // The setup lists say what they set, not what they hold (JUCE's own list would give its value twice).
    auto& setup = dynamic_cast<SetupDialog&> (*editor->overlay (KorvidEditor::Overlay::setup));
    EXPECT_EQ (setup.channelBox.getAccessibilityHandler()->getTitle(), "MIDI base channel");
    EXPECT_EQ (setup.channelBox.getAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(),
               setup.channelBox.getText());
}

// The walk finds a control stripped of its title, and one that repeats another's in its section.
// Off with the walk above: it starts from a page that passes the walk.
TEST_F (Accessibility, TheWalkCatchesAControlWithoutATitleOrWithAnotherOnesTitle)
{
    int controls = 0;
    ASSERT_TRUE (walkAllPages (controls).empty());

    auto& filterType = widget<ui::Select> ("fty");
    const auto kept = filterType.combo.getTitle();
    filterType.combo.setTitle ({});
    auto w = walk (*editor);
    ASSERT_EQ (w.problems.size(), 1u) << joined (w.problems);
    EXPECT_NE (w.problems[0].find ("untitled"), std::string::npos) << w.problems[0];

    filterType.combo.setTitle ("Part A, Filter & Mix, Cutoff");
    w = walk (*editor);
    ASSERT_EQ (w.problems.size(), 1u) << joined (w.problems);
    EXPECT_NE (w.problems[0].find ("twice"), std::string::npos) << w.problems[0];
    filterType.combo.setTitle (kept);
}
