/*
 * Shows the clipboard entries of one section as rows with a name field, Load and Save, and moves
 * values between them and one group of the shown part. store() and recall() pair values with the
 * group's keys by position, then close the dialog. Names travel separately: refresh() brings them
 * in from the Library on each change message, commitName() writes them back on Return, on lost
 * focus and at destruction. shownNames decides between the two, since a field that differs from it
 * counts as edited.
 */
#include "ClipDialog.h"
#include "../ui/DialogPanel.h"

#include "../synth/Catalogue.h"
#include "../synth/ClipSections.h"
#include "../ui/Palette.h"

namespace
{
constexpr int panelWidth = 440, panelHeight = 340;
} // namespace

ClipDialog::ClipDialog (ui::PartRows& partRows, Library& lib, const juce::String& id, int g,
                        std::function<void()> close)
    : program (partRows), library (lib), sectionId (id), section (mm2::findClipSection (id.toRawUTF8())),
      onClose (std::move (close))
{
    const auto groups = section != nullptr ? (int) section->groups.size() : 0;
    // Keeps the index within the section: with three groups, 5 becomes 2. An unknown section has
    // no groups and gives 0, which is then never used as an index.
    group = juce::jlimit (0, juce::jmax (0, groups - 1), g);

    if (section != nullptr)
        setTitle (juce::String (section->title) + " presets"
                  + (section->groups.size() > 1
                         ? ", target " + juce::String (section->title) + " " + juce::String (group + 1)
                         : juce::String()));

    for (int k = 0; k < (int) rows.size(); ++k)
    {
        auto& row = rows[(size_t) k];
        row.name.setFont (ui::font (15.0f, false));
        row.name.setInputRestrictions (maxNameLength);
        row.name.setTitle ("Entry " + juce::String (k + 1) + " name");
        row.load.setTitle ("Load entry " + juce::String (k + 1));
        row.save.setTitle ("Save entry " + juce::String (k + 1));
        row.name.onReturnKey = [this, k] { commitName (k); };
        row.name.onFocusLost = [this, k] { commitName (k); };
        row.load.onClick = [this, k] { recall (k); };
        row.save.onClick = [this, k] { store (k); };
        addAndMakeVisible (row.name);
        addAndMakeVisible (row.load);
        addAndMakeVisible (row.save);
        // Save needs only a known section; Load also needs stored values, so refresh() sets its
        // state.
        row.save.setEnabled (section != nullptr);
    }
    // Fields and shownNames are all still empty and therefore equal, so this first pass fills in
    // every name.
    refresh();
    library.addChangeListener (this);
}

ClipDialog::~ClipDialog()
{
    // Unregistered first, so that saving names below cannot call refresh() on a dialog being
    // destroyed.
    library.removeChangeListener (this);
    // A name typed and left by clicking outside the panel is kept, as Return or moving on would keep it.
    for (int k = 0; k < (int) rows.size(); ++k)
    {
        // Members are destroyed in reverse order, shownNames before rows, so a focus callback
        // coming from a dying field would reach names already gone.
        rows[(size_t) k].name.onFocusLost = nullptr;
        commitName (k);
    }
}

void ClipDialog::refresh()
{
    auto& stored = entries();
    for (int k = 0; k < (int) rows.size(); ++k)
    {
        auto& row = rows[(size_t) k];
        // A name being changed here stays as typed.
        if (row.name.getText() == shownNames[(size_t) k])
        {
            // A field showing "Entry 1" takes over a new stored name; one where the user has typed
            // "Bass" over it differs from shownNames and is skipped until commitName() makes them
            // equal again.
            shownNames[(size_t) k] = stored[(size_t) k].name;
            row.name.setText (shownNames[(size_t) k], juce::dontSendNotification);
        }
        row.load.setEnabled (section != nullptr && ! stored[(size_t) k].values.empty());
    }
}

void ClipDialog::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

