/*
 * Builds the Arpeggiator, Knobs and Keyboard sections on the advanced panel. Each builder makes
 * its section first, then fills it from a table of controls, and adds by hand what a table row
 * cannot express. Parts meant for firmware 3 are also entered in the editor's fw3Only list.
 */
#include "../../ui/Palette.h"
#include "../../ui/Section.h"
#include "EditorBuild.h"

namespace ui::layout
{
namespace
{
const Control arpeggiatorControls[] = {
    { Kind::check, "aen", 30, 788, 96, 24, 0, nullptr },     { Kind::check, "ala", 30, 820, 96, 24, 0, nullptr },
    { Kind::select, "ast", 126, 786, 180, 28, 32, nullptr }, { Kind::select, "asp", 126, 820, 180, 28, 32, nullptr },
    { Kind::knob, "agl", 40, 862, 70, 80, 0, nullptr },      { Kind::knob, "aos", 130, 862, 70, 80, 0, nullptr },
    { Kind::knob, "ale", 220, 862, 70, 80, 0, nullptr },
};
// Page coordinates, like the tables: the area ends at 782 + 242 = 1024, inside the section's
// bottom edge at 1036.
const juce::Rectangle<int> patternArea { 340, 782, 908, 242 };

const Control knobsControls[] = {
    { Kind::select, "knf", 30, 1088, 270, 26, 40, nullptr },  { Kind::select, "knq", 310, 1088, 270, 26, 40, nullptr },
    { Kind::select, "knm", 590, 1088, 270, 26, 40, nullptr }, { Kind::select, "en1", 870, 1088, 270, 26, 40, nullptr },
    { Kind::select, "en2", 30, 1118, 270, 26, 40, nullptr },  { Kind::select, "en3", 310, 1118, 270, 26, 40, nullptr },
    { Kind::select, "en4", 590, 1118, 270, 26, 40, nullptr },
};
const juce::Rectangle<int> morphArea { 1170, 1078, 80, 70 };

const Control keyboardControls[] = {
    { Kind::check, "kmi", 30, 1208, 120, 24, 0, nullptr },    { Kind::check, "kce", 30, 1240, 150, 24, 0, nullptr },
    { Kind::select, "kky", 190, 1208, 150, 26, 40, nullptr }, { Kind::select, "ksc", 190, 1240, 230, 26, 30, nullptr },
    { Kind::knob, "kot", 430, 1202, 70, 80, 0, nullptr },
};
// The seventh column starts at 520 + 104 * 6 = 1144 and ends at 1242, inside the section's right
// edge at 1264. Another degree would not fit.
constexpr int chordDegrees = 7;
} // namespace

void buildArpeggiatorSection (KorvidEditor& e)
{
    auto& s = e.section (e.advancedPanel, { 16, 746, 1248, 290 }, "Arpeggiator", true, "arp", false);
    placeControls (e, s, arpeggiatorControls);
    auto grid =
        std::make_unique<StepGrid> (e.rows, "a",
                                    juce::StringArray { "Arp note", "Rest", "Tie", "Lowest", "Note 1", "Note 2",
                                                        "Note 3", "Note 4", "Note 5", "Note 6", "Highest", "Chord" },
                                    Palette::blockArp);
    e.place (s, *grid, patternArea);
    // The raw pointer has to be taken before the next line moves the grid into owned, which
    // empties the unique_ptr.
    e.boundWidgets.push_back (grid.get());
    e.owned.push_back (std::move (grid));
}

void buildKnobsSection (KorvidEditor& e)
{
    auto& s = e.section (e.advancedPanel, { 16, 1052, 1248, 100 }, "Knobs", true, "knobs", false);
    placeControls (e, s, knobsControls);
    e.fw3Only.push_back (&e.knob<Knob> (s, morphArea, "mrp"));
}

void buildKeyboardSection (KorvidEditor& e)
{
    auto& s = e.section (e.advancedPanel, { 16, 1168, 1248, 120 }, "Keyboard", true, "keyboard", false);
    // The section itself is listed, so its controls need no entries of their own.
    e.fw3Only.push_back (&s);
    placeControls (e, s, keyboardControls);
    for (int n = 1; n <= chordDegrees; ++n)
    {
        const auto x = 520 + 104 * (n - 1);
        e.label (s, { x, 1208, 100, 14 }, "Degree " + juce::String (n));
        // Keys run from "c1" to "c7". The string behind the pointer is a temporary that lives
        // until this call ends.
        e.knob<Select> (s, { x, 1226, 98, 26 }, ("c" + juce::String (n)).toRawUTF8(), 0);
    }
}
} // namespace ui::layout
