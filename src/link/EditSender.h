#pragma once

#include "../synth/Catalogue.h"
#include "../synth/Nrpn.h"
#include "../synth/WireFormat.h"
#include "HostQueue.h"
#include "PartLoadGuard.h"
#include "RawReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

/** What goes out to the synthesizer as NRPN: every row of both parts that differs from what was last sent,
    and the names marked for sending, at most `maxChangesPerScan` changes per scan; and the SysEx waiting for
    the host's MIDI output.

    A scan runs on the audio thread (host route) or the 3 ms tick (USB route), and for a moment on both while
    the route switches: each difference is claimed before it goes out, so it goes out once. A scan never
    waits and never allocates. It counts the changes of the rows it watches: when none changed and nothing
    else is pending since the last complete scan, it reads two counters and returns. */
class EditSender final : private juce::AudioProcessorParameter::Listener
{
public:
    static constexpr int numParts = 2;
    static constexpr int maxChangesPerScan = 24;

    EditSender();
    ~EditSender() override;

    /** Adds the next row of a part (catalogue order); its value is read by every scan and its changes are
        counted. The parameter must outlive this object or be removed with `unwatchAll` first. */
    void watch (int part, juce::RangedAudioParameter& row);
    /** Stops counting the changes of every watched row. */
    void unwatchAll();

    /** Current raw value of a row of a part. */
    int value (int part, int index) const noexcept { return readers[(size_t) part][(size_t) index].get(); }

    /** Moves on whenever a watched row changes, whoever changes it (the host's automation included). */
    juce::uint32 revision() const noexcept { return changes.load (std::memory_order_relaxed); }

    //==============================================================================
    /** The part's name; message thread. */
    juce::String name (int part) const;
    /** Replaces the name without marking it for sending; returns the name it replaced. */
    juce::String replaceName (int part, const juce::String& name);
    /** The name goes out (as 8 NRPN characters) at the next scan. */
    void markNameUnsent (int part);
    /** Takes the name's pending mark off; true when it was pending. */
    bool takeNameMark (int part);
    /** Whether the name still waits to go out. */
    bool nameUnsent (int part) const { return nameDirty[(size_t) part].load(); }

    /** The current values (or `values`) count as what the synthesizer holds. */
    void markSent (int part);
    void markSent (int part, const std::vector<int>& values);
    /** Every row and the name go out again at the next scans. */
    void markAllUnsent (int part);

    /** Keeps the scans away from a part while a whole program is put into it. */
    PartLoadGuard& loads() noexcept { return loadGuard; }

    //==============================================================================
    /** Sends every difference (up to the budget) with `send (status, controller, value)`, for firmware
        `firmware` on MIDI channels `channel` + part (0-based). `mayWait` is false on the audio thread: a busy
        name is then left for the next scan. */
    template <typename Sender>
    void scan (int firmware, int channel, bool mayWait, Sender&& send)
    {
        // Acquire pairs with the counting of a change, which follows the new value's store.
        const auto seen = changes.load (std::memory_order_acquire);
        if (seen == scanned.load (std::memory_order_relaxed) && ! pending.load (std::memory_order_acquire))
            return;
        pending.store (false, std::memory_order_seq_cst);
        if (! scanParts (firmware, channel, mayWait, send))
            pending.store (true);
        else
            scanned.store (seen, std::memory_order_relaxed);
    }

    /** Message thread: queues a SysEx message for the host's MIDI output. */
    void queueForHost (const juce::MidiMessage& m) { hostQueue.push (m); }
    /** Message thread: frees what the audio thread handed over. */
    void collectHandedOver() { hostQueue.collect(); }
    /** Audio thread: hands the queued SysEx to `add`, without waiting; call it before the block's scan. */
    template <typename Add>
    void handOverQueued (Add&& add) noexcept
    {
        hostQueue.handOver (add);
    }

private:
    void parameterValueChanged (int, float) override { changes.fetch_add (1, std::memory_order_release); }
    void parameterGestureChanged (int, bool) override {}

    void markPending() { pending.store (true, std::memory_order_release); }
    bool copyName (int part, juce::String& into, bool mayWait) const;

    /** One pass over both parts; false when something was left for the next scan. */
    template <typename Sender>
    bool scanParts (int firmware, int channel, bool mayWait, Sender& send)
    {
        int budget = maxChangesPerScan;
        bool complete = true;
        for (int p = 0; p < numParts; ++p)
        {
            // A part whose program is being loaded is left for the next scan.
            const PartLoadGuard::Scan guard (loadGuard, p);
            if (! guard.allowed())
            {
                complete = false;
                continue;
            }

            const auto midiChannel = juce::jmin (15, channel + p) + 1;

            if (nameDirty[(size_t) p].exchange (false))
            {
                juce::String text;
                if (copyName (p, text, mayWait))
                    for (int k = 0; k < 8; ++k)
                    {
                        const auto c = k < text.length() ? (int) text[k] : (int) ' ';
                        mm2::nrpn (midiChannel, k + 1, c & 0x7F, false, send);
                    }
                else
                {
                    nameDirty[(size_t) p] = true;
                    complete = false;
                }
            }

            auto& sent = lastSent[(size_t) p];
            const auto& read = readers[(size_t) p];
            for (size_t i = 0; i < read.size(); ++i)
            {
                const auto v = read[i].get();
                auto last = sent[i].load();
                if (v == last)
                    continue;
                // Claimed, not just stored: while the route switches, the tick and the audio thread may both
                // be scanning, and each difference must go out by one of them only.
                if (! sent[i].compare_exchange_strong (last, v))
                    continue;

                const auto wire = mm2::wireFor (firmware, (int) i, v);
                if (wire.number < 0)
                    continue;
                mm2::nrpn (midiChannel, wire.number, wire.value, wire.wide, send);
                if (--budget == 0)
                    return false;
            }
        }
        return complete;
    }

    std::array<std::vector<juce::RangedAudioParameter*>, numParts> watched;
    std::array<std::vector<RawReader>, numParts> readers;
    std::array<std::vector<std::atomic<int>>, numParts> lastSent;
    std::array<juce::String, numParts> names { "Init", "Init" };
    std::array<std::atomic<bool>, numParts> nameDirty {};
    juce::CriticalSection namesLock;
    PartLoadGuard loadGuard;
    HostQueue hostQueue;

    std::atomic<juce::uint32> changes { 0 };
    /** The change count the last complete scan started from. */
    std::atomic<juce::uint32> scanned { ~0u };
    /** Something other than a row's change waits: a name, a mark, a part or a budget left over. */
    std::atomic<bool> pending { true };

    JUCE_DECLARE_NON_COPYABLE (EditSender)
};
