#pragma once

#include "../synth/Program.h"

#include <optional>

class KorvidProcessor;

/** One Blend drag of a part: from the part's program as it stood at the press towards a second program.
    Every step puts the blend in place as edits; the drag is one undo step, taken on release. The rows go
    out as any edit does: the scans send what differs from what the synthesizer holds (so however many steps
    a drag makes, at most one set of differences waits per part), or, when the USB port is open and a step
    changes more rows than one scan carries, the step goes as one dump. */
class BlendDrag
{
public:
    explicit BlendDrag (KorvidProcessor& processor);
    ~BlendDrag();

    /** Starts a drag of `part` towards `to`; a drag already running is ended first. */
    void begin (int part, const mm2::Program& to);
    /** Puts the blend at `t` (0..1) in place; nothing without a drag. */
    void moveTo (float t);
    /** Ends the drag: its edits become one step. */
    void end();

    bool active() const noexcept { return drag.has_value(); }
    int part() const noexcept { return drag.has_value() ? drag->part : -1; }
    /** How many steps of the running drag went out as one dump. */
    int dumpsSent() const noexcept { return drag.has_value() ? drag->dumps : 0; }

    static constexpr const char* stepTitle = "Blend";

private:
    KorvidProcessor& processor;
    /** The ends are fixed at the press: moving back and forth blends the same two programs. */
    struct Drag
    {
        int part;
        mm2::Program from, to;
        int dumps = 0;
    };
    std::optional<Drag> drag;
};
