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

/** `Effect` recording, in one list and in order, the change gestures it is told about ("begin 7",
    "end 7") and, while `recordWrites` is on, the parameter writes ("set 7", or "set 7 0.2500" with
    `recordValues`), then passing each on. */
template <typename Effect>
class ParameterLogRecording : public Effect
{
public:
    using Effect::Effect;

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
            log.push_back("set " + std::to_string(index)
                          + (recordValues ? " " + juce::String(value, 4).toStdString() : std::string()));
            written.push_back({ index, value });
        }
        Effect::setIndexedParameter(index, value);
    }

    /** The gestures only, without the writes or anything else logged. */
    std::vector<std::string> gestures() const
    {
        std::vector<std::string> g;
        for (const auto& entry : log)
            if (entry.rfind("begin ", 0) == 0 || entry.rfind("end ", 0) == 0)
                g.push_back(entry);
        return g;
    }

    /** Every parameter's value, in index order. */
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
    bool recordValues = false;
};

/** `Effect` as a panel test drives it: its gestures and writes logged as above, and its agitator
    thread doing nothing (the tests step what they need). The most derived class must call
    `stopBackgroundActivity()` in its destructor, before any base is torn down: the engine's
    threads call virtual functions until then. */
template <typename Effect>
class PanelRecording : public ParameterLogRecording<Effect>
{
public:
    using ParameterLogRecording<Effect>::ParameterLogRecording;

    void threadCallback() override {}
};

/** The record of one whole gesture on parameter `index`. */
inline std::vector<std::string> gestureOn(int index)
{
    return { "begin " + std::to_string(index), "end " + std::to_string(index) };
}
} // namespace zarqtest
