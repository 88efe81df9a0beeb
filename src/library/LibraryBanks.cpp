/*
 * Finds program dumps in raw bytes, keeps each one as a `dumpSize`-byte dump, sorts banks of them
 * and writes a bank out again as one block. The shorter `v2DumpSize` form exists only at the
 * edges: `readPrograms` converts it on the way in and `bankData` converts back when asked for
 * firmware 2. Names and categories are edited inside the dump bytes themselves, so whatever
 * `setName` and `setCategory` store is what `bankData` later writes.
 */
#include "Library.h"

#include <algorithm>
#include <numeric>

static_assert (sizeof (Library::BankProgram) == 217, "a stored program is its dump and one flag");

namespace
{
constexpr int v2DumpSize = 176;

bool hasDumpHeader (const unsigned char* d)
{
    return d[0] == 0xF0 && d[1] == 0x00 && d[2] == 0x21 && d[3] == 0x22 && d[4] == 0x4D && d[5] == 0x02
           && d[6] >= 1 && d[6] <= 3;
}

// The caller must first make sure that `size` bytes are left, because the last byte is read
// without a bounds check. The header is the same for both sizes, so the place of the end byte
// tells them apart.
bool isDumpAt (const unsigned char* d, int size)
{
    return hasDumpHeader (d) && d[size - 1] == 0xF7;
}

/** Sort keys computed once per program, so a sort of thousands of programs decodes each name once. */
struct SortKey
{
    juce::String name;
    int category;
    size_t index;
};

// Sorts small keys and then copies the programs in key order. Names B, A, A give indexes 0, 1, 2,
// which sort to 1, 2, 0; the stable sort keeps the two equal names in their old order. The indexes
// point into the unsorted bank, so it must stay unchanged until the last copy.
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

juce::String Library::BankProgram::name() const
{
    // One byte a character, like the synthesizer's own display; built in one go since sorting calls
    // this for every program of a bank.
    juce::juce_wchar chars[9] {};
    int length = 0;
    while (length < 8 && data[(size_t) (8 + length)] != 0)
    {
        chars[length] = (juce::juce_wchar) data[(size_t) (8 + length)];
        ++length;
    }
    // Stored names are padded, so "Bass" and four spaces shrinks from length 8 to 4. The ninth
    // element stays zero and ends the string even when all eight characters are used.
    while (length > 0 && juce::CharacterFunctions::isWhitespace (chars[length - 1]))
        chars[--length] = 0;
    return juce::String (juce::CharPointer_UTF32 (chars));
}

void Library::BankProgram::setName (const juce::String& newName)
{
    // Shorter names are filled with spaces that `name` trims again, longer ones are cut by the
    // loop below. An empty name becomes eight spaces and reads back as empty.
    auto padded = newName;
    while (padded.length() < 8)
        padded << ' ';
    for (int i = 0; i < 8; ++i)
        data[(size_t) (8 + i)] = (uint8_t) (padded[i] & 0x7F); // a SysEx data byte: low 7 bits, nothing else
}

void Library::BankProgram::setCategory (int category)
{
    // Limited to what a SysEx data byte can hold: 200 is stored as 127, -1 as 0.
    data[16] = (uint8_t) juce::jlimit (0, 0x7F, category);
}

// Appends to `programs` without clearing it and returns how many were added by this call, 0 for
// null or empty input.
int Library::readPrograms (const unsigned char* data, unsigned long size, std::vector<BankProgram>& programs)
{
    if (data == nullptr)
        return 0;

    int found = 0;
    unsigned long p = 0;
    while (p < size)
    {
        const auto left = size - p;
        const auto* at = data + p;
        // The length test has to come first, since `isDumpAt` reads the last byte of the supposed
        // dump.
        if (left >= (unsigned long) dumpSize && isDumpAt (at, dumpSize))
        {
            BankProgram program;
            std::copy (at, at + dumpSize, program.data.begin());
            programs.push_back (program);
            ++found;
            p += (unsigned long) dumpSize;
            continue;
        }
        if (left >= (unsigned long) v2DumpSize && isDumpAt (at, v2DumpSize))
        {
            auto record = mm2::scratchProgram();
            // A record that cannot be read is not counted; the scan then moves on by a single
            // byte.
            if (record.fromSysEx (at, v2DumpSize))
            {
                BankProgram program;
                program.data = record.toSysEx (-1);
                programs.push_back (program);
                ++found;
                p += (unsigned long) v2DumpSize;
                continue;
            }
        }
        // Stepping byte by byte finds dumps between other data: after 10 stray bytes a 216-byte
        // dump is taken at 10 and the scan goes on at 226.
        ++p;
    }
    return found;
}

juce::MemoryBlock Library::bankData (int bank, int firmware) const
{
    juce::MemoryBlock block;
    if (! juce::isPositiveAndBelow (bank, numBanks))
        return block;

    const auto& programs = banks[(size_t) bank].programs;
    // Stored dumps need no conversion for other firmware, so the block is sized once and filled by
    // plain copies: 128 programs take 27648 bytes.
    if (firmware != 2)
    {
        block.setSize (programs.size() * (size_t) dumpSize);
        auto* out = static_cast<uint8_t*> (block.getData());
        for (const auto& program : programs)
            out = std::copy (program.data.begin(), program.data.end(), out);
        return block;
    }

    for (const auto& program : programs)
    {
        auto record = mm2::scratchProgram();
        if (record.fromSysEx (program.data.data(), dumpSize))
        {
            const auto v2 = record.toSysExV2 (-1);
            block.append (v2.data(), v2.size());
        }
        else
        {
            // Better the original bytes than a silently dropped program.
            block.append (program.data.data(), program.data.size());
        }
    }
    return block;
}

// Natural comparison orders digits by their value, so "Pad 2" comes before "Pad 10".
void Library::sortByName (int bank)
{
    if (juce::isPositiveAndBelow (bank, numBanks))
        sortBank (banks[(size_t) bank], [] (const SortKey& a, const SortKey& b)
                  { return a.name.compareNatural (b.name) < 0; });
}

void Library::sortByCategory (int bank)
{
    if (juce::isPositiveAndBelow (bank, numBanks))
        sortBank (banks[(size_t) bank], [] (const SortKey& a, const SortKey& b)
                  {
                      if (a.category != b.category)
                          return a.category < b.category;
                      return a.name.compareNatural (b.name) < 0;
                  });
}
