/*
 * Keeps a list of rows in step with the current part's routes and lets the user add and remove
 * them. A poll compares the program's revision with the last one taken in; if the routes differ,
 * new amounts go into the existing bars, and any other difference rebuilds the rows through
 * refresh. Adding runs through two menus to addRoute, while removal is put off to the message
 * loop; both end in refresh. The shown part, firmware and routes are the snapshot that staleness
 * is judged against, so they must be updated together with the rows.
 */
#include "RoutesView.h"

#include "../ui/Access.h"
#include "../ui/InfoBox.h"
#include "../ui/Palette.h"
#include "../synth/ValueLists.h"

#include <algorithm>

namespace mmod
{
namespace
{
const juce::String hint = "No modulation yet.\nDrag a modulator tab (Envelope, LFO, Lag, Mult) or a tag onto a knob, "
                          "or click + ADD.";

bool offeredOn (const ui::PartRows& program, const char* key, int index)
{
    // Only firmware 2 is filtered; with any other number every entry is offered.
    return program.firmware() != 2 || ! missingOnV2 (key, index);
}

/** A press in any of this process's windows, read from JUCE's mouse sources that every press and release
    passes through. The global modifier flags can stay "down" after a release outside the window. */
bool mouseButtonHeld()
{
    return juce::Desktop::getInstance().getNumDraggingMouseSources() > 0;
}
} // namespace

bool sameRoutes (const std::vector<Route>& a, const std::vector<Route>& b)
{
    // The form with both end iterators also compares lengths, so lists of different size are
    // unequal and neither is read past its end.
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const Route& x, const Route& y) {
        return x.slot == y.slot && x.source == y.source && x.dest == y.dest && x.amount == y.amount;
    });
}

const std::vector<RoutesView::Tag>& RoutesView::tags()
{
    static const std::vector<Tag> table {
        { 1, "Note" }, { 3, "Vel" },   { 4, "AT" },     { 5, "Wheel" }, { 6, "Knob" },
        { 7, "Bend" }, { 8, "Rnd 1" }, { 10, "Rnd 2" }, { 36, "Arp" },  { 44, "Offset" },
    };
    return table;
}

RoutesView::RoutesView (ui::PartRows& p) : program (p)
{
    showMenu = [] (const juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> handler) {
        // Copied because the menu arrives const and showMenuAsync is not a const call.
        juce::PopupMenu shown (menu);
        shown.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), std::move (handler));
    };
    showMessage = ui::showInfoBox;

    addButton.setTooltip ("Add a modulation: choose a source, then a destination");
    addButton.onClick = [this] { showAddMenu(); };
    addButton.setTitle ("Add a modulation");
    setTitle ("Modulation routes");
    content.setTitle ("Routes");
    viewport.setWantsKeyboardFocus (false);
    addAndMakeVisible (addButton);

    for (const auto& t : tags())
    {
        handles.push_back (std::make_unique<ModHandle> (t.source, t.label));
        auto* handle = handles.back().get();
        handle->onPress = [this, handle] { showDestinations (handle->source, *handle); };
        // Added hidden; refresh decides which tags the firmware offers and makes those visible.
        addChildComponent (*handles.back());
    }

    // False leaves ownership here: content is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (8);
    addAndMakeVisible (viewport);

    // Comes last because it needs the handles, the content and the viewport in place.
    refresh();
}

RoutesView::~RoutesView()
{
    // The viewport lets go of content first, then the rows are deleted while their parent and the
    // program reference are still there, which a row's destructor may need to end an open step.
    viewport.setViewedComponent (nullptr, false);
    rows.clear();
}

void RoutesView::refresh()
{
    for (auto& h : handles)
        h->setVisible (offeredOn (program, "m1s", h->source));

    shownFirmware = program.firmware();
    shownPart = program.part();
    shownRoutes = routes (program, shownPart);

    // Deletes every row along with its bar and button, so this must not run from inside a callback
    // of one of them.
    rows.clear();
    for (const auto& r : shownRoutes)
    {
        rows.push_back (std::make_unique<Row> (*this, r));
        content.addAndMakeVisible (*rows.back());
    }
    // Needed even at an unchanged size: new rows have no bounds yet, and the tags close up
    // according to the visibility set above.
    resized();
    repaint();
}

bool RoutesView::isStale() const
{
    const auto part = program.part();
    return part != shownPart || program.firmware() != shownFirmware
        || ! sameRoutes (routes (program, part), shownRoutes);
}

bool RoutesView::updateAmounts()
{
    const auto part = program.part();
    // Another part or firmware needs a full rebuild, even if its routes happen to match.
    if (part != shownPart || program.firmware() != shownFirmware)
        return false;
    const auto now = routes (program, part);
    if (now.size() != rows.size())
        return false;
    // All routes are checked before any bar is touched, so a false return leaves the rows as they
    // were. Amounts are left out of the comparison, as they are what may differ.
    for (size_t i = 0; i < now.size(); ++i)
    {
        const auto& r = rows[i]->route;
        if (now[i].slot != r.slot || now[i].source != r.source || now[i].dest != r.dest)
            return false;
    }
    // The same routes with other amounts: each changed bar repaints itself, nothing else does.
    for (size_t i = 0; i < now.size(); ++i)
    {
        auto& bar = rows[i]->amountBar;
        if (bar.amount != now[i].amount)
        {
            bar.amount = now[i].amount;
            bar.repaint();
        }
    }
    // Brings the snapshot up to date, or isStale would go on reporting the amounts just taken in.
    shownRoutes = now;
    return true;
}

