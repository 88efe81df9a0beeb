#pragma once

#include <juce_core/juce_core.h>

/** What to render: a processor set up as given, its editor at a width, optionally after loading a program. */
struct SnapshotRequest
{
    int part = 0;
    int firmware = 3;
    bool advanced = false;
    int width = 1088;
    juce::File program; // a program file to load into the part first, if set
    int programIndex = 0; // which dump of that file, for bank files
    juce::String hoverKey; // hover the first ring of this knob
    juce::String focusKey; // the widget of this key has the keyboard, as Tab leaves it (needs a display)
    juce::String locks; // sections of the part locked against Rand, as saved: "osc,filter"
    juce::File bank; // a bank file shown on the librarian page in use, if set
    bool saveQuestion = false; // with `bank`: Save of bank 2 asks which firmware to write (<stem>-save-question.png)
    int displayHeight = 0; // the usable height of the display the window fits, 0: any
    bool linkTest = false; // on a loopback synthesizer: SETUP after "Test link" and the header's lights lit
    juce::File
        outputStem; // images go to <stem>-editor.png, -librarian.png, -routes.png, -setup.png, -clipboard.png, -about.png
};

/** Before JUCE connects to the display: the window-manager atoms a bare X server lacks (for --focus). */
void makeWindowManagerAtoms();

/** Reads the command line; false (with the reason in `error`) for anything it does not understand. */
bool parseSnapshotArguments (const juce::StringArray& args, SnapshotRequest& request, juce::String& error);

/** Renders both pages, the routes list and the three overlays and writes the images; false (with the reason in `error`) when that
    fails. `routes` receives the shown part's routes, one "source -> destination amount" line each. */
bool writeSnapshots (const SnapshotRequest& request, juce::StringArray& written, juce::StringArray& routes,
                     juce::String& error);

class KorvidEditor;

/** With a bank shown: the librarian page searched, filtered to duplicates, comparing two programs and
    sending a bank, as STEM-find.png, -duplicates.png, -compare.png and -sending.png. */
bool writeLibrarianShots (KorvidEditor& editor, const juce::File& stem, juce::StringArray& written,
                          juce::String& error);
