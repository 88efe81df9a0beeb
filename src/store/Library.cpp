/*
 * Opens the settings file, fills the editable banks and clipboards from it, and puts received
 * dumps into a bank. What was read also stays in lastStored, the base from which the next save is
 * merged. Received programs are appended to the receiving bank and pass through saveBanks, which
 * takes the undo step, syncs with the file and then records the step or settles the history. The
 * default constructor looks the path up once, so a redirect must be set before it runs.
 */
#include "Library.h"

#include "BankHistory.h"
#include "SettingsFile.h"

#include "../synth/Dump.h"

#include <algorithm>

namespace
{
juce::File& redirectedFile()
{
    static juce::File file;
    return file;
}
} // namespace

Library::Library() : Library (settingsFile())
{}

Library::Library (const juce::File& file)
    : store (std::make_unique<SettingsStore> (file)), history (std::make_unique<BankHistory>()),
      backups (BankBackups::folderBeside (file))
{
    lastStored = readStored (store->values());
    auto notes = lastStored.notes;
    if (store->setAside().existsAsFile())
        notes.insert (0,
                      "The settings file was damaged: a copy is kept as \"" + store->setAside().getFileName() + "\"");
    openingNotice = notes.joinIntoString ("; ");
    if (store->setAside().existsAsFile())
        rewriteAfterDamage();
    clipboards = lastStored.clipboards;
    for (int b = 0; b < numBanks; ++b)
    {
        banks[(size_t) b].name = lastStored.names[(size_t) b];
        banks[(size_t) b].programs = lastStored.programs[(size_t) b];
    }
    // Settled only once the banks are filled, so that the loaded programs are the starting state
    // and not a first step to undo.
    history->settle (banks);
    startTimer (idleCheckMs);
}

Library::~Library()
{
    // Stops the checks while store and history still exist; members are destroyed after this body.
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
    if (replaying)
        return sync (Keys::banks, SettingsStore::lockTimeoutMs);

    // The step is what this process changed since the banks were last settled; it is recorded only
    // when the banks still hold it after the save (a change refused for want of a backup is no step).
    auto step = history->stepSince (banks);
    // Must follow stepSince: sync can merge in other processes' programs or undo the change, and a
    // step taken afterwards would mix those in.
    const auto saved = sync (Keys::banks, SettingsStore::lockTimeoutMs);
    const bool kept = ! step.empty() && BankHistory::holds (step, banks, true);
    if (kept)
        history->record (std::move (step));
    // Without this, the next step would count differences that came from elsewhere as this
    // process's own.
    if (! kept || tookInOutside)
        history->settle (banks);
    return saved;
}

juce::String Library::storeReceived (const mm2::Program& program)
{
    const auto dump = program.toSysEx (-1);
    return storeReceived (dump.data(), (int) dump.size());
}

juce::String Library::storeReceived (const uint8_t* dump, int size)
{
    return storeReceived (
        std::vector<std::vector<uint8_t>> { std::vector<uint8_t> (dump, dump + juce::jmax (0, size)) });
}

juce::String Library::storeReceived (const std::vector<std::vector<uint8_t>>& dumps)
{
    if (! juce::isPositiveAndBelow (receiveBank, numBanks))
        return {};

    auto& bank = banks[(size_t) receiveBank];
    const auto before = bank.programs.size();
    for (const auto& dump : dumps)
    {
        if (! mm2::dump::hasFrame (dump.data(), (int) dump.size()))
            continue; // not a program: it would go out to the synthesizer as broken SysEx
        // A copy, so setting its part byte below leaves the caller's dump alone.
        auto stored = BankProgram::fromDump (dump.data(), (int) dump.size());
        if (stored.size() == 0)
            continue;
        stored.data[6] = 3; // where it was addressed no longer matters once it is in a bank
        bank.programs.push_back (stored);
    }
    if (bank.programs.size() == before)
        return {};
    saveBanks();
    sendChangeMessage();
    return "Program received into " + bank.name;
}

juce::String legalFileName (const juce::String& name)
{
    // A name made only of dots, such as "...", is trimmed to nothing and becomes "Untitled".
    const auto legal = juce::File::createLegalFileName (name).trim().trimCharactersAtStart (".");
    return legal.isNotEmpty() ? legal : juce::String ("Untitled");
}
