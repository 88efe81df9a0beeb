/*
 * Drives a LibrarianView built on a FakeLibrarianHost and checks what the view asks of it. The
 * fixture puts three programs in bank 0 and answers each question box with OK. The tests set the
 * fake's fields, such as usb or progress, then press buttons or call the view, and read back what
 * the fake recorded: loads, sent dumps, status text and cancels.
 */
#include "LibraryTestSupport.h"
#include "editor/GuiHelpers.h"
#include "librarian/LibrarianView.h"
#include "support/FakeLibrarianHost.h"

// The librarian page on a host without a processor: what it asks of the parts, the status line and the
// bank send is all it knows of them.

namespace
{
class LibrarianOnFakeHost : public ::testing::Test
{
protected:
    LibrarianOnFakeHost()
    {
        for (int b = 0; b < Library::numBanks; ++b)
            bank (b).programs.clear();
        bank (0).programs = programsNamed ({ "Alpha", "Beta", "Gamma" });
        // The answer comes back inside the call, so a press that asks first has its reply before
        // the next check.
        dialogs.ask = [this] (juce::MessageBoxIconType, const juce::String&, const juce::String& text,
                              std::function<void (ui::Answer)> handler) {
            asked = text;
            handler (ui::Answer::ok);
        };
        dialogs.warn = [this] (const juce::String&, const juce::String& text) { warned = text; };
        view = std::make_unique<LibrarianView> (host, dialogs);
        view->setBounds (0, 0, 1256, 730);
    }

    ~LibrarianOnFakeHost() override
    {
        view.reset();
        for (int b = 0; b < Library::numBanks; ++b)
            bank (b).programs.clear();
    }

    Library::Bank& bank (int b) const { return host.library().banks[(size_t) b]; }

    void press (juce::Button& b)
    {
        // triggerClick only posts the click, so the message loop has to run before its effect can
        // be checked.
        b.triggerClick();
        gui::pump (0);
    }

    static juce::String nameOf (const std::vector<uint8_t>& dump)
    {
        // A dump that fromSysEx rejects gives "(refused)", so it fails a name check with a
        // readable text.
        auto p = mm2::scratchProgram();
        return p.fromSysEx (dump.data(), (int) dump.size()) ? p.name.trimEnd() : juce::String ("(refused)");
    }

    FakeLibrarianHost host;
    ui::Dialogs dialogs;
    juce::String asked, warned;
    std::unique_ptr<LibrarianView> view;
};
} // namespace

TEST_F (LibrarianOnFakeHost, ARowGoesToAPartAsOneStepNamedAfterIt)
{
    // The first number is the row and the second the part. Rows count from 0, so row 1 is Beta.
    view->column (0).toPart (1, 1);
    ASSERT_EQ (host.loads.size(), 1u);
    EXPECT_EQ (host.loads[0].part, 1);
    EXPECT_EQ (host.loads[0].title, "Program Beta");
    EXPECT_EQ (host.parts[1].name.trimEnd(), "Beta");
    EXPECT_EQ (host.parts[0].name, mm2::scratchProgram().name) << "the other part is left alone";

    view->column (0).toPart (7, 0);
    EXPECT_EQ (host.loads.size(), 1u) << "a row that is not there loads nothing";
}

TEST_F (LibrarianOnFakeHost, SendNeedsTheUsbPortThenHandsTheShownProgramsToTheHost)
{
    host.usb = false;
    press (view->column (0).sendButton);
    EXPECT_TRUE (host.sent.empty());
    EXPECT_EQ (host.status, "Bank not sent. No USB port open: choose one in SETUP");
    EXPECT_TRUE (warned.isNotEmpty());

    host.usb = true;
    view->findBar.searchField.setText ("a", true); // Alpha, Beta and Gamma: all three still shown
    gui::pump (0);
    press (view->column (0).sendButton);
    EXPECT_TRUE (asked.contains ("Send all 3 presets of this bank?"));
    ASSERT_EQ (host.sent.size(), 3u);
    EXPECT_EQ (nameOf (host.sent[0]), "Alpha");
    EXPECT_EQ (nameOf (host.sent[2]), "Gamma");
    EXPECT_EQ (host.progress.fromBank, 0);

    // Under firmware 2 the same bank goes out in that layout.
    host.generation = 2;
    // Three dumps again, not six: the fake's list holds the latest send alone.
    press (view->column (0).sendButton);
    ASSERT_EQ (host.sent.size(), 3u);
    EXPECT_EQ (host.sent[0].size(), mm2::scratchProgram().toSysExV2 (-1).size());
}

TEST_F (LibrarianOnFakeHost, TheProgressStandsOverItsColumnAndCancelReachesTheHost)
{
    view->sendProgress.update();
    EXPECT_FALSE (view->sendProgress.isVisible()) << "nothing on its way";

    // One of three programs sent, from bank 2, with 1000 ms to go, which the text gives as 1 s.
    host.progress = { 1, 3, 2, 1000 };
    view->sendProgress.update();
    EXPECT_TRUE (view->sendProgress.isVisible());
    EXPECT_EQ (view->sendProgress.bank(), 2);
    EXPECT_EQ (view->sendProgress.text(), "1 / 3, about 1 s left");
    EXPECT_TRUE (view->column (2).getBounds().contains (view->sendProgress.getBounds()));

    press (view->sendProgress.cancelButton);
    EXPECT_EQ (host.cancels, 1);
    // The test calls no update() here: the progress must be gone once the press is handled.
    EXPECT_FALSE (view->sendProgress.isVisible());
}

TEST_F (LibrarianOnFakeHost, OneSelectedRowIsComparedWithThePartShown)
{
    host.shownPart = 1;
    auto beta = mm2::scratchProgram();
    int limited = 0;
    ASSERT_TRUE (bank (0).programs[1].toProgram (beta, limited));
    // The part gets the very program that row 1 decodes to, so the comparison has no difference to
    // find.
    host.parts[1] = beta;
    bank (0).programs[1].selected = 1;
    view->compareSelected();
    ASSERT_NE (view->comparison(), nullptr);
    EXPECT_EQ (view->comparison()->side (1).label.substring (0, 6), "PART B");
    EXPECT_EQ (view->comparison()->title(), "No parameter differs");

    // Closed first, so the null check below shows that comparing with nothing selected opens none.
    view->closeComparison();
    bank (0).programs[1].selected = 0;
    view->compareSelected();
    EXPECT_EQ (view->comparison(), nullptr);
    EXPECT_EQ (host.status, "Compare: select two programs, or one to compare with the part shown");
}
