#pragma once

// What the Rastrel editor and panel tests share: a Rastrel that records the change gestures and
// the stops it is told about and plays back scripted meter levels, and the mouse helpers.

#include "Rastrel.h"
#include "RastrelComponent.h"

#include "../../editor/EditorTestSupport.h"
#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "MessageLoop.h"
#include "editor/MyPanelEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zarqtest
{
using RastrelEditor = MyPanelEditor<RastrelComponent>;

inline DeliverableInfo vrekStereoInfo(DeliverableInfo::Format format = DeliverableInfo::Format::vst)
{
    DeliverableInfo info;
    info.name = "Zarq Vrek Stereo";
    info.code = fourCharCode("ZV5S");
    info.format = format;
    return info;
}

/** Rastrel recording the change gestures and interpolation stops it is told about. The meter
    plays back `levels` while there are any. */
class RecordingRastrel : public GestureRecording<Rastrel>
{
public:
    explicit RecordingRastrel(DeliverableInfo::Format format = DeliverableInfo::Format::vst)
        : GestureRecording<Rastrel>(vrekStereoInfo(format))
    {
    }
    // The most derived class stops the engine's threads before anything is torn down.
    ~RecordingRastrel() override { stopBackgroundActivity(); }

    /** No agitator steps behind the tests' backs while they run the message loop. */
    void threadCallback() override {}

    void StopInterpolation() override
    {
        ++stops;
        Rastrel::StopInterpolation();
    }
    float getVuMeter() override
    {
        if (levels.empty())
            return Rastrel::getVuMeter();
        const float level = levels.front();
        levels.pop_front();
        return level;
    }

    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < kNumParameters; ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }

    int stops = 0;
    std::deque<float> levels;
};

inline std::unique_ptr<RastrelEditor> openRastrelEditor(MyEffect& effect)
{
    return openEditorOf<RastrelEditor>(effect);
}

/** A mouse event at `pos` whose press was at `down` (for drags). */
inline juce::MouseEvent dragEvent(juce::Component& c, juce::Point<float> down, juce::Point<float> pos,
                                  juce::ModifierKeys mods)
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, pos, mods, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                            now, down, now, 1, down != pos);
}

/** Press and release at (x, y). */
inline void click(juce::Component& c, float x, float y, int extra = 0)
{
    c.mouseDown(mouseAt(c, x, y, pressed(extra)));
    c.mouseUp(mouseAt(c, x, y, juce::ModifierKeys(extra)));
}

inline void clickCentre(juce::Component& c)
{
    click(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.5f);
}

/** Press at `from`, drag to `to`, release there. */
inline void drag(juce::Component& c, juce::Point<float> from, juce::Point<float> to)
{
    c.mouseDown(dragEvent(c, from, from, pressed()));
    c.mouseDrag(dragEvent(c, from, to, pressed()));
    c.mouseUp(dragEvent(c, from, to, {}));
}

/** A value label dragged `pixels` upward (negative: downward) in steps of 6 pixels. */
inline void dragLabel(juce::Component& label, int pixels)
{
    float y = 100.0f;
    label.mouseDown(mouseAt(label, 10, y, pressed()));
    const float step = pixels > 0 ? -6.0f : 6.0f;
    for (int moved = 0; moved + 6 <= std::abs(pixels); moved += 6)
    {
        y += step;
        label.mouseDrag(mouseAt(label, 10, y, pressed()));
    }
    label.mouseUp(mouseAt(label, 10, y));
}

/** The editor of a RecordingRastrel, opened for each test. */
struct RastrelEditorTest : OpenEditorFixture<RecordingRastrel, RastrelEditor>
{
};
} // namespace zarqtest
