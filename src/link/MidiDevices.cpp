/*
 * Wraps JUCE's MIDI ports in the abstract port classes and decides which device list a caller
 * gets. `system` returns the shared substitute while one is set and otherwise a fresh wrapper over
 * JUCE; `none` lists nothing and opens nothing. `resolvePort` turns a saved choice into an index
 * that is valid only for the list passed to it.
 */
#include "MidiDevices.h"

#include <mutex>

namespace
{
class SystemOutput final : public MidiOutputPort
{
public:
    explicit SystemOutput (std::unique_ptr<juce::MidiOutput> o) : out (std::move (o)) {}
    juce::String getName() const override { return out->getName(); }
    void sendMessageNow (const juce::MidiMessage& m) override { out->sendMessageNow (m); }

private:
    std::unique_ptr<juce::MidiOutput> out;
};

class SystemInput final : public MidiInputPort
{
public:
    explicit SystemInput (std::unique_ptr<juce::MidiInput> i) : in (std::move (i)) {}
    void start() override { in->start(); }
    void stop() override { in->stop(); }

private:
    std::unique_ptr<juce::MidiInput> in;
};

class SystemDevices final : public MidiDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> inputs() override { return juce::MidiInput::getAvailableDevices(); }
    juce::Array<juce::MidiDeviceInfo> outputs() override { return juce::MidiOutput::getAvailableDevices(); }

    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
    {
        // A device that can't be opened gives a null port, never a wrapper around null, so
        // `SystemOutput` uses `out` unchecked.
        if (auto out = juce::MidiOutput::openDevice (identifier))
            return std::make_unique<SystemOutput> (std::move (out));
        return nullptr;
    }

    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                              juce::MidiInputCallback& callback) override
    {
        // JUCE keeps a pointer to the callback, so the callback must outlive the returned port.
        if (auto in = juce::MidiInput::openDevice (identifier, &callback))
            return std::make_unique<SystemInput> (std::move (in));
        return nullptr;
    }
};
class NoDevices final : public MidiDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> inputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> outputs() override { return {}; }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return nullptr; }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback&) override
    {
        return nullptr;
    }
};
} // namespace

std::shared_ptr<MidiDevices> MidiDevices::none()
{
    return std::make_shared<NoDevices>();
}

namespace
{
// Guards `substitute`, since copying a shared pointer while another thread assigns it is a data
// race.
std::mutex substituteLock;
std::shared_ptr<MidiDevices> substitute;
} // namespace

void MidiDevices::substituteSystem (std::shared_ptr<MidiDevices> devices)
{
    const std::lock_guard<std::mutex> lock (substituteLock);
    // Only later calls to `system` see the change; whoever already holds a device list keeps it.
    substitute = std::move (devices);
}

std::shared_ptr<MidiDevices> MidiDevices::system()
{
    {
        const std::lock_guard<std::mutex> lock (substituteLock);
        if (substitute != nullptr)
            return substitute;
    }
    return std::make_shared<SystemDevices>();
}

int resolvePort (const juce::String& choice, const juce::Array<juce::MidiDeviceInfo>& devices)
{
    if (choice == "none" || devices.isEmpty())
        return -1;
    // The whole list is searched by identifier first, so an exact match at index 1 beats a
    // matching name at index 0.
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].identifier == choice)
            return i;
    // Also reached when the chosen identifier is no longer listed: a device with a matching name
    // then stands in for it.
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].name.containsIgnoreCase ("micromonsta"))
            return i;
    return -1;
}
