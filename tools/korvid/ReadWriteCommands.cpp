// list, text, syx and convert.

#include "Command.h"

#include "synth/DisplayText.h"
#include "synth/Dump.h"
#include "synth/DumpLayout.h"
#include "synth/Firmware2.h"
#include "synth/ProgramFile.h"
#include "synth/ProgramText.h"

namespace tool
{
namespace
{
// The category is the first row of the parameter table, and its `pos` indexes the dump directly,
// in either layout. A byte without a display text is shown by number, such as "raw 200", so that
// the column is never empty.
juce::String categoryOf (const std::vector<uint8_t>& dump)
{
    const auto& cat = mm2::params()[0];
    const auto shown = mm2::displayText (cat, dump[(size_t) cat.pos]);
    return shown.isNotEmpty() ? shown : "raw " + juce::String (dump[(size_t) cat.pos]);
}

// `firmware` is 2 or 3 here; callers deal with the 0 of an absent option themselves.
std::vector<uint8_t> inLayout (const std::vector<uint8_t>& dump, int firmware)
{
    return mm2::dumpInLayout (dump.data(), (int) dump.size(), firmware);
}

/** What converting changed, worded per row: the rows whose value differs once both dumps are decoded. */
juce::String conversionNote (const std::vector<uint8_t>& from, const std::vector<uint8_t>& to)
{
    // Both dumps are decoded first, because the two layouts differ in size and can only be
    // compared parameter by parameter, not byte by byte.
    auto a = mm2::scratchProgram(), b = mm2::scratchProgram();
    int limited = 0;
    // Only the source is decoded with the counter, as the note speaks of values that were already
    // out of range before the conversion.
    a.fromSysEx (from.data(), (int) from.size(), limited);
    b.fromSysEx (to.data(), (int) to.size());
    juce::StringArray changed;
    for (int i = 0; i < mm2::numParams; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        // Tells whether the target layout has a place for this row: a position in the dump for
        // firmware 3, a definition of its own for firmware 2. It only chooses the wording below,
        // "(now ...)" for a value that was altered and "(dropped)" for one with no place.
        const bool kept = to.size() == (size_t) mm2::dump::sizeV3 ? d.pos >= 0 : mm2::v2DefFor (i) != nullptr;
        if (a.values[(size_t) i] == b.values[(size_t) i])
            continue;
        const auto before = mm2::displayText (d, a.values[(size_t) i]);
        changed.add (
            juce::String (d.key) + " \"" + before + "\" "
            + (kept ? "(now \"" + mm2::displayText (d, b.values[(size_t) i]) + "\")" : juce::String ("(dropped)")));
    }
    juce::StringArray parts;
    // The conversion keeps such values as they stand; the editor limits them when it loads the program.
    if (limited > 0)
        parts.add (juce::String (limited) + (limited == 1 ? " value" : " values")
                   + " outside the editor's range, kept as stored");
    // The size of the target dump gives the number: 176 bytes is firmware 2, otherwise 3.
    if (! changed.isEmpty())
        parts.add ("firmware " + juce::String (to.size() == (size_t) mm2::dump::sizeV2 ? 2 : 3) + " cannot hold "
                   + changed.joinIntoString (", "));
    // Empty when there is nothing to tell; runConvert relies on that to count the programs with
    // changes.
    return parts.joinIntoString ("; ");
}
} // namespace

int runList (const Args& args)
{
    if (args.files.isEmpty() || ! args.options.getAllKeys().isEmpty())
        return refuse ("list needs one or more files and takes no option\nUsage: korvid list FILE...");
    std::vector<Found> found;
    if (! readAll (args.files, found))
        return refused;
    std::ostringstream out; // grows geometrically: a juce::String grows by what each append needs
    juce::String file;
    for (const auto& f : found)
    {
        // A heading is due whenever the name differs from the entry before. This works because
        // readAll appends the programs of one file next to each other.
        if (f.file != file)
        {
            file = f.file;
            int count = 0;
            for (const auto& g : found)
                count += g.file == file ? 1 : 0;
            out << "# " << file << ": " << count << (count == 1 ? " program\n" : " programs\n");
        }
        out << juce::String (f.index).paddedLeft (' ', 5) << "  "
            << mm2::dump::readName (f.dump.data()).paddedRight (' ', 8) << "  "
            << categoryOf (f.dump).paddedRight (' ', 10) << "  " << layoutName (f.dump.size()) << "\n";
    }
    std::cout << out.str();
    return done;
}

int runText (const Args& args)
{
    if (args.files.size() != 1 || args.has ("--firmware") || args.has ("--b-index"))
        return refuse ("text needs one file\nUsage: korvid text FILE [--index N] [-o OUT]");
    // 0 stands for "not given". It cannot be mistaken for a typed value, as indexOption turns a
    // typed "0" into -1.
    const auto index = indexOption (args, "--index", 0);
    if (index < 0)
        return refuse ("--index needs a number from 1");
    std::vector<Found> found;
    if (! readAll (args.files, found))
        return refused;
    // A file with a single program needs no --index; with more, picking the first silently could
    // write the wrong one.
    if (index == 0 && found.size() > 1)
        return refuse (args.files[0] + ": holds " + juce::String ((int) found.size())
                       + " programs: choose one with --index N");
    if (index > (int) found.size())
        return refuse (args.files[0] + ": has no program " + juce::String (index) + " (it holds "
                       + juce::String ((int) found.size()) + ")");
    // Maps the 1-based index to the vector: 3 gives element 2, and both 0 and 1 give element 0.
    // That element exists, because readInput refuses a file without programs.
    const auto& f = found[(size_t) juce::jmax (0, index - 1)];
    juce::String text, error;
    if (! mm2::dumpToText (f.dump.data(), (int) f.dump.size(), text, error))
        return refuse (f.file + ": byte offset " + juce::String (f.offset) + ": " + error);
    if (! args.has ("-o"))
    {
        std::cout << text;
        return done;
    }
    // The size passed on must count UTF-8 bytes, not characters, or a text with letters outside
    // ASCII would be cut short.
    const auto utf8 = text.toStdString();
    const auto failed = writeAtomically (args.option ("-o"), utf8.data(), utf8.size());
    return failed.isEmpty() ? done : refuse (failed);
}

int runSyx (const Args& args)
{
    const auto firmware = firmwareOption (args);
    // Only a negative firmware is refused here: 0 means the option is absent, and each dump then
    // keeps its own layout.
    if (args.files.isEmpty() || ! args.has ("-o") || firmware < 0 || args.has ("--index") || args.has ("--b-index"))
        return refuse ("syx needs texts and -o OUT\nUsage: korvid syx TEXT... -o OUT [--firmware 2|3]");
    std::vector<uint8_t> bytes;
    for (const auto& name : args.files)
    {
        // Fresh for each text, so found[0] below is the program of this text and not that of the
        // first one.
        std::vector<Found> found;
        juce::StringArray warnings;
        InputError error;
        // The suffix makes readInput take its text branch, which yields exactly one program. A
        // bank let through here would lose all but its first.
        if (! name.endsWithIgnoreCase (".txt"))
            return refuse (name + ": not a program text (.txt)");
        if (! readInput (name, found, warnings, error))
            return refuse (error.message);
        const auto dump = firmware == 0 ? found[0].dump : inLayout (found[0].dump, firmware);
        bytes.insert (bytes.end(), dump.begin(), dump.end());
    }
    // Reached only once every text has been read and converted, so a mistake in the last one
    // leaves an existing OUT as it was.
    const auto failed = writeAtomically (args.option ("-o"), bytes.data(), bytes.size());
    return failed.isEmpty() ? done : refuse (failed);
}

int runConvert (const Args& args)
{
    const auto firmware = firmwareOption (args);
    // Here 0 is refused too: unlike in syx, the target firmware is required.
    if (args.files.size() != 1 || ! args.has ("-o") || firmware <= 0 || args.has ("--index") || args.has ("--b-index"))
        return refuse (
            "convert needs --firmware 2 or 3, one input and -o OUT\nUsage: korvid convert --firmware 2|3 IN -o OUT");
    std::vector<Found> found;
    if (! readAll (args.files, found))
        return refused;
    std::vector<uint8_t> bytes;
    // Held back until the file is written, so a failed write does not print notes about a
    // conversion that was not saved.
    std::ostringstream report;
    int noted = 0;
    for (const auto& f : found)
    {
        auto dump = inLayout (f.dump, firmware);
        dump[mm2::dump::partByte] = 3; // a bank file's programs are addressed to no part
        // Compares with the dump as it was read; f.dump must therefore stay unchanged until the
        // note is made.
        const auto note = conversionNote (f.dump, dump);
        if (note.isNotEmpty())
        {
            report << juce::String (f.index).paddedLeft (' ', 5) << "  " << mm2::dump::readName (f.dump.data()) << ": "
                   << note << "\n";
            ++noted;
        }
        bytes.insert (bytes.end(), dump.begin(), dump.end());
    }
    const auto failed = writeAtomically (args.option ("-o"), bytes.data(), bytes.size());
    if (failed.isNotEmpty())
        return refuse (failed);
    std::cout << report.str() << "Converted " << (int) found.size() << (found.size() == 1 ? " program" : " programs")
              << " to firmware " << firmware << " (" << noted << " with changes): " << args.option ("-o") << "\n";
    return done;
}
} // namespace tool
