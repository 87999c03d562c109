#pragma once

#include "KaleidaComponent.h"
#include "KaleidaTestSupport.h"

#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "editor/MyPanelEditor.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zarqtest
{
using KaleidaEditor = MyPanelEditor<KaleidaComponent>;

/** Kaleida that records, in order, the change gestures, the writes ("set N", while
    `recordWrites`) and the preset, interpolation and tempo calls it is told about, and reports
    fragments the test chooses when `phases` is set. The agitator thread does nothing. */
class RecordingKaleida : public GestureRecording<TestedKaleida>
{
public:
    RecordingKaleida() = default;
    ~RecordingKaleida() override { stopBackgroundActivity(); }

    void threadCallback() override {}

    void setIndexedParameter(int index, float value) override
    {
        if (recordWrites)
            gestures.push_back("set " + std::to_string(index));
        Kaleida::setIndexedParameter(index, value);
    }
    void SetPreset(long preset, long mode) override
    {
        calls.push_back("preset " + std::to_string(preset) + " " + std::to_string(mode));
        MyEffect::SetPreset(preset, mode);
    }
    void StopInterpolation() override
    {
        calls.push_back("stop");
        MyEffect::StopInterpolation();
    }
    void IncSync(int index) override
    {
        calls.push_back("inc sync " + std::to_string(index));
        MyEffect::IncSync(index);
    }
    void DecSync(int index) override
    {
        calls.push_back("dec sync " + std::to_string(index));
        MyEffect::DecSync(index);
    }

    /** A fragment as the view of one channel gets it. */
    struct Phase
    {
        float start, end, envelope;
        bool mainSource;
    };
    bool getPhaseParam(int channel, float* start, float* end, float* envelope) const override
    {
        if (! phases)
            return Kaleida::getPhaseParam(channel, start, end, envelope);
        const auto& p = (*phases)[channel == 0 ? 0 : 1];
        *start = p.start;
        *end = p.end;
        *envelope = p.envelope;
        ++phaseQueries;
        return p.mainSource;
    }

    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < KaleidaParam::count; ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }
    /** The gestures only, without the writes. */
    std::vector<std::string> gesturesOnly() const
    {
        std::vector<std::string> g;
        for (const auto& entry : gestures)
            if (entry.rfind("set ", 0) != 0)
                g.push_back(entry);
        return g;
    }

    bool recordWrites = false;
    std::vector<std::string> calls;
    std::optional<std::array<Phase, 2>> phases;
    mutable int phaseQueries = 0;
};

/** An open editor on a recording effect. */
struct KaleidaPanelTest : OpenEditorFixture<RecordingKaleida, KaleidaEditor>
{
};
} // namespace zarqtest
