/*
 * Moves edits, notes, SysEx and program dumps between the plug-in and the synthesizer. Edits leave
 * by one of two paths: the 3 ms tick on the USB route, or `processMidi` on the host route. Dumps
 * come in on the USB input thread or the audio thread, take a number from one shared counter and
 * are merged in `handleAsyncUpdate`, which gives them to the self-test or the receiver.
 * `outputLock` guards the open port: the audio thread only tries it, other threads wait for it.
 */
#include "SynthLink.h"

#include "BlockMidi.h"

#include "../synth/Dump.h"
#include "../synth/ProgramFile.h"

#include <algorithm>

SynthLink::SynthLink (std::shared_ptr<MidiDevices> deviceList, EditSender& editSender, StatusLine& statusLine,
                      juce::ChangeBroadcaster& announcer, Receiver& dumpReceiver)
    : devices (deviceList != nullptr ? std::move (deviceList) : MidiDevices::system()), sender (editSender),
      status (statusLine), changes (announcer), receiver (dumpReceiver)
{}

void SynthLink::start()
{
    openPorts();
    if (hasUsbOutput())
        routeChoice = 1;
    // The base class is named because both timer bases have a `startTimer`.
    juce::Timer::startTimer (BankSending::tickMs);
}

SynthLink::~SynthLink()
{
    // The order matters. The tick stops before the lock is taken, because a running tick takes
    // that lock itself. The input closes before the pending update is cancelled, because its
    // callback could otherwise trigger a new one.
    juce::HighResolutionTimer::stopTimer();
    {
        const juce::ScopedLock sl (outputLock);
        if (input != nullptr)
            input->stop();
        input.reset();
        output.reset();
    }
    juce::Timer::stopTimer();
    answerWatch.stop();
    cancelPendingUpdate();
}

//==============================================================================
LinkSettings SynthLink::settings() const
{
    // Only some fields are atomic; the push options and port names are plain members, so call this
    // on the thread that calls `apply`.
    LinkSettings s;
    s.part = shownPart.load();
    s.channel = baseChannel.load();
    s.route = routeChoice.load();
    s.forward = forwardNotes.load();
    s.firmware = generation.load();
    s.pushOnLoad = pushOnLoad;
    s.pushOnReconnect = pushOnReconnect;
    s.inPort = inPort;
    s.outPort = outPort;
    return s;
}

void SynthLink::apply (const LinkSettings& wanted)
{
    // Limited before comparing, so a request for channel 20 when 15 is already set counts as no
    // change and announces nothing.
    const auto s = wanted.limited();
    if (s == settings())
        return;
    shownPart = s.part;
    baseChannel = s.channel;
    routeChoice = s.route;
    forwardNotes = s.forward;
    generation = s.firmware;
    pushOnLoad = s.pushOnLoad;
    pushOnReconnect = s.pushOnReconnect;
    inPort = s.inPort;
    outPort = s.outPort;
    changes.sendChangeMessage();
}

void SynthLink::setFirmware (int f)
{
    const auto g = f == 2 ? 2 : 3;
    // Runs for every well-framed dump received, so a series in the same layout must not announce a
    // change each time.
    if (generation.exchange (g) == g)
        return;
    status.show ("MicroMonsta firmware " + juce::String (g));
    changes.sendChangeMessage();
}

//==============================================================================
void SynthLink::hiResTimerCallback()
{
    // Comes before the route check because dumps from the host are taken on either route.
    if (hostDumpWaiting.exchange (false))
        triggerAsyncUpdate();
    if (routeChoice.load() != 1)
        return;
    const juce::ScopedLock sl (outputLock);
    if (output == nullptr)
        return;
    auto* out = output.get();
    sender.scan (generation.load(), baseChannel.load(), true, [this, out] (uint8_t s, uint8_t c, uint8_t v) {
        out->sendMessageNow (juce::MidiMessage (s, c, v));
        outTraffic.fetch_add (1, std::memory_order_relaxed);
    });
}

