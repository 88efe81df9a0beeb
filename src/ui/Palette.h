#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
/** The named colours of every view (editor, modulation view, librarian); every component paints with these. */
struct Palette
{
    static inline const juce::Colour background { 0xFF0F1013 };
    static inline const juce::Colour backgroundTop { 0xFF16181C };
    static inline const juce::Colour panel { 0xFF22262D };
    static inline const juce::Colour panelRaised { 0xFF2B3038 };
    static inline const juce::Colour panelDeep { 0xFF191C21 };
    static inline const juce::Colour border { 0xFF30353E };
    static inline const juce::Colour track { 0xFF3F4551 };
    /** Selected rows: at least 3:1 against a panel, so a selection is seen at a glance. */
    static inline const juce::Colour selection { 0xFF4C78AE };
    static inline const juce::Colour text { 0xFFE8EBEF };
    static inline const juce::Colour textDim { 0xFFA3ABB5 };
    static inline const juce::Colour led { 0xFF6FB7E9 };
    static inline const juce::Colour partA { 0xFFE8A33D };
    static inline const juce::Colour partB { 0xFF4FB3BF };
    static inline const juce::Colour blockOsc { 0xFF64B4E6 };
    static inline const juce::Colour blockVoice { 0xFF9AA3AE };
    static inline const juce::Colour blockFilter { 0xFF8FC372 };
    static inline const juce::Colour blockFx { 0xFFD98CB4 };
    static inline const juce::Colour blockEnv { 0xFFE89A70 };
    static inline const juce::Colour blockLfo { 0xFFB99FE8 };
    static inline const juce::Colour blockOps { 0xFF45C4BC };
    static inline const juce::Colour blockMatrix { 0xFF7C8FF5 };
    static inline const juce::Colour blockArp { 0xFFD3AB54 };
};

/** The font of every text the editor draws: the default sans-serif face at a height, bold or plain. */
juce::Font font (float height, bool bold);
} // namespace ui
