/*
 * Gives, for each output layout, the host channel that feeds each of the eight speaker slots; five
 * outputs differ by build format, and any other layout feeds slot 0 only. Example: out5p1 sends
 * slot 7 to channel 3.
 */
#include "SpeakerSlotMap.h"

SpeakerSlotMap::Row SpeakerSlotMap::channelsForSlots(Layout layout, DeliverableInfo::Format format) noexcept
{
    constexpr int u = unused;

    switch (layout)
    {
        case Layout::out8:   return { 0, 1, 4, 6, 7, 2, 3, 5 };
        case Layout::out5p1: return { 0, 1, 2, 4, 5, u, u, 3 };
        case Layout::out5:
            if (format == DeliverableInfo::Format::vst)
                return { 0, 1, 2, 3, 4, u, u, u };
            return { 0, 1, 4, 2, 3, u, u, u };
        case Layout::quad:   return { 0, 1, u, 2, 3, u, u, u };
        case Layout::stereo: return { 0, 1, u, u, u, u, u, u };
        case Layout::other:  break;
    }
    return { 0, u, u, u, u, u, u, u };
}
