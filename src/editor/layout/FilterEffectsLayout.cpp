/*
 * Builds the Filter & Mix section and the Effects section of the edit page, the latter with Delay
 * and Reverb sections nested in it. Each section is created before its controls, because it is
 * passed on as their parent. Positions come from the tables and are page coordinates at every
 * level.
 */
#include "../../ui/Section.h"
#include "EditorBuild.h"

namespace ui::layout
{
namespace
{
// The filter controls are split into two tables so that the mode radios are created between them.
const Control filterBeforeMode[] = {
    { Kind::knob, "cut", 24, 282, 124, 140, 0, nullptr },
    { Kind::knob, "res", 52, 414, 66, 70, 0, nullptr },
    { Kind::select, "fty", 160, 284, 180, 26, 0, nullptr },
};

// Continues the row of the "fty" select, which ends at 160 + 180 = 340, after a gap of 12.
const juce::Rectangle<int> filterModeArea { 352, 284, 250, 26 };

const Control filterAfterMode[] = {
    { Kind::knob, "fen", 160, 316, 74, 78, 0, nullptr },  { Kind::knob, "fes", 248, 316, 74, 78, 0, nullptr },
    { Kind::knob, "fkb", 336, 316, 74, 78, 0, nullptr },  { Kind::knob, "ffm", 424, 316, 74, 78, 0, nullptr },
    { Kind::label, "Mix", 160, 396, 80, 14, 0, nullptr }, { Kind::knob, "nze", 160, 408, 74, 76, 0, nullptr },
    { Kind::knob, "drv", 248, 408, 74, 76, 0, nullptr },  { Kind::knob, "xeq", 336, 408, 74, 76, 0, nullptr },
    { Kind::knob, "vcs", 424, 408, 74, 76, 0, nullptr },  { Kind::knob, "mix", 512, 408, 74, 76, 0, nullptr },
};

const Control effectsControls[] = {
    { Kind::label, "Pan", 640, 280, 100, 14, 0, nullptr }, { Kind::select, "psm", 640, 296, 108, 26, 0, nullptr },
    { Kind::knob, "psp", 752, 276, 58, 70, 0, nullptr },   { Kind::label, "Chorus", 816, 280, 100, 14, 0, nullptr },
    { Kind::select, "xch", 816, 296, 96, 26, 0, nullptr },
};

const Control delayControls[] = {
    { Kind::select, "xdm", 642, 376, 126, 24, 0, nullptr },
    { Kind::knob, "xdt", 642, 406, 42, 70, 0, nullptr },
    { Kind::knob, "xdf", 686, 406, 42, 70, 0, nullptr },
    { Kind::knob, "xdl", 730, 406, 42, 70, 0, nullptr },
};

const Control reverbControls[] = {
    { Kind::knob, "xrt", 786, 392, 42, 76, 0, nullptr },
    { Kind::knob, "xrm", 830, 392, 42, 76, 0, nullptr },
    { Kind::knob, "xrl", 874, 392, 42, 76, 0, nullptr },
};
} // namespace

void buildFilterSection (KorvidEditor& e)
{
    auto& s = e.section (e.editPage, { 16, 246, 600, 240 }, "Filter & Mix", true, "filter", false);
    placeControls (e, s, filterBeforeMode);
    // fch and fcv share one place: the firmware decides which of the two shows.
    e.fw3Only.push_back (&e.knob<Radio> (s, filterModeArea, "fch"));
    // Both radios are always created and bound; the two lists tell them apart by firmware.
    e.fw2Only.push_back (&e.knob<Radio> (s, filterModeArea, "fcv"));
    placeControls (e, s, filterAfterMode);
}

void buildEffectsSections (KorvidEditor& e)
{
    auto& fx = e.section (e.editPage, { 628, 246, 294, 240 }, "Effects", true, "fx", false);
    placeControls (e, fx, effectsControls);
    // The parent is fx, yet the rectangle is not relative to it: 636, 350 lies inside the Effects
    // area, which runs from 628, 246 to 922, 486. Moving Effects therefore means moving these
    // rectangles and their tables as well.
    auto& delay = e.section (fx, { 636, 350, 138, 130 }, "Delay", false, "delay", false);
    placeControls (e, delay, delayControls);
    auto& reverb = e.section (fx, { 780, 350, 136, 130 }, "Reverb", false, "reverb", false);
    placeControls (e, reverb, reverbControls);
}
} // namespace ui::layout
