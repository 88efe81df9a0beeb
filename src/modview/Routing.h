#pragma once

#include "../ui/PartRows.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace mmod
{
/** One modulation route in use: a matrix slot whose source is not "Off". */
struct Route
{
    int slot = 0;
    int source = 0;
    int dest = 0;
    int amount = 0; // shown amount, raw - 128
};

/** Catalogue rows of one matrix slot. */
struct SlotRows
{
    int source = 0;
    int dest = 0;
    int amount = 0;
};

constexpr int numSlots = 12;
constexpr int rawAmountZero = 128;
constexpr int rawAmountNew = 178;

/** The catalogue rows of the twelve matrix slots, in slot order. */
const std::array<SlotRows, numSlots>& slotParams();

/** Slots a synthesizer of the program's firmware has: 10 for firmware 2, else 12. */
int slotsInUse (const ui::PartRows& program);

/** The routes in use in a part, in slot order. */
std::vector<Route> routes (const ui::PartRows& program, int part);

/** Adds source -> dest at +50 in the first free slot and returns the slot; an existing pair returns its
    slot unchanged; -1 when the matrix is full or firmware 2 lacks the source or destination. */
int assign (ui::PartRows& program, int part, int source, int dest);

/** Every route edit goes through here: it is one undo step of its own, or part of a longer gesture that is
    open (a ring or amount-bar drag from press to release). */
ui::PartRows::Step routeStep (ui::PartRows& program, int part, const juce::String& title);

/** Edits of a route in use, by slot: removing clears only the source; amounts are limited to -99..+99. */
void removeRoute (ui::PartRows& program, int part, int slot);
void setAmount (ui::PartRows& program, int part, int slot, int amount);
void invertAmount (ui::PartRows& program, int part, int slot);

/** The matrix destination a knob's key modulates, or -1. */
int destForKey (const juce::String& key);

juce::String sourceName (int source);
juce::String destName (int dest);

/** The colour every modulation view shows a source in. */
juce::Colour sourceColour (int source);

/** True when a firmware-2 synthesizer lacks entry `value` of a matrix source or destination key ("Off" never). */
bool missingOnV2 (const juce::String& key, int value);

/** The text a matrix-full message shows for the program's firmware. */
juce::String matrixFullText (const ui::PartRows& program);

/** Drag descriptions of modulators: this prefix and the source index. */
inline const juce::String dragPrefix { "mod:" };

/** The source index of a modulator drag description: the number after the first prefix, 0 if none. */
int sourceFromDrag (const juce::String& description);
} // namespace mmod
