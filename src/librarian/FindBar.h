#pragma once

#include "../ui/ToggleTextButton.h"
#include "BankFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The search field, category box and clear button above the bank columns. It holds the filter; the
    librarian page asks it and is told when it changes. */
class FindBar final : public juce::Component
{
public:
    FindBar();

    const librarian::Filter& filter() const { return current; }
    /** Shows every program again: empty search, any category. */
    void clear();

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    /** Reads the search field and category box; tells `onChange` when the filter differs. The widgets
        call it as the user types or chooses. */
    void update();

    std::function<void()> onChange;

    juce::TextEditor searchField;
    juce::ComboBox categoryBox;
    juce::TextButton clearButton { "Show all" };
    /** Show only programs with a twin, or only programs whose name another sound also has. */
    ui::ToggleTextButton duplicatesButton { "Duplicates" }, sameNameButton { "Same name, different sound" };
    juce::TextButton selectDuplicatesButton { "Select duplicates" };
    std::function<void()> onSelectDuplicates;
    /** Compares two selected programs, or one with the part shown. */
    juce::TextButton compareButton { "Compare" };
    std::function<void()> onCompare;

private:
    librarian::Filter current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FindBar)
};
