#include "Library.h"

#include "SettingsFile.h"

namespace
{
juce::File& redirectedFile()
{
    static juce::File file;
    return file;
}

juce::String bankKey (int bank, const char* suffix)
{
    return "bank" + juce::String (bank) + suffix;
}
} // namespace

Library::Library() : Library (settingsFile()) {}

Library::Library (const juce::File& file) : props (prefs::open (file))
{
    resetClipboards (false);
    loadClipboards (props->getValue ("clipboards"));
    loadBanks();
}

Library::~Library() = default;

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

void Library::loadBanks()
{
    for (int b = 0; b < numBanks; ++b)
    {
        auto& bank = banks[(size_t) b];
        bank.name = props->getValue (bankKey (b, "name"));
        if (bank.name.isEmpty())
            bank.name = "Bank " + juce::String (b + 1);

        auto text = props->getValue (bankKey (b, "v3"));
        if (text.isEmpty())
            text = props->getValue (bankKey (b, "data"));
        const auto bytes = prefs::decodeBase64 (text);
        readPrograms (static_cast<const unsigned char*> (bytes.getData()), bytes.getSize(), bank.programs);
    }
}

void Library::saveBanks()
{
    for (int b = 0; b < numBanks; ++b)
    {
        props->setValue (bankKey (b, "name"), banks[(size_t) b].name);
        props->setValue (bankKey (b, "v3"), bankData (b, 3).toBase64Encoding());
    }
    props->saveIfNeeded();
}

juce::String Library::storeReceived (const mm2::Program& program)
{
    return storeReceived (std::vector<mm2::Program> { program });
}

juce::String Library::storeReceived (const std::vector<mm2::Program>& programs)
{
    if (! juce::isPositiveAndBelow (receiveBank, numBanks) || programs.empty())
        return {};

    auto& bank = banks[(size_t) receiveBank];
    for (const auto& program : programs)
    {
        BankProgram stored;
        stored.data = program.toSysEx (-1);
        bank.programs.push_back (stored);
    }
    saveBanks();
    sendChangeMessage();
    return "Program received into " + bank.name;
}

juce::String legalFileName (const juce::String& name)
{
    const auto legal = juce::File::createLegalFileName (name).trim().trimCharactersAtStart (".");
    return legal.isNotEmpty() ? legal : juce::String ("Untitled");
}
