/*
 * Runs a SynthLink without ports or processor and reads its effects from the objects handed to it:
 * the status line, the change broadcaster and a receiver that collects dumps. Incoming data enters
 * through processMidi and reaches the receiver in handleAsyncUpdate, called by hand here. Outgoing
 * requests travel the other way, placed in the next block that processMidi handles unless the
 * route is USB. Settings go in and out as one value.
 */
#include "link/SynthLink.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

namespace
{
struct Collected final : SynthLink::Receiver
{
    void dumpReceived (const std::vector<uint8_t>& dump) override { dumps.push_back (dump); }
    void deliveryDone() override { ++deliveries; }
    std::vector<std::vector<uint8_t>> dumps;
    int deliveries = 0;
};

struct Announcements final : juce::ChangeListener
{
    explicit Announcements (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~Announcements() override { broadcaster.removeChangeListener (this); }
    int take()
    {
        // Delivers what is pending at once, without a message loop. The count is then reset, so a
        // call reports the announcements since the one before.
        broadcaster.dispatchPendingMessages();
        return std::exchange (count, 0);
    }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

/** A link without a processor and without ports: what it sends and hands on is read directly. */
struct Link
{
    Link() { link.start(); }
    EditSender sender;
    StatusLine status;
    juce::ChangeBroadcaster changes;
    Collected received;
    // Declared last because it is given the members above: it is built after them and destroyed
    // before them.
    SynthLink link { MidiDevices::none(), sender, status, changes, received };
};
} // namespace

TEST (SynthLink, SettingsAreOneValueKeptInRangeAndAnnouncedOnlyWhenChanged)
{
    Link l;
    Announcements heard (l.changes);
    EXPECT_EQ (l.link.settings(), LinkSettings {}) << "no USB output: the host route";

    // Several values are out of range on purpose. Channel 40 becomes 15 and firmware 5 becomes 3,
    // the top of their ranges, but part 7 becomes 0.
    LinkSettings wanted;
    wanted.part = 7;
    wanted.channel = 40;
    wanted.route = 1;
    wanted.forward = true;
    wanted.firmware = 5;
    wanted.pushOnLoad = false;
    wanted.outPort = "none";
    l.link.apply (wanted);
    EXPECT_EQ (heard.take(), 1);
    const auto s = l.link.settings();
    EXPECT_EQ (s.part, 0);
    EXPECT_EQ (s.channel, 15);
    EXPECT_EQ (s.route, 1);
    EXPECT_TRUE (s.forward);
    EXPECT_EQ (s.firmware, 3);
    EXPECT_FALSE (s.pushOnLoad);
    EXPECT_EQ (s.outPort, "none");
    EXPECT_EQ (l.link.channel(), 15);
    EXPECT_EQ (l.link.route(), 1);

    l.link.apply (s);
    EXPECT_EQ (heard.take(), 0) << "the same settings again are no change";
}

TEST (SynthLink, ReceivedDumpsReachTheReceiverInOrderWithTheirFirmware)
{
    Link l;
    Announcements heard (l.changes);
    auto a = mm2::scratchProgram();
    a.name = "First";
    auto b = mm2::scratchProgram();
    b.name = "Second";
    const auto v3 = a.toSysEx (1);
    const auto v2 = b.toSysExV2 (1);

    juce::MidiBuffer block;
    block.addEvent (v3.data(), (int) v3.size(), 0);
    block.addEvent (v2.data(), (int) v2.size(), 1);
    l.link.processMidi (block);
    // Both dumps wait until this call, which passes them on in order and reports one delivery for
    // the pair.
    l.link.handleAsyncUpdate();

    ASSERT_EQ (l.received.dumps.size(), 2u);
    EXPECT_EQ (l.received.dumps[0], std::vector<uint8_t> (v3.begin(), v3.end()));
    EXPECT_EQ (l.received.dumps[1], v2);
    EXPECT_EQ (l.received.deliveries, 1);
    EXPECT_EQ (l.link.firmware(), 2) << "the last dump was a firmware-2 dump";
    EXPECT_EQ (l.status.text(), "MicroMonsta firmware 2");
    EXPECT_GE (heard.take(), 1);
}

TEST (SynthLink, SysExWaitsForTheHostUnlessTheRouteIsUsb)
{
    Link l;
    const uint8_t request[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, 0x41, 0xF7 };
    l.link.fetch (0);
    // Status and pending part are set as soon as the fetch is asked for, before a block has
    // carried the request out.
    EXPECT_EQ (l.status.text(), "Fetch request sent");
    EXPECT_EQ (l.link.pendingFetch(), 0);
    juce::MidiBuffer block;
    l.link.processMidi (block);
    ASSERT_EQ (block.getNumEvents(), 1);
    const auto out = (*block.begin()).getMessage();
    EXPECT_EQ (std::vector<uint8_t> (out.getRawData(), out.getRawData() + out.getRawDataSize()),
               std::vector<uint8_t> (request, request + sizeof (request)));

    // Starts from the current settings, so the route is the one thing that changes.
    auto s = l.link.settings();
    s.route = 1;
    l.link.apply (s);
    l.link.fetch (1);
    EXPECT_EQ (l.status.text(), "No MIDI port for SysEx") << "the USB route without a USB port sends nothing";
    // Shows that the refused request was not queued for the host either.
    juce::MidiBuffer next;
    l.link.processMidi (next);
    EXPECT_TRUE (next.isEmpty());
}