void SynthLink::forwardNote (const juce::MidiMessage& message) noexcept
{
    auto copy = message;
    // The sum is 0-based and JUCE channels start at 1: base 15 with part 1 gives 16, is held at 15
    // and goes out on channel 16.
    copy.setChannel (juce::jmin (15, baseChannel.load() + shownPart.load()) + 1);
    // The audio thread may not wait, so a note that finds the lock held is not sent.
    const juce::ScopedTryLock sl (outputLock);
    if (sl.isLocked() && output != nullptr)
    {
        output->sendMessageNow (copy);
        outTraffic.fetch_add (1, std::memory_order_relaxed);
    }
}

void SynthLink::processMidi (juce::MidiBuffer& midi) noexcept
{
    // Read once, so a route change during the block can't apply to only half of it.
    const auto usb = routeChoice.load() == 1;
    const auto forwarding = usb && forwardNotes.load();
    for (const auto meta : midi)
    {
        if (meta.numBytes <= 0)
            continue;
        // 0xF0 starts SysEx and lower status bytes are channel messages; system messages above
        // 0xF0 are not forwarded.
        if (meta.data[0] == 0xF0)
            takeHostDump (meta.data, meta.numBytes);
        else if (forwarding && meta.data[0] < 0xF0)
            forwardNote (meta.getMessage());
    }

    // Queued SysEx goes before this block's NRPN: a dump was built before the edits the scan now finds,
    // and must not overwrite them on the synthesizer.
    sender.handOverQueued ([this, &midi] (const juce::MidiMessage& m) {
        midi.addEvent (m, 0);
        outTraffic.fetch_add (1, std::memory_order_relaxed);
    });

    if (! usb)
    {
        BlockMidi edits;
        sender.scan (generation.load(), baseChannel.load(), false,
                     [this, &edits, &midi] (uint8_t s, uint8_t c, uint8_t v) {
                         edits.add (midi, s, c, v);
                         outTraffic.fetch_add (1, std::memory_order_relaxed);
                     });
        edits.insertInto (midi);
    }
}

//==============================================================================
bool SynthLink::sendSysEx (const juce::MidiMessage& m)
{
    {
        const juce::ScopedLock sl (outputLock);
        // An open USB port is used whatever the route, so on the host route SysEx can go over USB
        // while edits go into the audio block.
        if (output != nullptr)
        {
            output->sendMessageNow (m);
            outTraffic.fetch_add (1, std::memory_order_relaxed);
            return true;
        }
    }
    if (routeChoice.load() == 1)
        return false;
    sender.queueForHost (m);
    return true;
}

bool SynthLink::fetch (int p)
{
    // Only one question is open at a time: a new fetch ends a running self-test and forgets an
    // earlier late fetch.
    selfTest.cancel();
    fetchPart = p;
    lateFetchPart = -1;
    const auto wait = answerTime();
    // The seventh byte selects the part: 0x41 for part 0, 0x42 for part 1.
    const uint8_t request[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, (uint8_t) (0x41 + p), 0xF7 };
    if (sendSysEx (juce::MidiMessage (request, (int) sizeof (request))))
    {
        status.show ("Fetch request sent");
        answerWatch.start (wait);
        return true;
    }
    fetchPart = -1;
    status.show ("No MIDI port for SysEx");
    answerWatch.stop();
    return false;
}

void SynthLink::testLink (int p, const mm2::Program& held)
{
    if (! fetch (p))
        return;
    // The answer is the test's own: no fetch is pending for the parts.
    fetchPart = -1;
    // Must follow `fetch`, which cancels any self-test.
    selfTest.begin (p, held, generation.load(), juce::Time::getMillisecondCounter());
    status.show ("Testing the link...");
    changes.sendChangeMessage();
}

void SynthLink::reportTest (const juce::String& line)
{
    lastTestLine = line;
    ++testReportCount;
    status.show (line);
    changes.sendChangeMessage();
}

int SynthLink::answerTime() const
{
    return hasUsbOutput() ? usbAnswerMs : hostAnswerMs;
}

void SynthLink::endFetch()
{
    fetchPart = -1;
    lateFetchPart = -1;
    answerWatch.stop();
}

