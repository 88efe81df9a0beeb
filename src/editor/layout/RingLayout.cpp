/*
 * Creates the overlay that draws rings around the dials and links it to the tab buttons and route
 * handles. Each entry of knobTargets becomes a target whose angle, radius and centre are
 * functions, so they are worked out when asked for. The knobs, tabs and routes view must therefore
 * be built first.
 */
#include "../../modview/RingOverlay.h"
#include "../../modview/RoutesView.h"
#include "../../plugin/PluginProcessor.h"
#include "../../ui/KnobMath.h"
#include "../../ui/TabButton.h"
#include "EditorBuild.h"

namespace ui::layout
{
void buildRingOverlay (KorvidEditor& e)
{
    e.rings = std::make_unique<mmod::RingOverlay> (e.rows);
    auto& processor = e.processor;
    for (const auto& [knob, dest] : e.knobTargets)
    {
        // A lambda cannot capture a structured binding before C++20, hence the plain pointer copy.
        const auto* k = knob;
        mmod::RingOverlay::Target t;
        t.component = knob;
        t.dest = dest;
        t.startAngle = dialStart;
        t.endAngle = dialStart + dialSweep;
        t.valueAngle = [k, &processor] {
            const auto& d = mm2::params()[(size_t) k->index];
            // Reads the part selected at that moment, so a part change needs no new targets.
            return dialStart + dialSweep * dialPosition (d, processor.getValue (processor.part(), k->index));
        };
        t.radius = [k] { return k->dialDiameter() / 2.0f; };
        t.centre = [k] { return k->dialCentre(); };
        e.rings->targets.push_back (std::move (t));
    }

    for (auto* tab : e.tabButtons)
        tab->overlay = e.rings.get();
    if (e.routesView != nullptr)
        for (auto& handle : e.routesView->handles)
            handle->overlay = e.rings.get();

    e.editPage.addAndMakeVisible (*e.rings);
    e.rings->setBounds (0, 0, 1280, 1304);
}
} // namespace ui::layout
