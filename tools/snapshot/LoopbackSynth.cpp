/*
 * Plays a synthesizer in memory behind the MidiDevices interface. A program dump sent to the
 * output port is held per part, and a request for that part sends the held dump back through the
 * input's callback. The device object and its output ports share one Loop, which carries this
 * state.
 */
#include "LoopbackSynth.h"

#include <array>
#include <vector>

namespace
{
struct Loop
{
    juce::MidiInputCallback* callback = nullptr;
    std::array<std::vector<uint8_t>, 2> held;

    void received (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        const auto size = m.getRawDataSize();
        // The length test comes first, since it also covers the reads of d[5] and d[6] further
        // down.
        if (size < 8 || d[0] != 0xF0 || d[1] != 0x00 || d[2] != 0x21 || d[3] != 0x22 || d[4] != 0x4D)
            return;
        if (size == 8 && d[5] == 0x02 && (d[6] == 0x41 || d[6] == 0x42))
        {
            const auto& dump = held[(size_t) (d[6] - 0x41)];
            // The answer arrives inside the sender's own sendMessageNow call, before it returns,
            // and with a null source. A part that has received no dump gives no answer.
            if (! dump.empty() && callback != nullptr)
                callback->handleIncomingMidiMessage (nullptr, juce::MidiMessage (dump.data(), (int) dump.size()));
            return;
        }
        // Keeps the whole message, framing bytes included, so it can be sent back as it is; a new
        // dump replaces the last one of that part.
        if (d[6] == 1 || d[6] == 2) // a program dump for part A or B
            held[(size_t) (d[6] - 1)].assign (d, d + size);
    }
};

class LoopOutput final : public MidiOutputPort
{
public:
    explicit LoopOutput (std::shared_ptr<Loop> l) : loop (std::move (l)) {}
    juce::String getName() const override { return "MicroMonsta 2 MIDI 1"; }
    void sendMessageNow (const juce::MidiMessage& m) override { loop->received (m); }

private:
    std::shared_ptr<Loop> loop;
};

class LoopInput final : public MidiInputPort
{
public:
    // Nothing to switch on or off: answers flow from openInput onward.
    void start() override {}
    void stop() override {}
};

class LoopDevices final : public MidiDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> inputs() override { return one ("loop-in"); }
    juce::Array<juce::MidiDeviceInfo> outputs() override { return one ("loop-out"); }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override
    {
        return std::make_unique<LoopOutput> (loop);
    }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback& callback) override
    {
        // A plain pointer, not owned: the callback must stay alive while messages are sent.
        // Opening another input replaces it.
        loop->callback = &callback;
        return std::make_unique<LoopInput>();
    }

private:
    static juce::Array<juce::MidiDeviceInfo> one (const juce::String& identifier)
    {
        juce::Array<juce::MidiDeviceInfo> list;
        list.add (juce::MidiDeviceInfo ("MicroMonsta 2 MIDI 1", identifier));
        return list;
    }

    // Shared so that an output port still has its loop after the device object is gone.
    std::shared_ptr<Loop> loop = std::make_shared<Loop>();
};
} // namespace

std::shared_ptr<MidiDevices> loopbackSynth()
{
    return std::make_shared<LoopDevices>();
}
