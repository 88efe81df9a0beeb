/*
 * Checks how EditSender turns changed host parameters into controller messages. It watches the
 * rows of both parts, and a scan compares their values with what counts as sent, then hands the
 * bytes of each difference to a callback. The tests change rows, or the record of what was sent,
 * and look at the bytes from the next scans. They also cover the limit per scan, a part that is
 * being loaded, changes from another thread and idle scans.
 */
#include "link/EditSender.h"
#include "plugin/HostParameters.h"
#include "support/AllocationCounter.h"
#include "synth/Catalogue.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Bytes = std::vector<std::vector<uint8_t>>;

/** Both parts' rows as bare host parameters, watched by a sender: no processor, no ports. */
struct Rows
{
    Rows()
    {
        // Rows are stored part by part, which row() relies on when it computes p * numParams + i.
        // Once all are watched, both parts are marked as sent, so a first scan finds nothing to
        // send.
        for (int p = 0; p < EditSender::numParts; ++p)
            for (int i = 0; i < mm2::numParams; ++i)
            {
                owned.push_back (makeHostParameter (p == 0 ? 'A' : 'B', i));
                sender.watch (p, *owned.back());
            }
        sender.markSent (0);
        sender.markSent (1);
    }
    // Runs while the rows and the sender still exist, so the sender lets go of the rows before
    // either is destroyed.
    ~Rows() { sender.unwatchAll(); }

    juce::RangedAudioParameter& row (int p, int i) { return *owned[(size_t) (p * mm2::numParams + i)]; }
    void set (int p, const char* key, int value) { setRawValue (row (p, mm2::indexOf (key)), value); }

    Bytes scan (int firmware = 3, int channel = 0)
    {
        Bytes out;
        sender.scan (firmware, channel, true, [&out] (uint8_t s, uint8_t c, uint8_t v) {
            out.push_back ({ s, c, v });
        });
        return out;
    }

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> owned;
    EditSender sender;
};

// Controller 98 appears once per change, whether the value takes one data message or two, so
// counting it counts changes and not messages.
int nrpnCount (const Bytes& out)
{
    int n = 0;
    for (const auto& m : out)
        n += m[1] == 98 ? 1 : 0;
    return n;
}
} // namespace

TEST (EditSender, SendsWhatChangedOnceWithTheExactBytes)
{
    Rows rows;
    EXPECT_TRUE (rows.scan().empty());
    rows.set (0, "cut", 200);
    // 200 = 1 * 128 + 72, so controller 6 carries 1 and controller 38 carries 72 (0x48). The value
    // 5 below goes out in controller 6 alone, and channel 15 turns the status byte into 0xBF.
    EXPECT_EQ (rows.scan(), (Bytes { { 0xB0, 99, 0 }, { 0xB0, 98, 0x2B }, { 0xB0, 6, 1 }, { 0xB0, 38, 0x48 } }));
    EXPECT_TRUE (rows.scan().empty());
    rows.set (1, "res", 5);
    EXPECT_EQ (rows.scan (3, 15), (Bytes { { 0xBF, 99, 0 }, { 0xBF, 98, 0x2C }, { 0xBF, 6, 5 } }));
}

TEST (EditSender, KeepsTheBudgetAndSendsTheRestAtTheNextScans)
{
    Rows rows;
    for (int i = 0; i < 30; ++i)
    {
        // Each row moves to whichever end of its range it is not at, so all 30 really differ;
        // setting an unchanged value would leave fewer to send.
        const auto& d = mm2::params()[(size_t) i];
        setRawValue (rows.row (i % 2, i),
                     rows.sender.value (i % 2, i) == mm2::lowOf (d) ? mm2::highOf (d) : mm2::lowOf (d));
    }
    EXPECT_EQ (nrpnCount (rows.scan()), EditSender::maxChangesPerScan);
    // Nothing changed since, yet the scan must not rest: six differences are left.
    EXPECT_EQ (nrpnCount (rows.scan()), 6);
    EXPECT_TRUE (rows.scan().empty());
}

TEST (EditSender, MarksOtherThanValueChangesAreNotMissed)
{
    Rows rows;
    rows.sender.replaceName (0, "Bass");
    EXPECT_TRUE (rows.scan().empty()) << "a replaced name is not marked for sending";
    rows.sender.markNameUnsent (0);
    const auto named = rows.scan();
    ASSERT_EQ (named.size(), 24u);
    // The messages come as controllers 99, 98 and 6, so the third one carries the first letter.
    EXPECT_EQ (named[2][2], 'B');

    // What counts as sent can differ from what the rows hold (a load meanwhile automated): that goes out.
    auto sentValues = std::vector<int> ((size_t) mm2::numParams);
    for (int i = 0; i < mm2::numParams; ++i)
        sentValues[(size_t) i] = rows.sender.value (1, i);
    // Only the record is changed, not the row, so exactly this one difference must be found.
    sentValues[(size_t) mm2::indexOf ("res")] += 1;
    rows.sender.markSent (1, sentValues);
    EXPECT_EQ (nrpnCount (rows.scan()), 1);

    rows.sender.markAllUnsent (0);
    int total = 0;
    // More scans than needed, because the limit per scan spreads a whole part over several of
    // them; the scan after the loop must then be empty.
    for (int s = 0; s < 20; ++s)
        total += nrpnCount (rows.scan());
    EXPECT_GT (total, 150) << "every row of part A and its name go out again";
    EXPECT_TRUE (rows.scan().empty());
}

TEST (EditSender, APartBeingLoadedIsLeftForALaterScan)
{
    Rows rows;
    {
        // The part counts as loading until the end of this block. The second scan inside finds
        // nothing it may send, yet the one after the block must still look at part A without a new
        // change.
        const PartLoadGuard::Load loading (rows.sender.loads(), 0);
        rows.set (0, "cut", 10);
        rows.set (1, "cut", 11);
        EXPECT_EQ (nrpnCount (rows.scan()), 1) << "part B goes out, part A waits";
        EXPECT_TRUE (rows.scan().empty());
    }
    EXPECT_EQ (nrpnCount (rows.scan()), 1) << "part A's change was not lost by the idle check";
}

TEST (EditSender, AChangeFromAnotherThreadDuringScansGoesOut)
{
    Rows rows;
    std::atomic<bool> done { false };
    std::thread automation ([&] {
        for (int v = 0; v < 2000; ++v)
            rows.set (0, "cut", v % 256);
        // Differs from the loop's last value, 1999 % 256 = 207, in the low seven bits too (77
        // against 79), so a stale final message would be noticed.
        rows.set (0, "cut", 77);
        done = true;
    });
    Bytes last;
    while (! done)
        if (auto out = rows.scan(); ! out.empty())
            last = out;
    automation.join();
    // The final value may have gone out during the loop already, in which case this scan is empty
    // and last keeps the earlier bytes.
    if (auto out = rows.scan(); ! out.empty())
        last = out;
    ASSERT_GE (last.size(), 3u);
    EXPECT_EQ (last.back()[2], 77 & 0x7F) << "the final value went out";
    EXPECT_TRUE (rows.scan().empty());
}

TEST (EditSender, AnIdleScanNeitherAllocatesNorSends)
{
    Rows rows;
    rows.scan();
    // Created after the rows and a first scan, so their allocations are not counted. The sender is
    // called directly because the helper collects into a vector.
    AllocationCounter counter;
    for (int s = 0; s < 100; ++s)
        rows.sender.scan (3, 0, false, [] (uint8_t, uint8_t, uint8_t) { ADD_FAILURE() << "sent while idle"; });
    EXPECT_EQ (counter.count(), 0);
}
