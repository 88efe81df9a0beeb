#include "Library.h"

#include "../synth/Dump.h"
#include "../synth/DumpLayout.h"

#include <algorithm>
#include <numeric>

static_assert (sizeof (Library::BankProgram) == 218, "a stored program is its dump, its length and one flag");

namespace
{
bool hasDumpHeader (const unsigned char* d)
{
    return d[0] == 0xF0 && d[1] == 0x00 && d[2] == 0x21 && d[3] == 0x22 && d[4] == 0x4D && d[5] == 0x02 && d[6] >= 1
        && d[6] <= 3;
}

bool isDumpAt (const unsigned char* d, int size)
{
    return hasDumpHeader (d) && d[size - 1] == 0xF7;
}

/** Every byte between the header's first and the end byte is a 7-bit data byte. */
bool holdsOnlyData (const unsigned char* d, int size)
{
    return std::all_of (d + 1, d + size - 1, [] (unsigned char b) { return b < 0x80; });
}

/** Sort keys computed once per program, so a sort of thousands of programs decodes each name once. */
struct SortKey
{
    juce::String name;
    int category;
    size_t index;
};

template <typename Less>
void sortBank (Library::Bank& bank, Less less)
{
    std::vector<SortKey> keys;
    keys.reserve (bank.programs.size());
    for (size_t i = 0; i < bank.programs.size(); ++i)
        keys.push_back ({ bank.programs[i].name(), bank.programs[i].category(), i });

    std::stable_sort (keys.begin(), keys.end(), less);

    std::vector<Library::BankProgram> sorted;
    sorted.reserve (keys.size());
    for (const auto& k : keys)
        sorted.push_back (bank.programs[k.index]);
    bank.programs = std::move (sorted);
}
} // namespace

Library::BankProgram Library::BankProgram::fromDump (const uint8_t* dump, int size)
{
    BankProgram program;
    if (dump == nullptr || (size != dumpSize && size != v2DumpSize))
    {
        program.layoutSize = 0;
        return program;
    }
    std::copy (dump, dump + size, program.data.begin());
    program.layoutSize = (uint8_t) size;
    return program;
}

Library::BankProgram Library::BankProgram::fromProgram (const mm2::Program& program, int firmware)
{
    if (firmware == 2)
    {
        const auto v2 = program.toSysExV2 (-1);
        return fromDump (v2.data(), (int) v2.size());
    }
    const auto v3 = program.toSysEx (-1);
    return fromDump (v3.data(), (int) v3.size());
}

std::vector<uint8_t> Library::BankProgram::dumpFor (int firmware) const
{
    // No fallback to the stored bytes: a 176-byte dump must not reach a firmware-3 synthesizer or file.
    return mm2::dumpInLayout (data.data(), layoutSize, firmware);
}

std::vector<uint8_t> Library::BankProgram::fileBytes (int firmware) const
{
    auto bytes = dumpFor (firmware);
    if (! bytes.empty())
        bytes[6] = 3;
    return bytes;
}

bool Library::BankProgram::toProgram (mm2::Program& out, int& limited) const
{
    auto record = mm2::scratchProgram();
    if (! record.fromSysEx (data.data(), layoutSize, limited))
        return false;
    out = std::move (record);
    return true;
}

juce::String Library::BankProgram::name() const
{
    // One byte a character, like the synthesizer's own display; built in one go since sorting calls
    // this for every program of a bank.
    juce::juce_wchar chars[9] {};
    int length = 0;
    while (length < 8 && data[8 + (size_t) length] != 0)
    {
        chars[length] = (juce::juce_wchar) data[8 + (size_t) length];
        ++length;
    }
    while (length > 0 && juce::CharacterFunctions::isWhitespace (chars[length - 1]))
        chars[--length] = 0;
    return juce::String (juce::CharPointer_UTF32 (chars));
}

void Library::BankProgram::setName (const juce::String& newName)
{
    auto padded = newName;
    while (padded.length() < 8)
        padded << ' ';
    for (int i = 0; i < 8; ++i)
        data[8 + (size_t) i] = (uint8_t) (padded[i] & 0x7F); // a SysEx data byte: low 7 bits, nothing else
}

