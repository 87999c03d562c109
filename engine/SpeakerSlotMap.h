#pragma once

#include "DeliverableInfo.h"

#include <array>

/**
    Which output channel feeds each of the eight speaker slots an effect writes. Slot order is
    the effects' own speaker order; channel order is the host's, which differs for five outputs
    between the VST builds (channels in order) and the standalone and Audio Unit builds.
*/
class SpeakerSlotMap
{
public:
    /** Output layouts, in the order they are tested. */
    enum class Layout
    {
        out8,
        out5p1,
        out5,
        quad,
        stereo,
        other ///< 1, 3, 7 or more than 8 outputs: slot 0 only
    };

    /** Marks a slot that the layout leaves as it was. */
    static constexpr int unused = -1;

    using Row = std::array<int, 8>;

    /** Channel index for slots 0..7, or `unused`. */
    static Row channelsForSlots(Layout layout, DeliverableInfo::Format format) noexcept;
};
