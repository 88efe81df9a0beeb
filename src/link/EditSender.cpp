/*
 * Keeps what the scans compare: the readers of each row, the value last sent for it, and the names
 * with their marks. Readers and sent values share one index, the order in which `watch` was
 * called. Each marking method stores its data first and calls `markPending` last.
 */
#include "EditSender.h"

EditSender::EditSender()
{
    for (int p = 0; p < numParts; ++p)
    {
        readers[(size_t) p].reserve ((size_t) mm2::numParams);
        watched[(size_t) p].reserve ((size_t) mm2::numParams);
        // Built at full size at once, since a vector of atomics cannot grow: its elements cannot
        // be moved.
        lastSent[(size_t) p] = std::vector<std::atomic<int>> ((size_t) mm2::numParams);
    }
}

EditSender::~EditSender()
{
    unwatchAll();
}

void EditSender::watch (int p, juce::RangedAudioParameter& row)
{
    auto& rows = readers[(size_t) p];
    if (rows.size() >= (size_t) mm2::numParams)
        return;
    rows.emplace_back (row);
    watched[(size_t) p].push_back (&row);
    row.addListener (this);
    // A new row counts as already sent, so watching it sends nothing by itself.
    lastSent[(size_t) p][rows.size() - 1] = rows.back().get();
}

// The readers stay, so `value` still works on the same indexes. Clearing the lists makes a second
// call do nothing.
void EditSender::unwatchAll()
{
    for (auto& ofPart : watched)
        for (auto* row : ofPart)
            row->removeListener (this);
    for (auto& ofPart : watched)
        ofPart.clear();
}

juce::String EditSender::name (int p) const
{
    const juce::ScopedLock sl (namesLock);
    return names[(size_t) p];
}

juce::String EditSender::replaceName (int p, const juce::String& text)
{
    const juce::ScopedLock sl (namesLock);
    auto before = names[(size_t) p];
    names[(size_t) p] = text;
    return before;
}

void EditSender::markNameUnsent (int p)
{
    // The mark must come before `markPending`: a scan clears the pending flag and then looks at
    // the marks, so in the other order it could miss the name.
    nameDirty[(size_t) p] = true;
    markPending();
}

bool EditSender::takeNameMark (int p)
{
    return nameDirty[(size_t) p].exchange (false);
}

void EditSender::markSent (int p)
{
    const auto& read = readers[(size_t) p];
    for (size_t i = 0; i < read.size(); ++i)
        lastSent[(size_t) p][i] = read[i].get();
    markPending();
}

void EditSender::markSent (int p, const std::vector<int>& values)
{
    auto& sent = lastSent[(size_t) p];
    // A shorter list leaves the remaining rows as they were. Rows whose current value differs from
    // the given one go out at the next scan.
    for (size_t i = 0; i < sent.size() && i < values.size(); ++i)
        sent[i] = values[i];
    markPending();
}

void EditSender::markAllUnsent (int p)
{
    for (auto& v : lastSent[(size_t) p])
        v = -1;
    nameDirty[(size_t) p] = true;
    markPending();
}

bool EditSender::copyName (int p, juce::String& into, bool mayWait) const
{
    // The audio thread never waits: a busy names lock leaves the name for the next block.
    const juce::GenericScopedTryLock<juce::CriticalSection> tryLock (namesLock);
    if (! tryLock.isLocked())
    {
        if (! mayWait)
            return false;
        const juce::ScopedLock sl (namesLock);
        into = names[(size_t) p];
        return true;
    }
    into = names[(size_t) p];
    return true;
}
