#pragma once

#include "store/Library.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

/** A fresh folder per test holding the settings file the Library under test uses. Tests run side by side in
    separate processes, so the name is unique rather than merely unused at the moment it is chosen. */
class LibraryFolder : public ::testing::Test
{
protected:
    LibraryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("korvid-library-test-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~LibraryFolder() override { folder.deleteRecursively(); }

    juce::File settings() const { return folder.getChildFile ("Korvid.settings"); }

    /** Writes raw values into the settings file, as an earlier run or version would have left them. */
    void writeSettings (const juce::StringPairArray& values) const
    {
        juce::PropertiesFile file (settings(), Library::settingsOptions());
        for (const auto& key : values.getAllKeys())
            file.setValue (key, values[key]);
        ASSERT_TRUE (file.save());
    }

    juce::String storedValue (const juce::String& key) const
    {
        juce::PropertiesFile file (settings(), Library::settingsOptions());
        return file.getValue (key);
    }

    juce::File folder;
};

/** A program dump (firmware 3 unless asked otherwise) of a named program of a category. */
inline std::vector<uint8_t> dumpOf (const juce::String& name, int category = 0, int firmware = 3, int part = -1)
{
    auto p = mm2::scratchProgram();
    p.name = name;
    p.set ("cat", category);
    if (firmware == 2)
        return p.toSysExV2 (part);
    const auto d = p.toSysEx (part);
    return { d.begin(), d.end() };
}

inline void append (std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert (to.end(), bytes.begin(), bytes.end());
}

inline std::vector<juce::String> namesOf (const Library::Bank& bank)
{
    std::vector<juce::String> names;
    for (const auto& p : bank.programs)
        names.push_back (p.name());
    return names;
}

inline std::vector<Library::BankProgram> programsNamed (std::initializer_list<const char*> names, int category = 0)
{
    std::vector<Library::BankProgram> programs;
    for (const auto* n : names)
    {
        const auto d = dumpOf (n, category);
        Library::readPrograms (d.data(), d.size(), programs);
    }
    return programs;
}

/** Counts the change messages a broadcaster delivers. */
struct ChangeCounter final : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    /** Delivers what is pending (as the message loop would), then gives the count. */
    int delivered()
    {
        broadcaster.dispatchPendingMessages();
        return count;
    }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

/** While it lives, this process cannot write where only root may, even when the tests run as root: it runs
    as the unprivileged user "nobody" (65534). A folder handed over becomes that user's first, with
    everything in it, so that the test's own files there stay writable. */
struct WithoutRoot
{
    explicit WithoutRoot (const juce::File& handOver = {})
    {
        if (geteuid() != 0)
            return;
        if (handOver != juce::File())
        {
            auto owned = handOver.findChildFiles (juce::File::findFilesAndDirectories, true);
            owned.add (handOver);
            for (const auto& f : owned)
                EXPECT_EQ (chown (f.getFullPathName().toRawUTF8(), nobody, nobody), 0) << f.getFullPathName();
        }
        dropped = seteuid (nobody) == 0;
    }
    ~WithoutRoot()
    {
        if (dropped)
        {
            const auto restored = seteuid (0);
            EXPECT_EQ (restored, 0);
        }
    }
    static constexpr uid_t nobody = 65534;
    bool dropped = false;
};
