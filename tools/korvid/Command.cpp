/*
 * Turns the words after a command's name into files and options, and gives the commands their
 * shared option checks, refusal and input loop. parseArgs fills an Args first; indexOption and
 * firmwareOption read it later and answer -1 for a bad value, which the calling command has to
 * turn into a refusal.
 */
#include "Command.h"

namespace tool
{
bool parseArgs (const juce::StringArray& words, Args& args, juce::String& error)
{
    static const juce::StringArray withValue { "-o", "--firmware", "--index", "--b-index" };
    for (int k = 0; k < words.size(); ++k)
    {
        const auto& w = words[k];
        if (w == "--help" || w == "-h")
        {
            args.help = true;
        }
        else if (withValue.contains (w))
        {
            if (k + 1 >= words.size())
                return (error = w + " needs a value"), false;
            if (args.has (w.toRawUTF8()))
                return (error = w + " given twice"), false;
            // The step past the value keeps it from being read again as a word. It is taken
            // whatever it looks like: "-o --help" names an output called "--help".
            args.options.set (w, words[++k]);
        }
        else if (w.startsWith ("-") && w != "-")
        {
            return (error = "unknown option " + w), false;
        }
        else
        {
            args.files.add (w);
        }
    }
    return true;
}

int refuse (const juce::String& message)
{
    std::cerr << "korvid: " << message << "\n";
    return refused;
}

int indexOption (const Args& args, const char* name, int fallback)
{
    if (! args.has (name))
        return fallback;
    const auto text = args.option (name);
    // Seven digits at most keep getIntValue within an int. "007" gives 7, while "0", "+3" and
    // "12345678" give -1.
    if (text.isEmpty() || text.length() > 7 || ! text.containsOnly ("0123456789") || text.getIntValue() < 1)
        return -1;
    return text.getIntValue();
}

int firmwareOption (const Args& args)
{
    if (! args.has ("--firmware"))
        return 0;
    const auto text = args.option ("--firmware");
    return text == "2" ? 2 : text == "3" ? 3 : -1;
}

bool readAll (const juce::StringArray& files, std::vector<Found>& out)
{
    for (const auto& f : files)
    {
        juce::StringArray warnings;
        InputError error;
        if (! readInput (f, out, warnings, error))
        {
            // `out` still holds the programs of the files read before this one.
            refuse (error.message);
            return false;
        }
        for (const auto& w : warnings)
            std::cerr << "korvid: warning: " << w << "\n";
    }
    return true;
}
} // namespace tool
