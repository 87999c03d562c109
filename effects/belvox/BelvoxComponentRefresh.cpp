// The filter display's feed and the host highlight, which passes by the widgets that show none.

#include "BelvoxComponent.h"

#include "Belvox.h"
#include "BelvoxParameters.h"

#include "editor/MyEditor.h"
#include "engine/MyEffect.h"

void BelvoxComponent::updateBelvoxView()
{
    auto* belvox = dynamic_cast<Belvox*>(&effect());
    if (belvox == nullptr)
        return;
    float positions[BelvoxView::maxBars] = {};
    float levels[BelvoxView::maxBars] = {};
    const long count = belvox->getFrequencesBelvox(positions, levels);
    // No filters reported: the display keeps what it shows.
    if (count > 0)
        belvoxView->setValues(positions, levels, count);
}

void BelvoxComponent::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    // The pad's parameters and Type have no widget that shows a highlight.
    using namespace BelvoxParam;
    if (index < 0 || index >= count || index == center || index == width || index == type)
        return;
    bindings.highlight((int) index, isHighlighted != 0, colourIndex);
    repaint();
}
