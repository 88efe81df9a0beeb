#pragma once

#include "LibraryTestSupport.h"
#include "editor/GuiHelpers.h"
#include "ui/Palette.h"
#include "editor/PluginEditor.h"
#include "librarian/LibrarianView.h"
#include "plugin/PluginProcessor.h"
#include "support/SimulatedSynth.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

/** A real editor on a real processor showing the librarian page; its dialogs record what they would
    show and keep their handlers for the test to answer. The shared banks start empty. */
class LibrarianPage : public ::testing::Test
{
protected:
    explicit LibrarianPage (std::shared_ptr<VirtualDevices> d = VirtualDevices::empty())
        : devices (std::move (d)), proc (std::make_unique<KorvidProcessor> (devices))
    {
        auto& lib = library();
        for (int b = 0; b < Library::numBanks; ++b)
        {
            lib.banks[(size_t) b].programs.clear();
            lib.banks[(size_t) b].anchor = -1;
            lib.banks[(size_t) b].name = "Bank " + juce::String (b + 1);
        }
        lib.receiveBank = -1;
        editor = makeEditor (*proc);
        folder.createDirectory();
    }

    ~LibrarianPage() override
    {
        editor.reset();
        folder.deleteRecursively();
    }

    std::unique_ptr<KorvidEditor> makeEditor (KorvidProcessor& p)
    {
        auto e = std::make_unique<KorvidEditor> (p);
        e->usableDisplayHeight = [] { return 0; };
        auto& d = e->dialogs;
        d.chooseFile = [this] (bool save, const juce::String& title, const juce::File& initial,
                               std::function<void (const juce::File&)> handler) {
            shown = { "chooser", title, {}, initial, save, {} };
            fileHandler = std::move (handler);
        };
        d.inform = [this] (const juce::String& title, const juce::String& text) {
            shown = { "inform", title, text, {}, false, juce::MessageBoxIconType::InfoIcon };
        };
        d.warn = [this] (const juce::String& title, const juce::String& text) {
            shown = { "warn", title, text, {}, false, juce::MessageBoxIconType::WarningIcon };
        };
        d.ask = [this] (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                        std::function<void (ui::Answer)> handler) {
            shown = { "ask", title, text, {}, false, icon };
            answer = std::move (handler);
        };
        e->showLibrarian (true);
        return e;
    }

    /** Shows the editor as a real window at the top left, with the X server's own pointer parked off it
        (where its moves cannot cross the events a test sends); null when the window got no peer. */
    juce::ComponentPeer* showInWindow()
    {
        gui::parkPointer();
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        gui::pump (50);
        return editor->getPeer();
    }

    /** Has the display give the window the keyboard, then lets JUCE handle every event the display sent
        until then. JUCE 7.0.5 can leave a window's focus events queued unread for seconds; handled late,
        the focus they restore takes the keyboard from a field being typed into, and a button pressed
        through the peer asks for the real pointer (parked off the window) and lets its click go. */
    void takeKeyboard (juce::ComponentPeer& peer)
    {
        peer.grabFocus();
        EXPECT_TRUE (gui::pumpUntil ([&peer] { return peer.isFocused(); }, 3000)) << "the window has no keyboard";
        EXPECT_TRUE (gui::settleFirstExposure (*editor));
    }

    Library& library() const { return proc->library(); }
    Library::Bank& bank (int b) const { return library().banks[(size_t) b]; }

    static LibrarianView& viewOf (KorvidEditor& e) { return dynamic_cast<LibrarianView&> (*e.librarian); }
    BankColumn& column (int b) const { return viewOf (*editor).column (b); }

    /** Fills a bank with programs named as given and shows it, as a change message would. */
    void fill (int b, std::initializer_list<const char*> names)
    {
        bank (b).programs = programsNamed (names);
        library().sendChangeMessage();
        deliver();
    }

    /** Delivers the Library's pending change message: every open librarian rebuilds. */
    void deliver() { library().dispatchPendingMessages(); }

    /** Clicks a program's row (it must be in sight) with modifiers, as the mouse would. */
    void click (int b, int index, juce::ModifierKeys mods = {})
    {
        auto* row = column (b).rowFor (index);
        ASSERT_NE (row, nullptr) << "row " << index << " is not in sight";
        row->mouseDown (gui::mouseAt (*row, 10.0f, 15.0f, mods.withFlags (juce::ModifierKeys::leftButtonModifier)));
        row->mouseUp (gui::mouseAt (*row, 10.0f, 15.0f, mods));
        deliver();
    }

    std::vector<int> selectedOf (int b) const
    {
        std::vector<int> out;
        for (size_t i = 0; i < bank (b).programs.size(); ++i)
            if (bank (b).programs[i].selected != 0)
                out.push_back ((int) i);
        return out;
    }

    /** Clicks a button as the mouse would; the click arrives through the message loop. */
    void press (juce::Button& b)
    {
        b.triggerClick();
        gui::pump (0);
        deliver();
    }

    /** Chooses a file in the open chooser, or cancels with an empty one. */
    void choose (const juce::File& f)
    {
        ASSERT_TRUE (fileHandler != nullptr) << "no chooser open";
        auto handler = std::move (fileHandler);
        fileHandler = nullptr;
        handler (f);
        deliver();
    }

    struct Shown
    {
        juce::String kind, title, text;
        juce::File initial;
        bool save = false;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
    } shown;
    std::function<void (const juce::File&)> fileHandler;
    std::function<void (ui::Answer)> answer;

    std::shared_ptr<VirtualDevices> devices;
    std::unique_ptr<KorvidProcessor> proc;
    std::unique_ptr<KorvidEditor> editor;
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("korvid-librarian-test-" + juce::Uuid().toString()) };
};
