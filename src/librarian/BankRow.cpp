/*
 * Shows one program in a reusable row and turns typing, menus, presses and drags into changes of
 * the bank. programIndex ties the row to a bank position, and the callbacks read it when they
 * fire, so binding the row elsewhere needs no new callbacks. A press runs through mouseDown,
 * mouseDrag and mouseUp, which share dragStarted and soloOnRelease to tell a click from a drag.
 * Edits of a program end in column.changed (true), changes of the selection in column.changed
 * (false).
 */
#include "BankColumn.h"

#include "../ui/Access.h"
#include "../ui/DragSnapshot.h"
#include "../ui/Palette.h"
#include "../ui/TabOrder.h"
#include "../synth/ValueLists.h"
#include "../store/BankEdits.h"
#include "BankFilter.h"

namespace
{
// A press that moves further than this is a drag, not a click.
constexpr int dragThreshold = 4;
// The strip at the left kept free for the number: paint draws it from x 4 to 34, and resized
// places nothing further left than this.
constexpr int numberWidth = 34;
} // namespace

BankColumn::Row::Row (BankColumn& c) : column (c)
{
    ui::access::makeTabStop (*this);
    nameEditor.setTitle ("Name");
    categoryBox.setTitle ("Category");
    syxButton.setTitle ("Download");
    partAButton.setTitle ("Send to part A");
    partBButton.setTitle ("Send to part B");
    nameEditor.setFont (ui::font (14.5f, false));
    nameEditor.setInputRestrictions (8);
    nameEditor.onReturnKey = [this] { commitName(); };
    nameEditor.onFocusLost = [this] { commitName(); };
    addAndMakeVisible (nameEditor);

    const auto& names = mm2::categories();
    // Item ids start at 1 because a combo box uses 0 for "nothing selected". Category 4 is
    // therefore id 5; bind adds the 1 and onChange takes it off.
    for (size_t i = 0; i < names.size(); ++i)
        categoryBox.addItem (names[i], (int) i + 1);
    categoryBox.onChange = [this] {
        auto& programs = column.bank().programs;
        const auto id = categoryBox.getSelectedId();
        if (id < 1 || ! juce::isPositiveAndBelow (programIndex, (int) programs.size()))
            return;
        programs[(size_t) programIndex].setCategory (id - 1);
        column.changed (true);
    };
    addAndMakeVisible (categoryBox);

    syxButton.setTooltip ("Download program as .syx file");
    partAButton.setTooltip ("Send program to editor/MM2 part A");
    partBButton.setTooltip ("Send program to editor/MM2 part B");
    syxButton.onClick = [this] { column.saveProgram (programIndex); };
    partAButton.onClick = [this] { column.toPart (programIndex, 0); };
    partBButton.onClick = [this] { column.toPart (programIndex, 1); };
    for (auto* b : { &syxButton, &partAButton, &partBButton })
        addAndMakeVisible (*b);
}

void BankColumn::Row::bind (int index)
{
    // A name being typed belongs to the program it was typed for.
    if (index != programIndex && nameEditor.hasKeyboardFocus (true))
        nameEditor.giveAwayKeyboardFocus();

    const auto& programs = column.bank().programs;
    // An index outside the bank leaves the row on the program it had.
    if (! juce::isPositiveAndBelow (index, (int) programs.size()))
        return;
    // Compared before programIndex is overwritten; afterwards the two would always be equal and
    // the name field could keep another program's text.
    const auto sameProgram = index == programIndex;
    programIndex = index;
    setTitle ("Program " + juce::String (index + 1));
    const auto& stored = programs[(size_t) index];
    if (! (sameProgram && nameEditor.hasKeyboardFocus (true)))
        nameEditor.setText (stored.name(), juce::dontSendNotification);
    // Sending a notification would run onChange, which writes the category back and saves the
    // banks each time a row is bound.
    categoryBox.setSelectedId (stored.category() + 1, juce::dontSendNotification);
}

bool BankColumn::Row::selected() const
{
    const auto& programs = column.bank().programs;
    return juce::isPositiveAndBelow (programIndex, (int) programs.size())
        && programs[(size_t) programIndex].selected != 0;
}

void BankColumn::Row::commitName()
{
    auto& programs = column.bank().programs;
    if (! juce::isPositiveAndBelow (programIndex, (int) programs.size()))
        return;
    auto& stored = programs[(size_t) programIndex];
    const auto text = nameEditor.getText();
    // The field also loses focus when nothing was typed; equal text must not cause a save.
    if (text == stored.name())
        return;
    stored.setName (text);
    column.changed (true);
}

