/*
 * Turns input files into a flat list of Found entries and writes results back to disk. readInput
 * sends a ".txt" name to readText, which appends one program, and reads anything else as a bank,
 * appending one entry per dump. Both append to `out` only after their refusals are behind them, so
 * a refused file adds nothing.
 */
#include "Inputs.h"

#include "store/BankFiles.h"
#include "store/Library.h"
#include "synth/ProgramText.h"

namespace tool
{
namespace
{
bool readText (const juce::String& name, const juce::File& file, std::vector<Found>& out, InputError& error)
{
    // Checked before loading, so an oversized file is never read into memory.
    if (file.getSize() > (juce::int64) mm2::largestProgramText)
    {
        error.message =
            name + ": too large for a program text (over " + juce::String ((int) mm2::largestProgramText) + " bytes)";
        return false;
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        error.message = name + ": cannot be read";
        return false;
    }
    mm2::ReadText read;
    mm2::TextError why;
    if (! mm2::textToDump (static_cast<const char*> (bytes.getData()), bytes.getSize(), read, why))
    {
        // A line of 0 or less means the error belongs to no line: "a.txt:12: reason" against
        // "a.txt: reason".
        error.message = name + (why.line > 0 ? ":" + juce::String (why.line) : juce::String()) + ": " + why.message;
        return false;
    }
    // A text holds one program, hence index 1; -1 marks that it has no byte offset.
    out.push_back ({ name, 1, -1, std::move (read.dump) });
    return true;
}
} // namespace

const char* layoutName (size_t size)
{
    // Any size other than the firmware-2 one is named firmware-3, so call this only with the size
    // of a real dump.
    return size == (size_t) Library::v2DumpSize ? "firmware-2" : "firmware-3";
}

bool readInput (const juce::String& name, std::vector<Found>& out, juce::StringArray& warnings, InputError& error)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (name);
    if (! file.existsAsFile())
    {
        error.message = name + ": no such file";
        return false;
    }
    if (file.getFileName().endsWithIgnoreCase (".txt"))
        return readText (name, file, out, error);

    if (file.getSize() > librarian::largestBankFile)
    {
        error.message = name + ": too large for a bank (over 8 MB)";
        return false;
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        error.message = name + ": cannot be read";
        return false;
    }
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    const auto size = bytes.getSize();
    std::vector<Library::BankProgram> programs;
    Library::readPrograms (data, (unsigned long) size, programs);
    if (programs.empty())
    {
        error.message = name + ": not a MicroMonsta 2 SysEx file (no program dump in its "
            + juce::String ((juce::int64) size) + " bytes)";
        return false;
    }

    // The reader keeps dumps byte for byte: find each again to say where it stood and what was skipped.
    size_t at = 0;
    // `at` is the end of the last dump found, and each search starts there, so two equal dumps in
    // a row get offsets of their own. With 10 stray bytes between two 216-byte dumps, the second
    // search runs from 216 to 226, warns of 10 bytes skipped at offset 216 and leaves `at` at 442.
    int index = 0;
    for (const auto& p : programs)
    {
        const auto length = (size_t) p.size();
        auto start = at;
        while (start + length <= size && std::memcmp (data + start, p.bytes(), length) != 0)
            ++start;
        if (start > at)
            warnings.add (name + ": byte offset " + juce::String ((juce::int64) at) + ": skipped "
                          + juce::String ((juce::int64) (start - at)) + " bytes that are no program dump");
        out.push_back ({ name, ++index, (juce::int64) start, { p.bytes(), p.bytes() + length } });
        at = start + length;
    }
    // The loop reports only gaps before a dump; what follows the last one is reported here.
    if (at < size)
        warnings.add (name + ": byte offset " + juce::String ((juce::int64) at) + ": skipped "
                      + juce::String ((juce::int64) (size - at)) + " bytes that are no program dump");
    return true;
}

juce::String writeAtomically (const juce::String& name, const void* data, size_t size)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (name);
    if (file.isDirectory())
        return name + ": is a folder";
    if (! file.getParentDirectory().isDirectory())
        return name + ": its folder does not exist";
    // Its destructor deletes the temporary file if it is still there, so the early return below
    // needs no cleanup.
    juce::TemporaryFile temp (file);
    if (! temp.getFile().replaceWithData (data, size) || ! temp.overwriteTargetFileWithTemporary())
        return name + ": could not be written";
    return {};
}
} // namespace tool
