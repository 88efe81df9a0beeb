#pragma once

#include <vector>

namespace mm2
{
/** A named group of catalogue keys that can be stored in a clipboard and copied between programs. Every
    group of a section has the same length; groups correspond position by position (oscillator 1, 2, 3). */
struct ClipSection
{
    const char* id;
    const char* title;
    std::vector<std::vector<const char*>> groups;
};

/** The 14 clipboard sections in their fixed order. */
const std::vector<ClipSection>& clipSections();

/** The section with an id, or null. */
const ClipSection* findClipSection (const char* id);
} // namespace mm2
