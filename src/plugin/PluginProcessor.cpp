#include "PluginProcessor.h"

#include "../editor/PluginEditor.h"
#include "HostParameters.h"
#include "../synth/WireFormat.h"

KorvidProcessor::KorvidProcessor (std::shared_ptr<MidiDevices> deviceList, bool audioInput)
    : juce::AudioProcessor (audioInput ? BusesProperties()
                                             .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                       : BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      devices (deviceList != nullptr ? std::move (deviceList) : MidiDevices::system())
{
    const char letters[numParts] = { 'A', 'B' };
    for (int p = 0; p < numParts; ++p)
    {
        params[(size_t) p].reserve ((size_t) mm2::numParams);
        readers[(size_t) p].reserve ((size_t) mm2::numParams);
        for (int i = 0; i < mm2::numParams; ++i)
        {
            auto param = makeHostParameter (letters[p], i);
            param->addListener (&valueWatch);
            params[(size_t) p].push_back (param.get());
            readers[(size_t) p].emplace_back (*param);
            addParameter (param.release());
        }
    }

    // Nothing goes out at start-up: the synthesizer is assumed to hold what the parameters hold.
    for (int p = 0; p < numParts; ++p)
    {
        lastSent[(size_t) p] = std::vector<std::atomic<int>> ((size_t) mm2::numParams);
        markSent (p);
    }

    history.resetReferences();
    status = library->notice(); // what opening the settings file had to mend, if anything

    openPorts();
    if (hasUsbOutput())
        mode = 1;

    juce::Timer::startTimer (500);
}

KorvidProcessor::~KorvidProcessor()
{
    juce::HighResolutionTimer::stopTimer();
    {
        const juce::ScopedLock sl (outputLock);
        if (input != nullptr)
            input->stop();
        input.reset();
        output.reset();
    }
    juce::Timer::stopTimer();
    cancelPendingUpdate();
    // The parameters outlive this object's members: they belong to the base class.
    for (auto& ofPart : params)
        for (auto* param : ofPart)
            param->removeListener (&valueWatch);
}

juce::AudioProcessorEditor* KorvidProcessor::createEditor()
{
    return new KorvidEditor (*this);
}

int KorvidProcessor::getValue (int p, int index) const
{
    return readers[(size_t) p][(size_t) index].get();
}

mm2::Program KorvidProcessor::program (int p) const
{
    auto prog = mm2::scratchProgram();
    prog.name = getPartName (p);
    for (int i = 0; i < mm2::numParams; ++i)
        prog.values[(size_t) i] = getValue (p, i);
    return prog;
}

void KorvidProcessor::loadProgram (int p, const mm2::Program& prog, bool silent)
{
    const auto before = program (p);
    const auto& defs = mm2::params();
    // A program chosen by the user under firmware 2 keeps only what a firmware-2 synthesizer can hold,
    // as an edit does; silent loads take what the synthesizer or the project already holds.
    const auto snap = ! silent && firmware.load() == 2;
    {
        // The scan must not see a silent load half done: it would send the rows already changed.
        const PartLoadGuard::Load loading (loads, p);
        std::vector<int> loaded ((size_t) mm2::numParams);
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto& d = defs[(size_t) i];
            auto v = (size_t) i < prog.values.size() ? prog.values[(size_t) i] : d.defaultValue;
            if (snap)
                v = mm2::snapForV2 (i, v);
            loaded[(size_t) i] = mm2::clampTo (d, v);
            setRawValue (parameter (p, i), loaded[(size_t) i]);
        }

        {
            const juce::ScopedLock sl (namesLock);
            names[(size_t) p] = prog.name;
        }

        if (silent)
        {
            // What was loaded counts as sent, not what the parameters hold by now: a value the host set
            // meanwhile (automation from another thread) is an edit of its own and still goes out.
            markSent (p, loaded);
            nameDirty[(size_t) p] = false;
        }
    }
    history.replaced (p, before, program (p));

    if (silent)
    {
        // Nothing to transmit: the synthesizer is taken to hold this program already.
    }
    else if (hasUsbOutput())
    {
        // Only a Send makes what went out the reference; a load made that choice already.
        const ProgramHistory::Untracked loading (history);
        sendProgram (p);
    }
    else
    {
        // Without a USB port the changed rows and the name flow out as NRPN on the next scans.
        nameDirty[(size_t) p] = true;
    }
    changes.sendChangeMessage();
}

void KorvidProcessor::markSent (int p)
{
    for (int i = 0; i < mm2::numParams; ++i)
        lastSent[(size_t) p][(size_t) i] = getValue (p, i);
}

void KorvidProcessor::markSent (int p, const std::vector<int>& values)
{
    for (int i = 0; i < mm2::numParams && (size_t) i < values.size(); ++i)
        lastSent[(size_t) p][(size_t) i] = values[(size_t) i];
}

juce::String KorvidProcessor::getPartName (int p) const
{
    const juce::ScopedLock sl (namesLock);
    return names[(size_t) p];
}

void KorvidProcessor::setPartName (int p, const juce::String& name)
{
    juce::String before;
    {
        const juce::ScopedLock sl (namesLock);
        before = names[(size_t) p];
        names[(size_t) p] = name;
    }
    history.renamed (p, before, name);
    nameDirty[(size_t) p] = true;
    changes.sendChangeMessage();
}

// The host's entry point: one processor per plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Alone there is no track to pass through: without an input the Standalone opens no audio input and
    // has no feedback loop to warn about.
    const auto standalone = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
    return new KorvidProcessor (nullptr, ! standalone);
}
