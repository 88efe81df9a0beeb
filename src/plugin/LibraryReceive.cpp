#include "PluginProcessor.h"

bool KorvidProcessor::receiveIntoLibrary (const std::vector<uint8_t>& dump, std::vector<mm2::Program>& forLibrary)
{
    if (library->receiveBank < 0)
        return false;
    auto prog = mm2::scratchProgram();
    if (prog.fromSysEx (dump.data(), (int) dump.size()))
        forLibrary.push_back (std::move (prog));
    return true;
}
