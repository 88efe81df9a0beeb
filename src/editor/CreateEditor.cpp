#include "PluginEditor.h"

#include "../plugin/PluginProcessor.h"

// The one place where the processor meets its window: defined beside the editor, so that the processor's
// own files never include a view.
juce::AudioProcessorEditor* KorvidProcessor::createEditor()
{
    return new KorvidEditor (*this);
}
