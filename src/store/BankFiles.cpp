#include "BankFiles.h"

#include "../synth/ProgramFile.h"

namespace librarian
{
juce::String readBankFile (const juce::File& file, std::vector<Library::BankProgram>& programs, int* refused)
{
    const juce::String notSysEx { "Not a MicroMonsta 2 SysEx file" };
    if (! file.existsAsFile())
        return notSysEx;
    if (file.getSize() > largestBankFile)
        return "File too large for a bank (over 8 MB)";

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || bytes.isEmpty())
        return notSysEx;

    std::vector<Library::BankProgram> found;
    int damaged = 0;
    Library::readPrograms (static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize(), found,
                           &damaged);
    if (refused != nullptr)
        *refused += damaged;
    if (found.empty())
        return damaged > 0 ? "No program loaded: " + mm2::refusedNotice (damaged) : notSysEx;
    programs.insert (programs.end(), found.begin(), found.end());
    return {};
}

juce::String writeWholeFile (const juce::File& file, const void* data, size_t size)
{
    // replaceWithData writes a temporary file beside the target and renames it over, so a failed write
    // leaves the old file whole.
    if (file.isDirectory() || ! file.replaceWithData (data, size))
        return "Could not write " + file.getFileName();
    return {};
}

juce::String bankNameOf (const juce::File& file)
{
    return file.getFileName().upToFirstOccurrenceOf (".", false, false);
}
} // namespace librarian
