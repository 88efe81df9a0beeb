/*
 * Turns the command line into a SnapshotRequest, has the pictures rendered from it, and prints the
 * image paths and then the routes to standard output, with errors on standard error.
 */
#include "Snapshot.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
const char* usage =
    "usage: korvid_snapshot --out STEM [--part A|B] [--firmware 2|3] [--advanced] [--width 640..1920]\n"
    "                       [--program FILE.syx [--index N]] [--hover KEY] [--focus KEY] [--bank FILE.syx]\n"
    "                       [--locks osc,filter,...] [--save-question] [--display-height 400..4320]\n"
    "                       [--link-test]\n"
    "writes STEM-editor.png, STEM-librarian.png, STEM-routes.png, STEM-setup.png, STEM-clipboard.png\n"
    "and STEM-about.png and lists the part's routes\n"
    "--bank shows the librarian in use: bank 1 the first 20 programs of the file, bank 2 all of them,\n"
    "bank 3 empty; the settings file is left alone\n"
    "--save-question (with --bank) also writes STEM-save-question.png: Save of bank 2 asking which firmware\n"
    "--display-height fits the window to a display of that usable height, as ADVANCED does on screen\n"
    "--link-test runs on a loopback synthesizer and also writes STEM-linktest.png (SETUP after Test link)\n"
    "and STEM-header.png (the header with its lights lit)\n";
}

int main (int argc, char** argv)
{
    // Scans the raw arguments because the atoms must exist before the initialiser below, and
    // parsing comes only after it. A repeated --focus does no harm: once connected, the function
    // returns at once.
    for (int i = 1; i < argc; ++i)
        if (juce::String (argv[i]) == "--focus")
            makeWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    // Decoded as UTF-8 so that file names beyond ASCII survive; index 0, the program's own name,
    // is skipped.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String (juce::CharPointer_UTF8 (argv[i])));

    SnapshotRequest request;
    juce::String error;
    if (! parseSnapshotArguments (args, request, error))
    {
        std::cerr << error << "\n" << usage;
        // 2 means unusable arguments, 1 a failed rendering.
        return 2;
    }

    juce::StringArray written, routes;
    // A failure midway leaves the images already written on disk, but their paths go unprinted.
    if (! writeSnapshots (request, written, routes, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    for (const auto& path : written)
        std::cout << path << "\n";
    for (const auto& r : routes)
        std::cout << r << "\n";
    return 0;
}
