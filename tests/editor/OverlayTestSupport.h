/*
 * Gives tests a processor and an editor that they can drive without real MIDI ports or dialogs
 * waiting for a user. A test calls openEditor() first, then showOnDesktop() if it wants to click,
 * since click() sends its events through the window's peer. A dialog request ends up in the fields
 * below, and the test answers it by calling the stored handler.
 */
#pragma once

#include "GuiHelpers.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

/** A processor on virtual ports and its editor, whose outside dialogs record what they would show and keep
    their handlers for the test to answer. Clipboards start empty. */
class OverlayFixture : public ::testing::Test
{
protected:
    explicit OverlayFixture (std::shared_ptr<VirtualDevices> d = VirtualDevices::empty())
        : devices (std::move (d)), proc (std::make_unique<KorvidProcessor> (devices))
    {
        proc->library().resetClipboards (true);
    }

    ~OverlayFixture() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        /* The editor refers to the processor, so it goes first. A derived class may already have
           destroyed it, hence the null check above. */
        editor.reset();
    }

    KorvidEditor& openEditor()
    {
        editor = std::make_unique<KorvidEditor> (*proc);
        /* The same answer on each machine, whatever its screen. */
        editor->usableDisplayHeight = [] { return 0; };
        editor->showAdvanced (proc->advancedShown(), 1088);
        auto& d = editor->dialogs;
        d.chooseFileOfType = [this] (bool save, const juce::String& title, const juce::File& initial,
                                     const juce::String& patterns, std::function<void (const juce::File&)> handler) {
            chooser = { save, title, initial, patterns };
            /* The handler is kept, not called, so the editor stays in the state of an open dialog
               until the test answers. A later request replaces the earlier one. */
            chooserHandler = std::move (handler);
        };
        d.ask = [this] (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                        std::function<void (ui::Answer)> handler) {
            askedIcon = icon;
            asked = title + ": " + text;
            askHandler = std::move (handler);
        };
        /* Warnings have no answer, so they are collected in order. */
        d.warn = [this] (const juce::String& title, const juce::String& text) { warnings.add (title + ": " + text); };
        return *editor;
    }

    /** Puts the editor in a real window, so that clicks go through JUCE's own hit testing. */
    bool showOnDesktop()
    {
        if (! gui::haveDisplay())
            return false;
        editor->setTopLeftPosition (20, 20);
        editor->addToDesktop (0);
        editor->setVisible (true);
        gui::pump (40);
        return editor->getPeer() != nullptr;
    }

    /** A press and release at a point given in the 1280-wide logical coordinates of the editor's content. */
    void click (juce::Point<float> logical)
    {
        auto* peer = editor->getPeer();
        /* A failed assertion leaves just this function; the calling test goes on. */
        ASSERT_NE (peer, nullptr);
        /* The peer expects a position relative to the window, so the point goes from content to
           screen coordinates, which takes in the content's scaling, and then back by the editor's
           position. */
        const auto at = editor->content.localPointToGlobal (logical) - editor->getScreenPosition().toFloat();
        const auto send = [&] (juce::ModifierKeys mods) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                    juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        };
        /* Moves the pointer there with no button down, so that the press after it is a new one. */
        send ({});
        send (juce::ModifierKeys::leftButtonModifier);
        send ({});
        gui::pump (30);
    }

    juce::String storedClipboards() const
    {
        /* Opens the settings file anew, so it sees what has been saved, not what the library holds
           in memory. */
        juce::PropertiesFile file (Library::settingsFile(), Library::settingsOptions());
        return Library::clipboardJsonIn (file.getValue ("clipboards"));
    }

    struct Chooser
    {
        bool save = false;
        juce::String title;
        juce::File initial;
        juce::String patterns;
    } chooser;
    std::function<void (const juce::File&)> chooserHandler;
    juce::String asked;
    juce::MessageBoxIconType askedIcon = juce::MessageBoxIconType::NoIcon;
    std::function<void (ui::Answer)> askHandler;
    juce::StringArray warnings;

    /* The order matters: members are built from top to bottom and destroyed in reverse, so the
       processor finds its devices ready. */
    std::shared_ptr<VirtualDevices> devices;
    std::unique_ptr<KorvidProcessor> proc;
    std::unique_ptr<KorvidEditor> editor;
};
