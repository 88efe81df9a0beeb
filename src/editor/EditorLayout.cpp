/*
 * Builds the editor's page and supplies the helpers its section builders share. buildEditor() runs
 * the builders in turn; section() and tabbedSection() make the framed areas, and placeControls()
 * fills a parent from a table of controls. Rectangles are given in editPage coordinates
 * throughout, and place() converts them for the actual parent. What the helpers create goes into
 * owned, while sections, tabButtons and lockToggles keep plain pointers to the same objects.
 */
#include "PluginEditor.h"

#include "../plugin/PluginProcessor.h"
#include "../synth/ClipSections.h"
#include "../ui/Access.h"
#include "../synth/SectionLocks.h"
#include "../ui/LockToggle.h"
#include "../ui/Palette.h"
#include "../ui/Section.h"
#include "../modview/TabModulation.h"
#include "../ui/TabButton.h"
#include "layout/EditorBuild.h"

#include <memory>

namespace
{
// An unknown name counts as no groups, so callers need no check of their own.
int groupCount (const juce::String& clipName)
{
    const auto* clip = mm2::findClipSection (clipName.toRawUTF8());
    return clip == nullptr ? 0 : (int) clip->groups.size();
}

/** The pages and tabs of one tabbed section, shared by its tabs' select callback. */
struct TabSet
{
    // Plain pointers: the editor's owned list holds the components, and this set only refers to
    // them.
    ui::Section* section = nullptr;
    std::vector<juce::Component*> pages;
    std::vector<ui::TabButton*> tabs;

    void select (int k) const
    {
        for (size_t j = 0; j < pages.size(); ++j)
            pages[j]->setVisible ((int) j == k);
        for (size_t j = 0; j < tabs.size(); ++j)
        {
            tabs[j]->selected = (int) j == k;
            tabs[j]->repaint();
        }
        // Tabs beyond the clip's groups still show their page but leave groupIndex alone: with two
        // groups, choosing the third tab keeps the group chosen before.
        if (k < groupCount (section->clipName))
            section->groupIndex = k;
        section->repaint();
    }
};
} // namespace

void KorvidEditor::buildEditor()
{
    using namespace ui::layout;
    // Sections, tabs and locks made by the builders are listed in call order, and a component
    // added later to the same parent lies in front of earlier ones, so reordering these calls can
    // change both.
    buildProgramSection (*this);
    buildOscillatorSection (*this);
    buildVoiceSection (*this);
    buildMatrixSection (*this);
    buildFilterSection (*this);
    buildEffectsSections (*this);
    buildEnvelopeSection (*this);
    buildLfoSection (*this);
    buildOperatorsSection (*this);

    place (editPage, advancedButton, { 16, 698, 170, 32 });
    advancedButton.setTooltip ("Show / hide Arpeggiator, Knobs assignments and Keyboard");

    buildArpeggiatorSection (*this);
    buildKnobsSection (*this);
    buildKeyboardSection (*this);
    buildRingOverlay (*this);
}

void KorvidEditor::place (juce::Component& parent, juce::Component& c, juce::Rectangle<int> r)
{
    parent.addAndMakeVisible (c);
    // A parent must have its own bounds before anything is placed in it, since the conversion uses
    // them. In a section at 16, 100 a rectangle at 26, 130 becomes 10, 30; directly on editPage it
    // stays as it is.
    c.setBounds (parent.getLocalArea (&editPage, r));
}

ui::Section& KorvidEditor::section (juce::Component& parent, juce::Rectangle<int> r, const juce::String& title,
                                    bool largeTitle, const juce::String& clipName, bool draggable)
{
    auto s = std::make_unique<ui::Section> (title, clipName, largeTitle, draggable);
    if (clipName.isNotEmpty())
        s->setTooltip (draggable ? "Drag to copy to another section, click to open clipboard"
                                 : "Click to open clipboard");
    place (parent, *s, r);
    s->onOpenClipboard = [this] (const juce::String& clip, int group) { openClipboard (clip, group); };
    s->onCopy = [this] (const juce::String& clip, int from, int to) { copySection (clip, from, to); };
    // Moving the unique_ptr into owned below leaves the section itself where it is, so this
    // reference stays valid.
    auto& made = *s;
    // A negative index means the section cannot be locked and gets no padlock. This comes after
    // place(), so boundsIn() sees a section that already has its bounds.
    if (const auto lockIndex = mm2::lockSectionIndex (clipName.toRawUTF8()); lockIndex >= 0)
    {
        auto lock = std::make_unique<ui::LockToggle> (made.accent);
        lock->setTitle ("Lock " + title);
        made.addAndMakeVisible (*lock);
        lock->setBounds (ui::LockToggle::boundsIn (made));
        auto* button = lock.get();
        // The part is read at the click, so the lock goes to the part shown then and not to the
        // one shown when the editor was built. The captured pointer is the button that owns this
        // callback and cannot outlive it.
        lock->onClick = [this, button, lockIndex] {
            processor.setSectionLocked (processor.part(), lockIndex, button->getToggleState());
        };
        lockToggles.emplace_back (button, lockIndex);
        owned.push_back (std::move (lock));
    }
    sections.push_back (&made);
    owned.push_back (std::move (s));
    return made;
}

