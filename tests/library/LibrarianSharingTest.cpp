/*
 * Runs two plug-in instances in one process and checks that they work on one library: what is done
 * in one editor must appear in the other. Edits go through an editor's own widgets, deliver()
 * passes on the pending change messages, and the other editor's rows are read back as text. The
 * last test leaves delivery to the running message loop instead.
 */
#include "LibrarianFixture.h"

#include "store/BankEdits.h"

namespace
{
/** A second plug-in instance in the same process, with its own editor on the librarian page. */
class TwoInstances : public LibrarianPage
{
protected:
    TwoInstances()
        : other (std::make_unique<KorvidProcessor> (VirtualDevices::empty())), otherEditor (makeEditor (*other))
    {}
    ~TwoInstances() override
    {
        // The editor goes first because it was made for this processor and must not outlive it.
        otherEditor.reset();
        other.reset();
    }

    BankColumn& otherColumn (int b) const { return viewOf (*otherEditor).column (b); }

    std::vector<juce::String> shownNames (BankColumn& c) const
    {
        std::vector<juce::String> names;
        // A null row marks the end of the bank, so an empty bank gives an empty list.
        for (int i = 0; c.rowFor (i) != nullptr; ++i)
            names.push_back (c.rowFor (i)->nameEditor.getText());
        return names;
    }

    // Declared before otherEditor: members are built in this order, and makeEditor is handed
    // *other.
    std::unique_ptr<KorvidProcessor> other;
    std::unique_ptr<KorvidEditor> otherEditor;
};
} // namespace

TEST_F (TwoInstances, ShareOneLibrary)
{
    EXPECT_EQ (&other->library(), &library());
}

TEST_F (TwoInstances, EveryChangeShowsInTheOtherEditor)
{
    fill (0, { "c", "a", "b" });
    fill (1, {});
    EXPECT_EQ (shownNames (otherColumn (0)), (std::vector<juce::String> { "c", "a", "b" }));

    // A drop in the first editor.
    click (0, 0);
    auto& target = column (1);
    const juce::DragAndDropTarget::SourceDetails drag { juce::var ("prog:0"),
                                                        column (0).rowFor (0),
                                                        { 40, target.viewport.getY() } };
    target.itemDragMove (drag);
    target.itemDropped (drag);
    EXPECT_EQ (shownNames (otherColumn (1)), std::vector<juce::String> {}) << "not before the change message";
    deliver();
    EXPECT_EQ (shownNames (otherColumn (0)), (std::vector<juce::String> { "a", "b" }));
    EXPECT_EQ (shownNames (otherColumn (1)), (std::vector<juce::String> { "c" }));

    // A rename of a row.
    auto* row = column (0).rowFor (0);
    // Setting the text sends no notification, so the rename takes effect through the focus-lost
    // handler called next.
    row->nameEditor.setText ("Zed", juce::dontSendNotification);
    row->nameEditor.onFocusLost();
    deliver();
    EXPECT_EQ (shownNames (otherColumn (0)), (std::vector<juce::String> { "Zed", "b" }));

    // A sort and a bank name.
    column (0).sortBox.setSelectedId (2, juce::sendNotificationSync);
    column (0).nameEditor.setText ("Shared", juce::dontSendNotification);
    column (0).nameEditor.onReturnKey();
    deliver();
    // The rows stood as Zed, b after the rename, so the swapped order can only come from the sort.
    EXPECT_EQ (shownNames (otherColumn (0)), (std::vector<juce::String> { "b", "Zed" }));
    EXPECT_EQ (otherColumn (0).nameEditor.getText(), "Shared");

    // Selection and the receiving bank are shared too, unsaved.
    click (0, 1);
    const auto image = gui::render (*otherColumn (0).rowFor (1));
    EXPECT_TRUE (gui::near (image.getPixelAt (32, 15), ui::Palette::selection, 4));
    press (column (2).receiveButton);
    deliver();
    EXPECT_TRUE (otherColumn (2).receiveButton.getToggleState());
}

TEST_F (TwoInstances, ChangesFromTheOtherInstanceArriveWithRealTimersRunning)
{
    fill (2, { "one" });
    otherColumn (2).rowFor (0)->nameEditor.setText ("two", juce::dontSendNotification);
    otherColumn (2).rowFor (0)->nameEditor.onReturnKey();
    // No hand delivery: the message loop runs as in a host, the editors' and processors' timers ticking.
    for (int i = 0; i < 50 && column (2).rowFor (0)->nameEditor.getText() != "two"; ++i)
        gui::pump (20);
    // The loop also ends after 50 rounds without the name, so it is checked once more here and a
    // timeout fails the test.
    EXPECT_EQ (column (2).rowFor (0)->nameEditor.getText(), "two");
}