void SynthLink::answerOverdue()
{
    // Checked first because `running` is also true in the late window. Over USB a silent test is
    // reported after 1500 ms and dropped after another 1500 ms.
    if (selfTest.lateWindowOpen())
    {
        selfTest.cancel(); // the late window closed too: whatever comes now is an ordinary dump
        answerWatch.stop();
        return;
    }
    if (selfTest.running())
    {
        reportTest (selfTest.nothingCame());
        answerWatch.start (answerTime()); // an answer coming within one more wait is still judged
        return;
    }
    // Taking and clearing in one step leaves nothing to report if the fetch has already ended.
    const auto p = fetchPart.exchange (-1);
    if (p < 0)
        return;
    lateFetchPart = p;
    status.show (noAnswerText());
    changes.sendChangeMessage();
}

void SynthLink::sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped, int fromBank)
{
    bank.start (std::move (dumps), skipped, fromBank);
    // Runs one bank tick at once, so the first dump doesn't wait for the timer.
    timerCallback();
}

void SynthLink::cancelBank()
{
    const auto text = bank.cancel();
    if (text.isEmpty())
        return;
    status.show (text);
    changes.sendChangeMessage();
}

//==============================================================================
void SynthLink::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m)
{
    inTraffic.fetch_add (1, std::memory_order_relaxed);
    if (m.isSysEx() && isProgramDump (m.getRawData(), m.getRawDataSize()))
    {
        usbIntake.push (m.getRawData(), m.getRawDataSize(), arrivals.fetch_add (1));
        triggerAsyncUpdate();
    }
}

void SynthLink::takeHostDump (const uint8_t* data, int size) noexcept
{
    if (isProgramDump (data, size))
    {
        inTraffic.fetch_add (1, std::memory_order_relaxed);
        // Posting a message takes a lock, so the 3 ms timer thread does it for the audio thread.
        hostIntake.push (data, size, arrivals.fetch_add (1));
        // Raised after the push, so whoever sees the flag finds the dump already queued.
        hostDumpWaiting = true;
    }
}

void SynthLink::handleAsyncUpdate()
{
    std::vector<ReceivedDump> dumps;
    usbIntake.takeAll (dumps);
    hostIntake.popAll ([&dumps] (const uint8_t* d, int size, uint64_t order) {
        dumps.push_back ({ std::vector<uint8_t> (d, d + size), order });
    });
    // Each queue holds only its own thread's dumps: 0 and 2 from USB and 1 from the host become 0,
    // 1, 2.
    std::sort (dumps.begin(), dumps.end(),
               [] (const ReceivedDump& a, const ReceivedDump& b) { return a.order < b.order; });
    int refused = 0;
    auto testToldOfDamage = false;
    for (const auto& dump : dumps)
    {
        // Refused before it sets the firmware or reaches a part or a bank.
        if (! mm2::dump::hasFrame (dump.bytes.data(), (int) dump.bytes.size()))
        {
            ++refused;
            // An answer came, but a damaged one: the wait ends with that, not with "no answer" later.
            if (selfTest.running())
            {
                answerWatch.stop();
                reportTest (selfTest.damaged());
                testToldOfDamage = true;
            }
            else if (fetchPart.load() >= 0 || lateFetchPart.load() >= 0)
            {
                endFetch();
            }
            continue;
        }
        answerWatch.stop(); // an answer came, whoever takes it
        // The size tells the generation: firmware 2 dumps are 176 bytes, firmware 3 dumps 216.
        setFirmware (dump.bytes.size() == 176 ? 2 : 3);
        // `judge` ends the test, so a second dump in the same delivery goes to the receiver.
        if (selfTest.running())
        {
            reportTest (selfTest.judge (dump.bytes, juce::Time::getMillisecondCounter()));
            continue;
        }
        receiver.dumpReceived (dump.bytes);
    }
    // Called even when every dump was refused or went to the test.
    receiver.deliveryDone();

    // Skipped after a damaged test answer, whose own line would otherwise be overwritten.
    if (refused > 0 && ! testToldOfDamage)
    {
        status.show (mm2::refusedNotice (refused));
        changes.sendChangeMessage();
    }

    const auto lost = lostDumps();
    // `lostDumps` is a running total: with 5 lost and 3 already reported, the line says 2.
    if (lost > reportedLost)
    {
        status.show (juce::String (lost - reportedLost) + " programs lost: receiving too fast");
        reportedLost = lost;
        changes.sendChangeMessage();
    }
}
