/*
 * Tests the about card alone and inside the editor. The first tests call the overlay's mouse
 * methods directly and check its geometry, its callbacks and how often it repaints. The last one
 * clicks through a real editor window, where closing really removes the overlay. Tests that need a
 * window are skipped without a display.
 */
#include "OverlayTestSupport.h"

#include "editor/AboutOverlay.h"
#include "ui/Palette.h"

namespace
{
/** An about card that records what it would open and whether it asked to close. */
struct Card
{
    int closes = 0;
    juce::StringArray opened;
    // Declared last, so it is destroyed first and its callbacks cannot outlive the counter and
    // list they write to.
    AboutOverlay overlay { [this] { ++closes; }, "9.9.9" };
    Card (int w, int h)
    {
        overlay.setSize (w, h);
        overlay.openLink = [this] (const juce::URL& url) { opened.add (url.toString (false)); };
    }
};
} // namespace

TEST (AboutCard, CentredWithoutRoundingEvenInSmallWindows)
{
    struct Case
    {
        int w, h;
        float x0, y0;
    };
    // The card is 520 by 284 and its corner is half the space left over: (1280 - 520) / 2 = 380
    // and (794 - 284) / 2 = 255. An odd size keeps its half pixel, and a window smaller than the
    // card gives a negative corner: (400 - 520) / 2 = -60. Halves are exact in a float, so plain
    // equality works.
    const Case cases[] = { { 1280, 794, 380.0f, 255.0f }, { 1281, 795, 380.5f, 255.5f }, { 400, 200, -60.0f, -42.0f } };
    for (const auto& c : cases)
    {
        Card card (c.w, c.h);
        EXPECT_EQ (card.overlay.cardBounds(), juce::Rectangle<float> (c.x0, c.y0, 520.0f, 284.0f)) << c.w << "x" << c.h;
        // The link is centred across the card too: (520 - 180) / 2 = 170.
        EXPECT_EQ (card.overlay.linkArea(), juce::Rectangle<float> (c.x0 + 170.0f, c.y0 + 172.0f, 180.0f, 26.0f));
    }
}

TEST (AboutCard, LinkOpensThePageAndAnyOtherClickCloses)
{
    Card card (1280, 794);
    const auto link = card.overlay.linkArea();
    struct Case
    {
        const char* where;
        juce::Point<float> at;
        bool onLink;
    };
    // The link holds its left and top edges but not its right and bottom ones, hence the step of
    // 0.01 back from the corner. The title point lies on the card, which starts at y 255, but
    // above the link, which starts at 427.
    const Case cases[] = {
        { "left edge", link.getTopLeft(), true },
        { "inside the bottom right", link.getBottomRight() - juce::Point<float> (0.01f, 0.01f), true },
        { "right edge", { link.getRight(), link.getCentreY() }, false },
        { "one pixel right", { link.getRight() + 1.0f, link.getCentreY() }, false },
        { "bottom edge", { link.getCentreX(), link.getBottom() }, false },
        { "card title", { 640.0f, 300.0f }, false },
        { "dimmed background", { 5.0f, 5.0f }, false },
    };
    for (const auto& c : cases)
    {
        // One card serves all cases, since its close callback only counts; each case therefore
        // checks the difference it made.
        const auto closesBefore = card.closes;
        const auto opensBefore = card.opened.size();
        card.overlay.mouseDown (gui::mouseAt (card.overlay, c.at.x, c.at.y));
        EXPECT_EQ (card.opened.size() - opensBefore, c.onLink ? 1 : 0) << c.where;
        EXPECT_EQ (card.closes - closesBefore, c.onLink ? 0 : 1) << c.where;
    }
    EXPECT_EQ (card.opened[0], AboutOverlay::makerPage().toString (false));
    EXPECT_TRUE (card.opened[0].startsWith ("https://"));
}

