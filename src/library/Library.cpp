/*
 * Opens the settings file, copies its banks and clipboards into memory, and adds received programs
 * to the bank chosen for them. The working copies are filled from lastStored, which keeps what was
 * read.
 */
#include "Library.h"

#include "SettingsFile.h"

namespace
{
// Created on first use and shared by the whole process; an empty File means that nothing is
// redirected.
juce::File& redirectedFile()
{
    static juce::File file;
    return file;
}
} // namespace

Library::Library() : Library (settingsFile()) {}

Library::Library (const juce::File& file)
    : store (std::make_unique<SettingsStore> (file)), backups (BankBackups::folderBeside (file))
{
    lastStored = readStored (store->values());
    clipboards = lastStored.clipboards;
    for (int b = 0; b < numBanks; ++b)
    {
        banks[(size_t) b].name = lastStored.names[(size_t) b];
        banks[(size_t) b].programs = lastStored.programs[(size_t) b];
    }
    startTimer (idleCheckMs);
}

Library::~Library()
{
    stopTimer();
}

juce::PropertiesFile::Options Library::settingsOptions()
{
    return prefs::options();
}

juce::File Library::settingsFile()
{
    const auto& redirected = redirectedFile();
    return redirected != juce::File() ? redirected : settingsOptions().getDefaultFile();
}

void Library::redirectSettingsFile (const juce::File& file)
{
    redirectedFile() = file;
}

bool Library::saveBanks()
{
    return sync (Keys::banks, SettingsStore::lockTimeoutMs);
}

juce::String Library::storeReceived (const mm2::Program& program)
{
    // Also turns away the -1 that stands for no receiving bank, before it can be used as an index.
    if (! juce::isPositiveAndBelow (receiveBank, numBanks))
        return {};

    auto& bank = banks[(size_t) receiveBank];
    BankProgram stored;
    stored.data = program.toSysEx (-1);
    bank.programs.push_back (stored);
    saveBanks();
    sendChangeMessage();
    return "Program received into " + bank.name;
}

bool Library::openBackupsFolder() const
{
    const auto folder = backupsFolder();
    // The folder is created first if need be, as it must exist to be opened; a failure of either
    // step gives false.
    return folder.createDirectory().wasOk() && folder.startAsProcess();
}

juce::String legalFileName (const juce::String& name)
{
    // Leading dots go because they would hide the file on macOS and Linux: "..Bass" becomes
    // "Bass", and "..." leaves nothing and becomes "Untitled".
    const auto legal = juce::File::createLegalFileName (name).trim().trimCharactersAtStart (".");
    return legal.isNotEmpty() ? legal : juce::String ("Untitled");
}
