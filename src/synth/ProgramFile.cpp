/*
 * Converts programs to and from files that hold a single dump, and words the notices about
 * adjusted values and refused dumps. A load checks the file's length, reads it, then decodes into
 * a scratch program that is moved to the caller only when decoding succeeds. A save picks the dump
 * layout by firmware number and replaces the file's contents.
 */
#include "ProgramFile.h"

#include "Dump.h"

namespace mm2
{
juce::String adjustedNotice (int limited)
{
    if (limited <= 0)
        return {};
    return "Program adjusted: " + juce::String (limited) + " values outside the editor's range";
}

juce::String refusedNotice (int refused)
{
    if (refused <= 0)
        return {};
    return juce::String (refused) + (refused == 1 ? " damaged dump refused" : " damaged dumps refused")
        + " (bytes above 0x7F inside)";
}

bool programFromFileBytes (const void* data, size_t size, Program& out)
{
    if (data == nullptr || (size != (size_t) dump::sizeV3 && size != (size_t) dump::sizeV2))
        return false;
    auto p = scratchProgram();
    if (! p.fromSysEx (static_cast<const unsigned char*> (data), (int) size))
        return false;
    out = std::move (p);
    return true;
}

bool loadProgramFile (const juce::File& file, Program& out)
{
    // Anything but a dump's length is refused before reading, so a large file is never loaded whole.
    const auto size = file.getSize();
    if (! file.existsAsFile() || (size != dump::sizeV3 && size != dump::sizeV2))
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return false;
    // The length is tested again there, on the bytes really read, so a file that changed size
    // after the check above is still refused.
    return programFromFileBytes (bytes.getData(), bytes.getSize(), out);
}

std::vector<uint8_t> programFileBytes (const Program& p, int firmware)
{
    if (firmware == 2)
        return p.toSysExV2 (-1);
    const auto d = p.toSysEx (-1);
    return { d.begin(), d.end() };
}

bool saveProgramFile (const juce::File& file, const Program& p, int firmware)
{
    const auto bytes = programFileBytes (p, firmware);
    return file.replaceWithData (bytes.data(), bytes.size());
}
} // namespace mm2
