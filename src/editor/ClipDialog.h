#pragma once

#include "../store/Library.h"
#include "../ui/PartRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace mm2
{
struct ClipSection;
}

/** The overlay that stores one group of a clip section into one of the section's eight clipboard entries,
    recalls an entry into the same or another group of the shown part, and names the entries. While open it
    follows changes made elsewhere (other instances, other processes) and writes back only the names the
    user changed in it. */
class ClipDialog final : public juce::Component,
                         private juce::ChangeListener
{
public:
    /** One clipboard entry's controls. */
    struct Row
    {
        juce::TextEditor name;
        juce::TextButton load { "Load" }, save { "Save" };
    };

    ClipDialog (ui::PartRows& program, Library& library, const juce::String& sectionId, int group,
                std::function<void()> onClose);
    ~ClipDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The centred panel; a press outside it closes the dialog. */
    juce::Rectangle<int> panelBounds() const;

    /** Stores the target group's current values in entry k, then closes. */
    void store (int k);
    /** Applies entry k's values to the target group, as many as both hold, then closes. */
    void recall (int k);

    static constexpr int maxNameLength = 24;

    std::array<Row, Library::entriesPerSection> rows;

private:
    std::vector<Library::ClipEntry>& entries();
    void commitName (int k);
    /** Shows the entries as the Library holds them now, leaving names being changed here as typed. */
    void refresh();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void closeNow();

    ui::PartRows& program;
    Library& library;
    juce::String sectionId;
    int group = 0;
    const mm2::ClipSection* section = nullptr;
    std::function<void()> onClose;
    std::vector<Library::ClipEntry> unknownSection;
    /** Each name as this dialog last showed or wrote it: a field holding anything else was changed by the
        user, and only such a name is ever written. */
    std::array<juce::String, Library::entriesPerSection> shownNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipDialog)
};
