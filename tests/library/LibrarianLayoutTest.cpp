/*
 * Checks the librarian page's geometry from the outside in, page, find bar, columns, one column's
 * parts and one row's parts, with each expected rectangle worked out from the size of what
 * encloses it.
 */
#include "LibrarianFixture.h"

TEST_F (LibrarianPage, ColumnsAndRowsStandWhereTheLayoutPutsThem)
{
    // One program is enough to give column 0 a row to measure further down.
    fill (0, { "Only" });
    auto& view = viewOf (*editor);
    // Fatal on mismatch, because the sums below take 1256 and 730 as given.
    ASSERT_EQ (view.getBounds(), juce::Rectangle<int> (12, 52, 1256, 730));
    // Two gaps of 8 leave 1240, so w is 413 and one pixel stays unused at the right.
    const auto w = (1256 - 16) / 3;
    // The find bar across the top, the columns below it.
    EXPECT_EQ (view.findBar.getBounds(), juce::Rectangle<int> (0, 0, 1256, LibrarianView::findHeight));
    const auto top = LibrarianView::findHeight + 6;
    const auto h = 730 - top;
    for (int b = 0; b < Library::numBanks; ++b)
        EXPECT_EQ (column (b).getBounds(), juce::Rectangle<int> (b * (w + 8), top, w, h)) << b;

    auto& c = column (0);
    // The 40 is two margins of 12 and four gaps of 4: 373 / 5 gives 74, so receiveButton starts at
    // 324.
    const auto buttonWidth = (w - 40) / 5;
    const std::pair<juce::Component*, juce::Rectangle<int>> columnParts[] = {
        { &c.loadButton, { 12, 30, buttonWidth, 26 } },
        { &c.receiveButton, { 12 + 4 * (buttonWidth + 4), 30, buttonWidth, 26 } },
        { &c.nameEditor, { 62, 64, w - 74, 24 } },
        { &c.sortBox, { 62, 94, w - 74, 24 } },
        { &c.viewport, { 8, 146, w - 16, h - 154 } },
    };
    for (const auto& [part, area] : columnParts)
        EXPECT_EQ (part->getBounds(), area) << part->getName();

    auto* row = c.rowFor (0);
    ASSERT_NE (row, nullptr);
    const auto rw = row->getWidth();
    EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (0, 0, c.viewport.getMaximumVisibleWidth(), 30));
    // The fixed widths and gaps come off first, then 45 percent goes to the category: a row 326
    // wide gives it 90 and the name 106.
    const auto category = (rw - 24 - 3 - 24 - 3 - 34 - 4 - 34) * 45 / 100;
    const std::pair<juce::Component*, juce::Rectangle<int>> rowParts[] = {
        { &row->partBButton, { rw - 24, 2, 24, 26 } },
        { &row->partAButton, { rw - 51, 2, 24, 26 } },
        { &row->syxButton, { rw - 88, 2, 34, 26 } },
        { &row->categoryBox, { rw - 92 - category, 2, category, 26 } },
        { &row->nameEditor, { 34, 2, rw - 96 - category - 34, 26 } },
    };
    for (const auto& [part, area] : rowParts)
        EXPECT_EQ (part->getBounds(), area) << part->getName();

    // A row too narrow for everything gives up the name first, and nothing overlaps the number.
    row->setSize (100, 30);
    // At width 100 the sums above would put syxButton at 12, over the number, and make the
    // category width negative.
    for (auto* part : { (juce::Component*) &row->nameEditor, (juce::Component*) &row->categoryBox,
                        (juce::Component*) &row->syxButton })
        EXPECT_GE (part->getX(), 34);
    EXPECT_EQ (row->nameEditor.getWidth(), 0);
}
