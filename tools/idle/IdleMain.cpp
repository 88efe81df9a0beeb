// Korvid run the way the Standalone runs it (the same plug-in holder, audio device and window), left at
// rest, so that the cost of an open editor can be measured against the same process without one.
//
//     korvid_idle editor | librarian | closed
//
// It runs until it is stopped. tools/idle-cost.sh starts one of each and reads their CPU time.

#include "editor/PluginEditor.h"

// The Standalone's window and holder need the audio utilities declared first.
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
class IdleApp final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "korvid_idle"; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        const auto page = commandLine.trim();
        if (page != "editor" && page != "librarian" && page != "closed" && page != "blank")
        {
            std::fputs ("usage: korvid_idle editor | librarian | closed | blank\n", stderr);
            setApplicationReturnValue (2);
            quit();
            return;
        }

        if (page == "closed")
        {
            holder = std::make_unique<juce::StandalonePluginHolder> (nullptr, false);
            return;
        }

        if (page == "blank")
        {
            // The floor any JUCE window sets on this platform: an empty window of the same size, no Korvid.
            holder = std::make_unique<juce::StandalonePluginHolder> (nullptr, false);
            blank = std::make_unique<juce::DocumentWindow> ("blank", juce::Colours::black, 0);
            blank->setContentOwned (new juce::Component(), false);
            blank->getContentComponent()->setSize (1000, 700);
            blank->setVisible (true);
            return;
        }

        window = std::make_unique<juce::StandaloneFilterWindow> ("Korvid", juce::Colours::black, nullptr, false);
        window->setVisible (true);
        if (page == "librarian")
            if (auto* editor = dynamic_cast<KorvidEditor*> (window->getAudioProcessor()->getActiveEditor()))
                editor->showLibrarian (true);
    }

    void shutdown() override
    {
        window.reset();
        blank.reset();
        holder.reset();
    }

private:
    std::unique_ptr<juce::StandalonePluginHolder> holder;
    std::unique_ptr<juce::StandaloneFilterWindow> window;
    std::unique_ptr<juce::DocumentWindow> blank;
};
} // namespace

// The plug-in's shared code reserves JUCE's application macro for the Standalone target; this is the same
// start-up written out.
int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return new IdleApp(); };
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
