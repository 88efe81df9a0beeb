#include "LibrarianFixture.h"

#include "store/BankEdits.h"

// The editor as a real window: a search typed key by key into the find field, then a row that the search
// shows dragged onto another bank, every event through the window's peer as the display delivers it.

TEST_F (LibrarianPage, ASearchTypedInAWindowThenAShownRowDraggedToAnotherBank)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    fill (0, { "Bass1", "Pad1", "Bass2", "Lead" });
    fill (1, { "BassX", "Zed", "BassY" });
    ASSERT_TRUE (library().saveBanks()); // the filled banks are where the history starts
    auto* peer = showInWindow();
    ASSERT_NE (peer, nullptr);
    auto& page = viewOf (*editor);
    takeKeyboard (*peer);

    const auto send = [peer] (juce::Point<float> p, juce::ModifierKeys mods) {
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        gui::pump (5);
    };
    const auto button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Click into the find field and type, one key at a time.
    const auto field = editor->getLocalPoint (&page.findBar.searchField, juce::Point<int> (20, 10)).toFloat();
    send (field, {});
    send (field, button);
    send (field, {});
    ASSERT_TRUE (gui::pumpUntil ([&page] { return page.findBar.searchField.hasKeyboardFocus (false); }, 3000));
    // The pointer moves off the field: on a loaded machine the field's tooltip could open over it while
    // the keys go in, and on a bare X server without a window manager that took the keys from the field.
    send (editor->getLocalPoint (&page, juce::Point<int> (page.getWidth() / 2, page.getHeight() - 4)).toFloat(), {});
    ASSERT_TRUE (page.findBar.searchField.hasKeyboardFocus (false));
    for (auto c : juce::String ("bass"))
    {
        peer->handleKeyPress (juce::KeyPress ((int) c, {}, c));
        gui::pump (5);
    }
    deliver();
    EXPECT_EQ (page.findBar.searchField.getText(), "bass");
    EXPECT_EQ (column (0).shown, (std::vector<int> { 0, 2 }));
    EXPECT_EQ (column (1).shown, (std::vector<int> { 0, 2 }));
    EXPECT_EQ (column (0).countText(), "2 of 4");
    ASSERT_NE (column (0).rowFor (2), nullptr);
    EXPECT_EQ (column (0).rowFor (2)->nameEditor.getText(), "Bass2");

    // Press on the second row shown (Bass2) and drag it onto the boundary between the two rows bank 2 shows.
    const auto at = [this] (int b, int x, int y) {
        return editor->getLocalPoint (&column (b), juce::Point<int> (x, y)).toFloat();
    };
    const auto rowY = [this] (int b, int shownRow) {
        return column (b).viewport.getY() + librarian::rowHeight * shownRow + 15;
    };
    send (at (0, 20, rowY (0, 1)), {});
    send (at (0, 20, rowY (0, 1)), button);
    send (at (0, 20, rowY (0, 1) + 10), button);
    ASSERT_TRUE (gui::pumpUntil ([this] { return editor->isDragAndDropActive(); }, 3000));
    EXPECT_EQ (selectedOf (0), std::vector<int> { 2 });
    const auto drop = at (1, 60, column (1).viewport.getY() + librarian::rowHeight - 3);
    send (drop.translated (0, -20), button);
    send (drop, button);
    EXPECT_EQ (column (1).dropIndex, 1);
    send (drop, {});
    for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
        gui::pump (20);
    juce::ModifierKeys::currentModifiers = {};
    deliver();

    // Right after the upper shown row in bank order, before the hidden "Zed".
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "Bass1", "Pad1", "Lead" }));
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "BassX", "Bass2", "Zed", "BassY" }));
    EXPECT_EQ (column (1).countText(), "3 of 4");

    // Ctrl+Z typed into the window takes the drop back, Ctrl+Y does it again.
    ASSERT_FALSE (page.findBar.searchField.hasKeyboardFocus (false)) << "the press on the row took the keyboard";
    peer->handleKeyPress (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
    gui::pump (20);
    deliver();
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "Bass1", "Pad1", "Bass2", "Lead" }));
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "BassX", "Zed", "BassY" }));
    EXPECT_EQ (proc->status(), "Undone in Bank 1, Bank 2");
    peer->handleKeyPress (juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0));
    gui::pump (20);
    deliver();
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "BassX", "Bass2", "Zed", "BassY" }));
    editor->removeFromDesktop();
}
