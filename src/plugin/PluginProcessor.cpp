#include "PluginProcessor.h"

#include "HostParameters.h"
#include "../synth/WireFormat.h"

KorvidProcessor::KorvidProcessor (std::shared_ptr<MidiDevices> devices, bool audioInput)
    : juce::AudioProcessor (audioInput
                                ? BusesProperties()
                                      .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                      .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                : BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      synthLink (std::move (devices), sender, statusLine, announcer, *this)
{
    for (auto& l : partLocks)
        l.store (mm2::SectionLocks {});
    const char letters[numParts] = { 'A', 'B' };
    for (int p = 0; p < numParts; ++p)
    {
        params[(size_t) p].reserve ((size_t) mm2::numParams);
        for (int i = 0; i < mm2::numParams; ++i)
        {
            auto param = makeHostParameter (letters[p], i);
            params[(size_t) p].push_back (param.get());
            sender.watch (p, *param);
            addParameter (param.release());
        }
    }

    // Nothing goes out at start-up: the synthesizer is assumed to hold what the parameters hold.
    for (int p = 0; p < numParts; ++p)
        sender.markSent (p);

    programHistory.resetReferences();
    statusLine.show (library().notice()); // what opening the settings file had to mend, if anything
    synthLink.pushParts = [this] {
        for (int p = 0; p < numParts; ++p)
            pushPart (p);
    };
    synthLink.start();
}

KorvidProcessor::~KorvidProcessor()
{
    // The parameters outlive this object's members: they belong to the base class.
    sender.unwatchAll();
}

int KorvidProcessor::getValue (int p, int index) const
{
    return sender.value (p, index);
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
    const auto snap = ! silent && firmware() == 2;
    {
        // The scan must not see a silent load half done: it would send the rows already changed.
        const PartLoadGuard::Load loading (sender.loads(), p);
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

        sender.replaceName (p, prog.name);

        if (silent)
        {
            // What was loaded counts as sent, not what the parameters hold by now: a value the host set
            // meanwhile (automation from another thread) is an edit of its own and still goes out.
            sender.markSent (p, loaded);
            sender.takeNameMark (p);
        }
    }
    programHistory.replaced (p, before, program (p));

    if (silent)
    {
        // Nothing to transmit: the synthesizer is taken to hold this program already.
    }
    else if (hasUsbOutput())
    {
        // Only a Send makes what went out the reference; a load made that choice already.
        const ProgramHistory::Untracked loading (programHistory);
        sendProgram (p);
    }
    else
    {
        // Without a USB port the changed rows and the name flow out as NRPN on the next scans.
        sender.markNameUnsent (p);
    }
    announcer.sendChangeMessage();
}

juce::String KorvidProcessor::getPartName (int p) const
{
    return sender.name (p);
}

void KorvidProcessor::setPartName (int p, const juce::String& name)
{
    const auto before = sender.replaceName (p, name);
    programHistory.renamed (p, before, name);
    sender.markNameUnsent (p);
    announcer.sendChangeMessage();
}

void KorvidProcessor::setValue (int p, int index, int value)
{
    if (p < 0 || p >= numParts || index < 0 || index >= mm2::numParams)
        return;
    auto& param = parameter (p, index);
    const auto& d = mm2::params()[(size_t) index];
    const auto before = getValue (p, index);
    param.beginChangeGesture();
    if (firmware() == 2)
        value = mm2::snapForV2 (index, value);
    setRawValue (param, mm2::clampTo (d, value));
    param.endChangeGesture();
    programHistory.rowEdited (p, index, before, getValue (p, index));
}

// Audio only passes through, so both sample precisions share one body.
template <typename Sample>
void KorvidProcessor::process (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
    synthLink.processMidi (midi);
}

void KorvidProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi);
}

void KorvidProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi);
}

// The host's entry point: one processor per plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Alone there is no track to pass through: without an input the Standalone opens no audio input and
    // has no feedback loop to warn about.
    const auto standalone = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
    return new KorvidProcessor (nullptr, ! standalone);
}
