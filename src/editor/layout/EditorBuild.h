#pragma once

#include "../../modview/Routing.h"
#include "../../ui/Check.h"
#include "../../ui/Knob.h"
#include "../PluginEditor.h"
#include "../../ui/Radio.h"
#include "../../ui/Select.h"
#include "../../ui/StepGrid.h"

#include <type_traits>

template <typename T, typename... Extra>
T& KorvidEditor::knob (juce::Component& parent, juce::Rectangle<int> r, const char* key, Extra... extra)
{
    auto widget = std::make_unique<T> (rows, key, extra...);
    auto& w = *widget;
    place (parent, w, r);
    boundWidgets.push_back (&w);
    owned.push_back (std::move (widget));
    if constexpr (std::is_same_v<T, ui::Knob>)
    {
        const auto dest = mmod::destForKey (key);
        if (dest >= 0)
            knobTargets.emplace_back (&w, dest);
    }
    return w;
}

namespace ui::layout
{
/** What a row of a layout table makes. */
enum class Kind
{
    knob,
    select,
    radio,
    check,
    label
};

/** One control: its kind, its key (a label's text), its rectangle in page coordinates, and for selects the
    label share and an optional label replacing the catalogue's. A '#' in the key stands for the page number
    of a tabbed section. */
struct Control
{
    Kind kind;
    const char* key;
    int x, y, w, h;
    int labelShare;
    const char* label;
};

/** Makes the controls of a table in `parent`; '#' in keys becomes `page` (1-based). */
void placeControls (KorvidEditor& editor, juce::Component& parent, const Control* rows, size_t count, int page = 0);

template <size_t N>
void placeControls (KorvidEditor& editor, juce::Component& parent, const Control (&rows)[N], int page = 0)
{
    placeControls (editor, parent, rows, N, page);
}

void buildProgramSection (KorvidEditor& editor);
void buildOscillatorSection (KorvidEditor& editor);
void buildVoiceSection (KorvidEditor& editor);
void buildMatrixSection (KorvidEditor& editor);
void buildFilterSection (KorvidEditor& editor);
void buildEffectsSections (KorvidEditor& editor);
void buildEnvelopeSection (KorvidEditor& editor);
void buildLfoSection (KorvidEditor& editor);
void buildOperatorsSection (KorvidEditor& editor);
void buildArpeggiatorSection (KorvidEditor& editor);
void buildKnobsSection (KorvidEditor& editor);
void buildKeyboardSection (KorvidEditor& editor);
/** The ring overlay over the whole page, last, with one target per modulated knob. */
void buildRingOverlay (KorvidEditor& editor);
} // namespace ui::layout
