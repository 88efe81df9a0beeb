#include "editor/GuiHelpers.h"
#include "modview/RoutesView.h"
#include "support/FakeRows.h"

#include <gtest/gtest.h>

// The routes list on plain rows, without a processor: what it shows and edits is the part the rows say is
// shown, each edit one step of that part.

namespace
{
void route (FakeRows& rows, int part, int slot, int source, int dest, int amount)
{
    const auto& s = mmod::slotParams()[(size_t) slot];
    rows.values[(size_t) part][(size_t) s.source] = source;
    rows.values[(size_t) part][(size_t) s.dest] = dest;
    rows.values[(size_t) part][(size_t) s.amount] = amount + mmod::rawAmountZero;
}
} // namespace

TEST (RoutesOnFakeRows, TheListFollowsThePartShownAndEachEditIsOneStepOfThatPart)
{
    FakeRows rows;
    for (auto& part : rows.values) // the initial program has a route of its own
        for (const auto& slot : mmod::slotParams())
            part[(size_t) slot.source] = 0;
    route (rows, 0, 0, 12, 13, 40);
    route (rows, 1, 3, 14, 2, -20);
    route (rows, 1, 5, 18, 14, 99);
    mmod::RoutesView view (rows);
    view.setSize (300, 400);
    view.refresh();
    EXPECT_EQ (view.header(), "1 / 12 routes");
    ASSERT_EQ (view.shownRoutes.size(), 1u);
    EXPECT_EQ (view.shownRoutes[0].amount, 40);

    rows.shownPart = 1;
    EXPECT_TRUE (view.isStale());
    view.refresh();
    EXPECT_EQ (view.header(), "2 / 12 routes");
    EXPECT_EQ (view.rows.size(), 2u);
    rows.generation = 2;
    view.refresh();
    EXPECT_EQ (view.header(), "2 / 10 routes") << "firmware 2 has ten slots";

    const auto part0 = rows.values[0];
    view.addRoute (12, 13);
    view.removeLater (3);
    gui::pump (0);
    EXPECT_EQ (rows.titles, juce::StringArray ({ "Add route", "Remove route" }));
    EXPECT_EQ (rows.open, (std::array<int, 2> { 0, 0 })) << "every step closed";
    EXPECT_EQ (rows.values[0], part0) << "the part not shown is left alone";
    const auto after = mmod::routes (rows, 1);
    ASSERT_EQ (after.size(), 2u);
    EXPECT_EQ (after[0].slot, 0) << "the first free slot";
    EXPECT_EQ (after[0].source, 12);
    EXPECT_EQ (after[1].slot, 5);
    EXPECT_EQ (rows.values[1][(size_t) mmod::slotParams()[3].dest], 2) << "a removal clears only the source";
}
