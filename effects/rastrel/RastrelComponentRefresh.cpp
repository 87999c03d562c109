// The meter and spectrum feed, every editor tick.

#include "Rastrel.h"
#include "RastrelComponent.h"

#include "editor/MyEditor.h"

#include <cmath>

void RastrelComponent::updateVuMeter()
{
    auto* rastrel = dynamic_cast<Rastrel*>(&effect());
    if (rastrel == nullptr)
        return;

    // Negative: no block since the last tick; the meter keeps what it shows.
    const float level = rastrel->getVuMeter();
    if (level >= 0.0f)
        vuMeter->setValues(level, -1.0f);

    long bins = 0;
    if (const float* spectrum = rastrel->getSpectrum(&bins))
        fftDisplay->setSpectrum(spectrum, bins);
}
