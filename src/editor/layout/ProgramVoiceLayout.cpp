/*
 * Builds the program, oscillator, voice and modulation matrix sections of the edit page. Plain
 * knobs and selects come from constant tables handed to placeControls, while buttons, the name
 * field and the larger views are placed one by one and wired to editor methods. The callbacks hold
 * the editor by reference, so they must not run after it is gone. The matrix builder also creates
 * the routes view that buildRingOverlay later looks for.
 */
#include "../../ui/EditedMark.h"
#include "../../ui/Palette.h"
#include "../../ui/Section.h"
#include "../../modview/RoutesView.h"
#include "../BlendControl.h"
#include "EditorBuild.h"

namespace ui::layout
{
namespace
{
const Control programControls[] = {
    { Kind::select, "cat", 28, 150, 164, 26, 45, nullptr },
    { Kind::knob, "bpm", 192, 122, 86, 100, 0, nullptr },
};

// As in the other paged tables, # becomes the page number, wherever it stands in the id: on page
// 2, o#s turns into o2s and mx# into mx2. The ids listed in buildOscillatorSection have to agree.
const Control oscillatorPage[] = {
    { Kind::select, "o#a", 630, 40, 278, 26, 0, nullptr }, { Kind::knob, "o#s", 628, 84, 66, 136, 0, nullptr },
    { Kind::knob, "o#c", 700, 84, 66, 136, 0, nullptr },   { Kind::knob, "o#f", 772, 84, 66, 136, 0, nullptr },
    { Kind::knob, "mx#", 844, 84, 66, 136, 0, nullptr },
};

const Control voiceControls[] = {
    { Kind::select, "vmo", 310, 38, 138, 26, 0, nullptr }, { Kind::select, "osx", 454, 38, 138, 26, 0, nullptr },
    { Kind::knob, "vun", 318, 70, 74, 78, 0, nullptr },    { Kind::knob, "vde", 414, 70, 74, 78, 0, nullptr },
    { Kind::knob, "ode", 510, 70, 74, 78, 0, nullptr },    { Kind::knob, "gld", 318, 148, 74, 78, 0, nullptr },
    { Kind::knob, "bdo", 414, 148, 74, 78, 0, nullptr },   { Kind::knob, "bup", 510, 148, 74, 78, 0, nullptr },
};
} // namespace

void buildProgramSection (KorvidEditor& e)
{
    auto& s = e.section (e.editPage, { 16, 0, 270, 230 }, "Program", true, {}, false);

    // One row per file or transfer button, so that placing, tooltip and click handler are set in a
    // single loop. The button is held by reference because it belongs to the editor; the array
    // itself lives only as long as buildProgramSection runs.
    struct Action
    {
        juce::TextButton& button;
        juce::Rectangle<int> area;
        const char* tooltip;
        std::function<void()> click;
    };
    const Action actions[] = {
        { e.loadButton, { 28, 38, 46, 26 }, "Load program from SysEx file", [&e] { e.loadProgramFile(); } },
        { e.saveButton, { 78, 38, 46, 26 }, "Save program to SysEx file", [&e] { e.saveProgramFile(); } },
        { e.initButton, { 128, 38, 46, 26 }, "Initialize program to defaults", [&e] { e.initProgram(); } },
        { e.sendButton,
          { 178, 38, 46, 26 },
          "Send entire program to Micromonsta 2 (requires firmware v2.7)",
          [&e] { e.sendProgram(); } },
        { e.fetchButton,
          { 228, 38, 46, 26 },
          "Fetch entire program from Micromonsta 2 (requires firmware v2.7)",
          [&e] { e.fetchProgram(); } },
    };
    for (const auto& a : actions)
    {
        e.place (s, a.button, a.area);
        a.button.setTooltip (a.tooltip);
        // Copies the function into the button, which lets the handler outlive the local actions
        // array.
        a.button.onClick = a.click;
    }

    e.place (s, e.nameEditor, { 28, 80, 116, 32 });
    e.nameEditor.setFont (font (20.0f, true));
    // Limits typing to 8 characters, the length the tooltip promises.
    e.nameEditor.setInputRestrictions (8);
    e.nameEditor.setTooltip ("Program Name (8 Characters)");

    e.place (s, e.randButton, { 150, 83, 50, 26 });
    e.randButton.setTooltip ("Random patch: 25% or 50% vary the current sound, 100% makes a new one");
    e.randButton.onClick = [&e] { e.showRandomMenu(); };

    e.place (s, e.compareButton, { 204, 83, 70, 26 });
    e.compareButton.setTooltip ("Compare: switch between this edit and the program as it was loaded");
    // Overlaps the right end of the name field on purpose of its bounds: the field covers x 28 to
    // 144 and the mark x 134 to 144, near the top edge.
    e.place (s, *e.editedMark, { 134, 81, 10, 10 });

    auto blend = std::make_unique<BlendControl> (e.processor);
    e.place (s, *blend, { 28, 182, 160, 42 });
    // blendControl only observes; ownership goes to owned on the next line, so the pointer has to
    // be read before the move.
    e.blendControl = blend.get();
    e.owned.push_back (std::move (blend));

    e.place (s, e.partsButton, { 214, 5, 60, 22 });
    e.partsButton.setTooltip ("Copy or swap the programs of parts A and B");
    e.partsButton.onClick = [&e] { e.showPartsMenu(); };

    placeControls (e, s, programControls);
}

void buildOscillatorSection (KorvidEditor& e)
{
    // Each inner list names the ids of one page. They are written out in full here, while the
    // table above spells them with #.
    const auto pages = e.tabbedSection (
        { 616, 0, 306, 230 }, "Oscillator", "osc", { "1", "2", "3" }, { -1, -1, -1 },
        { { "o1s", "o1c", "o1f", "mx1" }, { "o2s", "o2c", "o2f", "mx2" }, { "o3s", "o3c", "o3f", "mx3" } });
    for (size_t i = 0; i < pages.size(); ++i)
        placeControls (e, *pages[i], oscillatorPage, (int) i + 1);
}

void buildVoiceSection (KorvidEditor& e)
{
    auto& s = e.section (e.editPage, { 298, 0, 306, 230 }, "Voice", true, "voice", false);
    placeControls (e, s, voiceControls);
}

// Has to run before buildRingOverlay, which connects the route handles to the rings only if
// routesView already exists.
void buildMatrixSection (KorvidEditor& e)
{
    auto& s = e.section (e.editPage, { 934, 0, 330, 486 }, "Modulation Matrix", true, "matrices", false);
    e.routesView = std::make_unique<mmod::RoutesView> (e.rows);
    e.place (s, *e.routesView, { 946, 30, 306, 448 });
    // Through the editor's own dialogs, which tests replace.
    e.routesView->showMenu = [&e] (const juce::PopupMenu& menu, juce::Component& target,
                                   std::function<void (int)> handler) {
        // The handler is taken by value and moved on, since the menu may report its choice after
        // this callback has returned.
        e.dialogs.showMenu (menu, target, std::move (handler));
    };
    e.routesView->showMessage = [&e] (const juce::String& title, const juce::String& text) {
        e.showMessage (title, text);
    };
}
} // namespace ui::layout
