#include "Snapshot.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
const char* usage = "usage: korvid_snapshot --out STEM [--part A|B] [--firmware 2|3] [--advanced] [--width 640..1920]\n"
                    "                       [--program FILE.MM2-PGM.syx]\n"
                    "writes STEM-editor.png, STEM-librarian.png, STEM-setup.png, STEM-clipboard.png and STEM-about.png\n";
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String (juce::CharPointer_UTF8 (argv[i])));

    SnapshotRequest request;
    juce::String error;
    if (! parseSnapshotArguments (args, request, error))
    {
        std::cerr << error << "\n" << usage;
        return 2;
    }

    juce::StringArray written;
    if (! writeSnapshots (request, written, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    for (const auto& path : written)
        std::cout << path << "\n";
    return 0;
}
