#pragma once

#include "editor/GuiHelpers.h"

#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "modview/RingOverlay.h"
#include "modview/RoutesView.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

/** A processor with its full editor, and helpers to set routes and find knobs and rings. */
class ModViewFixture : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        editor.reset();
    }

    void open()
    {
        editor.reset();
        editor = std::make_unique<KorvidEditor> (proc);
        editor->usableDisplayHeight = [] { return 0; };
        editor->showMessage = [this] (const juce::String& title, const juce::String& text) {
            messages.add (title + "|" + text);
        };
    }

    mmod::RingOverlay& rings() { return *editor->rings; }
    mmod::RoutesView& view() { return *editor->routesView; }

    /** Routes source -> the destination of a knob key at an amount; returns the slot. */
    int route (int source, const char* key, int amount, int part = 0)
    {
        const auto slot = mmod::assign (proc, part, source, mmod::destForKey (key));
        mmod::setAmount (proc, part, slot, amount);
        return slot;
    }
    /** Puts a route straight into a slot, as a loaded program would. */
    void put (int slot, int source, int dest, int amount, int part = 0)
    {
        const auto& rows = mmod::slotParams()[(size_t) slot];
        proc.setValue (part, rows.dest, dest);
        proc.setValue (part, rows.amount, amount + 128);
        proc.setValue (part, rows.source, source);
    }
    int value (int part, int row) const { return proc.getValue (part, row); }
    int amountOf (int slot, int part = 0) const { return value (part, mmod::slotParams()[(size_t) slot].amount) - 128; }

    ui::Knob* knob (const char* key) const
    {
        for (const auto& [k, dest] : editor->knobTargets)
            if (juce::String (mm2::params()[(size_t) k->index].key) == key)
                return k;
        return nullptr;
    }
    /** The knob's dial centre and radius in the overlay's coordinates. */
    std::pair<juce::Point<float>, float> dial (const char* key)
    {
        auto* k = knob (key);
        return { editor->rings->getLocalPoint (k, k->dialCentre()), k->dialDiameter() / 2.0f };
    }
    /** The point of the overlay at a distance from a knob's dial centre, at an angle clockwise from 12 o'clock. */
    juce::Point<float> around (const char* key, float distance, float angle = 0.0f)
    {
        const auto [c, r] = dial (key);
        juce::ignoreUnused (r);
        return c.getPointOnCircumference (distance, angle);
    }
    /** Shows the editor in a real window; false without a display. */
    bool showOnDesktop()
    {
        if (! gui::haveDisplay())
            return false;
        gui::parkPointer();
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        gui::pump (80);
        return editor->getPeer() != nullptr;
    }
    /** A real mouse event through the window, at a point of the overlay. */
    void mouse (juce::Point<float> onOverlay, juce::ModifierKeys mods)
    {
        const auto p = editor->getLocalPoint (editor->rings.get(), onOverlay);
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                             juce::MouseInputSource::defaultPressure, 0.0f,
                                             juce::Time::currentTimeMillis());
    }

    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;
    juce::StringArray messages;
};
