#include "PluginProcessor.h"

bool KorvidProcessor::receiveIntoLibrary (const std::vector<uint8_t>& dump)
{
    if (! juce::isPositiveAndBelow (library->receiveBank, Library::numBanks))
        return false;

    // A receiving bank takes the dump even when it does not decode: it must not land in a part instead.
    auto program = mm2::scratchProgram();
    if (program.fromSysEx (dump.data(), (int) dump.size()))
        status = library->storeReceived (program);
    return true;
}
