#include "GuiHelpers.h"

#include "ui/Access.h"
#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "ui/Section.h"
#include "ui/Select.h"
#include "ui/TabOrder.h"
#include "librarian/BankColumn.h"
#include "librarian/LibrarianView.h"
#include "library/LibraryTestSupport.h"
#include "modview/RoutesView.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/RealInput.h"
#include "support/SimulatedSynth.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** An editor in a real window on the X server, keys pressed on the server's own keyboard (XTest). */
class AccessKeys : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;
    SimulatedSynth synth;

    void SetUp() override
    {
        if (! gui::haveDisplay() || ! realinput::available())
            GTEST_SKIP() << "needs an X display with XTest";
        for (auto& b : library().banks)
        {
            b.programs.clear();
            b.anchor = -1;
        }
        editor = std::make_unique<KorvidEditor> (proc);
        editor->usableDisplayHeight = [] { return 0; };
        editor->showAdvanced (true, 1088);
        synth.setProgram (0, proc.program (0));
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        ASSERT_TRUE (gui::pumpUntil ([this] { return editor->hasKeyboardFocus (true); }, 3000))
            << "the window did not take the keyboard when it opened";
        // A click on the header's title, where there is no control, as a user starts: the server then
        // gives the keys to this window.
        rest = editor->localPointToGlobal (juce::Point<int> (20, 20));
        realinput::moveTo (rest.x, rest.y);
        gui::pump (30);
        realinput::button (true);
        gui::pump (30);
        realinput::button (false);
        gui::pump (50);
    }

    void TearDown() override
    {
        editor.reset();
        ui::access::onValueReported = nullptr;
        for (auto& b : library().banks)
            b.programs.clear();
    }

    Library& library() { return proc.library(); }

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

    static juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

    /** Taps a key and waits until `done` holds. JUCE reads X events when the connection has new bytes; a
        focus change asks the server where the focus is and can leave a key read but not yet handed on
        until the next event comes, as the hand's next movement does: the pointer is nudged then. */
    bool press (const char* key, std::initializer_list<const char*> mods, const std::function<bool()>& done)
    {
        if (! realinput::tap (key, mods))
            return false;
        if (gui::pumpUntil (done, 300))
            return true;
        nudge = ! nudge;
        realinput::moveTo (rest.x + (nudge ? 1 : 0), rest.y);
        return gui::pumpUntil (done, 2700);
    }

    juce::Point<int> rest;
    bool nudge = false;

    /** Gives a control the keyboard as the Tab key would. */
    void focusByKeys (juce::Component& c)
    {
        ui::access::setKeyboardNavigation (true);
        c.grabKeyboardFocus();
        EXPECT_TRUE (gui::pumpUntil ([&c] { return c.hasKeyboardFocus (false); }, 3000))
            << "the keyboard is with " << (focused() != nullptr ? typeid (*focused()).name() : "nobody");
        gui::pump (300);
    }

    int value (const char* key) const { return proc.getValue (0, mm2::indexOf (key)); }

    /** Runs the host route for a while: what the processor sends reaches the simulated synthesizer. */
    void drain()
    {
        for (int b = 0; b < 20; ++b)
        {
            juce::AudioBuffer<float> audio (2, 64);
            juce::MidiBuffer midi;
            proc.processBlock (audio, midi);
            synth.receive (midi);
        }
    }

    int heard (const char* key) const { return synth.program (0).values[(size_t) mm2::indexOf (key)]; }
};

/** The outermost section around a component, or "" for the header and the page's own buttons. */
juce::String sectionOf (juce::Component* c)
{
    juce::String title;
    for (auto* p = c; p != nullptr; p = p->getParentComponent())
        if (auto* s = dynamic_cast<ui::Section*> (p))
            title = s->title;
    return title;
}
} // namespace

