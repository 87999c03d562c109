// The pad's feed: where the sources are, every editor tick.

#include "VantrelComponent.h"

#include "Vantrel.h"

#include "editor/MyEditor.h"
#include "engine/MyEffect.h"

void VantrelComponent::updateVantrelControl()
{
    if (vantrel == nullptr)
        return;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    vantrel->GetPosition(&x1, &y1, &x2, &y2);
    pad->setPosition(x1, y1, x2, y2);
}
