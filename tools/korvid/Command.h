#pragma once

#include "Inputs.h"

#include <juce_core/juce_core.h>

#include <iostream>
#include <sstream>

/** The parts every command of the tool shares. */
namespace tool
{
constexpr int done = 0;
constexpr int differ = 1;
constexpr int refused = 2;

/** A command line after the command's name: files and options. */
struct Args
{
    juce::StringArray files;
    juce::StringPairArray options; // "-o", "--firmware", "--index", "--b-index" with their values
    bool help = false;

    juce::String option (const char* name) const { return options.getValue (name, {}); }
    bool has (const char* name) const { return options.containsKey (name); }
};

/** Parses the words after the command's name; false (message in `error`) for an unknown option or an
    option without its value. */
bool parseArgs (const juce::StringArray& words, Args& args, juce::String& error);

/** Prints "korvid: " and the message to standard error; returns `refused`. */
int refuse (const juce::String& message);

/** A 1-based index option, or `fallback` when absent; -1 when it is not a positive number. */
int indexOption (const Args& args, const char* name, int fallback);

/** A --firmware option: 2 or 3; 0 when absent, -1 when it is neither. */
int firmwareOption (const Args& args);

/** Reads every input, printing warnings; false when one is refused (message already printed). */
bool readAll (const juce::StringArray& files, std::vector<Found>& out);

int runList (const Args& args);
int runText (const Args& args);
int runSyx (const Args& args);
int runConvert (const Args& args);
int runSplit (const Args& args);
int runMerge (const Args& args);
int runDiff (const Args& args);
int runDupes (const Args& args);
} // namespace tool