void RoutesView::follow()
{
    // The routes are values: with no value, part or firmware changed since the rows caught up, nothing is read.
    const auto now = program.revision();
    if (now == followed)
        return;
    if (isStale() && ! updateAmounts())
    {
        // While a button is held (an amount drag, say) the rows stay; a poll after the release rebuilds them.
        if (mouseButtonHeld())
            return;
        refresh();
    }
    followed = now;
}

void RoutesView::showAddMenu()
{
    juce::PopupMenu sources;
    sources.addSectionHeader ("Source");
    // Starts at 1 because the index doubles as the menu id, and id 0 means the menu was dismissed.
    for (int s = 1; s < (int) mm2::matSource().size(); ++s)
        if (offeredOn (program, "m1s", s))
            sources.addItem (s, sourceName (s));

    // The answer comes after this method has returned, when the view may already be gone; the safe
    // pointer then reads null.
    juce::Component::SafePointer<RoutesView> self (this);
    showMenu (sources, addButton, [self] (int source) {
        if (self == nullptr || source < 1)
            return;
        self->showDestinations (source, self->addButton);
    });
}

void RoutesView::showDestinations (int source, juce::Component& target)
{
    juce::PopupMenu dests;
    dests.addSectionHeader ("Destination");
    for (int d = 1; d < (int) mm2::matDest().size(); ++d)
        if (offeredOn (program, "m1d", d))
            dests.addItem (d, destName (d));
    juce::Component::SafePointer<RoutesView> self (this);
    showMenu (dests, target, [self, source] (int dest) {
        if (self != nullptr && dest >= 1)
            self->addRoute (source, dest);
    });
}

void RoutesView::addRoute (int source, int dest)
{
    // A negative result means no route was added, and the user is told so.
    if (assign (program, program.part(), source, dest) < 0)
        showMessage ("Modulation", matrixFullText (program));
    // Done at once and not left to the poll, so that the new row exists when the focus is moved
    // below.
    refresh();
    // Added from the keyboard, the keys go on to the new route's amount.
    if (ui::access::keyboardNavigation())
        for (auto& row : rows)
            if (row->route.source == source && row->route.dest == dest && row->isShowing())
                row->amountBar.grabKeyboardFocus();
}

void RoutesView::removeLater (int slot)
{
    juce::Component::SafePointer<RoutesView> self (this);
    juce::MessageManager::callAsync ([self, slot] {
        if (self == nullptr)
            return;
        // The row and its button go: a keyboard user goes on at the row that takes its place.
        const auto hadKeys = self->hasKeyboardFocus (true);
        size_t at = 0;
        // Finds the row's position before the removal. With three rows, removing the one at 1
        // leaves the former third row at 1, which then gets the focus; removing the one at 2
        // leaves no row there, so the last one gets it.
        while (at < self->rows.size() && self->rows[at]->route.slot != slot)
            ++at;
        removeRoute (self->program, self->program.part(), slot);
        self->refresh();
        if (hadKeys && self->isShowing())
        {
            if (at < self->rows.size())
                self->rows[at]->removeButton.grabKeyboardFocus();
            else if (! self->rows.empty())
                self->rows.back()->removeButton.grabKeyboardFocus();
            else
                self->addButton.grabKeyboardFocus();
        }
    });
}

void RoutesView::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto head = juce::jmin (h, 30);
    addButton.setBounds (w - juce::jmin (w, 72), 3, juce::jmin (w, 72), juce::jmax (head - 6, 0));

    // Hidden tags take no cell: the others close up.
    const auto t = head + juce::jmin (h - head, 2);
    const auto cw = w / 5;
    int i = 0;
    for (auto& handle : handles)
    {
        if (! handle->isVisible())
            continue;
        // Five cells to a line: with w 300 and t 32, the eighth visible tag has i 7 and lands at x
        // 120, y 57. The ten tags fill at most two lines, 47 high, inside the 54 reserved below.
        handle->setBounds (i % 5 * cw, t + i / 5 * 25, cw - 3, 22);
        ++i;
    }

    const auto rest = h - t;
    const auto top = t + juce::jmin (rest, 54);
    viewport.setBounds (0, top, w, h - top);
    // Asked after the viewport has its new bounds, and gives the width left for content beside a
    // scroll bar.
    const auto width = viewport.getMaximumVisibleWidth();
    content.setSize (width, (int) rows.size() * rowHeight);
    for (size_t k = 0; k < rows.size(); ++k)
        rows[k]->setBounds (0, (int) k * rowHeight, width, rowHeight);
}

juce::String RoutesView::header() const
{
    return juce::String ((int) rows.size()) + " / " + juce::String (slotsInUse (program)) + " routes";
}

void RoutesView::paint (juce::Graphics& g)
{
    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (14.0f, true));
    // The 80 left free at the right holds the add button, 72 wide, and a gap of 8.
    g.drawText (header(), juce::Rectangle<int> (0, 0, getWidth() - 80, 30), juce::Justification::centredLeft, false);

    // With no rows, content has a height of 0, and the hint is drawn where the list would be.
    if (rows.empty())
    {
        const auto v = viewport.getBounds();
        g.setFont (ui::font (14.5f, false));
        g.drawFittedText (hint,
                          juce::Rectangle<int> (v.getX() + 6, v.getY() + 12, juce::jmax (v.getWidth() - 12, 0), 70),
                          juce::Justification::centredTop, 4);
    }
}
} // namespace mmod
