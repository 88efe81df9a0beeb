#include "PluginProcessor.h"

bool KorvidProcessor::receiveIntoLibrary (const std::vector<uint8_t>& dump)
{
    if (library->receiveBank < 0)
        return false;
    auto prog = mm2::scratchProgram();
    if (prog.fromSysEx (dump.data(), (int) dump.size()))
    {
        const auto text = library->storeReceived (prog);
        if (text.isNotEmpty())
            status = text;
    }
    return true;
}