void BankColumn::Row::paint (juce::Graphics& g)
{
    const auto isSelected = selected();
    if (isSelected)
    {
        g.setColour (ui::Palette::selection);
        g.fillRoundedRectangle (0.0f, 1.0f, (float) getWidth(), (float) (getHeight() - 2), 3.0f);
    }
    if (column.markedTwin (programIndex))
    {
        // The duplicates filter marks each row it shows, so a twin in view stands out from its neighbours.
        g.setColour (ui::Palette::partB);
        g.fillRect (0, 4, 3, getHeight() - 8);
    }
    g.setColour (isSelected ? ui::Palette::text : ui::Palette::textDim);
    g.setFont (ui::font (13.5f, false));
    // Index 6 is drawn as "007"; numbers above 999 are not shortened.
    g.drawText (juce::String (programIndex + 1).paddedLeft ('0', 3), 4, 0, 30, getHeight(),
                juce::Justification::centredLeft);
}

void BankColumn::Row::resized()
{
    // Pieces are placed from the right edge inwards. In a row 300 wide, B starts at 276, A at 249
    // and SYX at 212; the category gets 45 % of the 174 left, which is 78, and the name the 92
    // from 34 to 126. In a narrow row the later pieces shrink to zero width, never below.
    const auto h = juce::jmax (0, getHeight() - 4);
    auto right = getWidth();
    // Each piece takes what it asks for while room is left right of the number.
    const auto take = [&right, h] (juce::Component& c, int width) {
        width = juce::jlimit (0, juce::jmax (0, right - numberWidth), width);
        right -= width;
        c.setBounds (right, 2, width, h);
    };
    const auto gap = [&right] (int width) { right = juce::jmax (numberWidth, right - width); };

    take (partBButton, 24);
    gap (3);
    take (partAButton, 24);
    gap (3);
    take (syxButton, 34);
    gap (4);
    take (categoryBox, (right - numberWidth) * 45 / 100);
    gap (4);
    nameEditor.setBounds (numberWidth, 2, juce::jmax (0, right - numberWidth), h);
}

void BankColumn::Row::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    soloOnRelease = false;
    // Both flags are already cleared, so the release after a menu press does not touch the
    // selection.
    if (e.mods.isPopupMenu())
    {
        column.showRowMenu (programIndex);
        return;
    }
    const auto toggle = e.mods.isCtrlDown() || e.mods.isCommandDown();
    // As in a file manager: pressing on the selection may start dragging all of it.
    if (! e.mods.isShiftDown() && ! toggle && selected())
    {
        soloOnRelease = true;
        return;
    }
    librarian::pressProgram (column.bank(), programIndex, e.mods.isShiftDown(), toggle);
    // A shift range runs in bank order: the programs the filter hides between its ends stay out.
    librarian::unselectHidden (column.bank(), column.shown);
    column.changed (false);
}

void BankColumn::Row::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted)
        return;
    // The distance is rounded first: 4.4 becomes 4 and is still a click, 4.6 becomes 5 and starts
    // a drag.
    if (juce::roundToInt (e.mouseDownPosition.getDistanceFrom (e.position)) <= dragThreshold)
        return;
    // Set before the early returns below, so the rest runs once per press even when no drag can
    // start. Clearing soloOnRelease keeps the whole selection when the button comes up.
    dragStarted = true;
    soloOnRelease = false;
    if (librarian::selectForDrag (column.bank(), programIndex))
        column.changed (false);
    // Counted after selectForDrag, which may change the selection, so that the label tells what is
    // being dragged.
    const auto count = librarian::selectedCount (column.bank());
    dragLabel = juce::String (count) + (count == 1 ? " program" : " programs");
    // Only a pointer that is really held down can carry a drag.
    if (! e.source.isDragging())
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    const auto label = ui::dragLabel (dragLabel);
    // The description names only the source bank, "prog:1" for bank index 1. The programs are not
    // in it; they are marked by the selection settled above.
    container->startDragging ("prog:" + juce::String (column.bankIndex), this, label.image, false, &label.offset,
                              &e.source);
}

void BankColumn::Row::mouseUp (const juce::MouseEvent&)
{
    // Only a plain press on a selected row that never became a drag gets past this. With three
    // programs selected, such a click leaves this one alone selected.
    if (! soloOnRelease || dragStarted)
        return;
    soloOnRelease = false;
    librarian::pressProgram (column.bank(), programIndex, false, false);
    column.changed (false);
}
