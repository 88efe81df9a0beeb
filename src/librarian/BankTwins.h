#pragma once

#include "../store/Library.h"

#include <array>
#include <cstdint>
#include <vector>

/** Which programs of the three banks share their sound or their name with another. */
namespace librarian
{
struct Twins
{
    using Marks = std::vector<uint8_t>; // one per program of a bank, 1 = marked
    /** Has a twin: another program, in any bank, that holds the same sound. */
    std::array<Marks, Library::numBanks> twin;
    /** A twin that is not the first of its sound in its own bank: what "Select duplicates" selects. */
    std::array<Marks, Library::numBanks> laterCopy;
    /** Shares its name with a program of a different sound. */
    std::array<Marks, Library::numBanks> sameNameOtherSound;
};

/** Finds the twins among every program of the Library. */
Twins findTwins (const Library& library);
} // namespace librarian