// Tab from the window walks every control once, section by section in reading order, and comes round
// to the first again; Shift+Tab goes back. A control reached by Tab shows the ring; a click hides it.
TEST_F (AccessKeys, TabVisitsEveryControlOnceInReadingOrder)
{
    ui::TabOrder order;
    const auto stops = order.getAllComponents (editor.get());
    ASSERT_GT (stops.size(), 100u);

    // Every widget on screen is a stop exactly once (a list is reached through its box).
    for (auto* b : editor->boundWidgets)
    {
        auto* c = dynamic_cast<juce::Component*> (b);
        if (auto* s = dynamic_cast<ui::Select*> (b))
            c = &s->combo;
        if (c->isShowing())
        {
            EXPECT_EQ (std::count (stops.begin(), stops.end(), c), 1) << mm2::params()[(size_t) b->index].key;
        }
    }

    // The documented order: header, then the sections left to right, top to bottom.
    juce::StringArray sections;
    for (auto* s : stops)
        if (sections.isEmpty() || sections[sections.size() - 1] != sectionOf (s))
            sections.add (sectionOf (s));
    EXPECT_EQ (sections.joinIntoString ("|"),
               "|Program|Voice|Oscillator|Modulation Matrix|Filter & "
               "Mix|Effects|Envelope|LFO|Operators||Arpeggiator|Knobs|Keyboard");
    EXPECT_EQ (stops.front(), editor->aboutHotspot.get());

    std::vector<juce::Component*> visited;
    for (size_t i = 0; i <= stops.size(); ++i)
    {
        auto* before = focused();
        ASSERT_TRUE (press ("Tab", {}, [&] { return focused() != before; })) << "Tab " << i << " moved nothing";
        visited.push_back (focused());
    }
    ASSERT_EQ (visited.size(), stops.size() + 1);
    for (size_t i = 0; i < stops.size(); ++i)
        ASSERT_EQ (visited[i], stops[i]) << "stop " << i << " of " << stops.size() << ": "
                                         << typeid (*visited[i]).name() << " in " << sectionOf (visited[i]) << " where "
                                         << typeid (*stops[i]).name() << " in " << sectionOf (stops[i]) << " was due";
    EXPECT_EQ (visited.back(), stops.front()) << "Tab after the last control comes round to the first";

    EXPECT_TRUE (press ("Tab", { "Shift_L" }, [&] { return focused() == stops.back(); }));

    // The ring: a component of the look beside the control while the keyboard put it there.
    auto& cutoff = widget<ui::Knob> ("cut");
    auto& parent = *cutoff.getParentComponent();
    const auto children = parent.getNumChildComponents();
    focusByKeys (cutoff);
    ASSERT_TRUE (gui::pumpUntil ([&] { return parent.getNumChildComponents() == children + 1; }, 3000))
        << "no focus ring";
    auto* ring = parent.getChildComponent (parent.getIndexOfChildComponent (&cutoff) + 1);
    EXPECT_TRUE (ring->getBounds().contains (cutoff.getBounds()));

    const auto onKnob = cutoff.localPointToGlobal (juce::Point<int> (20, 40));
    realinput::moveTo (onKnob.x, onKnob.y);
    gui::pump (30);
    realinput::button (true);
    gui::pump (30);
    realinput::button (false);
    EXPECT_TRUE (gui::pumpUntil ([&] { return parent.getNumChildComponents() == children; }, 3000))
        << "a click left the ring";
}

// Arrows one step, Page a tenth, Home and End the ends; each value reaches the synthesizer, and a burst of
// presses is one undo step, as a burst of wheel turns is.
TEST_F (AccessKeys, KnobKeysSetTheValuesAndSendThem)
{
    auto& cutoff = widget<ui::Knob> ("cut");
    proc.setValue (0, mm2::indexOf ("cut"), 100);
    drain();
    const auto before = proc.history().steps (0).size();
    focusByKeys (cutoff);

    const struct
    {
        const char* key;
        int expected;
    } presses[] = { { "Up", 101 },        { "Right", 102 }, { "Page_Up", 128 }, { "Down", 127 },
                    { "Page_Down", 101 }, { "Home", 0 },    { "End", 255 },     { "Left", 254 } };
    for (const auto& p : presses)
    {
        EXPECT_TRUE (press (p.key, {}, [&] { return value ("cut") == p.expected; })) << p.key;
        drain();
        EXPECT_EQ (heard ("cut"), p.expected) << "the synthesizer after " << p.key;
    }
    EXPECT_EQ (proc.history().steps (0).size(), before + 1) << "one burst of keys, one step";

    // Keys the knob does not use rise to the window: Ctrl+Z undoes the burst.
    EXPECT_TRUE (press ("z", { "Control_L" }, [&] { return value ("cut") == 100; }));
    drain();
    EXPECT_EQ (heard ("cut"), 100);

    // A list steps through its entries with the arrows.
    auto& waveform = widget<ui::Select> ("fty");
    focusByKeys (waveform.combo);
    const auto type = value ("fty");
    EXPECT_TRUE (press ("Down", {}, [&] { return value ("fty") == type + 1; }));
    drain();
    EXPECT_EQ (heard ("fty"), type + 1);
}

