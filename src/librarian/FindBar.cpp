/*
 * Turns the search field, the category box and the two toggle buttons into one filter and reports
 * when it changes. The callbacks of these widgets end in update(), which builds a fresh filter
 * from their present state, compares it with the held one and calls onChange only on a difference.
 * clear() resets the widgets silently and then takes the same path once. Selecting duplicates and
 * comparing are handed to the owner's callbacks and leave the filter alone.
 */
#include "FindBar.h"

#include "../ui/Palette.h"
#include "../synth/ValueLists.h"

namespace
{
// ComboBox keeps id 0 for "nothing selected", so the item ids start at 1.
constexpr int anyCategoryId = 1;
} // namespace

FindBar::FindBar()
{
    searchField.setFont (ui::font (15.0f, false));
    searchField.setTextToShowWhenEmpty ("Find by name", ui::Palette::textDim);
    searchField.setTitle ("Find by name");
    searchField.setTooltip ("Shows the programs of all banks whose name holds this text");
    searchField.onTextChange = [this] { update(); };
    searchField.onEscapeKey = [this] { clear(); };
    searchField.onReturnKey = [] {};
    addAndMakeVisible (searchField);

    categoryBox.addItem ("Any category", anyCategoryId);
    const auto& names = mm2::categories();
    // Category i gets id i + 2, so category 0 has id 2; update() takes the same offset off again.
    for (size_t i = 0; i < names.size(); ++i)
        categoryBox.addItem (names[i], (int) i + anyCategoryId + 1);
    categoryBox.setSelectedId (anyCategoryId, juce::dontSendNotification);
    categoryBox.onChange = [this] { update(); };
    addAndMakeVisible (categoryBox);

    clearButton.setTooltip ("Clear the search and show every program");
    clearButton.onClick = [this] { clear(); };
    clearButton.setEnabled (false);

    duplicatesButton.setTooltip ("Show only programs whose sound is also in another row (any bank)");
    sameNameButton.setTooltip ("Show only programs whose name another, different sound also has");
    selectDuplicatesButton.setTooltip ("Select every copy of a sound but the first in each bank");
    addAndMakeVisible (duplicatesButton);
    addAndMakeVisible (sameNameButton);
    // One of the two at a time: each shows a different kind of row.
    duplicatesButton.onClick = [this] {
        // The other button is switched off without a notification, so the filter goes straight
        // from one kind to the other in the single update() below.
        if (duplicatesButton.getToggleState())
            sameNameButton.setToggleState (false, juce::dontSendNotification);
        update();
    };
    sameNameButton.onClick = [this] {
        if (sameNameButton.getToggleState())
            duplicatesButton.setToggleState (false, juce::dontSendNotification);
        update();
    };
    selectDuplicatesButton.onClick = [this] {
        if (onSelectDuplicates != nullptr)
            onSelectDuplicates();
    };
    addAndMakeVisible (selectDuplicatesButton);
    compareButton.setTooltip ("Compare two selected programs (any banks), or one with the part shown");
    compareButton.onClick = [this] {
        if (onCompare != nullptr)
            onCompare();
    };
    addAndMakeVisible (compareButton);
    addAndMakeVisible (clearButton);
}

void FindBar::clear()
{
    // No widget notifies here, so the resets reach onChange as one change, or as none when the
    // filter was empty already.
    searchField.setText ({}, juce::dontSendNotification);
    categoryBox.setSelectedId (anyCategoryId, juce::dontSendNotification);
    duplicatesButton.setToggleState (false, juce::dontSendNotification);
    sameNameButton.setToggleState (false, juce::dontSendNotification);
    update();
}

void FindBar::update()
{
    librarian::Filter next;
    next.text = searchField.getText();
    const auto id = categoryBox.getSelectedId();
    // Id 1 (any) and id 0 (nothing selected) both give -1; id 5 gives category 3.
    next.category = id > anyCategoryId ? id - anyCategoryId - 1 : -1;
    next.only = duplicatesButton.getToggleState() ? librarian::Filter::Only::duplicates
        : sameNameButton.getToggleState()         ? librarian::Filter::Only::sameNameOtherSound
                                                  : librarian::Filter::Only::all;
    if (next.text == current.text && next.category == current.category && next.only == current.only)
        return;
    // Stored before onChange runs, because the listener reads the new filter through filter().
    current = next;
    clearButton.setEnabled (current.active());
    if (onChange != nullptr)
        onChange();
}

bool FindBar::keyPressed (const juce::KeyPress& key)
{
    // Escape is used up only while there is a filter to clear; otherwise it goes on to the parent
    // component.
    if (key == juce::KeyPress::escapeKey && current.active())
    {
        clear();
        return true;
    }
    return false;
}

void FindBar::paint (juce::Graphics& g)
{
    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (14.0f, false));
    g.drawText ("Find", 4, 0, 40, getHeight(), juce::Justification::centredLeft);
}

void FindBar::resized()
{
    const auto h = getHeight();
    searchField.setBounds (44, 0, 320, h);
    categoryBox.setBounds (372, 0, 180, h);
    clearButton.setBounds (560, 0, 90, h);
    duplicatesButton.setBounds (670, 0, 100, h);
    sameNameButton.setBounds (776, 0, 200, h);
    selectDuplicatesButton.setBounds (982, 0, 130, h);
    // Last in the row, so it takes what is left, up to 110: a bar 1200 wide leaves it 78, and one
    // of 1122 or less gives it 0 instead of a negative width.
    compareButton.setBounds (1122, 0, juce::jmin (110, juce::jmax (0, getWidth() - 1122)), h);
}
