#pragma once

// How the editor and panel tests of every effect see the change gestures a panel opens and
// closes: as "begin N" / "end N" entries, in order.

#include "MyEffect.h"

#include <string>
#include <vector>

namespace zarqtest
{
/** `Effect` recording the change gestures it is told about in `gestures`, then passing them on to
    the engine. */
template <typename Effect>
class GestureRecording : public Effect
{
public:
    using Effect::Effect;

    void beginParameterChangeGesture(int index) override
    {
        gestures.push_back("begin " + std::to_string(index));
        MyEffect::beginParameterChangeGesture(index);
    }
    void endParameterChangeGesture(int index) override
    {
        gestures.push_back("end " + std::to_string(index));
        MyEffect::endParameterChangeGesture(index);
    }

    std::vector<std::string> gestures;
};

/** The record of one whole gesture on parameter `index`. */
inline std::vector<std::string> gestureOn(int index)
{
    return { "begin " + std::to_string(index), "end " + std::to_string(index) };
}
} // namespace zarqtest