// "+ ADD" with Return, the amount with the arrows, "×" with Space: a route made, changed and removed
// without the mouse. The two menus are answered as a keyboard user would pick in them.
TEST_F (AccessKeys, ARouteIsAddedChangedAndRemovedFromTheKeyboard)
{
    auto& routes = *editor->routesView;
    std::vector<int> answers { 3, mmod::destForKey ("cut") };
    routes.showMenu = [&answers] (const juce::PopupMenu&, juce::Component&, std::function<void (int)> handler) {
        const auto id = answers.front();
        answers.erase (answers.begin());
        handler (id);
    };
    focusByKeys (routes.addButton);
    ASSERT_TRUE (press ("Return", {}, [&] { return routes.rows.size() == 1; })) << "no route added";
    const auto slot = routes.rows[0]->route.slot;
    const auto& rows = mmod::slotParams()[(size_t) slot];
    EXPECT_EQ (proc.getValue (0, rows.source), 3);
    EXPECT_EQ (proc.getValue (0, rows.dest), mmod::destForKey ("cut"));
    ASSERT_TRUE (gui::pumpUntil ([&] { return focused() == &routes.rows[0]->amountBar; }, 3000))
        << "the keys did not go on to the new route's amount";

    EXPECT_TRUE (press ("Right", {}, [&] { return proc.getValue (0, rows.amount) == mmod::rawAmountZero + 51; }));
    EXPECT_TRUE (press ("Page_Down", {}, [&] { return proc.getValue (0, rows.amount) == mmod::rawAmountZero + 41; }));
    drain();
    EXPECT_EQ (synth.program (0).values[(size_t) rows.amount], mmod::rawAmountZero + 41);

    ASSERT_TRUE (press ("Tab", {}, [&] { return focused() == &routes.rows[0]->removeButton; }));
    EXPECT_TRUE (press ("space", {}, [&] { return proc.getValue (0, rows.source) == 0; })) << "Space did not remove";
    EXPECT_TRUE (gui::pumpUntil ([&] { return routes.rows.empty() && focused() == &routes.addButton; }, 3000))
        << "the keys were lost with the removed row";
}

// On the librarian page the arrows move the selected program, Shift extends the selection, Space adds
// one or takes it out; the list is one Tab stop, at the selected program.
TEST_F (AccessKeys, LibrarianSelectionFromTheKeyboard)
{
    library().banks[0].programs = programsNamed ({ "ONE", "TWO", "THREE", "FOUR", "FIVE" });
    library().sendChangeMessage();
    library().dispatchPendingMessages();
    editor->showLibrarian (true);
    auto& column = dynamic_cast<LibrarianView&> (*editor->librarian).column (0);
    auto& bank = library().banks[0];
    const auto selection = [&bank] {
        juce::String s;
        for (const auto& p : bank.programs)
            s << (p.selected != 0 ? "x" : ".");
        return s;
    };

    ui::TabOrder order;
    const auto rowStops = [&] {
        int n = 0;
        for (auto* c : order.getAllComponents (editor.get()))
            n += dynamic_cast<BankColumn::Row*> (c) != nullptr ? 1 : 0;
        return n;
    };
    EXPECT_EQ (rowStops(), 1) << "a bank's list is one stop";

    ASSERT_NE (column.rowFor (0), nullptr);
    focusByKeys (*column.rowFor (0));
    EXPECT_TRUE (press ("Down", {}, [&] { return selection() == ".x..."; })) << selection();
    EXPECT_TRUE (gui::pumpUntil ([&] { return focused() == column.rowFor (1); }, 3000));
    EXPECT_TRUE (press ("Down", { "Shift_L" }, [&] { return selection() == ".xx.."; })) << selection();
    EXPECT_TRUE (press ("Down", { "Shift_L" }, [&] { return selection() == ".xxx."; }))
        << selection() << " keys with " << (focused() != nullptr ? typeid (*focused()).name() : "nobody");
    EXPECT_TRUE (press ("space", {}, [&] { return selection() == ".xx.."; })) << selection();
    EXPECT_TRUE (press ("End", {}, [&] { return selection() == "....x"; })) << selection();
    EXPECT_TRUE (press ("Home", {}, [&] { return selection() == "x...."; })) << selection();

    // Tab goes on into the row in focus: its name, then its category.
    auto* row = column.rowFor (0);
    EXPECT_TRUE (press ("Tab", {}, [&] { return focused() == &row->nameEditor; }));
    EXPECT_EQ (rowStops(), 1);
}

// A value changed from outside (the host, a received program) is told to the screen reader only for the
// control in focus: a whole program changes every value and one is read out.
TEST_F (AccessKeys, ValueChangesFromOutsideAreToldForTheFocusedControlOnly)
{
    std::map<juce::Component*, int> told;
    ui::access::onValueReported = [&told] (juce::Component& c) { ++told[&c]; };
    auto& cutoff = widget<ui::Knob> ("cut");
    focusByKeys (cutoff);
    editor->tick();
    told.clear();

    proc.setValue (0, mm2::indexOf ("cut"), 30);
    proc.setValue (0, mm2::indexOf ("res"), 30);
    editor->tick();
    EXPECT_EQ (told.size(), 1u);
    EXPECT_EQ (told[&cutoff], 1);

    auto program = proc.program (0);
    for (size_t i = 0; i < program.values.size(); ++i)
        program.values[i] = mm2::clampTo (mm2::params()[i], program.values[i] + 1);
    told.clear();
    proc.loadProgram (0, program, true);
    editor->tick();
    EXPECT_EQ (told.size(), 1u) << "a received program is told for the control in focus only";
    EXPECT_EQ (told[&cutoff], 1);

    // Out of focus, nothing is told.
    editor->grabKeyboardFocus();
    gui::pump (50);
    told.clear();
    proc.setValue (0, mm2::indexOf ("cut"), 40);
    editor->tick();
    EXPECT_TRUE (told.empty());
}
