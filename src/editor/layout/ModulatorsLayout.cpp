/*
 * Builds three tabbed sections that sit side by side: envelope, LFO and operators. Each builder
 * creates its section through the editor's tabbedSection, then fills the pages it gets back from
 * constant tables of controls. Envelope and LFO use one table for all their pages and pass a page
 * number, while each operator page has a table of its own. Table bounds share the coordinates of
 * the section rectangles and are not offsets from them.
 */
#include "../../ui/Palette.h"
#include "../../ui/Section.h"
#include "../../ui/TabButton.h"
#include "EditorBuild.h"

namespace ui::layout
{
namespace
{
// The # in an id gives way to the page number passed to placeControls, so e#a becomes e2a on the
// second page. The results must match the ids listed in buildEnvelopeSection.
const Control envelopePage[] = {
    { Kind::knob, "e#a", 28, 536, 90, 110, 0, nullptr },  { Kind::knob, "e#d", 124, 536, 90, 110, 0, nullptr },
    { Kind::knob, "e#s", 220, 536, 90, 110, 0, nullptr }, { Kind::knob, "e#r", 316, 536, 90, 110, 0, nullptr },
    { Kind::check, "e#x", 36, 650, 240, 24, 0, nullptr },
};

const Control lfoPage[] = {
    { Kind::select, "l#w", 450, 548, 236, 28, 0, nullptr },
    { Kind::radio, "l#m", 450, 594, 236, 30, 0, nullptr },
    { Kind::knob, "l#s", 704, 534, 126, 144, 0, nullptr },
};

const Control stepPage[] = {
    { Kind::select, "asd", 870, 540, 184, 26, 40, "Update" },
    { Kind::select, "asg", 1066, 540, 184, 26, 40, "Polarity" },
};
// Starts 8 pixels below the two selects, which end at 540 + 26 = 566, and ends at 674, inside the
// section's bottom edge at 682.
const juce::Rectangle<int> stepGridArea { 866, 574, 388, 100 };

const Control lagPage[] = {
    { Kind::label, "Source", 870, 542, 120, 14, 0, nullptr },
    { Kind::select, "g1s", 870, 560, 240, 28, 0, nullptr },
    { Kind::knob, "g1a", 1130, 534, 120, 140, 0, nullptr },
};

const Control mult1Page[] = {
    { Kind::select, "t1a", 870, 552, 380, 28, 28, "Source A" },
    { Kind::select, "t1b", 870, 592, 380, 28, 28, "Source B" },
};

const Control mult2Page[] = {
    { Kind::select, "t2a", 870, 552, 380, 28, 28, "Source A" },
    { Kind::select, "t2b", 870, 592, 380, 28, 28, "Source B" },
};

// These values index the pages vector, so their order must follow the tab titles in
// buildOperatorsSection: step is 3 and picks the fourth page.
enum OperatorPage
{
    lag,
    mult1,
    mult2,
    step
};
} // namespace

void buildEnvelopeSection (KorvidEditor& e)
{
    const auto pages = e.tabbedSection (
        { 16, 502, 408, 180 }, "Envelope", "env", { "1", "2", "3" }, { 12, 14, 16 },
        { { "e1a", "e1d", "e1s", "e1r" }, { "e2a", "e2d", "e2s", "e2r" }, { "e3a", "e3d", "e3s", "e3r" } });
    for (size_t i = 0; i < pages.size(); ++i)
        placeControls (e, *pages[i], envelopePage, (int) i + 1);
}

void buildLfoSection (KorvidEditor& e)
{
    const auto pages = e.tabbedSection ({ 436, 502, 408, 180 }, "LFO", "lfo", { "1", "2", "3" }, { 18, 24, 30 },
                                        { { "l1s" }, { "l2s" }, { "l3s" } });
    for (size_t i = 0; i < pages.size(); ++i)
        placeControls (e, *pages[i], lfoPage, (int) i + 1);
}

void buildOperatorsSection (KorvidEditor& e)
{
    const auto pages = e.tabbedSection ({ 856, 502, 408, 180 }, "Operators", "ops",
                                        { "LAG", "MULT 1", "MULT 2", "STEP" }, { 41, 42, 43, 36 }, { {}, {}, {}, {} });

    placeControls (e, *pages[step], stepPage);
    auto grid = std::make_unique<StepGrid> (e.rows, "s", juce::StringArray { "Low", "Middle", "High", "Random" },
                                            Palette::blockArp);
    e.place (*pages[step], *grid, stepGridArea);
    // The raw pointer is taken before the move below empties grid; the entry in owned then keeps
    // the widget alive for boundWidgets.
    e.boundWidgets.push_back (grid.get());
    e.owned.push_back (std::move (grid));

    placeControls (e, *pages[lag], lagPage);
    placeControls (e, *pages[mult1], mult1Page);
    placeControls (e, *pages[mult2], mult2Page);

    // Counting from the end relies on this section's four tabs being the last ones added. With 10
    // buttons, index 9 is STEP and index 6 is LAG, so building another tabbed section before these
    // lines would pick the wrong tabs.
    const auto count = e.tabButtons.size();
    e.stepTab = e.tabButtons[count - 1];
    e.firstOpsTab = e.tabButtons[count - 4];
    e.fw3Only.push_back (e.stepTab);
}
} // namespace ui::layout
