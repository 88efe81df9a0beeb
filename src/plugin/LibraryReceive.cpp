#include "PluginProcessor.h"

bool KorvidProcessor::receiveIntoLibrary (const std::vector<uint8_t>& dump, std::vector<std::vector<uint8_t>>& forLibrary)
{
    if (library->receiveBank < 0)
        return false;
    // Stored as it arrived: a librarian never changes what it only keeps.
    auto prog = mm2::scratchProgram();
    if (prog.fromSysEx (dump.data(), (int) dump.size()))
        forLibrary.push_back (dump);
    return true;
}