// The list returned has at least one entry per row, so callers may index it with any row number. A
// stored list of three gains "Entry 4" onwards with no values, and a longer one is not cut.
std::vector<Library::ClipEntry>& ClipDialog::entries()
{
    // An unknown section must not add a key that would then be saved with the clipboards.
    auto& list = section != nullptr ? library.clipboards[sectionId] : unknownSection;
    // A section the stored clipboards lack starts with eight empty entries.
    for (auto i = list.size(); i < (size_t) Library::entriesPerSection; ++i)
        list.push_back ({ "Entry " + juce::String ((int) i + 1), {} });
    return list;
}

void ClipDialog::commitName (int k)
{
    // A name only shown here may have been changed elsewhere since: writing it back would undo that.
    const auto text = rows[(size_t) k].name.getText();
    if (text == shownNames[(size_t) k])
        return;
    // Updated even when the Library already holds this name, so the row counts as unedited again
    // and follows later changes.
    shownNames[(size_t) k] = text;
    auto& entry = entries()[(size_t) k];
    if (text == entry.name)
        return;
    entry.name = text;
    library.saveClipboards();
}

void ClipDialog::store (int k)
{
    if (section == nullptr)
        return;
    const auto part = program.part();
    std::vector<int> values;
    for (const auto* key : section->groups[(size_t) group])
        values.push_back (program.value (part, juce::jmax (0, mm2::indexOf (key))));
    // Replaces the values only; the entry keeps its name. Their order is that of the group's keys,
    // on which recall() relies.
    entries()[(size_t) k].values = std::move (values);
    library.saveClipboards();
    closeNow();
}

void ClipDialog::recall (int k)
{
    if (section == nullptr)
        return;
    const auto part = program.part();
    const auto& keys = section->groups[(size_t) group];
    const auto values = entries()[(size_t) k].values;
    // One undo step for the whole recall.
    const ui::PartRows::Step step (program, part, "Recall " + juce::String (section->title));
    // Stops at the shorter list: four stored values set just three keys in a group of three, and
    // keys beyond the stored values keep what they have. An empty entry sets nothing.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        program.setValue (part, juce::jmax (0, mm2::indexOf (keys[i])), values[i]);
    closeNow();
}

void ClipDialog::closeNow()
{
    if (onClose != nullptr)
        onClose();
}

juce::Rectangle<int> ClipDialog::panelBounds() const
{
    // In a 1000 by 700 window the panel starts at 280, 180.
    return { getWidth() / 2 - panelWidth / 2, getHeight() / 2 - panelHeight / 2, panelWidth, panelHeight };
}

void ClipDialog::resized()
{
    const auto cx = getWidth() / 2, cy = getHeight() / 2;
    for (int k = 0; k < (int) rows.size(); ++k)
    {
        // The panel's top is cy - 170, so the first row starts 60 below it, matching the 60 + 34 *
        // k at which paint() draws the row numbers. The eighth row ends at cy + 154, 16 above the
        // panel's bottom edge.
        const auto y = cy - 110 + 34 * k;
        rows[(size_t) k].name.setBounds (cx - 182, y, 252, 26);
        rows[(size_t) k].load.setBounds (cx + 78, y, 60, 26);
        rows[(size_t) k].save.setBounds (cx + 144, y, 60, 26);
    }
}

void ClipDialog::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the fields and buttons go to those children, so this sees just the panel's bare
    // surface and the area around it.
    if (! panelBounds().contains (e.getPosition()))
        closeNow();
}

void ClipDialog::paint (juce::Graphics& g)
{
    const auto panel = panelBounds();
    ui::paintDialogPanel (g, panel);

    const auto x0 = panel.getX(), y0 = panel.getY();
    const juce::String title = section != nullptr ? section->title : "";
    g.setColour (ui::Palette::text);
    g.setFont (ui::font (16.0f, true));
    g.drawText (title.toUpperCase() + " PRESETS", x0 + 16, y0 + 10, 400, 22, juce::Justification::centredLeft, true);

    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (14.0f, false));
    if (section != nullptr && section->groups.size() > 1)
        g.drawText ("Target: " + title + " " + juce::String (group + 1), x0 + 16, y0 + 32, 400, 18,
                    juce::Justification::centredLeft, true);
    for (int k = 0; k < (int) rows.size(); ++k)
        g.drawText (juce::String (k + 1), x0 + 12, y0 + 60 + 34 * k, 20, 26, juce::Justification::centred, false);
}
