#pragma once

#include "VantrelComponent.h"
#include "VantrelTestSupport.h"

#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "TolerantXErrors.h"
#include "editor/MyPanelEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zarqtest
{
using VantrelEditor = MyPanelEditor<VantrelComponent>;

/** Vantrel that records the change gestures and the tempo steps it is told about, and reports
    source positions the test sets. */
class RecordingVantrel : public GestureRecording<TestedVantrel>
{
public:
    using GestureRecording<TestedVantrel>::GestureRecording;
    ~RecordingVantrel() override { stopBackgroundActivity(); }

    /** The tests step interpolation and agitation by hand; the agitator thread does nothing. */
    void threadCallback() override {}

    void IncSync(int index) override
    {
        syncSteps.push_back("inc " + std::to_string(index));
        MyEffect::IncSync(index);
    }
    void DecSync(int index) override
    {
        syncSteps.push_back("dec " + std::to_string(index));
        MyEffect::DecSync(index);
    }
    void GetPosition(float* x1, float* y1, float* x2, float* y2) override
    {
        *x1 = positions[0];
        *y1 = positions[1];
        *x2 = positions[2];
        *y2 = positions[3];
    }

    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < VantrelParam::count; ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }

    std::vector<std::string> syncSteps;
    float positions[4] = { 0.5f, 0.5f, 0.5f, 0.5f };
};

inline std::unique_ptr<VantrelEditor> openVantrelEditor(MyEffect& effect)
{
    return openEditorOf<VantrelEditor>(effect);
}

/** An open editor on a recording effect. */
struct VantrelEditorTest : OpenEditorFixture<RecordingVantrel, VantrelEditor>
{
};
} // namespace zarqtest
