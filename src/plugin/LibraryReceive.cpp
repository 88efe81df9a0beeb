#include "PluginProcessor.h"

bool KorvidProcessor::receiveIntoLibrary (const std::vector<uint8_t>&)
{
    return false;
}
