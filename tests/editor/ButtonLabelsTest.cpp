#include "OverlayTestSupport.h"

#include "ui/Look.h"
#include "ui/TabButton.h"
#include "library/LibraryTestSupport.h"

#include <set>

// Every text button of every page and overlay shows its whole label at the editor's default width: JUCE
// squeezes a label that does not fit, splits it or cuts it to "...".
namespace
{
/** What the look's drawButtonText does with a button's text: its font from the button's look, the area
    the text is fitted into (JUCE's own margins for a button of another look), and the line of glyphs that
    JUCE's drawFittedText must fit into that width unchanged. Empty when it fits, else what JUCE would do to it. */
std::string shortening (juce::TextButton& b)
{
    const auto font = b.getLookAndFeel().getTextButtonFont (b, b.getHeight());
    float width = 0.0f;
    if (&b.getLookAndFeel() == &ui::sharedLook())
    {
        width = (float) ui::buttonTextArea (b).getWidth();
    }
    else
    {
        const int cornerSize = juce::jmin (b.getHeight(), b.getWidth()) / 2;
        const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
        const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (b.isConnectedOnLeft() ? 4 : 2));
        const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (b.isConnectedOnRight() ? 4 : 2));
        width = (float) (b.getWidth() - leftIndent - rightIndent);
    }

    juce::GlyphArrangement line;
    line.addLineOfText (font, b.getButtonText().trim(), 0.0f, 0.0f);
    if (line.getNumGlyphs() == 0)
        return {};
    const auto lineWidth = line.getGlyph (line.getNumGlyphs() - 1).getRight() - line.getGlyph (0).getLeft();
    if (lineWidth <= width)
        return {};
    const auto what = lineWidth * 0.7f < width ? "squeezed to " : "cut short to \"...\" at ";
    return what + std::to_string (juce::roundToInt (100.0f * width / lineWidth)) + " % (" + std::to_string (lineWidth)
        + " px in " + std::to_string (width) + " px, font " + std::to_string (font.getHeight()) + " px)";
}

/** Checks every text button shown under `root`; hidden ones are checked where they are shown. */
void checkButtons (juce::Component& root, const std::string& where, std::set<juce::String>& checked)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (auto* b = dynamic_cast<juce::TextButton*> (child);
            b != nullptr && b->getButtonText().isNotEmpty() && ! b->getLocalBounds().isEmpty())
        {
            checked.insert (b->getButtonText());
            const auto fault = shortening (*b);
            EXPECT_EQ (fault, "") << where << ": \"" << b->getButtonText() << "\" " << b->getWidth() << " x "
                                  << b->getHeight();
        }
        checkButtons (*child, where, checked);
    }
}

class ButtonLabels : public OverlayFixture
{};
} // namespace

TEST_F (ButtonLabels, EveryTextButtonShowsItsWholeLabel)
{
    auto& library = proc->library();
    library.banks[0].programs = programsNamed ({ "Long Program Name", "B" });
    library.sendChangeMessage();
    std::set<juce::String> checked;
    for (const int firmware : { 3, 2 })
    {
        proc->setFirmware (firmware);
        auto& e = openEditor();
        const auto fw = " (firmware " + std::to_string (firmware) + ")";
        for (const bool advanced : { false, true })
        {
            e.showAdvanced (advanced, 1088);
            e.showLibrarian (false);
            e.tick();
            for (auto* tab : e.tabButtons)
            {
                if (tab->onSelect != nullptr)
                    tab->onSelect (tab->index);
                checkButtons (e, "EDITOR page" + fw, checked);
            }
        }
        e.showLibrarian (true);
        library.dispatchPendingMessages();
        checkButtons (e, "librarian page" + fw, checked);

        e.showLibrarian (false);
        e.openSetup();
        checkButtons (e, "setup overlay" + fw, checked);
        e.openClipboard ("env", 1);
        checkButtons (e, "clipboard overlay" + fw, checked);
        e.openAbout();
        checkButtons (e, "about overlay" + fw, checked);
        editor.reset();
    }
    for (const auto* label : { "Compare", "SYX", "Receive", "Backups", "Export...", "Reset...", "Load", "Save" })
        EXPECT_EQ (checked.count (label), 1u) << "the walk did not reach \"" << label << "\"";
}