TEST (AboutCard, HoverChangesTheLinkColourAndRepaintsOnlyOnChange)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    gui::PaintCounter parent; // a repaint of the card repaints its parent too
    parent.setBounds (0, 0, 1280, 794);
    Card card (1280, 794);
    parent.addAndMakeVisible (card.overlay);
    parent.addToDesktop (0);
    parent.setVisible (true);
    ASSERT_TRUE (gui::settleFirstExposure (parent));
    // Drops the paints from showing the window, so that they are not counted later.
    parent.flush();

    const auto link = card.overlay.linkArea();
    // Renders the card and counts the pixels in the link's area that come near each of the two
    // colours. Counts suit text, whose smoothed edges blend with the background.
    const auto linkColourAt = [&] {
        const auto image = gui::render (card.overlay);
        int led = 0, text = 0;
        for (int y = (int) link.getY(); y < (int) link.getBottom(); ++y)
            for (int x = (int) link.getX(); x < (int) link.getRight(); ++x)
            {
                const auto px = image.getPixelAt (x, y);
                led += gui::near (px, ui::Palette::led, 2) ? 1 : 0;
                text += gui::near (px, ui::Palette::text, 2) ? 1 : 0;
            }
        return std::make_pair (led, text);
    };
    const auto [ledBefore, textBefore] = linkColourAt();
    // Makes sure the link was really drawn; with only a few pixels the comparison with a quarter
    // below would prove little.
    EXPECT_GT (ledBefore, 30);

    // Returns the number of paints this one movement caused.
    const auto move = [&] (float x, float y) {
        card.overlay.mouseMove (gui::mouseAt (card.overlay, x, y, {}));
        return parent.flush();
    };
    // Has steps that stay outside, stay inside and cross the border each way; the right edge
    // counts as outside. The path ends on the link, so the render after it shows the hovered
    // colour.
    const std::pair<juce::Point<float>, bool> path[] = {
        { { 10.0f, 10.0f }, false },
        { { 20.0f, 10.0f }, false },
        { link.getCentre(), true },
        { link.getCentre() + juce::Point<float> (3.0f, 0.0f), true },
        { { link.getRight(), link.getCentreY() }, false },
        { link.getTopLeft(), true },
    };
    parent.flush(); // the card's first paint is not a hover repaint
    bool hover = false;
    for (const auto& [at, inside] : path)
    {
        const auto paints = move (at.x, at.y);
        EXPECT_EQ (card.overlay.linkHover, inside) << at.toString();
        // A paint is due only when the pointer crosses the border: going from the centre to 3
        // pixels beside it must cause none.
        EXPECT_EQ (paints > 0, inside != hover) << "painted " << paints << " times at " << at.toString();
        EXPECT_EQ (card.overlay.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor), inside);
        hover = inside;
    }
    const auto [ledHover, textHover] = linkColourAt();
    // If 100 pixels had the led colour before, at most 24 may keep it.
    EXPECT_LT (ledHover, ledBefore / 4) << "the link leaves the led colour while hovered";
    EXPECT_GT (textHover, textBefore);
    parent.removeFromDesktop();
}

class AboutInEditor : public OverlayFixture
{};

TEST_F (AboutInEditor, SubtitleClickOpensItOverTheVisibleWindowAndAClickClosesIt)
{
    openEditor();
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    click ({ 200.0f, 25.0f });
    auto* about = dynamic_cast<AboutOverlay*> (editor->overlay (KorvidEditor::Overlay::about));
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (0, 0, 1280, 794));

    juce::StringArray opened;
    // Set before the link is clicked, so the address lands in this list.
    about->openLink = [&] (const juce::URL& url) { opened.add (url.toString (false)); };
    click (about->linkArea().getCentre());
    EXPECT_EQ (opened.size(), 1);
    ASSERT_NE (editor->overlay (KorvidEditor::Overlay::about), nullptr) << "the link leaves the card open";
    // The position is worked out before the click removes the overlay; `about` must not be used
    // after this line.
    click ({ about->linkArea().getRight() + 1.0f, about->linkArea().getCentreY() });
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::about), nullptr);
}
