/*
 * Gives the bound widgets their values, edits and modulation routes by forwarding to the
 * processor, with parameters addressed by row. Rows become matrix destinations through their
 * parameter key, and a negative destination means the row cannot be modulated. A dropped modulator
 * is either refused with a status text or assigned to the part shown.
 */
#include "ProcessorRows.h"

#include "../modview/Routing.h"
#include "../plugin/PluginProcessor.h"

int ProcessorRows::part() const
{
    return processor.part();
}

int ProcessorRows::firmware() const
{
    return processor.firmware();
}

int ProcessorRows::value (int partIndex, int row) const
{
    return processor.getValue (partIndex, row);
}

void ProcessorRows::setValue (int partIndex, int row, int newValue)
{
    processor.setValue (partIndex, row, newValue);
}

ProcessorRows::Revision ProcessorRows::revision() const
{
    return processor.viewRevision();
}

void ProcessorRows::beginStep (int partIndex, const juce::String& title)
{
    processor.history().begin (partIndex, title);
}

void ProcessorRows::endStep (int partIndex)
{
    processor.history().end (partIndex);
}

void ProcessorRows::setValueInBurst (int partIndex, int row, int newValue)
{
    // Keyed by `row` and left untitled, this gesture covers the single edit below, for callers
    // that have no `beginStep` and `endStep` around it.
    const ProgramHistory::Gesture burst (processor.history(), partIndex, {}, ProgramHistory::Kind::edit, row);
    processor.setValue (partIndex, row, newValue);
}

juce::StringArray ProcessorRows::routesTo (int partIndex, int row) const
{
    juce::StringArray by;
    const auto dest = mmod::destForKey (mm2::params()[(size_t) row].key);
    if (dest < 0)
        return by;
    // Positive amounts get an explicit plus and negative ones bring their own sign, so 12 reads
    // "+12" and -12 reads "-12".
    for (const auto& r : mmod::routes (*this, partIndex))
        if (r.dest == dest)
            by.add (mmod::sourceName (r.source) + ", " + (r.amount > 0 ? "+" : "") + juce::String (r.amount));
    return by;
}

bool ProcessorRows::canBeModulated (int row) const
{
    return mmod::destForKey (mm2::params()[(size_t) row].key) >= 0;
}

bool ProcessorRows::takesModulator (int, const juce::String& dragDescription) const
{
    return dragDescription.startsWith (mmod::dragPrefix);
}

void ProcessorRows::dropModulator (int row, const juce::String& dragDescription)
{
    const auto source = mmod::sourceFromDrag (dragDescription);
    const auto dest = mmod::destForKey (mm2::params()[(size_t) row].key);
    // The text is set first, because the callback makes the status line read it again.
    const auto refuse = [this] (const juce::String& why) {
        processor.setStatus (why);
        if (onStatusChanged != nullptr)
            onStatusChanged();
    };
    // A drag text that names no source is ignored silently, without a status message.
    if (source < 0)
        return;
    if (dest < 0)
    {
        refuse (juce::String (mm2::params()[(size_t) row].name)
                + " cannot be modulated: the modulation matrix has no such destination");
        return;
    }
    // A modulator or destination that a firmware-2 synthesizer lacks cannot be routed there.
    if (processor.firmware() == 2 && mmod::missingOnV2 ("m1s", source))
    {
        refuse ("Firmware 2 cannot modulate with " + mmod::sourceName (source));
        return;
    }
    if (processor.firmware() == 2 && mmod::missingOnV2 ("m1d", dest))
    {
        refuse ("Firmware 2 cannot modulate " + mmod::destName (dest));
        return;
    }

    // A negative result means that no route could be made, which is reported as a full matrix.
    if (mmod::assign (*this, processor.part(), source, dest) < 0 && onMatrixFull != nullptr)
        onMatrixFull ("Modulation", mmod::matrixFullText (*this));
    // Runs even when the matrix was full; only the early returns above skip it.
    if (onRoutesChanged != nullptr)
        onRoutesChanged();
}
