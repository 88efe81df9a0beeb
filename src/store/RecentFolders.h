#pragma once

#include "Library.h"

/** Where a file chooser opens: the folder the user last chose a file of that kind in, remembered in the
    settings file of the Library, else the Documents folder (never the process's working folder).

        RecentFolders folders (processor.library());
        chooser = std::make_unique<juce::FileChooser> ("Load bank", folders.folderFor (FileKind::bank), "*.syx");
        ... once a file is chosen:
        folders.remember (FileKind::bank, chosenFile);

    Message thread only, like the Library. */
class RecentFolders final
{
public:
    enum class FileKind
    {
        program,
        bank,
        clipboards
    };

    explicit RecentFolders (Library& library);

    /** The folder to open a chooser for this kind of file in: the remembered one while it still exists,
        else Documents (its parent folder, the home folder, when Documents does not exist). */
    juce::File folderFor (FileKind kind) const;

    /** Remembers the folder of a chosen file (or a chosen folder) for this kind and saves the settings
        file at once; an empty file (a cancelled chooser) changes nothing. */
    void remember (FileKind kind, const juce::File& chosen);

private:
    Library& library;
};
