#include "SynthLink.h"

// Opening, closing and watching the USB ports: the device list is read on the message thread only while the
// USB route is chosen, since JUCE 7.0.5 says nothing when a device comes or goes.

void SynthLink::openPorts()
{
    {
        // Held throughout, so the 3 ms tick and the audio thread never see a half-replaced port.
        const juce::ScopedLock sl (outputLock);
        replacePorts();
    }
    // Outside the lock: stopping waits for a running tick, which takes the lock.
    updateUsbTick();
}

void SynthLink::updateUsbTick()
{
    if (hasUsbOutput())
    {
        if (! juce::HighResolutionTimer::isTimerRunning())
            juce::HighResolutionTimer::startTimer (3);
    }
    else
    {
        juce::HighResolutionTimer::stopTimer();
    }
}

void SynthLink::closePorts()
{
    if (input != nullptr)
        input->stop();
    input.reset();
    inputName.clear();
    output.reset();
    outputId.clear();
}

void SynthLink::replacePorts()
{
    closePorts();
    portGone = false;

    const auto outs = devices->outputs();
    const auto ins = devices->inputs();
    const auto o = resolvePort (outPort, outs);
    const auto i = resolvePort (inPort, ins);

    if (o >= 0)
    {
        output = devices->openOutput (outs[o].identifier);
        if (output != nullptr)
            outputId = outs[o].identifier;
    }
    if (i >= 0)
    {
        input = devices->openInput (ins[i].identifier, *this);
        if (input != nullptr)
        {
            inputName = ins[i].name;
            input->start();
        }
    }
}

bool SynthLink::hasUsbOutput() const
{
    const juce::ScopedLock sl (outputLock);
    return output != nullptr;
}

juce::String SynthLink::usbOutputName() const
{
    const juce::ScopedLock sl (outputLock);
    return output != nullptr ? output->getName() : juce::String();
}

juce::String SynthLink::usbInputName() const
{
    const juce::ScopedLock sl (outputLock);
    return input != nullptr ? inputName : juce::String();
}

void SynthLink::timerCallback()
{
    sender.collectHandedOver(); // what the audio thread handed over is freed here, never there
    // While a bank goes out the list is read before every dump, so that none is sent into a device
    // that has just gone; at rest once a second is enough to notice within 2 s.
    if (++ticksSincePoll >= pollEveryTicks || ! bank.idle())
    {
        ticksSincePoll = 0;
        checkDevices();
    }
    // A bank waits for its USB device to come back; on the host's route it goes on.
    if (bank.idle() || (portGone.load() && routeChoice.load() == 1))
        return;
    status.show (bank.sendNext ([this] (const std::vector<uint8_t>& dump) {
        return sendSysEx (juce::MidiMessage (dump.data(), (int) dump.size()));
    }));
    changes.sendChangeMessage();
}

//==============================================================================
void SynthLink::checkDevices()
{
    if (routeChoice.load() != 1)
        return;
    const auto outs = devices->outputs();
    if (! portGone.load())
    {
        juce::String openId;
        {
            const juce::ScopedLock sl (outputLock);
            openId = outputId;
        }
        if (openId.isEmpty())
            return; // nothing was open: nothing can vanish
        for (const auto& d : outs)
            if (d.identifier == openId)
                return;
        {
            const juce::ScopedLock sl (outputLock);
            closePorts();
        }
        portGone = true;
        updateUsbTick(); // nothing to send to: the 3 ms tick rests
        status.show ("MicroMonsta 2 disconnected");
        changes.sendChangeMessage();
        return;
    }

    if (resolvePort (outPort, outs) < 0)
        return;
    openPorts();
    if (! hasUsbOutput())
    {
        portGone = true; // listed but not yet openable: try again on the next poll
        return;
    }
    if (pushOnReconnect && pushParts)
        pushParts();
    status.show ("Reconnected");
    changes.sendChangeMessage();
}
