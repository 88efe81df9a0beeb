#pragma once

#include "AmountBar.h"
#include "ModHandle.h"
#include "Routing.h"
#include "../ui/FramePoll.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace mmod
{
/** The list form of the current part's modulation matrix: a header with the count of routes, "+ ADD" with a
    source menu and a destination menu, the modulator tags, and one row per route with its amount bar and a
    remove button. It follows the program by polling and rebuilds its rows only while no mouse button is
    held, so an amount drag is never cut short by its own edits; a new amount of a route shown repaints just
    that row's bar. */
class RoutesView final : public juce::Component
{
public:
    class Row;

    explicit RoutesView (ui::PartRows& program);
    ~RoutesView() override;

    /** Rebuilds the tags' visibility and the rows from the program. */
    void refresh();
    /** "3 / 12 routes": the rows shown and the slots the firmware has. */
    juce::String header() const;
    /** True when the matrix, the part or the firmware differ from what the rows show. */
    bool isStale() const;

    /** The click action of "+ ADD": the source menu, then the destination menu, then the new route. */
    void showAddMenu();
    /** The destination menu for a source (the second menu of "+ ADD", and a tag's Return key). */
    void showDestinations (int source, juce::Component& target);
    /** Adds a route for the current part, or tells the user the matrix is full. */
    void addRoute (int source, int dest);
    /** Removes a route later, from the message loop, so the row's own button is not deleted under it. */
    void removeLater (int slot);

    /** The modulator tags, in order: source index and label. */
    struct Tag
    {
        int source;
        const char* label;
    };
    static const std::vector<Tag>& tags();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows a menu attached to a component and later calls the handler with the chosen id (0: dismissed). */
    std::function<void (const juce::PopupMenu&, juce::Component&, std::function<void (int)>)> showMenu;
    /** Shows an information message; asynchronous. */
    std::function<void (const juce::String& title, const juce::String& text)> showMessage;

    ui::PartRows& program;
    std::vector<Route> shownRoutes;
    int shownPart = -1;
    int shownFirmware = 0;
    juce::TextButton addButton { "+ ADD" };
    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<std::unique_ptr<ModHandle>> handles;

    static constexpr int rowHeight = 46;

private:
    /** Rebuilds the rows, or takes in new amounts, when the program moved on. */
    void follow();
    /** Takes in new amounts of the routes shown, in place; false when the routes themselves differ. */
    bool updateAmounts();

    ui::PartRows::Revision followed { 0, ~0u, 0 };
    ui::FramePoll poll { *this, 100, [this] { follow(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutesView)
};

/** One route of the list: source → destination, its amount bar and its remove button. */
class RoutesView::Row final : public juce::Component
{
public:
    Row (RoutesView& view, const Route& route);
    ~Row() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    /** A row named "Velocity to Cutoff", holding the amount and the remove button. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::String accessibleTitle() const;

    RoutesView& view;
    const Route route;
    AmountBar amountBar;
    juce::TextButton removeButton;

private:
    int gesturePart = -1; // the part whose amount drag is open, -1 for none

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Row)
};

/** Route lists compare slot by slot: slot, source, destination and amount. */
bool sameRoutes (const std::vector<Route>& a, const std::vector<Route>& b);
} // namespace mmod
