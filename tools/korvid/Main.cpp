// korvid: banks and programs of the MicroMonsta 2 on the command line, with the plug-in's own reader,
// converter and text form.

#include "Command.h"

#include <cstring>

namespace tool
{
namespace
{
// One row of the command table. parseArgs accepts the same options for every command, so `run`
// itself must refuse those that do not fit it. Its return value becomes the exit code of the
// process.
struct CommandInfo
{
    const char* name;
    int (*run) (const Args&);
    const char* usage;
    const char* help;
};

// Dispatch, the usage list and the help texts all read this table, and its order is the order of
// the list. The commands repeat their usage line in their own refusals, so a changed `usage` has
// to be changed there as well.
const CommandInfo commands[] = {
    { "list", runList, "korvid list FILE...",
      "Lists index, name, category and layout of every program in bank files, program files and program\n"
      "texts (.txt). Stretches of a file that hold no program are skipped, as the plug-in's librarian\n"
      "skips them, and reported on standard error with their byte offset." },
    { "text", runText, "korvid text FILE [--index N] [-o OUT]",
      "Writes the text form of a program (see docs/program-text.md) to standard output or OUT. A file\n"
      "with more than one program needs --index N (1 is the first)." },
    { "syx", runSyx, "korvid syx TEXT... -o OUT [--firmware 2|3]",
      "Reads program texts and writes their dumps to OUT: one text gives a program file, several a bank\n"
      "file. Each dump keeps the layout its text names unless --firmware asks for another." },
    { "convert", runConvert, "korvid convert --firmware 2|3 IN -o OUT",
      "Writes every program of IN in the layout of firmware 2 (176 bytes) or 3 (216 bytes), addressed to\n"
      "no part, as one bank file. Prints, per program, what the conversion changed or limited." },
    { "split", runSplit, "korvid split BANK -o DIR",
      "Writes each program of BANK as a program file of its own into DIR (made when missing), named\n"
      "\"NNN Name.MM2-PGM.syx\" after its place and name." },
    { "merge", runMerge, "korvid merge FILE... -o BANK [--firmware 2|3]",
      "Writes every program of the files, in order, as one bank file; --firmware converts them all to\n"
      "one layout." },
    { "diff", runDiff, "korvid diff A B [--index N] [--b-index M]",
      "Lists what differs between two programs: section, parameter and the two values as the editor\n"
      "shows them, name and category too. --index picks the program of A, --b-index that of B (both 1\n"
      "when absent). Exit code 1 when they differ, 0 when they are equal." },
    { "dupes", runDupes, "korvid dupes FILE...",
      "Lists the groups of programs that hold the same sound under any name and category, across files\n"
      "and layouts." },
};

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake, so that a pipe does not receive usage text as a result.
void printUsage (std::ostream& out)
{
    out << "korvid: MicroMonsta 2 banks and programs\n\nCommands:\n";
    for (const auto& c : commands)
        out << "  " << c.usage << "\n";
    out << "\nkorvid COMMAND --help tells more. Exit codes: 0 done, 1 programs differ (diff), 2 bad usage or input.\n";
}
} // namespace
} // namespace tool

int main (int argc, char* argv[])
{
    using namespace tool;
    if (argc < 2)
    {
        printUsage (std::cerr);
        return refused;
    }
    const juce::String name (argv[1]);
    // Handled ahead of the table, so a command called "help" added there would never be reached.
    if (name == "--help" || name == "-h" || name == "help")
    {
        // "korvid help merge" prints the entry for merge. A word that names no command falls
        // through to the general usage and still exits with 0.
        if (argc > 2)
            for (const auto& c : commands)
                if (std::strcmp (c.name, argv[2]) == 0)
                {
                    std::cout << "Usage: " << c.usage << "\n\n" << c.help << "\n";
                    return done;
                }
        printUsage (std::cout);
        return done;
    }
    for (const auto& c : commands)
    {
        if (name != c.name)
            continue;
        juce::StringArray words;
        // Starts at 2 to pass over the program's and the command's names. The words are decoded as
        // UTF-8 because they can be file names with letters outside ASCII.
        for (int k = 2; k < argc; ++k)
            words.add (juce::String::fromUTF8 (argv[k]));
        Args args;
        juce::String error;
        // Parsing errors win over help: "korvid list --help --bogus" is refused, although --help
        // was already seen.
        if (! parseArgs (words, args, error))
            return refuse (error + "\nUsage: " + c.usage);
        // Answered before the command runs, since a command without its files would refuse the
        // line instead of explaining itself.
        if (args.help)
        {
            std::cout << "Usage: " << c.usage << "\n\n" << c.help << "\n";
            return done;
        }
        return c.run (args);
    }
    std::cerr << "korvid: unknown command \"" << name << "\"\n\n";
    printUsage (std::cerr);
    return refused;
}
