/*
 * Opens and closes the USB MIDI ports and runs the 3 ms tick only while an output is open. The
 * ports are swapped under outputLock, and the tick is adjusted after the lock is released.
 */
#include "PluginProcessor.h"

void KorvidProcessor::openPorts()
{
    {
        // Held throughout, so the 3 ms tick and the audio thread never see a half-replaced port.
        const juce::ScopedLock sl (outputLock);
        replacePorts();
    }
    // Outside the lock: stopping waits for a running tick, which takes the lock.
    updateUsbTick();
}

void KorvidProcessor::updateUsbTick()
{
    // hasUsbOutput has released the lock again by the time it returns, so stopTimer can wait for a
    // tick that needs it.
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

// The caller must hold outputLock. Old ports are closed before new ones are opened, so choosing
// the same device again does not open it twice. A port that is not found stays closed.
void KorvidProcessor::replacePorts()
{
    if (input != nullptr)
        input->stop();
    input.reset();
    inputName.clear();
    output.reset();

    const auto outs = devices->outputs();
    const auto ins = devices->inputs();
    const auto o = resolvePort (outPort, outs);
    const auto i = resolvePort (inPort, ins);

    if (o >= 0)
        output = devices->openOutput (outs[o].identifier);
    if (i >= 0)
    {
        input = devices->openInput (ins[i].identifier, *this);
        if (input != nullptr)
        {
            // Set only after the input has opened, so a failed one leaves the name empty.
            inputName = ins[i].name;
            input->start();
        }
    }
}

bool KorvidProcessor::hasUsbOutput() const
{
    const juce::ScopedLock sl (outputLock);
    return output != nullptr;
}

juce::String KorvidProcessor::usbOutputName() const
{
    const juce::ScopedLock sl (outputLock);
    return output != nullptr ? output->getName() : juce::String();
}

juce::String KorvidProcessor::usbInputName() const
{
    const juce::ScopedLock sl (outputLock);
    return input != nullptr ? inputName : juce::String();
}