void Library::BankProgram::setCategory (int category)
{
    data[16] = (uint8_t) juce::jlimit (0, 0x7F, category);
}

int Library::readPrograms (const unsigned char* data, unsigned long size, std::vector<BankProgram>& programs,
                           int* refused)
{
    if (data == nullptr)
        return 0;

    int found = 0, damaged = 0;
    unsigned long p = 0;
    while (p < size)
    {
        const auto left = size - p;
        const auto* at = data + p;
        const bool v3Frame = left >= (unsigned long) dumpSize && isDumpAt (at, dumpSize);
        const bool v2Frame = left >= (unsigned long) v2DumpSize && isDumpAt (at, v2DumpSize);
        // No data byte is 0xF7 or above: a 216-byte frame ending a dump at byte 175 is a firmware-2
        // dump followed by something else, and a frame with such a byte inside is no dump at all.
        const bool v3 = v3Frame && holdsOnlyData (at, dumpSize);
        const bool v2 = ! v3 && v2Frame && holdsOnlyData (at, v2DumpSize);
        if (v3 || v2)
        {
            const int length = v3 ? dumpSize : v2DumpSize;
            programs.push_back (BankProgram::fromDump (at, length));
            ++found;
            p += (unsigned long) length;
            continue;
        }
        // Counted, but passed byte by byte like any stray byte: a real dump may start inside it.
        if (v3Frame || v2Frame)
            ++damaged;
        ++p;
    }
    if (refused != nullptr)
        *refused += damaged;
    return found;
}

juce::String Library::skippedNotice (int skipped, int firmware)
{
    return juce::String (skipped) + (skipped == 1 ? " program" : " programs")
        + " skipped: not convertible to the firmware " + juce::String (firmware == 2 ? 2 : 3) + " layout";
}

juce::MemoryBlock Library::bankData (int bank, int firmware, int* skipped) const
{
    juce::MemoryBlock block;
    if (! juce::isPositiveAndBelow (bank, numBanks))
        return block;

    // One allocation for the usual case of a bank held in the layout asked for.
    const auto wanted = firmware == 2 ? v2DumpSize : dumpSize;
    const auto& programs = banks[(size_t) bank].programs;
    block.ensureSize (programs.size() * (size_t) wanted);
    size_t used = 0;
    const auto put = [&block, &used] (const uint8_t* bytes, size_t count) {
        block.ensureSize (used + count);
        std::copy (bytes, bytes + count, static_cast<uint8_t*> (block.getData()) + used);
        used += count;
    };
    int left = 0;
    for (const auto& program : programs)
    {
        if (program.layoutSize == wanted && mm2::dump::hasFrame (program.bytes(), program.size()))
        {
            put (program.bytes(), (size_t) program.layoutSize);
            continue;
        }
        const auto converted = program.dumpFor (firmware);
        if (converted.empty())
            ++left;
        else
            put (converted.data(), converted.size());
    }
    if (skipped != nullptr)
        *skipped = left;
    block.setSize (used);
    return block;
}

std::vector<std::vector<uint8_t>> Library::bankDumps (int bank, int firmware, int* skipped) const
{
    std::vector<std::vector<uint8_t>> dumps;
    int left = 0;
    if (juce::isPositiveAndBelow (bank, numBanks))
    {
        for (const auto& program : banks[(size_t) bank].programs)
        {
            // A bank goes into the synthesizer's memory, not into a part.
            auto dump = program.fileBytes (firmware);
            if (dump.empty())
                ++left;
            else
                dumps.push_back (std::move (dump));
        }
    }
    if (skipped != nullptr)
        *skipped = left;
    return dumps;
}

void Library::sortByName (int bank)
{
    if (juce::isPositiveAndBelow (bank, numBanks))
        sortBank (banks[(size_t) bank],
                  [] (const SortKey& a, const SortKey& b) { return a.name.compareNatural (b.name) < 0; });
}

void Library::sortByCategory (int bank)
{
    if (juce::isPositiveAndBelow (bank, numBanks))
        sortBank (banks[(size_t) bank], [] (const SortKey& a, const SortKey& b) {
            if (a.category != b.category)
                return a.category < b.category;
            return a.name.compareNatural (b.name) < 0;
        });
}