std::vector<juce::Component*> KorvidEditor::tabbedSection (juce::Rectangle<int> r, const juce::String& title,
                                                           const juce::String& clipName, const juce::StringArray& tabs,
                                                           std::vector<int> modSources,
                                                           std::vector<std::vector<const char*>> keys)
{
    auto& s = section (editPage, r, title, true, clipName, true);
    const auto t = s.titleHeight();
    const auto count = tabs.size();

    // Each tab's onSelect holds a share of the set, which keeps it alive after this function
    // returns and for as long as a tab can call it.
    auto set = std::make_shared<TabSet>();
    set->section = &s;
    for (int i = 0; i < count; ++i)
    {
        auto page = std::make_unique<juce::Component>();
        // The page covers the section below its title. Its rectangle is in editPage coordinates
        // too, like those of the controls later placed on it.
        place (s, *page, { r.getX(), r.getY() + t, r.getWidth(), juce::jmax (0, r.getHeight() - t) });
        page->setVisible (i == 0);
        page->setTitle (ui::access::tabTitle (title, tabs[i]));
        set->pages.push_back (page.get());
        owned.push_back (std::move (page));
    }

    // One-character names get 30 pixels, judged by the first tab alone. Longer ones get 62 with up
    // to three tabs and 54 from four on.
    const auto w = tabs[0].length() < 2 ? 30 : (count < 4 ? 62 : 54);
    // With fewer than two groups there is no second one to copy to, so the tabs carry no clip
    // name.
    const auto tabClip = groupCount (clipName) >= 2 ? clipName : juce::String();
    for (int i = 0; i < count; ++i)
    {
        // Lists shorter than the tabs are allowed: a missing source becomes -1, a tab that
        // modulates nothing, and missing keys become an empty list.
        const auto source = i < (int) modSources.size() ? modSources[(size_t) i] : -1;
        auto tab = std::make_unique<ui::TabButton> (tabs[i], s.accent, i, source);
        mmod::bindTab (*tab, rows, i < (int) keys.size() ? keys[(size_t) i] : std::vector<const char*>());
        tab->selected = i == 0;
        tab->clipName = tabClip;
        tab->setTooltip (source < 0 ? juce::String ("Click to show. Drop a section title here to copy it")
                                    : "Click to show, drag onto a knob to modulate with " + mmod::sourceName (source));
        tab->onCopy = [this] (const juce::String& clip, int from, int to) { copySection (clip, from, to); };
        tab->onSelect = [set] (int k) { set->select (k); };
        // The tabs are packed against the right edge. In a section 400 wide at x = 0, three tabs
        // of 62 start at 194, 260 and 326, and the last ends at 388.
        place (s, *tab, { r.getX() + r.getWidth() - 8 - (w + 4) * count + i * (w + 4), r.getY() + 6, w, 20 });
        set->tabs.push_back (tab.get());
        tabButtons.push_back (tab.get());
        owned.push_back (std::move (tab));
    }
    // The padlock stays clear of the tabs, however long the title, and comes after the pages and tabs among
    // the section's children (the pages first, in tab order).
    for (auto& [lock, lockIndex] : lockToggles)
        if (lock->getParentComponent() == &s && ! set->tabs.empty())
        {
            // Moves the padlock left only when it would come too near: with the first tab at 194
            // and a padlock 16 wide, it may start at 174 at most.
            const auto limit = set->tabs.front()->getX() - 4 - lock->getWidth();
            lock->setTopLeftPosition (juce::jmin (lock->getX(), limit), lock->getY());
            // Removing and adding again only changes the child order; owned still holds the
            // padlock, and its bounds are kept.
            s.removeChildComponent (lock);
            s.addAndMakeVisible (*lock);
        }
    return set->pages;
}

juce::Label& KorvidEditor::label (juce::Component& parent, juce::Rectangle<int> r, const juce::String& text)
{
    auto l = std::make_unique<juce::Label> (juce::String(), text.toUpperCase());
    l->setFont (ui::font (13.0f, true));
    l->setColour (juce::Label::textColourId, ui::Palette::textDim);
    l->setJustificationType (juce::Justification::centredLeft);
    // Lets the pointer through to whatever lies behind the text.
    l->setInterceptsMouseClicks (false, false);
    place (parent, *l, r);
    auto& made = *l;
    owned.push_back (std::move (l));
    return made;
}

namespace ui::layout
{
void placeControls (KorvidEditor& e, juce::Component& parent, const Control* rows, size_t count, int page)
{
    for (size_t i = 0; i < count; ++i)
    {
        const auto& row = rows[i];
        const juce::Rectangle<int> r { row.x, row.y, row.w, row.h };
        // One table can serve several numbered pages: with page 2, "a#b" becomes "ab" with a 2 in
        // the middle. Keys without the sign stay as they are.
        const auto key = juce::String (row.key).replace ("#", juce::String (page));
        // Points into key's own text, so it is valid only for this pass of the loop.
        const auto* k = key.toRawUTF8();
        switch (row.kind)
        {
            case Kind::knob:
                e.knob<Knob> (parent, r, k);
                break;
            case Kind::radio:
                e.knob<Radio> (parent, r, k);
                break;
            case Kind::check:
                e.knob<Check> (parent, r, k);
                break;
            case Kind::label:
                // For a label the key column holds the text to show, not the name of a parameter.
                e.label (parent, r, key);
                break;
            case Kind::select:
            {
                auto& s = e.knob<Select> (parent, r, k, row.labelShare);
                // Without a label in the table the control keeps the one it was made with.
                if (row.label != nullptr)
                    s.label = row.label;
                break;
            }
        }
    }
}
} // namespace ui::layout
