/*
 * Keeps two parts' values in memory and records what a widget does to them, so a test can check
 * its edits without a processor. Firmware and shown part are plain fields that the test sets.
 */
#pragma once

#include "synth/Program.h"
#include "ui/PartRows.h"

#include <array>
#include <vector>

/** Two parts of plain values for widgets under test, counting the undo steps they open and close. */
class FakeRows final : public ui::PartRows
{
public:
    FakeRows() { values.fill (mm2::initialProgram().values); }

    int part() const override { return shownPart; }
    int firmware() const override { return generation; }
    int value (int p, int row) const override { return values[(size_t) p][(size_t) row]; }
    void setValue (int p, int row, int v) override
    {
        values[(size_t) p][(size_t) row] = v;
        ++edits;
    }
    /* Differs after an edit or a change of shown part or firmware, which is how a view can tell
       that it is out of date. */
    Revision revision() const override
    {
        return { (juce::uint32) edits, (juce::uint32) shownPart, (juce::uint32) generation };
    }
    void beginStep (int p, const juce::String& title) override
    {
        /* Only the step that takes the depth from 0 to 1 leaves a title; one begun inside it just
           raises the depth. */
        if (open[(size_t) p]++ == 0)
            titles.add (title);
    }
    void endStep (int p) override { --open[(size_t) p]; }
    void setValueInBurst (int p, int row, int v) override
    {
        ++bursts;
        setValue (p, row, v);
    }
    juce::StringArray routesTo (int, int) const override { return {}; }
    bool canBeModulated (int) const override { return false; }
    bool takesModulator (int, const juce::String&) const override { return false; }
    void dropModulator (int, const juce::String&) override {}

    int get (const char* key) const { return value (shownPart, mm2::indexOf (key)); }
    /* Writes past the edit counter, so the revision stays the same: for preparing values, not for
       imitating an edit. */
    void set (const char* key, int v) { values[(size_t) shownPart][(size_t) mm2::indexOf (key)] = v; }

    int shownPart = 0, generation = 3, edits = 0, bursts = 0;
    std::array<int, 2> open {};
    /** The title of every outermost step opened. */
    juce::StringArray titles;
    std::array<std::vector<int>, 2> values;
};
