#include "RandomPrograms.h"
#include "synth/Randomizer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace mm2;

namespace
{
std::set<std::string> keysOf (const LockSection& s)
{
    std::set<std::string> keys;
    for (int row : s.rows)
        keys.insert (params()[(size_t) row].key);
    return keys;
}

const LockSection& section (const char* id)
{
    return lockSections()[(size_t) lockSectionIndex (id)];
}
} // namespace

TEST (SectionLocks, SectionsFollowTheEditorPageAndCoverEveryRowRandChanges)
{
    // Section, title on the editor page, rows shown in it (Effects shows Delay and Reverb inside it).
    const struct
    {
        const char* id;
        const char* title;
        size_t rows;
    } expected[] = {
        { "osc", "Oscillator", 15 },      { "voice", "Voice", 8 },   { "matrices", "Modulation Matrix", 36 },
        { "filter", "Filter & Mix", 14 }, { "fx", "Effects", 10 },   { "delay", "Delay", 4 },
        { "reverb", "Reverb", 3 },        { "env", "Envelope", 15 }, { "lfo", "LFO", 9 },
        { "ops", "Operators", 24 },
    };
    ASSERT_EQ (lockSections().size(), std::size (expected));
    for (size_t s = 0; s < std::size (expected); ++s)
    {
        EXPECT_STREQ (lockSections()[s].id, expected[s].id);
        EXPECT_STREQ (lockSections()[s].title, expected[s].title);
        EXPECT_EQ (lockSections()[s].rows.size(), expected[s].rows) << expected[s].id; // every key is a row
        EXPECT_EQ (lockSectionIndex (expected[s].id), (int) s);
    }

    // Apart from the sections inside Effects, no row belongs to two sections.
    std::multiset<int> owners;
    for (const auto& s : lockSections())
        if (std::string (s.id) != "delay" && std::string (s.id) != "reverb")
            owners.insert (s.rows.begin(), s.rows.end());
    for (int row : owners)
        EXPECT_EQ (owners.count (row), 1u) << params()[(size_t) row].key;
    const auto fx = keysOf (section ("fx"));
    for (const char* inner : { "delay", "reverb" })
        for (const auto& key : keysOf (section (inner)))
            EXPECT_EQ (fx.count (key), 1u) << key;

    // Whatever Rand changes can be locked: a row outside every section would slip through the locks.
    juce::Random random (5);
    std::set<int> changed;
    for (int run = 0; run < 500; ++run)
    {
        const auto base = anyProgram (random);
        const auto result = randomize (base, 1.0f, random);
        for (int i = 0; i < numParams; ++i)
            if (result.values[(size_t) i] != base.values[(size_t) i])
                changed.insert (i);
    }
    EXPECT_GT (changed.size(), 100u);
    for (int row : changed)
        EXPECT_EQ (owners.count (row), 1u) << params()[(size_t) row].key << " changes but has no lock";
}

TEST (SectionLocks, LockedRowsAreTheRowsOfEveryLockedSection)
{
    SectionLocks locks;
    EXPECT_TRUE (locks.none());
    EXPECT_FALSE (locks.lockedRows().any());

    locks.setLocked ("delay", true);
    EXPECT_TRUE (locks.lockedRows().test ((size_t) indexOf ("xdf")));
    EXPECT_FALSE (locks.lockedRows().test ((size_t) indexOf ("psp"))); // Effects' own rows stay free
    EXPECT_FALSE (locks.lockedRows().test ((size_t) indexOf ("xrl")));

    locks.setLocked ("fx", true);
    locks.setLocked ("delay", false);
    EXPECT_TRUE (locks.lockedRows().test ((size_t) indexOf ("xdf"))); // still inside Effects
    EXPECT_TRUE (locks.lockedRows().test ((size_t) indexOf ("xrl")));
    EXPECT_EQ (locks.lockedRows().count(), 10u);

    // Bad section numbers and ids are ignored, not stored.
    locks.setLocked (-1, true);
    locks.setLocked (numLockSections, true);
    locks.setLocked ("program", true);
    EXPECT_EQ (locks.toString(), "fx");
    EXPECT_FALSE (locks.isLocked (numLockSections));
    EXPECT_FALSE (locks.isLocked ("nonsense"));
    EXPECT_FALSE (locks.isLocked (static_cast<const char*> (nullptr)));
}

TEST (SectionLocks, TextOfTheSavedStateRoundTripsAndToleratesDamage)
{
    // Every combination of the ten locks survives the text form.
    for (uint32_t bits = 0; bits < (1u << numLockSections); ++bits)
    {
        SectionLocks locks;
        for (int s = 0; s < numLockSections; ++s)
            locks.setLocked (s, (bits & (1u << s)) != 0);
        ASSERT_EQ (SectionLocks::fromString (locks.toString()), locks) << locks.toString();
    }

    // What an older state (no attribute, read as ""), a hand-edited or a damaged state holds.
    const struct
    {
        const char* text;
        const char* read;
    } cases[] = {
        { "", "" },
        { "osc", "osc" },
        { "env,osc", "osc,env" }, // written in editor order
        { " osc , lfo ", "osc,lfo" }, // blanks
        { ",,osc,,", "osc" }, // empty items
        { "osc,osc", "osc" }, // repeated
        { "bogus,filter,Program", "filter" }, // unknown ids
        { "OSC", "" }, // ids are exact
        { "osc;env", "" }, // not our separator
        { "\xff\xfe,ops", "ops" }, // bytes that are no text
    };
    for (const auto& c : cases)
        EXPECT_EQ (SectionLocks::fromString (c.text).toString(), c.read) << c.text;
}
