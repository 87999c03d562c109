#pragma once

// How the editor and panel tests of every effect see the change gestures a panel opens and
// closes: as "begin N" / "end N" entries, in order.

#include "MyEffect.h"

#include <string>
#include <utility>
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

/** `Effect` as a panel test drives it: the change gestures and, while `recordWrites` is set, the
    writes it is told about go into `log` in order ("begin N", "end N", "set N"), the written values
    into `written`; its agitator thread does nothing (the tests step what they need). */
template <typename Effect>
class PanelRecording : public Effect
{
public:
    using Effect::Effect;
    // The most derived class stops the engine's threads before anything is torn down.
    ~PanelRecording() override { this->stopBackgroundActivity(); }

    void threadCallback() override {}

    void beginParameterChangeGesture(int index) override
    {
        log.push_back("begin " + std::to_string(index));
        MyEffect::beginParameterChangeGesture(index);
    }
    void endParameterChangeGesture(int index) override
    {
        log.push_back("end " + std::to_string(index));
        MyEffect::endParameterChangeGesture(index);
    }
    void setIndexedParameter(int index, float value) override
    {
        if (recordWrites)
        {
            log.push_back("set " + std::to_string(index));
            written.push_back({ index, value });
        }
        Effect::setIndexedParameter(index, value);
    }

    /** The gestures only, without the writes. */
    std::vector<std::string> gestures() const
    {
        std::vector<std::string> g;
        for (const auto& entry : log)
            if (entry.rfind("set ", 0) != 0)
                g.push_back(entry);
        return g;
    }

    /** Every parameter's value now. */
    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < this->getMyNumParameters(); ++i)
            v.push_back(this->getIndexedParameter(i));
        return v;
    }

    std::vector<std::string> log;
    std::vector<std::pair<int, float>> written;
    bool recordWrites = false;
};

/** The record of one whole gesture on parameter `index`. */
inline std::vector<std::string> gestureOn(int index)
{
    return { "begin " + std::to_string(index), "end " + std::to_string(index) };
}
} // namespace zarqtest
