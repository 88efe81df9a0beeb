#include "Library.h"

#include "SettingsFile.h"

#include <algorithm>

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

/** Every program's dump as it is held, firmware-2 ones included: the reader takes any mixture of the
    two layouts, so the stored value stays readable while no program is converted on its way to disk. */
juce::MemoryBlock storedBytes (const Library::Bank& bank)
{
    size_t total = 0;
    for (const auto& program : bank.programs)
        total += (size_t) program.size();
    juce::MemoryBlock block (total);
    auto* out = static_cast<uint8_t*> (block.getData());
    for (const auto& program : bank.programs)
        out = std::copy (program.bytes(), program.bytes() + program.size(), out);
    return block;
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
        props->setValue (bankKey (b, "v3"), storedBytes (banks[(size_t) b]).toBase64Encoding());
    }
    props->saveIfNeeded();
}

juce::String Library::storeReceived (const mm2::Program& program)
{
    const auto dump = program.toSysEx (-1);
    return storeReceived (dump.data(), (int) dump.size());
}

juce::String Library::storeReceived (const uint8_t* dump, int size)
{
    return storeReceived (std::vector<std::vector<uint8_t>> { std::vector<uint8_t> (dump, dump + juce::jmax (0, size)) });
}

juce::String Library::storeReceived (const std::vector<std::vector<uint8_t>>& dumps)
{
    if (! juce::isPositiveAndBelow (receiveBank, numBanks))
        return {};

    auto& bank = banks[(size_t) receiveBank];
    const auto before = bank.programs.size();
    for (const auto& dump : dumps)
    {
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
    const auto legal = juce::File::createLegalFileName (name).trim().trimCharactersAtStart (".");
    return legal.isNotEmpty() ? legal : juce::String ("Untitled");
}
