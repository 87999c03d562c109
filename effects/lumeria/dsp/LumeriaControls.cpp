/*
 * Passes a channel's normalised Gain value to its LumeriaChannel, converted through
 * FloatToLmrGain.
 */
#include "LumeriaControls.h"

#include "LumeriaValues.h"

void LumeriaChannelControls::setGain(float v) noexcept
{
    channel->setGain(FloatToLmrGain(v, nullptr));
}
